#pragma once

#include <functional>
#include <optional>
#include <string>

#include "assist/picker_surface.h"
#include "assist/preview_surface.h"
#include "core/defaults.h"
#include "core/scheduler.h"
#include "core/tr.h"
#include "engine/engine.h"
#include "platform/accessibility.h"
#include "platform/displays.h"
#include "platform/global_shortcuts.h"
#include "platform/workspace.h"

namespace tarvo {

// What the program's interface may use once it is attached: the engine (the
// gesture monitor's `isActive` and `requestAccess`, the snapper for the
// position tiles, the translator), the settings, what the desktop lacks, and
// the way out. Valid from `attach` until `detach`.
struct ShellContext {
    Engine& engine;
    Defaults& defaults;
    // The desktop, for the panels' placement, the menu's access question and
    // the welcome demo's reduce-motion preference.
    Accessibility& ax;
    Workspace& workspace;
    Displays& displays;
    // The main queue.
    Scheduler& scheduler;
    // What stops Tarvo on this desktop now (a round trip to the server).
    std::function<Capability()> capability;
    // Ends the program, as the panel's Quit does.
    std::function<void()> quit;
    // The running keyboard shortcuts, for the settings window; none when
    // they could not be registered.
    ShortcutControl* shortcuts = nullptr;
};

// The program's interface as the resident program drives it: the surfaces
// of the preview and the Snap Assist picker, the tray item and its panel,
// the settings and welcome windows, the updater. Main queue only; it must
// outlive the program that drives it.
//
// The `show…` calls answer nothing when the window is shown, and otherwise,
// for a person, why it cannot be (this build has none, no display).
class Shell {
  public:
    virtual ~Shell() = default;

    virtual PreviewSurface& previewSurface() = 0;
    virtual PickerSurface& pickerSurface() = 0;

    // First in the start order: the stored interface language, so that
    // every text resolved afterwards is in it.
    virtual void applyLanguage(Translator& translator, Defaults& defaults) = 0;
    virtual void attach(const ShellContext& context) = 0;
    // The tray item during the start, right after `attach`; the updater one
    // main-queue turn later.
    virtual void installTray() = 0;
    virtual void startUpdater() = 0;

    virtual std::optional<std::string> showPanel() = 0;
    virtual std::optional<std::string> showSettings() = 0;
    virtual std::optional<std::string> showWelcome() = 0;
    // What stops Tarvo on this desktop, where the interface shows it (the
    // panel, the welcome window); a granted capability when that has gone.
    // Called when the start finds something missing and whenever that
    // changes.
    virtual void showCapability(const Capability& capability) = 0;

    // Closes every window and drops the context; the engine goes next.
    virtual void detach() = 0;
};

}  // namespace tarvo
