#pragma once

#include <QObject>

namespace tarvo::ui {

// Empties Qt's process-wide pixmap cache once the last of the program's
// windows has gone from the screen. The style keeps its drawings of panels
// and buttons there, and while the cache holds anything its flush timer
// wakes the program every few seconds to trim it: a tray program that sits
// idle all day must not wake for drawings nobody sees. The next window
// simply draws them again. Then it hands the memory the closed windows
// freed back to the system (malloc_trim).
class PixmapCacheRelease final : public QObject {
  public:
    // Watches every window of the application from now on.
    explicit PixmapCacheRelease(QObject* parent = nullptr);
    ~PixmapCacheRelease() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void releaseIfNothingShows();
    bool pending_ = false;
};

}  // namespace tarvo::ui
