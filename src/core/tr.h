#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace tarvo {

// Resolves English source texts in the interface language. Each session owns
// one (there is no process-wide catalogue) and hands it to whatever shows
// text. Until the user-interface layer installs a catalogue, and in tests, the
// replay tool and the command line, every text resolves to itself.
class Translator {
  public:
    using Catalogue = std::function<std::optional<std::string>(std::string_view english)>;

    // Any thread.
    std::string tr(std::string_view english) const;
    // Replaces the catalogue; an empty function removes it. Safe while other
    // threads resolve texts.
    void install(Catalogue catalogue);

  private:
    mutable std::mutex mutex_;
    std::shared_ptr<const Catalogue> installed_;
};

}  // namespace tarvo
