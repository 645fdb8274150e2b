// The languages of the gallery: the switcher every scene is rendered after,
// and the language picker on its own.

#include "i18n_scenes.h"

#include "core/feature.h"
#include "core/memory_defaults.h"
#include "gallery.h"
#include "ui/i18n/language_picker.h"

namespace tarvo::gallery {

Defaults& galleryDefaults() {
    static MemoryDefaults defaults;
    static const bool registered = [] {
        Feature::registerDefaults(defaults);
        return true;
    }();
    (void)registered;
    return defaults;
}

ui::LanguageStore& galleryLanguage() {
    static ui::LanguageStore store(galleryDefaults());
    return store;
}

}  // namespace tarvo::gallery

TARVO_GALLERY_SCENES(i18nScenes) {
    gallery.setLanguageSwitcher([](const QString& language) {
        const auto chosen = tarvo::ui::languageFromRawValue(language.toStdString());
        if (!chosen) return false;
        tarvo::gallery::galleryLanguage().switchTo(*chosen);
        return true;
    });
}
