// The settings window's content, with two excluded applications (one whose
// entry is gone) and the first one selected; and the same after "Launch at
// Login" failed because someone else's file sits where the entry goes.

#include <QScrollArea>
#include <QTest>

#include "backends/xdg/login_item_messages.h"
#include "core/feature.h"
#include "fixed_updates.h"
#include "gallery.h"
#include "i18n_scenes.h"
#include "ui/settings/settings_view.h"

namespace {

class GalleryLoginItem final : public tarvo::LoginItem {
  public:
    explicit GalleryLoginItem(std::optional<tarvo::Message> failure = std::nullopt)
        : failure_(std::move(failure)) {}
    Status status() override { return failure_ ? Status::notRegistered : Status::enabled; }
    std::optional<tarvo::Message> registerItem() override { return failure_; }
    std::optional<tarvo::Message> unregisterItem() override { return failure_; }

  private:
    std::optional<tarvo::Message> failure_;
};

struct Services {
    GalleryLoginItem login;
    tarvo::gallery::FixedUpdates updates;
};

tarvo::gallery::Shot settings(std::optional<tarvo::Message> loginFailure) {
    auto& defaults = tarvo::gallery::galleryDefaults();
    defaults.set(tarvo::SettingKey::excludedApps,
                 std::string("org.example.Gone\norg.example.AlsoGone"));
    defaults.set(std::string_view("throwToDisplay"), false);
    auto services = std::make_shared<Services>(Services{GalleryLoginItem(loginFailure), {}});
    tarvo::gallery::Shot shot;
    shot.keepAlive = services;
    shot.widget = std::make_unique<tarvo::ui::SettingsView>(tarvo::ui::SettingsView::Services{
        defaults, tarvo::gallery::galleryLanguage(), services->login, services->updates, [] {},
        [](const QString&) { return std::optional<QStringList>(); }, QStringList()});
    const bool failing = loginFailure.has_value();
    shot.prepare = [failing](QWidget& widget) {
        auto& view = static_cast<tarvo::ui::SettingsView&>(widget);
        QTest::mouseClick(view.rows().front(), Qt::LeftButton);
        if (failing) view.launchAtLogin()->click();
        // The whole form, as if the window were tall enough.
        auto* scroll = view.findChild<QScrollArea*>();
        view.resize(480, scroll->widget()->sizeHint().height());
    };
    return shot;
}

}  // namespace

TARVO_GALLERY_SCENES(settingsScenes) {
    gallery.add(QStringLiteral("settings-window"),
                [](const tarvo::gallery::Context&) { return settings(std::nullopt); });
    gallery.add(QStringLiteral("settings-login-failed"), [](const tarvo::gallery::Context&) {
        return settings(
            tarvo::Message{tarvo::xdg::messages::notAnEntry,
                           {"/home/alexandra/.config/autostart/org.tarvo.Tarvo.desktop"}});
    });
}
