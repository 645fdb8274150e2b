#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/geometry.h"
#include "platform/element.h"

namespace tarvo {

// Reads and writes other applications' windows. Geometry is in the
// accessibility space: origin at the top-left corner of the primary display,
// y growing downward. Every read answers nullopt when it fails, when the
// attribute is missing, or when it holds a value of another kind. Writes are
// fire-and-forget: the next read shows what the application really did.
// Reads may be made from any thread.
class Accessibility {
  public:
    virtual ~Accessibility() = default;

    // The element for an application; never fails (reads on it may).
    virtual Element application(Pid pid) = 0;
    // The deepest element at a point of the accessibility space.
    virtual std::optional<Element> elementAt(Point point) = 0;
    virtual std::optional<Pid> pid(const Element& element) = 0;

    virtual std::optional<Point> position(const Element& element) = 0;     // "AXPosition"
    virtual std::optional<Size> size(const Element& element) = 0;          // "AXSize"
    virtual std::optional<Element> focusedWindow(const Element& app) = 0;  // "AXFocusedWindow"
    virtual std::optional<std::vector<Element>> windows(const Element& app) = 0;  // "AXWindows"
    virtual std::optional<std::string> subrole(const Element& element) = 0;       // "AXSubrole"
    virtual std::optional<bool> minimized(const Element& window) = 0;             // "AXMinimized"
    virtual std::optional<std::string> role(const Element& element) = 0;          // "AXRole"
    virtual std::optional<Element> containingWindow(const Element& element) = 0;  // "AXWindow"
    virtual std::optional<std::string> title(const Element& element) = 0;         // "AXTitle"
    // "AXEnhancedUserInterface" of an application; absent where it does not exist.
    virtual std::optional<bool> enhancedUserInterface(const Element& app) = 0;

    virtual void setPosition(const Element& window, Point position) = 0;
    virtual void setSize(const Element& window, Size size) = 0;
    virtual void setEnhancedUserInterface(const Element& app, bool on) = 0;
    // "AXRaise": brings the window to the front of its application.
    virtual void raise(const Element& window) = 0;

    // Whether this process may use the interface; the second form also asks
    // the user for permission when it may not.
    virtual bool isTrusted() = 0;
    virtual bool isTrustedWithPrompt() = 0;
    // Upper bound for one request to an application that does not answer.
    virtual void setMessagingTimeout(double seconds) = 0;
};

// Role and subrole strings the logic compares against.
namespace AXValue {
inline constexpr const char* windowRole = "AXWindow";
inline constexpr const char* standardWindow = "AXStandardWindow";
}  // namespace AXValue

}  // namespace tarvo
