#pragma once

#include <functional>

#include <QPointer>
#include <QWidget>

#include "ui/i18n/language_store.h"

namespace tarvo::ui {

// Holds view content that speaks the interface language. The content is made
// by `build` and made anew, from nothing, when the language changes: its view
// state (a selection, a demo's step) starts over, and every text in it is
// looked up again in the new language.
class Localized : public QWidget {
  public:
    using Builder = std::function<QWidget*()>;

    Localized(LanguageStore& store, Builder build, QWidget* parent = nullptr);

    QWidget* content() const { return content_; }

  private:
    void rebuild();

    Builder build_;
    QPointer<QWidget> content_;
    Observable<AppLanguage>::Subscription subscription_;
};

}  // namespace tarvo::ui
