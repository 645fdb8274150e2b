#pragma once

#include <iosfwd>

#include "app/resident/shell.h"

namespace tarvo {

// The shell of a build without the program's windows: the gestures, window
// control and the bus work, and nothing claims to show what is not there.
// The preview and the Snap Assist picker draw nothing (a picker never
// reports a choice, so Snap Assist's offer simply lapses at the next
// gesture); there is no tray item or panel; each `show…` answers that this
// build has no such window. What the desktop lacks is already on standard
// error (the program says it), so there is nowhere else to show it.
class HeadlessShell final : public Shell {
  public:
    explicit HeadlessShell(std::ostream& err) : err_(err) {}

    PreviewSurface& previewSurface() override { return preview_; }
    PickerSurface& pickerSurface() override { return picker_; }
    // No catalogues in this build: texts stay in English.
    void applyLanguage(Translator&, Defaults&) override {}
    void attach(const ShellContext&) override {}
    void installTray() override;
    void startUpdater() override {}
    std::optional<std::string> showPanel() override;
    std::optional<std::string> showSettings() override;
    std::optional<std::string> showWelcome() override;
    void showCapability(const Capability&) override {}
    void detach() override {}

  private:
    class NoPreview final : public PreviewSurface {
      public:
        void setPanelFrame(const Rect&) override {}
        void setBoxFrame(const Rect&, bool) override {}
        void setBoxOpacity(double, bool) override {}
        // Nothing fades, so the fade is over at once (on the main queue, as
        // promised).
        void fadeOut(std::function<void()> completion) override;
        void orderFront() override {}
        void orderOut() override {}
    };
    class NoPicker final : public PickerSurface {
      public:
        void open(const Rect&, std::vector<SnapAssistItem>, PickerCallbacks) override {}
        void makeKeyAndOrderFront() override {}
        void fadeIn(double) override {}
        void orderOut() override {}
    };

    std::ostream& err_;
    NoPreview preview_;
    NoPicker picker_;
};

}  // namespace tarvo
