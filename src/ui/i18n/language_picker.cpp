#include "ui/i18n/language_picker.h"

#include <QCoreApplication>

#include "ui/style/focus_ring.h"

namespace tarvo::ui {

namespace {

int indexOf(AppLanguage language) {
    for (std::size_t i = 0; i < allLanguages.size(); ++i) {
        if (allLanguages[i] == language) return static_cast<int>(i);
    }
    return 0;
}

}  // namespace

LanguagePicker::LanguagePicker(LanguageStore& store, QWidget* parent) : QComboBox(parent) {
    for (AppLanguage language : allLanguages) addItem(nativeName(language));
    setCurrentIndex(indexOf(store.language()));
    setAccessibleName(QCoreApplication::translate("Tarvo", "Language"));
    // Scrolling a window over the picker scrolls the window.
    lumet::takeWheelOnlyWhenFocused(this);
    connect(this, &QComboBox::activated, this, [&store](int index) {
        if (index < 0 || index >= static_cast<int>(allLanguages.size())) return;
        store.switchTo(allLanguages[static_cast<std::size_t>(index)]);
    });
    subscription_ = store.observeLanguage(
        [this](const AppLanguage& language) { setCurrentIndex(indexOf(language)); });
}

}  // namespace tarvo::ui
