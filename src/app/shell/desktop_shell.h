#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/resident/shell.h"
#include "core/lifetime.h"
#include "platform/services.h"

namespace tarvo {

namespace ui {
class AppWindows;
class LanguageStore;
class PreviewOverlay;
class SnapAssistPicker;
class PresentedUpdates;
class PixmapCacheRelease;
}  // namespace ui
namespace menu {
class MenuPanel;
}  // namespace menu
namespace updates {
class FeedUpdater;
}  // namespace updates

// The program's interface on the X11 desktop: the preview overlay and the
// Snap Assist picker, the tray icon and its panel, the settings and welcome
// windows in the interface language, Launch at Login through the autostart
// entry, and the signed-feed updater with its window. Needs a QApplication; main thread
// only.
class DesktopShell final : public Shell {
  public:
    DesktopShell();
    ~DesktopShell() override;
    DesktopShell(const DesktopShell&) = delete;
    DesktopShell& operator=(const DesktopShell&) = delete;

    PreviewSurface& previewSurface() override;
    PickerSurface& pickerSurface() override;
    void applyLanguage(Translator& translator, Defaults& defaults) override;
    void attach(const ShellContext& context) override;
    void installTray() override;
    void startUpdater() override;
    std::optional<std::string> showPanel() override;
    std::optional<std::string> showSettings() override;
    std::optional<std::string> showWelcome() override;
    void showCapability(const Capability& capability) override;
    void detach() override;

  private:
    // The surfaces are made before the session (which needs them) and so
    // before its displays exist; they read the screens through this, which
    // follows the session's displays from `attach` on.
    class AttachedDisplays final : public Displays {
      public:
        std::vector<Display> screens() override;
        std::optional<Display> mainScreen() override;
        Displays* target = nullptr;
    };
    AttachedDisplays displays_;
    std::unique_ptr<ui::PreviewOverlay> preview_;
    std::unique_ptr<ui::SnapAssistPicker> picker_;
    std::unique_ptr<ui::LanguageStore> language_;
    std::optional<ShellContext> context_;
    std::unique_ptr<LoginItem> loginItem_;
    std::unique_ptr<updates::FeedUpdater> updater_;
    std::unique_ptr<ui::PresentedUpdates> updates_;
    std::unique_ptr<ui::AppWindows> windows_;
    std::unique_ptr<menu::MenuPanel> menu_;
    std::unique_ptr<ui::PixmapCacheRelease> cacheRelease_;
    Lifetime life_;
};

}  // namespace tarvo
