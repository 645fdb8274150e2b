#pragma once

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backends/x11/input/scroll_phaser.h"
#include "backends/x11/x_connection.h"

namespace tarvo::x11 {

// A scroll valuator of a device.
struct ScrollAxis {
    bool vertical = true;
    double increment = 0;  // valuator units per wheel click, signed
};

// What the input host needs to know about one XInput device.
struct InputDevice {
    std::uint16_t id = 0;
    std::string name;
    // A physical pointer attached to a master: the devices whose own raw
    // events can be selected for their scroll motion.
    bool slavePointer = false;
    bool touchpad = false;
    bool naturalScrolling = false;
    std::map<std::uint16_t, ScrollAxis> scrollAxes;  // by valuator number

    // Whether a scroll valuator of that direction exists: then the server
    // turns the device's wheel buttons into valuator motion itself.
    bool scrolls(bool vertical) const;
};

// One valuator value of a raw event.
struct RawValuator {
    std::uint16_t number = 0;
    double value = 0;
};

double fromFixed(xcb_input_fp3232_t value);

// The valuators a raw event carries, in valuator order (the processed values:
// for scroll axes, the change since the previous event). Empty when the
// event is shorter than its valuator mask says.
std::vector<RawValuator> rawValuators(const xcb_input_raw_button_press_event_t& event);

// Whether the server made the raw event up from another one (a wheel button
// from scroll motion, or the reverse).
bool isEmulated(const xcb_input_raw_button_press_event_t& event);

// The scroll step in a raw motion event of `device`, if it moved a scroll
// axis. The location is left for the caller.
std::optional<ScrollSample> scrollFromMotion(const InputDevice& device,
                                             const std::vector<RawValuator>& values, bool emulated);

// Whether the tap listens to the raw motion of `device` for its scrolling:
// a touchpad's strokes need every valuator step and the silences between
// them. A mouse wheel is not listened to: the server turns its valuator
// clicks into emulated wheel buttons, which the tap takes instead, so moving
// the mouse does not wake the tap.
bool scrollsByMotion(const InputDevice& device);

// Whether a raw motion event moved anything other than a scroll axis.
bool movesPointer(const InputDevice* device, const std::vector<RawValuator>& values);

// A wheel button (4 up, 5 down, 6 left, 7 right) as a one-click scroll step,
// whether the device pressed it or the server emulated it from a valuator
// click (`emulated`). None for other buttons, and for devices whose scroll
// motion the tap listens to (scrollsByMotion) with an axis in that
// direction: their valuators report the click.
std::optional<ScrollSample> scrollFromButton(const InputDevice* device, std::uint32_t button,
                                             bool emulated = false);

// The input devices of the server, read with `refresh` and looked up by the
// source device of each raw event. Used by one thread.
class InputDevices {
  public:
    // Reads every device: its scroll classes, and the properties that tell a
    // touchpad and natural scrolling. A failed read leaves an empty list.
    void refresh(XConnection& x);
    const InputDevice* find(std::uint16_t id) const;
    // The devices whose raw motion the tap selects (scrollsByMotion), by id.
    std::vector<std::uint16_t> motionScrollSources() const;
    void add(InputDevice device);
    std::size_t size() const { return devices_.size(); }

    // Whether a device name marks a touchpad, for drivers that set no
    // property telling it.
    static bool nameLooksLikeTouchpad(std::string_view name);

  private:
    struct Atoms {
        bool interned = false;
        xcb_atom_t libinputNatural = XCB_ATOM_NONE;
        xcb_atom_t libinputTapping = XCB_ATOM_NONE;
        xcb_atom_t synapticsScrollDistance = XCB_ATOM_NONE;
    };
    void intern(XConnection& x);

    Atoms atoms_;
    std::map<std::uint16_t, InputDevice> devices_;
};

}  // namespace tarvo::x11
