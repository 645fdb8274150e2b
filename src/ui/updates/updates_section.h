#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "platform/services.h"

namespace tarvo::ui {

// The settings window's last section: whether the update service checks on
// its own, the program's version, and a check the user starts. The toggle
// shows the service's setting as it was when the section was made; only the
// user's changes are written to it.
class UpdatesSection : public QWidget {
  public:
    explicit UpdatesSection(UpdateFramework& updates, QWidget* parent = nullptr);

    QCheckBox* automatic() const { return automatic_; }
    QLabel* version() const { return version_; }
    QPushButton* checkNow() const { return check_; }

  private:
    QCheckBox* automatic_;
    QLabel* version_;
    QPushButton* check_;
};

}  // namespace tarvo::ui
