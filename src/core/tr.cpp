#include "core/tr.h"

namespace tarvo {

std::string Translator::tr(std::string_view english) const {
    std::shared_ptr<const Catalogue> catalogue;
    {
        std::lock_guard lock(mutex_);
        catalogue = installed_;
    }
    // Resolved outside the lock, so a slow catalogue never holds up a swap.
    if (catalogue) {
        if (auto text = (*catalogue)(english)) return std::move(*text);
    }
    return std::string(english);
}

void Translator::install(Catalogue catalogue) {
    auto next = catalogue ? std::make_shared<const Catalogue>(std::move(catalogue)) : nullptr;
    std::lock_guard lock(mutex_);
    installed_ = std::move(next);
}

}  // namespace tarvo
