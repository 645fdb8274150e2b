#pragma once

#include <QString>

#include "platform/accessibility.h"
#include "ui/style/lumet_card.h"

class QLabel;

namespace tarvo::menu {

// The card the menu shows while gestures cannot run: what stops them on this
// desktop, in the words of the capability check, and what the user can do.
// There is no permission to grant on X11 and no settings page to open; the
// gestures start by themselves once the desktop has what they need.
class AccessCard final : public lumet::LumetCard {
    Q_OBJECT
  public:
    explicit AccessCard(const Capability& capability, QWidget* parent = nullptr);

    // The reason as a sentence: first letter capitalised, a full stop at the
    // end; a generic sentence when the desktop gave none.
    static QString sentence(const std::optional<Message>& missing);

    QString heading() const;
    QString reason() const;
    QString advice() const;

  private:
    QLabel* heading_;
    QLabel* reason_;
    QLabel* advice_;
};

}  // namespace tarvo::menu
