#include "core/tr.h"

#include <memory>
#include <mutex>

namespace tarvo {
namespace {

std::mutex catalogueMutex;
std::shared_ptr<const Catalogue> installed;

std::shared_ptr<const Catalogue> current() {
    std::lock_guard lock(catalogueMutex);
    return installed;
}

}  // namespace

std::string tr(std::string_view english) {
    if (const auto catalogue = current()) {
        if (auto text = (*catalogue)(english)) return std::move(*text);
    }
    return std::string(english);
}

void installCatalogue(Catalogue catalogue) {
    auto next = catalogue ? std::make_shared<const Catalogue>(std::move(catalogue)) : nullptr;
    std::lock_guard lock(catalogueMutex);
    installed = std::move(next);
}

}  // namespace tarvo
