#pragma once

#include <string>
#include <vector>

#include "app/resident/shell.h"
#include "backends/sim/recording_surfaces.h"
#include "backends/sim/virtual_scheduler.h"

namespace tarvo::testing {

// A shell that records what the program asked of it, in order, and shows
// what it is told to (every `show…` succeeds).
class RecordingShell final : public Shell {
  public:
    PreviewSurface& previewSurface() override { return preview_; }
    PickerSurface& pickerSurface() override { return picker_; }
    void applyLanguage(Translator&, Defaults&) override { calls.push_back("language"); }
    void attach(const ShellContext& context) override {
        calls.push_back("attach");
        attached = true;
        quit = context.quit;
    }
    void installTray() override { calls.push_back("tray"); }
    void startUpdater() override { calls.push_back("updater"); }
    std::optional<std::string> showPanel() override { return shown("panel"); }
    std::optional<std::string> showSettings() override { return shown("settings"); }
    std::optional<std::string> showWelcome() override { return shown("welcome"); }
    void showCapability(const Capability& capability) override {
        calls.push_back("capability: " + capability.missing.value_or(Message{"granted"}).text());
    }
    void detach() override {
        calls.push_back("detach");
        attached = false;
    }

    std::vector<std::string> calls;
    bool attached = false;
    std::function<void()> quit;

  private:
    std::optional<std::string> shown(const char* window) {
        calls.push_back(window);
        return std::nullopt;
    }
    VirtualScheduler fades_;
    RecordingPreviewSurface preview_{fades_};
    RecordingPickerSurface picker_;
};

}  // namespace tarvo::testing
