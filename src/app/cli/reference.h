#pragma once

#include <string>

namespace tarvo::cli {

// The man page (roff) and the shell completions, made from the same
// definition as the help text, so they cannot tell another story.
// `tarvo-cli-reference man|bash|zsh` prints them; data/ keeps the copies the
// packages install, and a test compares the two.
std::string manPage();
std::string bashCompletion();
std::string zshCompletion();

}  // namespace tarvo::cli
