#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "app/cli/command_line.h"

namespace tarvo::cli {

// The commands on the real X desktop (snap, swap, throw, windows) and the
// scenario runner, as `tarvo` runs them. Each command opens its own session
// on $DISPLAY (or `display`), does its work without animation and without
// an event loop, and leaves once the window manager has placed the window.
class X11Commands final : public Commands {
  public:
    // `in` and `out`/`err` serve `tarvo replay`, which reads standard input.
    X11Commands(std::istream& in, std::ostream& out, std::ostream& err, std::string display = {})
        : in_(in), out_(out), err_(err), display_(std::move(display)) {}

    int start() override;
    int replay(const std::vector<std::string>& args) override;
    Outcome window(const WindowCommand& command) override;
    int windows(const WindowsOptions& options, std::ostream& out, std::ostream& err) override;
    // Reads the settings file; needs no X display.
    int shortcuts(bool json, std::ostream& out, std::ostream& err) override;

  private:
    std::istream& in_;
    std::ostream& out_;
    std::ostream& err_;
    std::string display_;
};

}  // namespace tarvo::cli
