#include "backends/x11/input/input_devices.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace tarvo::x11 {
namespace {

xcb_input_fp3232_t fixed(double v) {
    const double integral = std::floor(v);
    return {static_cast<std::int32_t>(integral),
            static_cast<std::uint32_t>(std::lround((v - integral) * 4294967296.0))};
}

// A raw event as XCB hands it over: the header, the valuator mask, then a
// processed and a raw value per set bit. Kept in 32-bit words for alignment.
class RawEvent {
  public:
    RawEvent(std::uint16_t type, std::uint16_t source,
             std::vector<std::pair<int, double>> valuators, std::uint32_t flags = 0,
             std::uint16_t maskWords = 1) {
        static_assert(sizeof(xcb_input_raw_button_press_event_t) % 4 == 0);
        const std::size_t header = sizeof(xcb_input_raw_button_press_event_t) / 4;
        words_.assign(header + maskWords + valuators.size() * 4, 0);
        auto* e = event();
        e->response_type = XCB_GE_GENERIC;
        e->event_type = type;
        e->deviceid = 2;
        e->sourceid = source;
        e->flags = flags;
        e->valuators_len = maskWords;
        e->length = static_cast<std::uint32_t>(maskWords + valuators.size() * 4);
        auto* mask = reinterpret_cast<std::uint32_t*>(e + 1);
        for (const auto& [number, value] : valuators) mask[number / 32] |= 1u << (number % 32);
        // Values go in valuator order, whatever order the test lists them in.
        std::sort(valuators.begin(), valuators.end());
        auto* values = reinterpret_cast<xcb_input_fp3232_t*>(mask + maskWords);
        for (std::size_t i = 0; i < valuators.size(); ++i) {
            values[i] = fixed(valuators[i].second);
            values[valuators.size() + i] = fixed(valuators[i].second * 10);  // raw: ignored
        }
    }
    xcb_input_raw_button_press_event_t* event() {
        return reinterpret_cast<xcb_input_raw_button_press_event_t*>(words_.data());
    }

  private:
    std::vector<std::uint32_t> words_;
};

InputDevice touchpadDevice() {
    InputDevice d;
    d.id = 11;
    d.name = "SYNA8004:00 06CB:CD8B Touchpad";
    d.slavePointer = true;
    d.touchpad = true;
    d.scrollAxes[2] = {false, 15};
    d.scrollAxes[3] = {true, 15};
    return d;
}

TEST(RawValuators, ReadsTheSetValuatorsInOrder) {
    RawEvent raw(XCB_INPUT_RAW_MOTION, 11, {{3, -2.5}, {0, 1.25}, {33, 7}}, 0, 2);
    const auto values = rawValuators(*raw.event());
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0].number, 0);
    EXPECT_DOUBLE_EQ(values[0].value, 1.25);
    EXPECT_EQ(values[1].number, 3);
    EXPECT_DOUBLE_EQ(values[1].value, -2.5);
    EXPECT_EQ(values[2].number, 33);
    EXPECT_DOUBLE_EQ(values[2].value, 7);
}

TEST(RawValuators, AnEventShorterThanItsMaskSaysYieldsNothing) {
    RawEvent raw(XCB_INPUT_RAW_MOTION, 11, {{0, 1}, {1, 2}});
    raw.event()->length -= 4;  // one value pair short
    EXPECT_TRUE(rawValuators(*raw.event()).empty());
}

// An event header that ends where readable memory ends: a page that cannot
// be read follows it, so reading past the event faults.
class EventAtTheEdge {
  public:
    EventAtTheEdge() {
        page_ = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        void* memory =
            ::mmap(nullptr, 2 * page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED) return;
        memory_ = static_cast<std::uint8_t*>(memory);
        ::mprotect(memory_ + page_, page_, PROT_NONE);
        event_ = reinterpret_cast<xcb_input_raw_button_press_event_t*>(
            memory_ + page_ - sizeof(xcb_input_raw_button_press_event_t));
        event_->response_type = XCB_GE_GENERIC;
        event_->event_type = XCB_INPUT_RAW_MOTION;
    }
    ~EventAtTheEdge() {
        if (memory_) ::munmap(memory_, 2 * page_);
    }
    xcb_input_raw_button_press_event_t* event() { return event_; }

