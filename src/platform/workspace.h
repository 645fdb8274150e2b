#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/element.h"

namespace tarvo {

enum class ActivationPolicy { regular, accessory, prohibited };

// A running application as the workspace describes it.
struct RunningApplication {
    Pid pid = 0;
    // Stable identity of the application, where one is known.
    std::optional<std::string> bundleIdentifier;
    std::string localizedName;
    ActivationPolicy activationPolicy = ActivationPolicy::regular;
    bool hidden = false;
    // Icon theme name or file path; empty when there is none.
    std::string icon;

    bool operator==(const RunningApplication&) const = default;
};

// Applications and user preferences of the desktop session.
class Workspace {
  public:
    virtual ~Workspace() = default;

    virtual std::optional<RunningApplication> frontmostApplication() = 0;
    // In the workspace's own order.
    virtual std::vector<RunningApplication> runningApplications() = 0;
    virtual std::optional<RunningApplication> runningApplication(Pid pid) = 0;
    // Brings the application to the front; false when it cannot.
    virtual bool activate(Pid pid) = 0;
    virtual bool accessibilityDisplayShouldReduceMotion() = 0;
    virtual Pid ownPid() = 0;
};

}  // namespace tarvo
