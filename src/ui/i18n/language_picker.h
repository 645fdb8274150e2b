#pragma once

#include <QComboBox>

#include "ui/i18n/language_store.h"

namespace tarvo::ui {

// The language menu: the four languages in their own names, in the same
// order in every interface language. Choosing one switches to it.
class LanguagePicker : public QComboBox {
  public:
    explicit LanguagePicker(LanguageStore& store, QWidget* parent = nullptr);

  private:
    Observable<AppLanguage>::Subscription subscription_;
};

}  // namespace tarvo::ui
