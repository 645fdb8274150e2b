#include "ui/i18n/language_store.h"

#include <atomic>
#include <string>

#include <QCoreApplication>
#include <QTranslator>

#include "core/feature.h"

namespace tarvo::ui {

namespace {

constexpr const char* context = "Tarvo";

std::string toStd(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return {utf8.constData(), static_cast<std::size_t>(utf8.size())};
}

AppLanguage saved(const Defaults& defaults) {
    const auto raw = defaults.stringForKey(SettingKey::appLanguage);
    if (!raw) return AppLanguage::en;
    return languageFromRawValue(*raw).value_or(AppLanguage::en);
}

}  // namespace

// Loaded once and never changed, so any thread may read them; only the
// current language moves.
struct LanguageStore::Catalogues {
    std::map<AppLanguage, std::unique_ptr<QTranslator>> translators;
    std::atomic<AppLanguage> current{AppLanguage::en};

    QString resolve(std::string_view english, AppLanguage language) const {
        const QByteArray key(english.data(), static_cast<qsizetype>(english.size()));
        if (const auto it = translators.find(language); it != translators.end()) {
            const QString text = it->second->translate(context, key.constData());
            if (!text.isEmpty()) return text;
        }
        return QString::fromUtf8(key);
    }
};

LanguageStore::LanguageStore(Defaults& defaults)
    : defaults_(defaults), catalogues_(std::make_shared<Catalogues>()), language_(saved(defaults)) {
    for (AppLanguage language : allLanguages) {
        if (language == AppLanguage::en) continue;  // the English text is the key
        auto translator = std::make_unique<QTranslator>();
        const QString file =
            QStringLiteral(":/i18n/tarvo_%1.qm").arg(QString::fromUtf8(rawValue(language).data()));
        // A catalogue that does not load leaves that language in English.
        if (translator->load(file))
            catalogues_->translators.emplace(language, std::move(translator));
    }
    catalogues_->current = language_.get();
    installInApplication(language_.get());
}

LanguageStore::~LanguageStore() {
    if (installed_) QCoreApplication::removeTranslator(installed_);
}

QString LanguageStore::string(std::string_view english) const {
    return catalogues_->resolve(english, language_.get());
}

QString LanguageStore::string(std::string_view english, AppLanguage language) const {
    return catalogues_->resolve(english, language);
}

void LanguageStore::switchTo(AppLanguage language) {
    if (language == language_.get()) return;
    defaults_.set(SettingKey::appLanguage, std::string(rawValue(language)));
    catalogues_->current = language;
    installInApplication(language);
    language_.set(language);
    apply();
}

void LanguageStore::apply() {
    defaults_.set(SettingKey::appleLanguages,
                  std::vector<std::string>{std::string(rawValue(language_.get()))});
}

void LanguageStore::installInto(Translator& translator) const {
    translator.install(
        [catalogues = catalogues_](std::string_view english) -> std::optional<std::string> {
            return toStd(catalogues->resolve(english, catalogues->current.load()));
        });
}

void LanguageStore::installInApplication(AppLanguage language) {
    if (installed_) QCoreApplication::removeTranslator(installed_);
    installed_ = nullptr;
    if (const auto it = catalogues_->translators.find(language);
        it != catalogues_->translators.end()) {
        installed_ = it->second.get();
        QCoreApplication::installTranslator(installed_);
    }
}

}  // namespace tarvo::ui
