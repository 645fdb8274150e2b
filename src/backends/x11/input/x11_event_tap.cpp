#include "backends/x11/input/x11_event_tap.h"

#include <xcb/xinput.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <vector>

#include "backends/x11/input/event_thread.h"
#include "backends/x11/input/input_devices.h"
#include "backends/x11/input/pinch_translator.h"
#include "backends/x11/input/scroll_phaser.h"
#include "backends/x11/reply.h"

namespace tarvo::x11 {
namespace {

TapEvent mouseEvent(std::uint32_t type, Point location) {
    TapEvent e;
    e.type = type;
    e.location = location;
    e.convertedType = type;
    return e;
}

// How long the reader trusts the accessibility origin it last read. A
// button press always reads it afresh; the scroll and drag events in
// between reuse it, so a fast stream costs no extra round trips.
constexpr auto originLifetime = std::chrono::milliseconds(500);

// One device's part of an XISelectEvents request: the events of that id.
struct Mask {
    xcb_input_event_mask_t head;
    std::uint32_t bits;
};
static_assert(sizeof(Mask) == 8);

const xcb_input_event_mask_t* maskList(const std::vector<Mask>& masks) {
    return reinterpret_cast<const xcb_input_event_mask_t*>(masks.data());
}

}  // namespace

// State of the main queue. Closures posted by the reader hold it weakly:
// once the tap is destroyed, they find it gone and do nothing.
struct X11EventTap::Core {
    Callback callback;
    std::function<void()> onLost;
    std::unique_ptr<ScrollPhaser> phaser;
    bool lost = false;

    // The pending dragged event: the reader sets the location and posts one
    // delivery at a time; the delivery takes whatever location is latest.
    std::atomic<bool> dragPending{false};
    std::mutex dragMutex;
    Point dragLocation;

    void deliver(const TapEvent& e) {
        if (!lost && callback) callback(e);
    }
};

// State of the reader thread.
struct X11EventTap::Reader {
    Scheduler& scheduler;
    Origin originOf;
    std::shared_ptr<Core> core;
    XConnection& x;
    xcb_connection_t* c;
    xcb_window_t root;
    std::uint8_t xiOpcode = 0;
    bool pinches = false;
    // The masters' events without raw motion: that is selected only while
    // the left button is down (the drag).
    std::uint32_t masterBits = 0;
    // The touchpads selected for their raw motion (their scroll).
    std::vector<std::uint16_t> motionSources;
    std::atomic<std::uint64_t> rawMotions{0};

    InputDevices devices;
    PinchTranslator pinch;
    std::vector<std::uint8_t> buttonMap;
    bool leftDown = false;
    std::optional<std::uint16_t> strokeSource;  // the touchpad that last scrolled
    Point origin;
    std::chrono::steady_clock::time_point originRead{};
    Point lastLocation;
    std::unique_ptr<EventThread> thread;

    Reader(Scheduler& s, Origin o, std::shared_ptr<Core> k, XConnection& connection)
        : scheduler(s),
          originOf(std::move(o)),
          core(std::move(k)),
          x(connection),
          c(connection.raw()),
          root(connection.root()) {}

    ~Reader() {
        if (thread) thread->stop();
    }

    // Runs `work` with the core on the main queue, unless the tap is gone.
    void post(std::function<void(Core&)> work) {
        scheduler.async([weak = std::weak_ptr<Core>(core), work = std::move(work)] {
            if (const auto k = weak.lock()) work(*k);
        });
    }

    void deliver(const TapEvent& e) {
        post([e](Core& k) { k.deliver(e); });
    }

    Point currentOrigin(bool fresh) {
        const auto now = std::chrono::steady_clock::now();
        if (fresh || now - originRead > originLifetime) {
            origin = originOf();
            originRead = now;
        }
        return origin;
    }

    // The pointer in accessibility space; the last known location when the
    // server does not answer (the connection is going away).
    Point pointer(bool freshOrigin = false) {
        if (const auto reply = x.reply(xcb_query_pointer_reply, xcb_query_pointer(c, root))) {
            const Point o = currentOrigin(freshOrigin);
            lastLocation = {reply->root_x - o.x, reply->root_y - o.y};
        }
        return lastLocation;
    }

    void loadButtonMap() {
        const auto reply = x.reply(xcb_get_pointer_mapping_reply, xcb_get_pointer_mapping(c));
        buttonMap.clear();
        if (reply) {
            const std::uint8_t* map = xcb_get_pointer_mapping_map(reply.get());
            buttonMap.assign(map, map + xcb_get_pointer_mapping_map_length(reply.get()));
        }
    }