  private:
    std::size_t page_ = 0;
    std::uint8_t* memory_ = nullptr;
    xcb_input_raw_button_press_event_t* event_ = nullptr;
};

TEST(RawValuators, AMaskLongerThanTheEventIsNeverRead) {
    EventAtTheEdge edge;
    ASSERT_NE(edge.event(), nullptr);
    // A mask of 65535 words in an event with no room for any, and one that
    // would end a word past the event.
    for (const auto& [maskWords, length] : {std::pair{0xffff, 0u}, std::pair{1, 0u}}) {
        edge.event()->valuators_len = static_cast<std::uint16_t>(maskWords);
        edge.event()->length = length;
        EXPECT_TRUE(rawValuators(*edge.event()).empty()) << maskWords;
    }
}

TEST(RawValuators, TheEmulatedFlagIsRead) {
    RawEvent plain(XCB_INPUT_RAW_MOTION, 11, {{3, 15}});
    RawEvent emulated(XCB_INPUT_RAW_MOTION, 11, {{3, 15}},
                      XCB_INPUT_POINTER_EVENT_FLAGS_POINTER_EMULATED);
    EXPECT_FALSE(isEmulated(*plain.event()));
    EXPECT_TRUE(isEmulated(*emulated.event()));
}

TEST(ScrollFromMotion, TakesTheScrollAxesOfTheDeviceAndNothingElse) {
    const InputDevice pad = touchpadDevice();
    struct Case {
        const char* what;
        std::vector<RawValuator> values;
        bool scrolls;
        double horizontal, vertical;
        bool movesPointer;
    };
    const std::vector<Case> cases{
        {"vertical scrolling", {{3, 4.5}}, true, 0, 4.5, false},
        {"diagonal scrolling", {{2, -1}, {3, 2}}, true, -1, 2, false},
        {"pointer motion", {{0, 3}, {1, -2}}, false, 0, 0, true},
        {"motion and scrolling together", {{0, 3}, {3, 1}}, true, 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto sample = scrollFromMotion(pad, c.values, false);
        EXPECT_EQ(sample.has_value(), c.scrolls);
        if (sample) {
            EXPECT_DOUBLE_EQ(sample->horizontal, c.horizontal);
            EXPECT_DOUBLE_EQ(sample->vertical, c.vertical);
            EXPECT_EQ(sample->verticalIncrement, 15);
            EXPECT_TRUE(sample->touchpad);
            EXPECT_FALSE(sample->emulated);
        }
        EXPECT_EQ(movesPointer(&pad, c.values), c.movesPointer);
    }
}

TEST(ScrollFromMotion, CarriesTheDevicesNaturalScrollingAndTheEmulatedFlag) {
    InputDevice mouse;
    mouse.id = 9;
    mouse.naturalScrolling = true;
    mouse.scrollAxes[3] = {true, 1};
    const auto sample = scrollFromMotion(mouse, {{3, -1}}, true);
    ASSERT_TRUE(sample);
    EXPECT_TRUE(sample->naturalScrolling);
    EXPECT_TRUE(sample->emulated);
    EXPECT_FALSE(sample->touchpad);
}

// A mouse whose wheel is a smooth-scroll valuator: the tap does not listen
// to its motion, so the buttons the server emulates from it are its scroll.
InputDevice smoothWheelMouse() {
    InputDevice d;
    d.id = 12;
    d.name = "Logitech USB Optical Mouse";
    d.slavePointer = true;
    d.scrollAxes[2] = {false, 120};
    d.scrollAxes[3] = {true, 120};
    return d;
}

TEST(ScrollFromButton, WheelButtonsScrollOnlyWhereNoListenedValuatorDoes) {
    InputDevice buttonsOnly;  // like the XTest pointer
    buttonsOnly.id = 4;
    const InputDevice pad = touchpadDevice();
    const InputDevice mouse = smoothWheelMouse();
    InputDevice verticalPad = touchpadDevice();  // an old driver: buttons scroll sideways
    verticalPad.scrollAxes.erase(2);
    struct Case {
        const char* what;
        const InputDevice* device;
        std::uint32_t button;
        bool emulated;
        bool scrolls;
        double horizontal, vertical;
    };
    const std::vector<Case> cases{
        {"button 4 scrolls up", &buttonsOnly, 4, false, true, 0, -1},
        {"button 5 scrolls down", &buttonsOnly, 5, false, true, 0, 1},
        {"button 6 scrolls left", &buttonsOnly, 6, false, true, -1, 0},
        {"button 7 scrolls right", &buttonsOnly, 7, false, true, 1, 0},
        {"an unknown device", nullptr, 5, false, true, 0, 1},
        {"button 1 is no scroll", &buttonsOnly, 1, false, false, 0, 0},
        {"button 8 is no scroll", &buttonsOnly, 8, false, false, 0, 0},
        {"a touchpad's click is its valuator motion", &pad, 5, true, false, 0, 0},
        {"a touchpad's real button too", &pad, 5, false, false, 0, 0},
        {"a touchpad's button without a listened axis", &verticalPad, 7, false, true, 1, 0},
        {"a smooth wheel's emulated click", &mouse, 5, true, true, 0, 1},
        {"a smooth wheel's emulated tilt", &mouse, 6, true, true, -1, 0},
        {"a smooth wheel mouse's real button", &mouse, 4, false, true, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto sample = scrollFromButton(c.device, c.button, c.emulated);
        ASSERT_EQ(sample.has_value(), c.scrolls);
        if (!sample) continue;
        EXPECT_EQ(sample->horizontal, c.horizontal);
        EXPECT_EQ(sample->vertical, c.vertical);
        EXPECT_FALSE(sample->touchpad);
        EXPECT_EQ(sample->emulated, c.emulated);
        // One click: with its increment of 1, one wheel click's worth of points.
        EXPECT_EQ(std::abs(ScrollPhaser::points(c.horizontal + c.vertical, 1)),
                  ScrollPhaser::pointsPerIncrement);
    }
}

// The tap selects raw motion only from these devices: every other pointer
// moves without waking it.
TEST(InputDevices, OnlyTouchpadsThatScrollAreMotionScrollSources) {
    InputDevices devices;
    devices.add(touchpadDevice());          // 11
    devices.add(smoothWheelMouse());        // 12
    InputDevice master = touchpadDevice();  // a master copies its last slave's classes
    master.id = 2;
    master.slavePointer = false;
    devices.add(master);
    InputDevice buttonPad = touchpadDevice();  // scrolls by wheel buttons only
    buttonPad.id = 13;
    buttonPad.scrollAxes.clear();
    devices.add(buttonPad);
    InputDevice xtest;
    xtest.id = 4;
    xtest.slavePointer = true;
    devices.add(xtest);
    EXPECT_EQ(devices.motionScrollSources(), std::vector<std::uint16_t>{11});
}

TEST(InputDevices, NamesTellTouchpads) {
    struct Case {
        const char* name;
        bool touchpad;
    };
    for (const Case& c : std::vector<Case>{{"SynPS/2 Synaptics TouchPad", true},
                                           {"ELAN1200:00 04F3:3090 Touchpad", true},
                                           {"Apple Inc. Magic Trackpad 2", true},
                                           {"AlpsPS/2 ALPS GlidePoint", true},
                                           {"Logitech USB Optical Mouse", false},
                                           {"Virtual core XTEST pointer", false}}) {
        EXPECT_EQ(InputDevices::nameLooksLikeTouchpad(c.name), c.touchpad) << c.name;
    }
}

}  // namespace
}  // namespace tarvo::x11
