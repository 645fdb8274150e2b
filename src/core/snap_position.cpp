#include "core/snap_position.h"

#include "core/tr.h"

namespace tarvo {

const std::array<SnapPosition, 10> SnapPosition::allCases{
    left, right, top, bottom, topLeft, topRight, bottomLeft, bottomRight, maximize, center};
const std::array<SnapPosition, 4> SnapPosition::halves{left, right, top, bottom};
const std::array<SnapPosition, 4> SnapPosition::corners{topLeft, topRight, bottomLeft, bottomRight};

namespace {

struct Names {
    std::string_view code;
    std::string_view title;
};

constexpr std::array<Names, 10> names{{
    {"left", "Left"},
    {"right", "Right"},
    {"top", "Top"},
    {"bottom", "Bottom"},
    {"topLeft", "Top Left"},
    {"topRight", "Top Right"},
    {"bottomLeft", "Bottom Left"},
    {"bottomRight", "Bottom Right"},
    {"maximize", "Maximize"},
    {"center", "Center"},
}};

}  // namespace

std::string_view SnapPosition::englishTitle() const {
    return names[value_].title;
}
std::string SnapPosition::title(const Translator& translator) const {
    return translator.tr(englishTitle());
}
std::string_view SnapPosition::name() const {
    return names[value_].code;
}

std::optional<SnapPosition> SnapPosition::fromName(std::string_view name) {
    for (SnapPosition p : allCases) {
        if (p.name() == name) return p;
    }
    return std::nullopt;
}

Rect SnapPosition::frame(const Rect& a, double f) const {
    const double w = a.width();
    const double h = a.height();
    switch (value_) {
        case left:
            return {a.minX(), a.minY(), w * f, h};
        case right:
            return {a.maxX() - w * f, a.minY(), w * f, h};
        case top:
            return {a.minX(), a.minY(), w, h * f};
        case bottom:
            return {a.minX(), a.maxY() - h * f, w, h * f};
        case topLeft:
            return {a.minX(), a.minY(), w * 0.5, h * 0.5};
        case topRight:
            return {a.midX(), a.minY(), w * 0.5, h * 0.5};
        case bottomLeft:
            return {a.minX(), a.midY(), w * 0.5, h * 0.5};
        case bottomRight:
            return {a.midX(), a.midY(), w * 0.5, h * 0.5};
        case maximize:
            return a;
        case center:
            return a.insetBy(w * 0.2, h * 0.2);
    }
    return a;
}

}  // namespace tarvo
