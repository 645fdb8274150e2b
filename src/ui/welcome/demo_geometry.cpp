#include "ui/welcome/demo_geometry.h"

#include <cmath>

#include <QEasingCurve>
#include <QtGlobal>

namespace tarvo::ui::Demo {

namespace {

Rect toRect(const QRectF& r) {
    return Rect{r.x(), r.y(), r.width(), r.height()};
}
QRectF toQ(const Rect& r) {
    return {r.origin.x, r.origin.y, r.size.width, r.size.height};
}
QRectF lerp(const QRectF& a, const QRectF& b, double t) {
    return {a.x() + (b.x() - a.x()) * t, a.y() + (b.y() - a.y()) * t,
            a.width() + (b.width() - a.width()) * t, a.height() + (b.height() - a.height()) * t};
}

}  // namespace

const std::array<Step, 4>& steps() {
    static const std::array<Step, 4> list{{
        {SnapPosition::left, {-1, 0}, QT_TRANSLATE_NOOP("Tarvo", "Swipe left: left half")},
        {SnapPosition::right, {1, 0}, QT_TRANSLATE_NOOP("Tarvo", "Swipe right: right half")},
        {SnapPosition::maximize, {0, -1}, QT_TRANSLATE_NOOP("Tarvo", "Swipe up: maximize")},
        {SnapPosition::topRight,
         {0.7, -0.7},
         QT_TRANSLATE_NOOP("Tarvo", "Swipe diagonally: corner")},
    }};
    return list;
}

Moment at(double elapsed, bool reduceMotion) {
    const double inLoop = std::fmod(std::max(elapsed, 0.0), loopSeconds);
    Moment moment;
    moment.step = std::min(3, static_cast<int>(inLoop / stepSeconds));
    const double inStep = inLoop - moment.step * stepSeconds;
    if (inStep < restSeconds) return moment;
    if (reduceMotion) {
        moment.progress = 1;
        return moment;
    }
    const double t = std::min(1.0, (inStep - restSeconds) / snapSeconds);
    moment.progress = QEasingCurve(QEasingCurve::OutCubic).valueForProgress(t);
    return moment;
}

QRectF innerArea() {
    return screen.adjusted(8, 8, -8, -8);
}

QRectF restingWindow() {
    const QRectF a = innerArea();
    const double dx = 0.2 * a.width();
    const double dy = 0.2 * a.height();
    return a.adjusted(dx, dy, -dx, -dy);
}

Frame frame(const Moment& moment) {
    const Step& step = steps()[static_cast<std::size_t>(qBound(0, moment.step, 3))];
    const QRectF rest = restingWindow();
    const QRectF snapped = toQ(step.position.frame(toRect(innerArea()), 0.5));
    const double p = moment.progress;
    Frame out;
    out.window = lerp(rest, snapped, p);
    out.fingers = QPointF(rest.center().x() + fingerTravel * step.direction.x() * p,
                          rest.top() + 7 + fingerTravel * step.direction.y() * p);
    out.fingerOpacity = 1 - p;
    return out;
}

}  // namespace tarvo::ui::Demo
