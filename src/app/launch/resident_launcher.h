#pragma once

#include <iosfwd>
#include <optional>
#include <string>

namespace tarvo::launch {

// The resident program's executable for the `tarvo` at `self` (its own
// path): next to it (the build tree), else in ../libexec/tarvo/ (an
// installation). Never a path from the environment.
std::optional<std::string> residentExecutable(const std::string& self);

// `tarvo` with no command, and `tarvo run`: opens the running program's
// settings when one runs in this session (0), else replaces this process
// with the resident program. Returns only when it did not: the status and a
// message on `err`.
int startResident(std::ostream& err);

}  // namespace tarvo::launch
