#pragma once

#include <QIcon>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>
#include <QWidget>

#include <functional>

#include "platform/services.h"

namespace tarvo::ui {

// The update window's content: where the current check stands and what the
// user can do about it. Checking (a busy bar), downloading (how far), up to
// date, an update ready to install (its version, its release notes, and
// Install, which hands it to the system's package installer), or what went
// wrong in plain words with Try Again. It follows the service's state while
// it lives, so it shows a check that started before it was made.
class UpdateView : public QWidget {
  public:
    struct Services {
        UpdateFramework& updates;
        std::function<void()> close;                 // hides the window
        std::function<void(const QUrl&)> openNotes;  // the release notes, in a browser
        QIcon appIcon;
    };

    explicit UpdateView(Services services, QWidget* parent = nullptr);

    QLabel* title() const { return title_; }
    QLabel* body() const { return body_; }
    // A second line: the version the user has, or why Install failed.
    QLabel* detail() const { return detail_; }
    QProgressBar* progress() const { return progress_; }
    QPushButton* install() const { return install_; }
    QPushButton* notes() const { return notes_; }
    QPushButton* tryAgain() const { return tryAgain_; }
    // "OK", "Close" or "Later", depending on the state.
    QPushButton* dismiss() const { return dismiss_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void present(const UpdateState& state);

    Services services_;
    QLabel* title_;
    QLabel* body_;
    QLabel* detail_;
    QProgressBar* progress_;
    QPushButton* notes_;
    QPushButton* tryAgain_;
    QPushButton* dismiss_;
    QPushButton* install_;
    Observable<UpdateState>::Subscription watch_;
};

}  // namespace tarvo::ui
