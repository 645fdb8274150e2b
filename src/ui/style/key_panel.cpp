#include "ui/style/key_panel.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPropertyAnimation>
#include <QWindow>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "ui/style/appearance.h"
#include "ui/style/compositor.h"

namespace tarvo::lumet {
namespace {

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
            nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

}  // namespace

KeyPanel::KeyPanel(double cornerRadius, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      compositing_(compositorRunning()) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::StrongFocus);
    makeDark(this);
    makeRoundedPanel(this, cornerRadius, compositing_);
}

KeyPanel::~KeyPanel() {
    if (auto* window = windowHandle()) window->removeEventFilter(this);
}

void KeyPanel::present(double fadeSeconds) {
    // The native window exists from here on; the desktop hints go on it
    // before it is mapped, when the window manager reads them.
    winId();
    markForAllDesktops();
    windowHandle()->installEventFilter(this);
    if (compositing_ && fadeSeconds > 0) setWindowOpacity(0);
    show();
    raise();
    activateWindow();
    if (compositing_ && fadeSeconds > 0) {
        fade_ = new QPropertyAnimation(this, "windowOpacity", this);
        fade_->setDuration(static_cast<int>(fadeSeconds * 1000));
        fade_->setStartValue(0.0);
        fade_->setEndValue(1.0);
        fade_->setEasingCurve(QEasingCurve::OutCubic);
        fade_->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

void KeyPanel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        emit cancelled();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool KeyPanel::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::WindowActivate:
            hadKeyboard_ = true;
            break;
        case QEvent::WindowDeactivate:
            // Only a panel that had the keyboard can lose it; a window
            // manager's shuffle before the first activation is no loss.
            if (hadKeyboard_ && isVisible() && !holdsInputFocus()) emit resignedKey();
            break;
        default:
            break;
    }
    return QWidget::event(event);
}

bool KeyPanel::eventFilter(QObject* watched, QEvent* event) {
    // Only until the panel first has the keyboard: once the user has given it
    // to another window, a later exposure (part of the panel uncovered) must
    // not take it back before the loss is reported.
    if (watched == windowHandle() && event->type() == QEvent::Expose &&
        windowHandle()->isExposed() && !isActiveWindow() && !hadKeyboard_) {
        takeKeyboard();
    }
    return QWidget::eventFilter(watched, event);
}

bool KeyPanel::holdsInputFocus() {
    xcb_connection_t* connection = xcbConnection();
    if (connection == nullptr) return false;
    const std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> focus(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr),
        &std::free);
    if (!focus) return false;
    // The focus may sit on a window inside ours; a short walk up settles it.
    const auto self = static_cast<xcb_window_t>(winId());
    xcb_window_t window = focus->focus;
    for (int depth = 0; depth < 8 && window > XCB_INPUT_FOCUS_POINTER_ROOT; ++depth) {
        if (window == self) return true;
        const std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr),
            &std::free);
        if (!tree || tree->parent == tree->root) return false;
        window = tree->parent;
    }
    return false;
}

void KeyPanel::markForAllDesktops() {
    xcb_connection_t* connection = xcbConnection();
    if (connection == nullptr) return;
    const auto window = static_cast<xcb_window_t>(winId());
    // Every desktop, like a menu: the panel opens where the user is.
    const uint32_t allDesktops = 0xFFFFFFFF;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window,
                        atom(connection, "_NET_WM_DESKTOP"), XCB_ATOM_CARDINAL, 32, 1,
                        &allDesktops);
    // Out of the taskbar, the pager and the window cycling; Qt merges its own
    // states (above) into this list when it maps the window.
    const std::array<xcb_atom_t, 2> states{atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                           atom(connection, "_NET_WM_STATE_SKIP_PAGER")};
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, window, atom(connection, "_NET_WM_STATE"),
                        XCB_ATOM_ATOM, 32, static_cast<uint32_t>(states.size()), states.data());
    xcb_flush(connection);
}

void KeyPanel::takeKeyboard() {
    xcb_connection_t* connection = xcbConnection();
    if (connection == nullptr) {
        windowHandle()->requestActivate();
        return;
    }
    // The window is viewable now (it is exposed), so setting the focus on it
    // cannot fail with a mismatch.
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(winId()),
                        XCB_CURRENT_TIME);
    xcb_flush(connection);
}

}  // namespace tarvo::lumet