    // The logical button of a physical one, as the core pointer maps it.
    std::uint32_t logical(std::uint32_t physical) const {
        if (physical >= 1 && physical <= buttonMap.size()) return buttonMap[physical - 1];
        return physical;
    }

    void handle(const xcb_generic_event_t& e) {
        const std::uint8_t type = e.response_type & 0x7f;
        if (type == XCB_MAPPING_NOTIFY) {
            const auto& m = reinterpret_cast<const xcb_mapping_notify_event_t&>(e);
            if (m.request == XCB_MAPPING_POINTER) loadButtonMap();
            return;
        }
        if (type != XCB_GE_GENERIC) return;
        const auto& ge = reinterpret_cast<const xcb_ge_generic_event_t&>(e);
        if (ge.extension != xiOpcode) return;
        switch (ge.event_type) {
            case XCB_INPUT_RAW_BUTTON_PRESS:
            case XCB_INPUT_RAW_BUTTON_RELEASE:
                rawButton(reinterpret_cast<const xcb_input_raw_button_press_event_t&>(e),
                          ge.event_type == XCB_INPUT_RAW_BUTTON_PRESS);
                break;
            case XCB_INPUT_RAW_MOTION:
                rawMotion(reinterpret_cast<const xcb_input_raw_motion_event_t&>(e));
                break;
            case XCB_INPUT_GESTURE_PINCH_BEGIN:
            case XCB_INPUT_GESTURE_PINCH_UPDATE:
            case XCB_INPUT_GESTURE_PINCH_END: {
                const auto& p = reinterpret_cast<const xcb_input_gesture_pinch_begin_event_t&>(e);
                const Point o = currentOrigin(ge.event_type == XCB_INPUT_GESTURE_PINCH_BEGIN);
                if (const auto event = pinch.translate(p, o)) deliver(*event);
                break;
            }
            case XCB_INPUT_HIERARCHY:
                hierarchy(reinterpret_cast<const xcb_input_hierarchy_event_t&>(e));
                break;
            case XCB_INPUT_DEVICE_CHANGED: {
                const auto& d = reinterpret_cast<const xcb_input_device_changed_event_t&>(e);
                // A master device changes its classes whenever another of its
                // devices is used; only a real change of a device matters.
                if (d.reason == XCB_INPUT_CHANGE_REASON_DEVICE_CHANGE) {
                    devices.refresh(x);
                    selectMotionSources();
                }
                break;
            }
            default:
                break;
        }
    }

    // Raw motion of the masters while the left button is down, none
    // otherwise. Not waited for: see rawButton.
    void selectMasterMotion(bool on) {
        const Mask mask{{XCB_INPUT_DEVICE_ALL_MASTER, 1},
                        masterBits | (on ? std::uint32_t{XCB_INPUT_XI_EVENT_MASK_RAW_MOTION} : 0u)};
        xcb_input_xi_select_events(c, root, 1, &mask.head);
    }

    // Selects the raw motion of the devices that scroll by motion and drops
    // it from those that no longer do. Sent anew after every change of the
    // device list: a selection ends with its device, and a new device may
    // reuse the id. A device gone before the request arrives makes the
    // server answer with an error, which the event thread ignores.
    void selectMotionSources() {
        std::vector<std::uint16_t> sources = devices.motionScrollSources();
        std::vector<Mask> masks;
        for (std::uint16_t id : motionSources) {
            const bool kept = std::find(sources.begin(), sources.end(), id) != sources.end();
            if (!kept && devices.find(id)) masks.push_back({{id, 1}, 0});
        }
        for (std::uint16_t id : sources) {
            masks.push_back({{id, 1}, XCB_INPUT_XI_EVENT_MASK_RAW_MOTION});
        }
        if (!masks.empty()) {
            xcb_input_xi_select_events(c, root, static_cast<std::uint16_t>(masks.size()),
                                       maskList(masks));
        }
        motionSources = std::move(sources);
    }

