// The menu panel's content: gestures not running (with the reason an X
// server without XInput 2.2 gives), running, and with a tile under the
// pointer.

#include <QApplication>
#include <QEnterEvent>

#include "gallery.h"
#include "ui/menu/menu_view.h"
#include "ui/menu/tiles.h"

namespace {

using tarvo::Observable;
using tarvo::menu::MenuView;

tarvo::gallery::Shot menu(bool active, std::optional<tarvo::SnapPosition> hovered,
                          tarvo::Message missing = tarvo::Message{
                              "the X server does not offer XInput 2.2 or later, which gestures "
                              "need"}) {
    tarvo::gallery::Shot shot;
    auto isActive = std::make_shared<Observable<bool>>(active);
    shot.keepAlive = isActive;
    tarvo::menu::MenuActions actions{
        .close = [] {}, .snap = [](tarvo::SnapPosition) {}, .showSettings = [] {}, .quit = [] {}};
    auto view = std::make_unique<MenuView>(std::move(actions), *isActive,
                                           [missing] { return tarvo::Capability{missing}; });
    view->setAttribute(Qt::WA_TranslucentBackground);
    view->resize(view->fittingSize());
    if (hovered) {
        shot.prepare = [position = *hovered](QWidget& widget) {
            auto* tile = static_cast<MenuView&>(widget).tile(position);
            QEnterEvent enter(QPointF(4, 4), QPointF(4, 4), QPointF(4, 4));
            QApplication::sendEvent(tile, &enter);
        };
    }
    shot.widget = std::move(view);
    return shot;
}

}  // namespace

TARVO_GALLERY_SCENES(menuScenes) {
    gallery.add(QStringLiteral("menu-access-missing"),
                [](const tarvo::gallery::Context&) { return menu(false, std::nullopt); });
    // A reason with values: the window manager's name and the hint it lacks.
    gallery.add(QStringLiteral("menu-access-missing-hint"), [](const tarvo::gallery::Context&) {
        return menu(false, std::nullopt,
                    tarvo::Message{"the window manager (%1) does not support %2",
                                   {"Openbox 3.6.1", "_NET_MOVERESIZE_WINDOW"}});
    });
    gallery.add(QStringLiteral("menu-access-granted"),
                [](const tarvo::gallery::Context&) { return menu(true, std::nullopt); });
    gallery.add(QStringLiteral("menu-tile-hovered"), [](const tarvo::gallery::Context&) {
        return menu(true, tarvo::SnapPosition::topRight);
    });
}
