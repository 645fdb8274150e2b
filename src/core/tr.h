#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tarvo {

// Resolves an English source text in the interface language. The catalogue
// is installed by the user-interface layer once it knows the language; until
// then (and in tests, the replay tool and the command line) every text
// resolves to itself.
std::string tr(std::string_view english);

using Catalogue = std::function<std::optional<std::string>(std::string_view english)>;

// Replaces the catalogue tr() consults; an empty function removes it.
// Safe to call while other threads resolve texts.
void installCatalogue(Catalogue catalogue);

}  // namespace tarvo
