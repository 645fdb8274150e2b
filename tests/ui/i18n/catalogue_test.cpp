#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include "backends/qt/settings_messages.h"
#include "backends/updates/update_messages.h"
#include "backends/x11/capability_reasons.h"
#include "backends/xdg/login_item_messages.h"
#include "core/feature.h"
#include "core/snap_position.h"
#include "ui/i18n/core_titles.h"
#include "ui/i18n/language_store.h"
#include "ui/i18n/messages.h"
#include "ui/support/recording_defaults.h"

namespace tarvo::ui {
namespace {

namespace fs = std::filesystem;

const fs::path sourceDir{TARVO_SOURCE_DIR};

struct Entry {
    QString translation;
    QString type;  // "unfinished", "vanished", "obsolete", or empty when finished
};

// The messages of the one context of a .ts file, by English source text.
std::map<QString, Entry> readTs(const fs::path& path, QStringList& otherContexts) {
    QFile file(QString::fromStdString(path.string()));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    std::map<QString, Entry> messages;
    QXmlStreamReader xml(&file);
    QString context;
    QString source;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
            if (context != QLatin1String("Tarvo")) otherContexts << context;
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            Entry entry;
            entry.type = xml.attributes().value(QLatin1String("type")).toString();
            entry.translation = xml.readElementText();
            messages[source] = entry;
        }
    }
    EXPECT_FALSE(xml.hasError()) << path << ": " << xml.errorString().toStdString();
    return messages;
}

const std::map<AppLanguage, fs::path>& tsFiles() {
    static const std::map<AppLanguage, fs::path> files{
        {AppLanguage::de, sourceDir / "src/ui/i18n/translations/tarvo_de.ts"},
        {AppLanguage::fr, sourceDir / "src/ui/i18n/translations/tarvo_fr.ts"},
        {AppLanguage::es, sourceDir / "src/ui/i18n/translations/tarvo_es.ts"},
    };
    return files;
}

std::string unescape(const std::string& literal) {
    std::string out;
    for (std::size_t i = 0; i < literal.size(); ++i) {
        if (literal[i] == '\\' && i + 1 < literal.size()) {
            const char next = literal[++i];
            out += next == 'n' ? '\n' : next;
        } else {
            out += literal[i];
        }
    }
    return out;
}

