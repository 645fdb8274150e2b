#pragma once

#include <vector>

namespace tarvo::ui {

// The English titles of the snap positions and features, which the core keeps
// as plain text and resolves through its Translator. Listed here so that
// lupdate puts them in the catalogue; a test keeps the list equal to the core's.
std::vector<const char*> coreTitles();

}  // namespace tarvo::ui
