#include "ui/style/focus_ring.h"

#include <QEvent>
#include <cmath>
#include <limits>

#include "ui/style/colors.h"

namespace tarvo::lumet {

void paintFocusRing(QPainter& painter, const QRectF& rect, double radius) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colors::textBody(), 2));
    const QRectF ring = rect.adjusted(1, 1, -1, -1);
    const double r = std::max(0.0, radius - 1);
    painter.drawRoundedRect(ring, r, r);
    painter.restore();
}

QWidget* neighbourFor(const std::vector<QWidget*>& among, const QWidget* from, int key) {
    if (from == nullptr) return nullptr;
    const QPointF origin = QRectF(from->mapToGlobal(QPoint(0, 0)), QSizeF(from->size())).center();
    QWidget* best = nullptr;
    double bestCost = std::numeric_limits<double>::max();
    for (QWidget* candidate : among) {
        if (candidate == from || !candidate->isVisible() || !candidate->isEnabled()) continue;
        const QPointF centre =
            QRectF(candidate->mapToGlobal(QPoint(0, 0)), QSizeF(candidate->size())).center();
        const double dx = centre.x() - origin.x();
        const double dy = centre.y() - origin.y();
        double along = 0;
        double across = 0;
        switch (key) {
            case Qt::Key_Left:
                along = -dx, across = dy;
                break;
            case Qt::Key_Right:
                along = dx, across = dy;
                break;
            case Qt::Key_Up:
                along = -dy, across = dx;
                break;
            case Qt::Key_Down:
                along = dy, across = dx;
                break;
            default:
                return nullptr;
        }
        // Only what lies that way (half a pixel keeps a row's own tiles out
        // of up and down).
        if (along < 0.5) continue;
        // Staying in the row or column counts far more than the distance.
        const double cost = std::abs(across) * 4 + along;
        if (cost < bestCost) {
            bestCost = cost;
            best = candidate;
        }
    }
    return best;
}

namespace {

class WheelWhenFocused final : public QObject {
  public:
    explicit WheelWhenFocused(QWidget* control) : QObject(control) {
        control->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Wheel) return false;
        if (static_cast<QWidget*>(watched)->hasFocus()) return false;
        // Not taken here: the application hands it to the parents, up to
        // the scroll area.
        event->ignore();
        return true;
    }
};

}  // namespace

void takeWheelOnlyWhenFocused(QWidget* control) {
    // Clicking or tabbing gives the keyboard; the wheel alone does not.
    control->setFocusPolicy(Qt::StrongFocus);
    new WheelWhenFocused(control);
}

}  // namespace tarvo::lumet
