#include "backends/x11/input/input_devices.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cstring>

#include "backends/x11/x_connection.h"

namespace tarvo::x11 {
namespace {

// The first value of a device property, as a signed integer.
std::optional<std::int64_t> firstValue(const xcb_input_xi_get_property_reply_t* reply) {
    if (!reply || reply->num_items == 0) return std::nullopt;
    const void* items = xcb_input_xi_get_property_items(reply);
    switch (reply->format) {
        case 8:
            return static_cast<const std::int8_t*>(items)[0];
        case 16:
            return static_cast<const std::int16_t*>(items)[0];
        case 32:
            return static_cast<const std::int32_t*>(items)[0];
        default:
            return std::nullopt;
    }
}

}  // namespace

bool InputDevice::scrolls(bool vertical) const {
    return std::any_of(scrollAxes.begin(), scrollAxes.end(),
                       [vertical](const auto& axis) { return axis.second.vertical == vertical; });
}

double fromFixed(xcb_input_fp3232_t value) {
    return static_cast<double>(value.integral) + static_cast<double>(value.frac) / 4294967296.0;
}

std::vector<RawValuator> rawValuators(const xcb_input_raw_button_press_event_t& event) {
    // The mask words, then a processed and a raw value of 8 bytes each per
    // set bit; all of it must lie inside the event's announced length. The
    // mask itself is read only once it is known to lie there.
    const std::size_t available = static_cast<std::size_t>(event.length) * 4u;
    const std::size_t maskBytes = event.valuators_len * 4u;
    if (maskBytes > available) return {};
    const std::uint32_t* mask = xcb_input_raw_button_press_valuator_mask(&event);
    std::size_t count = 0;
    for (std::uint16_t i = 0; i < event.valuators_len; ++i) count += std::popcount(mask[i]);
    if (maskBytes + count * 16u > available) return {};
    const xcb_input_fp3232_t* values = xcb_input_raw_button_press_axisvalues(&event);
    std::vector<RawValuator> out;
    out.reserve(count);
    std::size_t k = 0;
    for (std::uint16_t word = 0; word < event.valuators_len; ++word) {
        for (std::uint32_t bits = mask[word]; bits != 0; bits &= bits - 1) {
            const auto bit = static_cast<std::uint16_t>(std::countr_zero(bits));
            out.push_back({static_cast<std::uint16_t>(word * 32 + bit), fromFixed(values[k++])});
        }
    }
    return out;
}

bool isEmulated(const xcb_input_raw_button_press_event_t& event) {
    return (event.flags & XCB_INPUT_POINTER_EVENT_FLAGS_POINTER_EMULATED) != 0;
}

std::optional<ScrollSample> scrollFromMotion(const InputDevice& device,
                                             const std::vector<RawValuator>& values,
                                             bool emulated) {
    std::optional<ScrollSample> sample;
    for (const RawValuator& v : values) {
        const auto axis = device.scrollAxes.find(v.number);
        if (axis == device.scrollAxes.end()) continue;
        if (!sample) {
            sample.emplace();
            sample->touchpad = device.touchpad;
            sample->emulated = emulated;
            sample->naturalScrolling = device.naturalScrolling;
        }
        if (axis->second.vertical) {
            sample->vertical += v.value;
            sample->verticalIncrement = axis->second.increment;
        } else {
            sample->horizontal += v.value;
            sample->horizontalIncrement = axis->second.increment;
        }
    }
    return sample;
}

bool scrollsByMotion(const InputDevice& device) {
    return device.slavePointer && device.touchpad && !device.scrollAxes.empty();
}

bool movesPointer(const InputDevice* device, const std::vector<RawValuator>& values) {
    return std::any_of(values.begin(), values.end(), [device](const RawValuator& v) {
        return !device || !device->scrollAxes.contains(v.number);
    });
}

std::optional<ScrollSample> scrollFromButton(const InputDevice* device, std::uint32_t button,
                                             bool emulated) {
    if (button < 4 || button > 7) return std::nullopt;
    const bool vertical = button <= 5;
    if (device && scrollsByMotion(*device) && device->scrolls(vertical)) return std::nullopt;
    ScrollSample sample;
    const double clicks = (button == 4 || button == 6) ? -1 : 1;
    if (vertical) {
        sample.vertical = clicks;
        sample.verticalIncrement = 1;
    } else {
        sample.horizontal = clicks;
        sample.horizontalIncrement = 1;
    }
    sample.touchpad = false;
    sample.emulated = emulated;
    sample.naturalScrolling = device && device->naturalScrolling;
    return sample;
}

bool InputDevices::nameLooksLikeTouchpad(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* word : {"touchpad", "trackpad", "glidepoint", "clickpad"}) {
        if (lower.find(word) != std::string::npos) return true;
    }
    return false;
}

