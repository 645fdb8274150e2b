#include "ui/i18n/app_language.h"

namespace tarvo::ui {

std::string_view rawValue(AppLanguage language) {
    switch (language) {
        case AppLanguage::en:
            return "en";
        case AppLanguage::de:
            return "de";
        case AppLanguage::fr:
            return "fr";
        case AppLanguage::es:
            return "es";
    }
    return "en";
}

std::optional<AppLanguage> languageFromRawValue(std::string_view raw) {
    for (AppLanguage language : allLanguages) {
        if (rawValue(language) == raw) return language;
    }
    return std::nullopt;
}

QString nativeName(AppLanguage language) {
    switch (language) {
        case AppLanguage::en:
            return QStringLiteral("English");
        case AppLanguage::de:
            return QStringLiteral("Deutsch");
        case AppLanguage::fr:
            return QStringLiteral("Français");
        case AppLanguage::es:
            return QStringLiteral("Español");
    }
    return {};
}

}  // namespace tarvo::ui
