#include "ui/style/compositor.h"

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPainterPath>
#include <QPointer>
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

namespace {

// Follows the owner of _NET_WM_CM_S<screen> by XFixes' selection notices, so
// asking costs nothing: the overlay asks at every painted frame. Made on the
// first question (one round trip for the atom, the extension and the owner)
// and kept as a child of the application, on the connection Qt reads events
// from.
class CompositorWatch final : public QObject, public QAbstractNativeEventFilter {
  public:
    explicit CompositorWatch(xcb_connection_t* connection) : QObject(qGuiApp) {
        // The screen Qt connected to is the one $DISPLAY names.
        int screen = 0;
        char* host = nullptr;
        int display = 0;
        if (xcb_parse_display(nullptr, &host, &display, &screen) == 0) screen = 0;
        std::free(host);
        const std::string name = "_NET_WM_CM_S" + std::to_string(screen);
        const auto atomCookie =
            xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.c_str());
        const auto versionCookie = xcb_xfixes_query_version(connection, 5, 0);
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
            xcb_intern_atom_reply(connection, atomCookie, nullptr), &std::free);
        const std::unique_ptr<xcb_xfixes_query_version_reply_t, decltype(&std::free)> version(
            xcb_xfixes_query_version_reply(connection, versionCookie, nullptr), &std::free);
        if (!atom) return;
        selection_ = atom->atom;
        const xcb_query_extension_reply_t* xfixes =
            xcb_get_extension_data(connection, &xcb_xfixes_id);
        if (version && xfixes != nullptr && xfixes->present) {
            notify_ = static_cast<uint8_t>(xfixes->first_event + XCB_XFIXES_SELECTION_NOTIFY);
            xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
            for (int i = 0; i < screen && it.rem > 0; ++i) xcb_screen_next(&it);
            if (it.rem > 0) {
                xcb_xfixes_select_selection_input(
                    connection, it.data->root, selection_,
                    XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                        XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                        XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
                following_ = true;
                QCoreApplication::instance()->installNativeEventFilter(this);
            }
        }
        // Asked after the notices were selected: a change from here on is
        // reported, so the answer never goes stale.
        const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
            xcb_get_selection_owner_reply(connection,
                                          xcb_get_selection_owner(connection, selection_), nullptr),
            &std::free);
        running_ = owner && owner->owner != XCB_WINDOW_NONE;
        connection_ = connection;
    }

    ~CompositorWatch() override {
        if (following_ && QCoreApplication::instance() != nullptr)
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    bool running() {
        // Without XFixes (no X server of this century) there are no notices
        // to follow: ask.
        if (!following_ && connection_ != nullptr) return askOwner();
        return running_;
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != notify_) return false;
        const auto* notice = reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(event);
        if (notice->selection == selection_) running_ = notice->owner != XCB_WINDOW_NONE;
        return false;
    }

  private:
    bool askOwner() {
        const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
            xcb_get_selection_owner_reply(
                connection_, xcb_get_selection_owner(connection_, selection_), nullptr),
            &std::free);
        return owner && owner->owner != XCB_WINDOW_NONE;
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_atom_t selection_ = XCB_ATOM_NONE;
    uint8_t notify_ = 0;
    bool following_ = false;
    bool running_ = false;
};

}  // namespace

bool compositorRunning() {
    xcb_connection_t* connection = xcbConnection();
    if (connection == nullptr) return true;
    static QPointer<CompositorWatch> watch;
    if (!watch) watch = new CompositorWatch(connection);
    return watch->running();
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
