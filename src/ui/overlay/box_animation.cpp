#include "ui/overlay/box_animation.h"

#include <cmath>

namespace tarvo::ui {

BoxAnimation::BoxAnimation(double duration) {
    const int ms = static_cast<int>(std::lround(duration * 1000));
    for (QVariantAnimation* a : {&frameAnimation_, &opacityAnimation_}) {
        a->setDuration(ms);
        a->setEasingCurve(easeOut());
    }
    QObject::connect(&frameAnimation_, &QVariantAnimation::valueChanged,
                     [this](const QVariant& value) {
                         frame_ = value.toRectF();
                         changed();
                     });
    QObject::connect(&opacityAnimation_, &QVariantAnimation::valueChanged,
                     [this](const QVariant& value) {
                         opacity_ = value.toDouble();
                         changed();
                     });
}

QEasingCurve BoxAnimation::easeOut() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

bool BoxAnimation::isAnimating() const {
    return frameAnimation_.state() == QAbstractAnimation::Running ||
           opacityAnimation_.state() == QAbstractAnimation::Running;
}

void BoxAnimation::setFrame(const QRectF& frame, bool animated) {
    targetFrame_ = frame;
    frameAnimation_.stop();
    if (!animated || frame == frame_) {
        frame_ = frame;
        changed();
        return;
    }
    frameAnimation_.setStartValue(frame_);
    frameAnimation_.setEndValue(frame);
    frameAnimation_.start();
}

void BoxAnimation::setOpacity(double opacity, bool animated) {
    targetOpacity_ = opacity;
    opacityAnimation_.stop();
    if (!animated || opacity == opacity_) {
        opacity_ = opacity;
        changed();
        return;
    }
    opacityAnimation_.setStartValue(opacity_);
    opacityAnimation_.setEndValue(opacity);
    opacityAnimation_.start();
}

void BoxAnimation::changed() {
    if (onChange_) onChange_();
}

}  // namespace tarvo::ui
