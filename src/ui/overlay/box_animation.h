#pragma once

#include <QEasingCurve>
#include <QRectF>
#include <QVariantAnimation>
#include <functional>

namespace tarvo::ui {

// The box of the preview: a frame and an opacity, each set at once or over
// `duration` seconds along the ease-out curve. A change during a transition
// starts the new one from wherever the box is at that moment, so a target
// that changes mid-slide bends the slide instead of jumping.
class BoxAnimation {
  public:
    explicit BoxAnimation(double duration);
    BoxAnimation(const BoxAnimation&) = delete;
    BoxAnimation& operator=(const BoxAnimation&) = delete;

    // The curve of every transition: slow at the end, like a box coming to
    // rest (the common cubic ease-out, control points (0, 0) and (0.58, 1)).
    static QEasingCurve easeOut();

    void setFrame(const QRectF& frame, bool animated);
    void setOpacity(double opacity, bool animated);

    // Where the box is now, mid-transition included.
    QRectF frame() const { return frame_; }
    double opacity() const { return opacity_; }
    // Where the running transitions end (the current values when none runs).
    QRectF targetFrame() const { return targetFrame_; }
    double targetOpacity() const { return targetOpacity_; }
    bool isAnimating() const;

    // Called after every change of the current frame or opacity.
    void setOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

  private:
    void changed();

    QVariantAnimation frameAnimation_;
    QVariantAnimation opacityAnimation_;
    QRectF frame_;
    QRectF targetFrame_;
    double opacity_ = 0;
    double targetOpacity_ = 0;
    std::function<void()> onChange_;
};

}  // namespace tarvo::ui
