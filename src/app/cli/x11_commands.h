#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tarvo::cli {

// `tarvo snap POSITION`: snaps the focused window of the frontmost
// application on the current X display, as a menu tile does, and returns
// once the window has settled. 0 on success; 1 with a message when there is
// no such window or no display; 2 for a bad argument.
int snap(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// `tarvo windows`: the standard windows, one JSON object per line, for
// scripts and bug reports.
int windows(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tarvo::cli
