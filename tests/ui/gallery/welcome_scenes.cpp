// The welcome window's content before and after access, and the demo held in
// the middle of its diagonal swipe.

#include <QIcon>

#include "gallery.h"
#include "i18n_scenes.h"
#include "ui/welcome/welcome_view.h"

namespace {

struct Access {
    tarvo::Observable<bool> active{false};
};

tarvo::gallery::Shot welcome(bool active, double demoAt) {
    auto access = std::make_shared<Access>();
    access->active.set(active);
    tarvo::gallery::Shot shot;
    shot.keepAlive = access;
    shot.widget = std::make_unique<tarvo::ui::WelcomeView>(tarvo::ui::WelcomeView::Services{
        tarvo::gallery::galleryDefaults(),
        tarvo::gallery::galleryLanguage(),
        {access->active, [] {},
         [] {
             return tarvo::Capability{
                 "no EWMH window manager is running (the root window has no valid "
                 "_NET_SUPPORTING_WM_CHECK)"};
         }},
        [] {},
        [] { return false; },
        QIcon(QStringLiteral(TARVO_APP_ICON))});
    shot.prepare = [demoAt](QWidget& widget) {
        auto& view = static_cast<tarvo::ui::WelcomeView&>(widget);
        view.demo()->freezeAt(demoAt);
        view.resize(view.sizeHint());
    };
    return shot;
}

}  // namespace

TARVO_GALLERY_SCENES(welcomeScenes) {
    gallery.add(QStringLiteral("welcome-access-missing"),
                [](const tarvo::gallery::Context&) { return welcome(false, 0.2); });
    gallery.add(QStringLiteral("welcome-access-granted"),
                [](const tarvo::gallery::Context&) { return welcome(true, 1.2); });
    // Step 4, a fifth of a second into its swipe.
    gallery.add(QStringLiteral("welcome-demo-frame"),
                [](const tarvo::gallery::Context&) { return welcome(true, 2.3 * 3 + 0.9); });
}
