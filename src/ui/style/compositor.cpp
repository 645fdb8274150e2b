#include "ui/style/compositor.h"

#include <xcb/xcb.h>

#include <QEvent>
#include <QGuiApplication>
#include <QPainterPath>
#include <QWidget>
#include <cstdlib>
#include <memory>
#include <string>

namespace tarvo::lumet {
namespace {

// Keeps the shape of a window without compositor in step with its size.
class ShapeKeeper final : public QObject {
  public:
    ShapeKeeper(QWidget* window, double radius) : QObject(window), radius_(radius) {
        window->installEventFilter(this);
        window->setMask(roundedRegion(window->size(), radius_));
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            auto* window = static_cast<QWidget*>(watched);
            window->setMask(roundedRegion(window->size(), radius_));
        }
        return false;
    }

  private:
    double radius_;
};

}  // namespace

xcb_connection_t* xcbConnection() {
    if (qGuiApp == nullptr || QGuiApplication::platformName() != QLatin1String("xcb")) {
        return nullptr;
    }
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

bool compositorRunning() {
    xcb_connection_t* connection = xcbConnection();
    if (connection == nullptr) return true;
    // The screen Qt connected to is the one $DISPLAY names.
    int screen = 0;
    char* host = nullptr;
    int display = 0;
    if (xcb_parse_display(nullptr, &host, &display, &screen) == 0) screen = 0;
    std::free(host);

    const std::string name = "_NET_WM_CM_S" + std::to_string(screen);
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.c_str()),
            nullptr),
        &std::free);
    if (!atom) return false;
    const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom),
                                      nullptr),
        &std::free);
    return owner && owner->owner != XCB_WINDOW_NONE;
}

QRegion roundedRegion(QSize size, double radius) {
    QPainterPath path;
    path.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), radius, radius);
    return QRegion(path.toFillPolygon().toPolygon());
}

void makeRoundedPanel(QWidget* window, double radius, bool compositing) {
    if (compositing) {
        window->setAttribute(Qt::WA_TranslucentBackground);
        window->clearMask();
    } else {
        window->setAttribute(Qt::WA_TranslucentBackground, false);
        new ShapeKeeper(window, radius);
    }
}

}  // namespace tarvo::lumet