    void rawButton(const xcb_input_raw_button_press_event_t& e, bool press) {
        const bool emulated = isEmulated(e);
        const std::uint32_t button = logical(e.detail);
        if (button == 1) {
            // A button 1 the server made up (a touchscreen's pointer
            // emulation) is no mouse button.
            if (emulated) return;
            leftDown = press;
            // The motion selection changes before the location is read: the
            // query is answered after the server took the new selection, so
            // motion between the press and that moment is in the location
            // read, and every motion after it comes as an event.
            selectMasterMotion(press);
            const Point location = pointer(press);
            deliver(mouseEvent(press ? TapEventType::leftMouseDown : TapEventType::leftMouseUp,
                               location));
            return;
        }
        if (!press) return;
        // Wheel buttons, real or emulated from the clicks of a wheel whose
        // motion is not listened to.
        if (auto sample = scrollFromButton(devices.find(e.sourceid), button, emulated)) {
            sample->location = pointer();
            scroll(*sample);
        }
    }

    void rawMotion(const xcb_input_raw_motion_event_t& e) {
        rawMotions.fetch_add(1, std::memory_order_relaxed);
        const std::vector<RawValuator> values = rawValuators(e);
        if (values.empty()) return;
        const InputDevice* device = devices.find(e.sourceid);
        if (e.deviceid == e.sourceid) {
            // A touchpad's own selection: its scroll. Its pointer motion
            // reaches the drag through the master's copy of the event.
            if (!device || !scrollsByMotion(*device)) return;
            if (auto sample = scrollFromMotion(*device, values, isEmulated(e))) {
                if (sample->touchpad && !sample->emulated) strokeSource = e.sourceid;
                sample->location = pointer();
                scroll(*sample);
            }
            return;
        }
        // A master's copy, selected while the left button is down.
        if (leftDown && movesPointer(device, values)) drag();
    }

    void scroll(const ScrollSample& sample) {
        post([sample](Core& k) {
            if (!k.lost) k.phaser->feed(sample);
        });
    }

    void drag() {
        const Point location = pointer();
        {
            std::lock_guard lock(core->dragMutex);
            core->dragLocation = location;
        }
        if (core->dragPending.exchange(true)) return;  // the pending one takes it
        post([](Core& k) {
            // Cleared before reading, so motion from now on posts anew.
            k.dragPending.store(false);
            Point at;
            {
                std::lock_guard lock(k.dragMutex);
                at = k.dragLocation;
            }
            k.deliver(mouseEvent(TapEventType::leftMouseDragged, at));
        });
    }

    void hierarchy(const xcb_input_hierarchy_event_t& e) {
        bool strokeSourceGone = false;
        for (auto it = xcb_input_hierarchy_infos_iterator(&e); it.rem;
             xcb_input_hierarchy_info_next(&it)) {
            const auto gone =
                XCB_INPUT_HIERARCHY_MASK_SLAVE_REMOVED | XCB_INPUT_HIERARCHY_MASK_DEVICE_DISABLED;
            if ((it.data->flags & gone) && strokeSource == it.data->deviceid) {
                strokeSourceGone = true;
            }
        }
        devices.refresh(x);
        selectMotionSources();
        if (strokeSourceGone) {
            strokeSource.reset();
            post([](Core& k) { k.phaser->cancel(); });
        }
    }

