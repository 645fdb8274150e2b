#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/accessibility.h"

namespace tarvo::testing {

// A desktop's accessibility interface (the simulated one, or X11's) passed
// through unchanged; a test double overrides the calls it wants to watch or
// hold up.
class ForwardingAccessibility : public Accessibility {
  public:
    explicit ForwardingAccessibility(Accessibility& desktop) : d_(desktop) {}

    std::optional<std::string> title(const Element& e) override { return d_.title(e); }
    Element application(Pid pid) override { return d_.application(pid); }
    std::optional<Element> elementAt(Point p) override { return d_.elementAt(p); }
    std::optional<Pid> pid(const Element& e) override { return d_.pid(e); }
    std::optional<Point> position(const Element& e) override { return d_.position(e); }
    std::optional<Size> size(const Element& e) override { return d_.size(e); }
    std::optional<Element> focusedWindow(const Element& a) override { return d_.focusedWindow(a); }
    std::optional<std::vector<Element>> windows(const Element& a) override { return d_.windows(a); }
    std::optional<std::string> subrole(const Element& e) override { return d_.subrole(e); }
    std::optional<bool> minimized(const Element& w) override { return d_.minimized(w); }
    std::optional<std::string> role(const Element& e) override { return d_.role(e); }
    std::optional<Element> containingWindow(const Element& e) override {
        return d_.containingWindow(e);
    }
    std::optional<bool> enhancedUserInterface(const Element& a) override {
        return d_.enhancedUserInterface(a);
    }
    std::optional<Size> acceptedSize(const Element& w, Size s) override {
        return d_.acceptedSize(w, s);
    }
    void setPosition(const Element& w, Point p) override { d_.setPosition(w, p); }
    void setSize(const Element& w, Size s) override { d_.setSize(w, s); }
    void setEnhancedUserInterface(const Element& a, bool on) override {
        d_.setEnhancedUserInterface(a, on);
    }
    void raise(const Element& w) override { d_.raise(w); }
    Capability capability() override { return d_.capability(); }
    Capability requestAccess() override { return d_.requestAccess(); }
    void beginOperation() override { d_.beginOperation(); }
    void endOperation() override { d_.endOperation(); }

  private:
    Accessibility& d_;
};

}  // namespace tarvo::testing