// Every text the windows look up in the "Tarvo" context, with where it is.
std::map<std::string, std::string> literalsInUi() {
    static const std::regex call(
        R"re((?:translate|QT_TRANSLATE_NOOP)\s*\(\s*"Tarvo"\s*,\s*((?:"(?:[^"\\]|\\.)*"\s*)+))re");
    static const std::regex piece(R"re("((?:[^"\\]|\\.)*)")re");
    std::map<std::string, std::string> found;
    for (const auto& item : fs::recursive_directory_iterator(sourceDir / "src/ui")) {
        const auto ext = item.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(item.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string content = text.str();
        for (std::sregex_iterator it(content.begin(), content.end(), call), end; it != end; ++it) {
            std::string joined;
            const std::string pieces = (*it)[1];
            for (std::sregex_iterator p(pieces.begin(), pieces.end(), piece); p != end; ++p) {
                joined += unescape((*p)[1]);
            }
            found.emplace(joined, fs::relative(item.path(), sourceDir).string());
        }
    }
    return found;
}

TEST(Catalogue, EveryEntryOfEveryLanguageIsFinished) {
    for (const auto& [language, path] : tsFiles()) {
        QStringList otherContexts;
        const auto messages = readTs(path, otherContexts);
        EXPECT_TRUE(otherContexts.isEmpty())
            << path << ": " << otherContexts.join(", ").toStdString();
        EXPECT_GT(messages.size(), 50u) << path;
        for (const auto& [source, entry] : messages) {
            EXPECT_TRUE(entry.type.isEmpty()) << path.filename() << ": \"" << source.toStdString()
                                              << "\" is " << entry.type.toStdString();
            EXPECT_FALSE(entry.translation.trimmed().isEmpty())
                << path.filename() << ": \"" << source.toStdString() << "\" has no translation";
        }
    }
}

TEST(Catalogue, EveryTextLookedUpInTheWindowsHasAnEntryInEveryLanguage) {
    const auto literals = literalsInUi();
    ASSERT_FALSE(literals.empty());
    for (const auto& [language, path] : tsFiles()) {
        QStringList otherContexts;
        const auto messages = readTs(path, otherContexts);
        for (const auto& [text, file] : literals) {
            EXPECT_TRUE(messages.count(QString::fromStdString(text)))
                << "\"" << text << "\" (" << file << ") is missing from " << path.filename();
        }
    }
}

TEST(Catalogue, TheBuiltCataloguesAreTheCommittedTranslations) {
    test::RecordingDefaults defaults;
    LanguageStore store(defaults);
    for (const auto& [language, path] : tsFiles()) {
        QStringList otherContexts;
        for (const auto& [source, entry] : readTs(path, otherContexts)) {
            EXPECT_EQ(store.string(source.toStdString(), language), entry.translation)
                << path.filename() << ": " << source.toStdString();
        }
    }
}

TEST(Catalogue, ListsExactlyTheCoresPositionAndFeatureTitles) {
    std::set<std::string> core;
    for (SnapPosition position : SnapPosition::allCases) core.emplace(position.englishTitle());
    for (Feature feature : Feature::allCases) core.emplace(feature.englishTitle());
    std::set<std::string> listed;
    for (const char* title : coreTitles()) listed.emplace(title);
    EXPECT_EQ(listed, core);
}

TEST(Catalogue, ListsExactlyTheBackendsMessages) {
    std::set<std::string> backends(x11::reasons::all.begin(), x11::reasons::all.end());
    backends.insert(updates::messages::all.begin(), updates::messages::all.end());
    backends.insert(xdg::messages::all.begin(), xdg::messages::all.end());
    backends.insert(settings::messages::all.begin(), settings::messages::all.end());
    std::set<std::string> listed;
    for (const char* text : backendMessages()) listed.emplace(text);
    EXPECT_EQ(listed, backends);
}

// A translation that drops a value, or names one the source does not have, would show a
// placeholder or lose the window manager's name, a host or a path.
TEST(Catalogue, EveryTranslationKeepsItsSourcesPlaceholders) {
    static const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
    auto placeholders = [](const QString& text) {
        std::set<QString> found;
        for (auto it = placeholder.globalMatch(text); it.hasNext();)
            found.insert(it.next().captured());
        return found;
    };
    for (const auto& [language, path] : tsFiles()) {
        QStringList otherContexts;
        for (const auto& [source, entry] : readTs(path, otherContexts)) {
            EXPECT_EQ(placeholders(entry.translation), placeholders(source))
                << path.filename() << ": " << source.toStdString();
        }
    }
}

TEST(Messages, AreShownInTheInterfaceLanguageWithTheirValuesWhereTheTranslationPutsThem) {
    test::RecordingDefaults defaults;
    LanguageStore store(defaults);
    const Message named{x11::reasons::namedHintUnsupported, {"Openbox 3.6", "_NET_ACTIVE_WINDOW"}};
    const Message saved{updates::messages::cannotSaveIn, {"/home/a/.cache", "disk full"}};
    EXPECT_EQ(localized(named),
              "the window manager (Openbox 3.6) does not support _NET_ACTIVE_WINDOW");
    store.switchTo(AppLanguage::de);
    EXPECT_EQ(localized(named),
              "der Fenstermanager (Openbox 3.6) unterstützt _NET_ACTIVE_WINDOW nicht");
    EXPECT_EQ(localized(saved),
              "Die Aktualisierung kann nicht in /home/a/.cache gespeichert werden: disk full");
    store.switchTo(AppLanguage::es);
    EXPECT_EQ(localized(Message{x11::reasons::noXInput}),
              "el servidor X no ofrece XInput 2.2 o posterior, que los gestos necesitan");
    // A text the catalogue does not know is shown in English, with its values.
    EXPECT_EQ(localized(Message{"the simulated desktop lacks %1", {"a window"}}),
              "the simulated desktop lacks a window");
    store.switchTo(AppLanguage::en);
}

}  // namespace
}  // namespace tarvo::ui
