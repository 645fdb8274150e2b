#pragma once

#include <map>
#include <memory>
#include <string_view>

#include <QString>

#include "core/defaults.h"
#include "core/observable.h"
#include "core/tr.h"
#include "ui/i18n/app_language.h"

class QTranslator;

namespace tarvo::ui {

// The interface language of the program's windows: read from "appLanguage"
// when the store is made, switched at run time, mirrored into the settings.
//
// The catalogues are the compiled .qm files embedded as resources, one per
// language other than English; every text is looked up in the one context
// "Tarvo" with its English wording as the key, and a text with no
// translation shows that wording. The store keeps the current language's
// catalogue installed in the application, so QCoreApplication::translate
// ("Tarvo", …) in any view resolves in it. Main thread, except the
// catalogue handed to a core Translator, which any thread may use.
class LanguageStore {
  public:
    explicit LanguageStore(Defaults& defaults);
    ~LanguageStore();
    LanguageStore(const LanguageStore&) = delete;
    LanguageStore& operator=(const LanguageStore&) = delete;

    // The current language. Observers hear of a switch after the new
    // catalogue is installed, so what they build is in the new language.
    AppLanguage language() const { return language_.get(); }
    [[nodiscard]] Observable<AppLanguage>::Subscription observeLanguage(
        Observable<AppLanguage>::Observer observer) {
        return language_.observe(std::move(observer));
    }

    // An English text resolved in the current language.
    QString string(std::string_view english) const;
    // The same in a given language.
    QString string(std::string_view english, AppLanguage language) const;

    // Changes the interface language. Choosing the current one writes
    // nothing and notifies nobody.
    void switchTo(AppLanguage language);
    // Writes "AppleLanguages" for the current language; the key is kept so
    // the settings file stays the same across platforms.
    void apply();

    // Makes `translator` resolve through the same catalogue, following
    // later switches. Safe for the translator to use from any thread, and
    // after this store is gone (it then resolves in the last language).
    void installInto(Translator& translator) const;

  private:
    struct Catalogues;

    void installInApplication(AppLanguage language);

    Defaults& defaults_;
    std::shared_ptr<Catalogues> catalogues_;
    Observable<AppLanguage> language_;
    QTranslator* installed_ = nullptr;
};

}  // namespace tarvo::ui