    void lost() {
        // A pinch in progress ends cancelled, like a stroke.
        std::optional<TapEvent> pinchEnd;
        if (pinch.inPinch()) {
            TapEvent e;
            e.type = TapEventType::gesture;
            e.location = lastLocation;
            e.convertedType = TapEventType::magnify;
            e.phase = GesturePhase::cancelled;
            pinchEnd = e;
        }
        post([pinchEnd](Core& k) {
            if (k.lost) return;
            k.phaser->cancel();
            if (pinchEnd) k.deliver(*pinchEnd);
            k.lost = true;
            if (k.onLost) k.onLost();
        });
    }
};

X11EventTap::X11EventTap(Scheduler& scheduler, Origin origin, std::string display)
    : scheduler_(scheduler), origin_(std::move(origin)), display_(std::move(display)) {}

X11EventTap::~X11EventTap() {
    reader_.reset();  // joins the thread: nothing is posted after this
    core_.reset();
    x_.reset();
    queries_.reset();
}

XConnection* X11EventTap::connection() const {
    return x_.get();
}

bool X11EventTap::pinchesAvailable() const {
    return reader_ && reader_->pinches;
}

void X11EventTap::setOnLost(std::function<void()> onLost) {
    onLost_ = std::move(onLost);
    if (core_) core_->onLost = onLost_;
}

bool X11EventTap::createTap(Callback callback) {
    if (reader_) {
        core_->callback = std::move(callback);
        return true;
    }
    if (!x_) {
        x_ = XConnection::open(display_.empty() ? nullptr : display_.c_str(), error_);
        if (!x_) return false;
    }
    if (!queries_) {
        // The main queue's own connection: the reader's belongs to its
        // thread (see EventThread).
        queries_ = XConnection::open(display_.empty() ? nullptr : display_.c_str(), error_);
        if (!queries_) return false;
    }
    xcb_connection_t* c = x_->raw();
    if (!x_->alive()) {
        error_ = "the connection to the X server is broken";
        x_.reset();
        return false;
    }

    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(c, &xcb_input_id);
    if (!extension || !extension->present) {
        error_ = "the X server has no XInput extension";
        return false;
    }
    // Announcing 2.4 makes the server send 2.4 events (pinches) where it
    // has them; it answers with the version both sides speak.
    const auto version =
        x_->reply(xcb_input_xi_query_version_reply, xcb_input_xi_query_version(c, 2, 4));
    if (!version) {
        error_ = "the X server did not answer the XInput version request";
        return false;
    }
    const int major = version->major_version, minor = version->minor_version;
    if (major < 2 || (major == 2 && minor < 2)) {
        error_ = "the X server has XInput " + std::to_string(major) + "." + std::to_string(minor) +
                 "; 2.2 or later is needed";
        return false;
    }
    const bool pinches = major > 2 || minor >= 4;

    // Raw buttons of the master pointers (each names the device it came
    // from), pinches, and changes of the device list. Raw motion wakes the
    // input thread for every move of the pointer; it is selected only where
    // it can matter: from the masters while the left button is down, and
    // from the touchpads for their scrolling (selectMotionSources).
    std::uint32_t masterBits =
        XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE;
    if (pinches) {
        // The mask bit of an event is its type number; XCB names no bits
        // for the 2.4 events.
        masterBits |= (1u << XCB_INPUT_GESTURE_PINCH_BEGIN) |
                      (1u << XCB_INPUT_GESTURE_PINCH_UPDATE) | (1u << XCB_INPUT_GESTURE_PINCH_END);
    }
    const std::vector<Mask> masks{
        {{XCB_INPUT_DEVICE_ALL_MASTER, 1}, masterBits},
        {{XCB_INPUT_DEVICE_ALL, 1},
         XCB_INPUT_XI_EVENT_MASK_HIERARCHY | XCB_INPUT_XI_EVENT_MASK_DEVICE_CHANGED}};
    if (!x_->accepted(xcb_input_xi_select_events_checked(c, x_->root(), 2, maskList(masks)))) {
        error_ = "the X server refused the input event selection";
        return false;
    }

    core_ = std::make_shared<Core>();
    core_->callback = std::move(callback);
    core_->onLost = onLost_;
    core_->phaser = std::make_unique<ScrollPhaser>(
        scheduler_, [k = core_.get()](const TapEvent& e) { k->deliver(e); });

    reader_ = std::make_unique<Reader>(scheduler_, origin_, core_, *x_);
    reader_->xiOpcode = extension->major_opcode;
    reader_->pinches = pinches;
    reader_->masterBits = masterBits;
    reader_->devices.refresh(*x_);
    // After the hierarchy selection: a device added from here on brings a
    // hierarchy event and a new selection.
    reader_->selectMotionSources();
    reader_->loadButtonMap();
    Reader* r = reader_.get();
    reader_->thread = std::make_unique<EventThread>(
        c, EventThread::Handlers{[r](const xcb_generic_event_t& e) { r->handle(e); },
                                 [r] { r->lost(); }});
    if (!reader_->thread->running()) {
        reader_.reset();
        core_.reset();
        error_ = "cannot start the input thread";
        return false;
    }
    error_.clear();
    return true;
}

std::uint64_t X11EventTap::rawMotionEvents() const {
    return reader_ ? reader_->rawMotions.load(std::memory_order_relaxed) : 0;
}

std::optional<Point> X11EventTap::currentPointerLocation() {
    if (!queries_ || !reader_ || core_->lost) return std::nullopt;
    xcb_connection_t* c = queries_->raw();
    const auto reply =
        queries_->reply(xcb_query_pointer_reply, xcb_query_pointer(c, queries_->root()));
    if (!reply) return std::nullopt;
    const Point origin = origin_();
    return Point{reply->root_x - origin.x, reply->root_y - origin.y};
}

}  // namespace tarvo::x11
