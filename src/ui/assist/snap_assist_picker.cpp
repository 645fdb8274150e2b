#include "ui/assist/snap_assist_picker.h"

#include <QPropertyAnimation>
#include <QVBoxLayout>
#include <cmath>

#include "ui/overlay/desktop_placement.h"

namespace tarvo::ui {

SnapAssistPicker::SnapAssistPicker(Displays& displays) : displays_(displays) {}

SnapAssistPicker::~SnapAssistPicker() {
    orderOut();
}

void SnapAssistPicker::open(const Rect& screenFrame, std::vector<SnapAssistItem> items,
                            PickerCallbacks callbacks) {
    orderOut();
    callbacks_ = std::move(callbacks);
    auto* panel = new lumet::KeyPanel(SnapAssistView::cornerRadius);
    // Tells this panel from the tray's to scripts and window-manager rules.
    panel->setWindowRole(QStringLiteral("snap-assist-picker"));
    // Each report calls a copy: the controller orders the picker out while
    // handling it, which drops the stored callbacks.
    auto* view = new SnapAssistView(std::move(items), [this](SnapAssistItem item) {
        const auto choose = callbacks_.choose;
        if (choose) choose(std::move(item));
    });
    auto* fill = new QVBoxLayout(panel);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(view);
    QObject::connect(panel, &lumet::KeyPanel::cancelled, panel, [this] {
        const auto cancel = callbacks_.cancel;
        if (cancel) cancel();
    });
    QObject::connect(panel, &lumet::KeyPanel::resignedKey, panel, [this] {
        const auto resign = callbacks_.resignKey;
        if (resign) resign();
    });
    panel->setGeometry(qtGlobalRect(screenFrame, displays_.screens()));
    // Transparent until it fades in, where something composites.
    if (panel->compositing()) panel->setWindowOpacity(0);
    panel_ = panel;
    view_ = view;
}

void SnapAssistPicker::makeKeyAndOrderFront() {
    if (panel_) panel_->present(0);
}

void SnapAssistPicker::fadeIn(double duration) {
    if (!panel_) return;
    if (!panel_->compositing() || duration <= 0) {
        panel_->setWindowOpacity(1);
        return;
    }
    auto* fade = new QPropertyAnimation(panel_, "windowOpacity", panel_);
    fade->setDuration(static_cast<int>(std::lround(duration * 1000)));
    fade->setStartValue(panel_->windowOpacity());
    fade->setEndValue(1.0);
    fade->setEasingCurve(QEasingCurve::InOutQuad);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void SnapAssistPicker::orderOut() {
    callbacks_ = {};
    if (!panel_) return;
    lumet::KeyPanel* panel = panel_;
    panel_ = nullptr;
    view_ = nullptr;
    // Nothing the panel does from here on (losing the keyboard as it goes)
    // reaches the controller.
    QObject::disconnect(panel, &lumet::KeyPanel::cancelled, nullptr, nullptr);
    QObject::disconnect(panel, &lumet::KeyPanel::resignedKey, nullptr, nullptr);
    panel->hide();
    // Later: the picker may be ordered out from inside one of its own
    // reports (a key press, a click on a tile).
    panel->deleteLater();
}

}  // namespace tarvo::ui
