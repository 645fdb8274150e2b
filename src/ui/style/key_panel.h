#pragma once

#include <QPointer>
#include <QWidget>

class QPropertyAnimation;

namespace tarvo::lumet {

// A borderless panel that takes the keyboard: the menu panel and the Snap
// Assist picker. It stays above normal windows, on every desktop, out of the
// taskbar and the pager, and reports Escape (`cancelled`) and losing the
// keyboard to another window (`resignedKey`). Qt reports a deactivation
// whenever a focus-out is not followed closely by a focus-in, which a busy
// window manager's focus shuffle can cause while the keyboard never leaves
// the panel; so a loss is reported only when the X server confirms that the
// input focus is elsewhere.
//
// On X11 the window manager is asked to activate it; when the panel is on
// screen and still does not have the keyboard (a window manager that refuses
// to let a new window take focus, or none at all), the panel sets the input
// focus itself, so Escape always reaches it.
//
// The panel decides at construction, asking at that moment, whether a
// compositing manager runs: with one, the panel is translucent outside its
// rounded content and fades in; without one, a shape mask cuts its rounded
// corners and it appears at once.
class KeyPanel : public QWidget {
    Q_OBJECT
  public:
    explicit KeyPanel(double cornerRadius, QWidget* parent = nullptr);
    ~KeyPanel() override;

    bool compositing() const { return compositing_; }

    // Shows the panel at its geometry, takes the keyboard and fades in over
    // `fadeSeconds` (when something composites).
    void present(double fadeSeconds);

  signals:
    void cancelled();
    void resignedKey();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void markForAllDesktops();
    void takeKeyboard();
    // Whether the server's input focus is on the panel (or inside it).
    bool holdsInputFocus();

    bool compositing_;
    bool hadKeyboard_ = false;
    QPointer<QPropertyAnimation> fade_;
};

}  // namespace tarvo::lumet
