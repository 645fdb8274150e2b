// The settings window's content, with two excluded applications (one whose
// entry is gone) and the first one selected.

#include <QScrollArea>
#include <QTest>

#include "core/feature.h"
#include "fixed_updates.h"
#include "gallery.h"
#include "i18n_scenes.h"
#include "ui/settings/settings_view.h"
#include "ui/settings/shortcuts_section.h"

namespace {

class NoLoginItem final : public tarvo::LoginItem {
  public:
    Status status() override { return Status::enabled; }
    std::optional<tarvo::Message> registerItem() override { return std::nullopt; }
    std::optional<tarvo::Message> unregisterItem() override { return std::nullopt; }
};

// Every shortcut registered but Center's, which another program holds.
class CenterTaken final : public tarvo::ShortcutControl {
  public:
    void reload() override {}
    void suspend() override {}
    std::optional<tarvo::ShortcutState> state(tarvo::ShortcutAction action) const override {
        return action == tarvo::ShortcutAction::center ? tarvo::ShortcutState::taken
                                                       : tarvo::ShortcutState::active;
    }
};

struct Services {
    NoLoginItem login;
    tarvo::gallery::FixedUpdates updates;
};

}  // namespace

TARVO_GALLERY_SCENES(settingsScenes) {
    gallery.add(QStringLiteral("settings-window"), [](const tarvo::gallery::Context&) {
        auto& defaults = tarvo::gallery::galleryDefaults();
        // As the program's engine registers them: the shortcuts on.
        tarvo::Shortcuts::registerDefaults(defaults);
        defaults.set(tarvo::SettingKey::excludedApps,
                     std::string("org.example.Gone\norg.example.AlsoGone"));
        defaults.set(std::string_view("throwToDisplay"), false);
        auto services = std::make_shared<Services>();
        tarvo::gallery::Shot shot;
        shot.keepAlive = services;
        shot.widget = std::make_unique<tarvo::ui::SettingsView>(tarvo::ui::SettingsView::Services{
            defaults, tarvo::gallery::galleryLanguage(), services->login, services->updates, [] {},
            [](const QString&) { return std::optional<QStringList>(); }, QStringList()});
        shot.prepare = [](QWidget& widget) {
            auto& view = static_cast<tarvo::ui::SettingsView&>(widget);
            QTest::mouseClick(view.rows().front(), Qt::LeftButton);
            // The whole form, as if the window were tall enough.
            auto* scroll = view.findChild<QScrollArea*>();
            view.resize(480, scroll->widget()->sizeHint().height());
        };
        return shot;
    });

    gallery.add(QStringLiteral("settings-shortcuts"), [](const tarvo::gallery::Context&) {
        auto& defaults = tarvo::gallery::galleryDefaults();
        tarvo::Shortcuts::registerDefaults(defaults);
        tarvo::Shortcuts::store(defaults, tarvo::ShortcutAction::swap, std::nullopt);
        auto control = std::make_shared<CenterTaken>();
        tarvo::gallery::Shot shot;
        shot.keepAlive = control;
        shot.widget = std::make_unique<tarvo::ui::ShortcutsSection>(defaults, control.get());
        shot.prepare = [](QWidget& widget) { widget.resize(480, widget.sizeHint().height()); };
        return shot;
    });
}
