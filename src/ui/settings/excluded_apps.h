#pragma once

#include <string>
#include <vector>

#include "core/defaults.h"

namespace tarvo::ui {

// The "excludedApps" list as the settings window edits it: identifiers joined
// by single line feeds, in the order they were added. Every edit writes the
// whole list back, which also drops the blank lines a hand edit left.
namespace ExcludedApps {

std::vector<std::string> read(const Defaults& defaults);
// Appends the identifiers not yet listed, in the given order.
void add(Defaults& defaults, const std::vector<std::string>& identifiers);
// Drops every entry equal to the identifier.
void remove(Defaults& defaults, const std::string& identifier);

}  // namespace ExcludedApps

}  // namespace tarvo::ui
