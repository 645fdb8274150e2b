#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/geometry.h"
#include "core/message.h"
#include "platform/element.h"

namespace tarvo {

// What the desktop lets this program do. `missing` names, for a person, the
// first thing that stops it from controlling other windows; none when
// nothing does. It is a message so that the interface can show it in the
// interface language.
struct Capability {
    std::optional<Message> missing;

    bool granted() const { return !missing.has_value(); }
    bool operator==(const Capability&) const = default;
};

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

    // The size the window will take when asked for `requested`, as far as
    // the desktop can tell before the write (the application's minimum and
    // maximum sizes, the steps it sizes in); nullopt when it cannot tell.
    // Lets a move head straight for the frame the window will really have.
    virtual std::optional<Size> acceptedSize(const Element& window, Size requested) = 0;

    virtual void setPosition(const Element& window, Point position) = 0;
    virtual void setSize(const Element& window, Size size) = 0;
    virtual void setEnhancedUserInterface(const Element& app, bool on) = 0;
    // "AXRaise": brings the window to the front of its application.
    virtual void raise(const Element& window) = 0;

    // Whether this program can control other windows on this desktop now,
    // and in plain words what is missing when it cannot. The logic only asks
    // whether it is granted; the reason is for the interface and the command
    // line.
    virtual Capability capability() = 0;
    // Asks for what `capability` reports missing, where the desktop has a way
    // to ask (a prompt, a settings page), and answers the capability as it is
    // afterwards. Where only the user can supply what is missing (a window
    // manager, an X extension), nothing is shown and the answer is the same.
    virtual Capability requestAccess() = 0;

    // One high-level operation of the calling thread (a window's frame, the
    // window list, one step of an animation) runs between these two calls;
    // `Operation` makes the pair. A desktop that has to ask its server
    // whether anything changed asks once per operation rather than at every
    // read: the operation's reads see the desktop as it was when it first
    // asked, together with the operation's own writes. Operations nest; the
    // outermost one counts.
    virtual void beginOperation() {}
    virtual void endOperation() {}

    class Operation {
      public:
        explicit Operation(Accessibility& ax) : ax_(ax) { ax_.beginOperation(); }
        ~Operation() { ax_.endOperation(); }
        Operation(const Operation&) = delete;
        Operation& operator=(const Operation&) = delete;

      private:
        Accessibility& ax_;
    };
};

// Role and subrole strings the logic compares against.
namespace AXValue {
inline constexpr const char* windowRole = "AXWindow";
inline constexpr const char* standardWindow = "AXStandardWindow";
}  // namespace AXValue

}  // namespace tarvo