const InputDevice* InputDevices::find(std::uint16_t id) const {
    const auto it = devices_.find(id);
    return it == devices_.end() ? nullptr : &it->second;
}

std::vector<std::uint16_t> InputDevices::motionScrollSources() const {
    std::vector<std::uint16_t> ids;
    for (const auto& [id, device] : devices_) {
        if (scrollsByMotion(device)) ids.push_back(id);
    }
    return ids;
}

void InputDevices::add(InputDevice device) {
    const auto id = device.id;
    devices_.insert_or_assign(id, std::move(device));
}

void InputDevices::intern(XConnection& x) {
    xcb_connection_t* c = x.raw();
    // Only atoms that exist: a property nobody has created is on no device.
    const std::array<const char*, 3> names{"libinput Natural Scrolling Enabled",
                                           "libinput Tapping Enabled",
                                           "Synaptics Scrolling Distance"};
    const std::array<xcb_atom_t*, 3> targets{&atoms_.libinputNatural, &atoms_.libinputTapping,
                                             &atoms_.synapticsScrollDistance};
    std::array<xcb_intern_atom_cookie_t, 3> cookies{};
    for (std::size_t i = 0; i < names.size(); ++i) {
        cookies[i] =
            xcb_intern_atom(c, 1, static_cast<std::uint16_t>(std::strlen(names[i])), names[i]);
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto reply = x.reply(xcb_intern_atom_reply, cookies[i]);
        *targets[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
}

void InputDevices::refresh(XConnection& x) {
    xcb_connection_t* c = x.raw();
    devices_.clear();
    intern(x);
    const auto reply = x.reply(xcb_input_xi_query_device_reply,
                               xcb_input_xi_query_device(c, XCB_INPUT_DEVICE_ALL));
    if (!reply) return;

    for (auto it = xcb_input_xi_query_device_infos_iterator(reply.get()); it.rem;
         xcb_input_xi_device_info_next(&it)) {
        const xcb_input_xi_device_info_t* info = it.data;
        InputDevice device;
        device.id = info->deviceid;
        device.slavePointer = info->type == XCB_INPUT_DEVICE_TYPE_SLAVE_POINTER;
        device.name.assign(xcb_input_xi_device_info_name(info),
                           static_cast<std::size_t>(xcb_input_xi_device_info_name_length(info)));
        for (auto cls = xcb_input_xi_device_info_classes_iterator(info); cls.rem;
             xcb_input_device_class_next(&cls)) {
            if (cls.data->type == XCB_INPUT_DEVICE_CLASS_TYPE_SCROLL) {
                const auto* scroll = reinterpret_cast<const xcb_input_scroll_class_t*>(cls.data);
                device.scrollAxes[scroll->number] = {
                    scroll->scroll_type == XCB_INPUT_SCROLL_TYPE_VERTICAL,
                    fromFixed(scroll->increment)};
            } else if (cls.data->type == XCB_INPUT_DEVICE_CLASS_TYPE_TOUCH) {
                // Touches that move the pointer instead of landing where
                // they are: a touchpad.
                const auto* touch = reinterpret_cast<const xcb_input_touch_class_t*>(cls.data);
                if (touch->mode == XCB_INPUT_TOUCH_MODE_DEPENDENT) device.touchpad = true;
            }
        }
        device.touchpad = device.touchpad || nameLooksLikeTouchpad(device.name);
        devices_.insert_or_assign(device.id, std::move(device));
    }

    // The driver's own word on touchpads and natural scrolling, for the
    // devices that scroll; all requests first, then the answers.
    struct Pending {
        InputDevice* device;
        xcb_atom_t atom;
        xcb_input_xi_get_property_cookie_t cookie;
    };
    std::vector<Pending> pending;
    for (auto& [id, device] : devices_) {
        if (device.scrollAxes.empty()) continue;
        for (xcb_atom_t atom :
             {atoms_.libinputNatural, atoms_.libinputTapping, atoms_.synapticsScrollDistance}) {
            if (atom == XCB_ATOM_NONE) continue;
            pending.push_back(
                {&device, atom,
                 xcb_input_xi_get_property(c, id, 0, atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 2)});
        }
    }
    for (const Pending& p : pending) {
        const auto property = x.reply(xcb_input_xi_get_property_reply, p.cookie);
        const auto value = firstValue(property.get());
        if (!value) continue;  // the device has no such property
        if (p.atom == atoms_.libinputNatural) {
            p.device->naturalScrolling = *value != 0;
        } else if (p.atom == atoms_.libinputTapping) {
            p.device->touchpad = true;  // only touchpads can tap
        } else if (p.atom == atoms_.synapticsScrollDistance) {
            // The synaptics driver reverses scrolling with a negative
            // distance, which is also the increment of its scroll class.
            p.device->touchpad = true;
            p.device->naturalScrolling = *value < 0;
        }
    }
}

}  // namespace tarvo::x11
