#pragma once

#include <functional>
#include <optional>

#include <QElapsedTimer>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "core/defaults.h"
#include "core/observable.h"
#include "platform/accessibility.h"
#include "ui/i18n/language_store.h"
#include "ui/welcome/demo_geometry.h"
#include "ui/welcome/symbols.h"

class QScrollArea;

namespace tarvo::ui {

// The miniature window of the gesture demo: a title bar with three dots over
// a body, with rounded corners and a hairline border.
class MiniWindow {
  public:
    static void paint(QPainter& painter, const QRectF& frame);
};

// The endlessly looping demo of the main gestures. It runs only while it is
// on screen and starts from the first step whenever it is shown again.
class GestureDemo : public QWidget {
  public:
    explicit GestureDemo(std::function<bool()> reduceMotion, QWidget* parent = nullptr);

    // Holds the demo at a moment of its loop (the gallery, tests).
    void freezeAt(double elapsed);
    Demo::Moment moment() const { return moment_; }
    QLabel* caption() const { return caption_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    class Stage;
    void advance(double elapsed);

    std::function<bool()> reduceMotion_;
    Stage* stage_;
    QLabel* caption_;
    QTimer timer_;
    QElapsedTimer clock_;
    Demo::Moment moment_;
    bool frozen_ = false;
};

// One hint: a symbol and a wrapped line of text.
class Tip : public QWidget {
  public:
    Tip(Symbol symbol, const QString& text, QWidget* parent = nullptr);
};

// What the welcome window knows of the program's access to the desktop.
struct WelcomeAccess {
    Observable<bool>& active;                // the gesture monitor's tap runs
    std::function<void()> request;           // asks again (the monitor's requestAccess)
    std::function<Capability()> capability;  // what is missing, in plain words
};

// The welcome window's content: what the program does, the language, the
// demo, whether it can control windows (and what to fix when it cannot),
// tips, and the button that ends onboarding.
class WelcomeView : public QWidget {
  public:
    struct Services {
        Defaults& defaults;
        LanguageStore& language;
        WelcomeAccess access;
        std::function<void()> close;  // closes the welcome window
        std::function<bool()> reduceMotion;
        QIcon appIcon;
    };

    explicit WelcomeView(Services services, QWidget* parent = nullptr);

    QPushButton* mainButton() const { return button_; }
    QLabel* accessTitle() const { return accessTitle_; }
    QLabel* accessDetail() const { return accessDetail_; }
    GestureDemo* demo() const { return demo_; }
    bool scrolls() const;
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QWidget* column();
    void showAccess(bool active);

    Services services_;
    QScrollArea* scroll_ = nullptr;
    QWidget* column_ = nullptr;
    QLabel* accessIcon_ = nullptr;
    QLabel* accessTitle_ = nullptr;
    QLabel* accessBody_ = nullptr;
    QLabel* accessDetail_ = nullptr;
    QPushButton* button_ = nullptr;
    GestureDemo* demo_ = nullptr;
    Observable<bool>::Subscription subscription_;
};

}  // namespace tarvo::ui
