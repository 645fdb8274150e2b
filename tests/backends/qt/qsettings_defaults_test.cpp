#include "backends/qt/qsettings_defaults.h"

#include "core/shortcut.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "backends/qt/settings_messages.h"

namespace tarvo {
namespace {

using Strings = std::vector<std::string>;

class QSettingsDefaultsTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString path() const { return dir.filePath(QStringLiteral("tarvo.ini")); }

    std::unique_ptr<QSettingsDefaults> open() const {
        return std::make_unique<QSettingsDefaults>(path(), QSettings::IniFormat);
    }

    // What another process would read. Qt shares one in-memory copy of a file
    // among the instances of a process, so only a copy under a new name shows
    // what actually reached the disk.
    QString copyOfFile() {
        const QString copy = dir.filePath(QStringLiteral("disk-%1.ini").arg(++copies));
        EXPECT_TRUE(QFile::copy(path(), copy));
        return copy;
    }
    std::unique_ptr<QSettingsDefaults> reopenFromDisk() {
        return std::make_unique<QSettingsDefaults>(copyOfFile(), QSettings::IniFormat);
    }
    QStringList keysOnDisk() {
        QStringList keys = QSettings(copyOfFile(), QSettings::IniFormat).allKeys();
        keys.sort();
        return keys;
    }

    void writeFile(const std::string& text) const {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.data(), static_cast<qint64>(text.size()));
    }

    QTemporaryDir dir;
    int copies = 0;
};

// The stored value read as the type of `like`; nullopt when it is absent or
// does not read as that type.
std::optional<DefaultsValue> readAs(const Defaults& d, const std::string& key,
                                    const DefaultsValue& like) {
    const auto raw = d.storedValue(key);
    if (!raw) return std::nullopt;
    return std::visit(
        [&](const auto& v) -> std::optional<DefaultsValue> {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) {
                return Defaults::asBool(*raw);
            } else if constexpr (std::is_same_v<T, double>) {
                return Defaults::asDouble(*raw);
            } else if constexpr (std::is_same_v<T, std::string>) {
                return Defaults::asString(*raw);
            } else {
                return Defaults::asStringArray(*raw);
            }
        },
        like);
}

// Reads through the typed accessors, registered defaults included.
void expectTypedRead(const Defaults& d, const std::string& key, const DefaultsValue& expected) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) {
                EXPECT_EQ(d.boolForKey(key), v) << key;
            } else if constexpr (std::is_same_v<T, double>) {
                EXPECT_EQ(d.doubleForKey(key), v) << key;
            } else if constexpr (std::is_same_v<T, std::string>) {
                EXPECT_EQ(d.stringForKey(key), v) << key;
            } else {
                EXPECT_EQ(d.stringArrayForKey(key), v) << key;
            }
        },
        expected);
}

TEST_F(QSettingsDefaultsTest, EveryTypeSurvivesARoundTripThroughTheFile) {
    const std::vector<std::pair<std::string, DefaultsValue>> cases{
        {"on", true},
        {"off", false},
        {"distance", 40.0},
        {"tenth", 0.1},
        {"third", 1.0 / 3.0},
        {"tiny", -2.5e-7},
        {"huge", 1e300},
        {"language", std::string("de")},
        {"emptyText", std::string()},
        {"lines", std::string(" com.a\n\ncom.b\n")},
        {"comma", std::string("a, b")},
        {"at", std::string("@Invalid()")},
        {"word", std::string("true")},
        {"unicode", std::string("\xC3\xBC \xE2\x98\x82")},
        {"punctuation", std::string("k=v; \"q\" \\ [s]")},
        {"emptyList", Strings{}},
        {"oneElement", Strings{"en"}},
        {"twoElements", Strings{"en", "de"}},
        {"awkwardElements", Strings{"", "a, b", "@x", "@Invalid()", "line\nfeed"}},
    };
    auto writer = open();
    for (const auto& [key, value] : cases) writer->set(key, value);
    auto reader = reopenFromDisk();

    for (const Defaults* d :
         {static_cast<const Defaults*>(writer.get()), static_cast<const Defaults*>(reader.get())}) {
        const char* which = d == writer.get() ? "writer" : "reader";
        for (const auto& [key, value] : cases) {
            EXPECT_EQ(readAs(*d, key, value), value) << which << " " << key;
            // Text never reads as a list, nor a list as text.
            if (std::holds_alternative<std::string>(value)) {
                EXPECT_EQ(readAs(*d, key, Strings{}), std::nullopt) << which << " " << key;
            }
            if (std::holds_alternative<Strings>(value)) {
                EXPECT_EQ(readAs(*d, key, std::string()), std::nullopt) << which << " " << key;
            }
        }
    }
}

TEST_F(QSettingsDefaultsTest, AValueOfAnotherTypeReplacesTheOldOneCompletely) {
    const std::vector<std::pair<DefaultsValue, DefaultsValue>> cases{
        {Strings{"a", "b"}, std::string("a")},
        {std::string("a"), Strings{"a"}},
        {Strings{"a", "b"}, Strings{}},
        {Strings{"a", "b", "c"}, Strings{"z"}},
        {true, Strings{"x"}},
        {Strings{"x"}, 2.5},
    };
    for (const auto& [before, after] : cases) {
        auto d = open();
        d->set("key", before);
        d->set("key", after);
        auto reader = reopenFromDisk();
        EXPECT_EQ(readAs(*reader, "key", after), after) << after.index();
        EXPECT_EQ(readAs(*d, "key", after), after) << after.index();
        // Nothing of the old form is left to resurface once the key is gone.
        d->removeObject("key");
        EXPECT_EQ(reopenFromDisk()->storedValue("key"), std::nullopt) << after.index();
    }
}

// A hand-edited file: whatever does not read as its key's type counts as
// absent, so the registered default applies, and the rest of the file keeps
// working, also after the program writes to it.
TEST_F(QSettingsDefaultsTest, HandEditedJunkReadsAsAbsentAndSparesTheOtherKeys) {
    struct Case {
        std::string general;  // lines of [General]
        std::string extra;    // further sections
        std::string key;
    };
    const std::vector<Case> cases{
        {"swipeDistance=abc", "", "swipeDistance"},
        {"swipeDistance=nan", "", "swipeDistance"},
        {"swipeDistance=inf", "", "swipeDistance"},
        {"swipeDistance=-inf", "", "swipeDistance"},
        {"swipeDistance=12px", "", "swipeDistance"},
        {"swipeDistance=", "", "swipeDistance"},
        {"swipeDistance=40, 50", "", "swipeDistance"},
        {"titleBarHeight=@Invalid()", "", "titleBarHeight"},
        {"titleBarHeight=@ByteArray(70)", "", "titleBarHeight"},
        {"titleBarHeight=@Rect(1 2 3 4)", "", "titleBarHeight"},
        {"throwDistance=@Variant(abc)", "", "throwDistance"},
        // Registered false, so reading junk as true would show.
        {"snapAssist=abc", "", "snapAssist"},
        {"snapAssist=2", "", "snapAssist"},
        {"excludedApps=com.a, com.b", "", "excludedApps"},
        {"excludedApps=@Invalid()", "", "excludedApps"},
        {"AppleLanguages=de", "", "AppleLanguages"},
        {"", "[AppleLanguages]\n1\\value=de\nsize=2\n", "AppleLanguages"},
        {"", "[AppleLanguages]\n1\\value=de\nsize=abc\n", "AppleLanguages"},
        {"", "[AppleLanguages]\n1\\value=de\nsize=-1\n", "AppleLanguages"},
        {"", "[AppleLanguages]\n1\\value=de, fr\nsize=1\n", "AppleLanguages"},
        {"", "[AppleLanguages]\n1\\value=@Invalid()\nsize=1\n", "AppleLanguages"},
    };
    const std::map<std::string, DefaultsValue> registered{
        {"snapAssist", false},
        {"swipeDistance", 40.0},
        {"throwDistance", 600.0},
        {"titleBarHeight", 52.0},
        {"excludedApps", std::string("registered")},
        {"AppleLanguages", Strings{"en"}},
    };
    const std::map<std::string, DefaultsValue> good{
        {"pinch", false},         {"cycleSizes", true},          {"appLanguage", std::string("de")},
        {"throwDistance", 900.0}, {"others", Strings{"x", "y"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.general + c.extra);
        writeFile("[General]\npinch=false\ncycleSizes=true\nappLanguage=de\n" +
                  std::string(c.key == "throwDistance" ? "" : "throwDistance=900\n") + c.general +
                  "\n\n" + c.extra + "\n[others]\n1\\value=x\n2\\value=y\nsize=2\n");
        auto d = open();
        d->registerDefaults(registered);
        expectTypedRead(*d, c.key, registered.at(c.key));
        for (const auto& [key, value] : good) {
            if (key != c.key) expectTypedRead(*d, key, value);
        }

        d->set("haptics", false);
        auto later = reopenFromDisk();
        later->registerDefaults(registered);
        expectTypedRead(*later, c.key, registered.at(c.key));
        expectTypedRead(*later, "haptics", false);
        for (const auto& [key, value] : good) {
            if (key != c.key) expectTypedRead(*later, key, value);
        }
    }
}

TEST_F(QSettingsDefaultsTest, RegisteredDefaultsAreNeverWritten) {
    auto d = open();
    d->registerDefaults({{"snapAssist", true},
                         {"swipeDistance", 40.0},
                         {"appLanguage", std::string("en")},
                         {"AppleLanguages", Strings{"en"}}});
    EXPECT_TRUE(d->boolForKey("snapAssist"));
    EXPECT_EQ(d->doubleForKey("swipeDistance"), 40.0);
    EXPECT_EQ(d->storedValue("swipeDistance"), std::nullopt);
    d->set("onboardingDone", true);
    EXPECT_EQ(keysOnDisk(), QStringList{QStringLiteral("onboardingDone")});
}

TEST_F(QSettingsDefaultsTest, TheUsersValueWinsOverTheRegisteredOneAcrossRestarts) {
    const std::map<std::string, DefaultsValue> registered{
        {"snapAssist", true},
        {"swipeDistance", 40.0},
        {"AppleLanguages", Strings{"en"}},
    };
    auto first = open();
    first->registerDefaults(registered);
    first->set("snapAssist", false);
    first->set("swipeDistance", 80.0);
    first->set("AppleLanguages", Strings{});

    auto restarted = reopenFromDisk();
    restarted->registerDefaults(registered);
    EXPECT_FALSE(restarted->boolForKey("snapAssist"));
    EXPECT_EQ(restarted->doubleForKey("swipeDistance"), 80.0);
    EXPECT_EQ(restarted->stringArrayForKey("AppleLanguages"), Strings{});
}

TEST_F(QSettingsDefaultsTest, RemovingAKeyLeavesTheRegisteredDefaultAndTheOtherKeys) {
    auto d = open();
    d->registerDefaults({{"swipeDistance", 40.0}, {"AppleLanguages", Strings{"en"}}});
    d->set("swipeDistance", 75.0);
    d->set("AppleLanguages", Strings{"de", "fr"});
    d->set("appLanguage", std::string("de"));
    d->removeObject("swipeDistance");
    d->removeObject("AppleLanguages");
    d->removeObject("neverSet");

    EXPECT_EQ(d->doubleForKey("swipeDistance"), 40.0);
    EXPECT_EQ(d->stringArrayForKey("AppleLanguages"), Strings{"en"});
    EXPECT_EQ(keysOnDisk(), QStringList{QStringLiteral("appLanguage")});
    EXPECT_EQ(reopenFromDisk()->stringForKey("appLanguage"), "de");
}

// What lies at a settings path that is not a regular file. Everything is
// made inside the scratch folder: a store that wrote through a link to a
// system device would replace the device itself.
struct NotAFile {
    const char* what;
    std::function<bool(const QDir& scratch, const QString& path)> make;
    mode_t type;
    QStringList entries;
};

bool makeFifo(const QString& path) {
    return mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

TEST_F(QSettingsDefaultsTest, APathThatIsNotARegularFileLeavesTheDefaultsAndThePathAlone) {
    const std::vector<NotAFile> cases{
        {"a FIFO", [](const QDir&, const QString& p) { return makeFifo(p); }, S_IFIFO,
         QStringList{QStringLiteral("tarvo.conf")}},
        {"a folder", [](const QDir&, const QString& p) { return QDir().mkdir(p); }, S_IFDIR,
         QStringList{QStringLiteral("tarvo.conf")}},
        {"a link to a FIFO",
         [](const QDir& scratch, const QString& p) {
             return makeFifo(scratch.filePath(QStringLiteral("pipe"))) &&
                    QFile::link(QStringLiteral("pipe"), p);
         },
         S_IFIFO, QStringList{QStringLiteral("pipe"), QStringLiteral("tarvo.conf")}},
    };
    for (const NotAFile& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir scratch;
        const QString file = scratch.filePath(QStringLiteral("tarvo.conf"));
        ASSERT_TRUE(c.make(QDir(scratch.path()), file));
        testing::internal::CaptureStderr();
        // The store is used on a thread of its own, so that a store that
        // blocks opening the FIFO fails the test instead of hanging it.
        auto use = std::async(std::launch::async, [&] {
            QSettingsDefaults d(file, QSettings::IniFormat);
            d.registerDefaults({{"swipeDistance", 40.0}});
            const double before = d.doubleForKey("swipeDistance");
            d.set("swipeDistance", 75.0);
            return std::pair{before, d.doubleForKey("swipeDistance")};
        });
        if (use.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            // Let the blocked open see a writer come and go, so the thread ends.
            const int writer = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) ::close(writer);
            use.wait();
            testing::internal::GetCapturedStderr();
            ADD_FAILURE() << "the store blocked on the path";
            continue;
        }
        const auto [before, after] = use.get();
        const std::string warnings = testing::internal::GetCapturedStderr();
        EXPECT_EQ(before, 40.0);
        EXPECT_EQ(after, 75.0);  // kept for this run
        EXPECT_NE(warnings.find(QFile::encodeName(file).toStdString()), std::string::npos)
            << warnings;
        EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << warnings;
        struct stat status {};
        ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &status), 0);
        EXPECT_EQ(status.st_mode & S_IFMT, c.type);
        EXPECT_EQ(
            QDir(scratch.path())
                .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
            c.entries);
    }
}

QByteArray contentOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QByteArrayLiteral("<unreadable>");
    return file.readAll();
}

mode_t typeAt(const QString& path) {
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0) return 0;
    return status.st_mode & S_IFMT;
}

bool run(const std::string& command) {
    return std::system((command + " 2>/dev/null").c_str()) == 0;
}

// The reports a store makes through `onSaveProblem`.
struct Reports {
    void attach(Defaults& d) {
        d.onSaveProblem([this](const Message& m) {
            std::lock_guard lock(mutex);
            seen.push_back(m);
        });
    }
    std::vector<Message> get() {
        std::lock_guard lock(mutex);
        return seen;
    }
    std::mutex mutex;
    std::vector<Message> seen;
};

// Sets a value on a thread of its own, so that a store that blocks on the
// path fails the test instead of hanging it; answers whether it returned.
bool setWithoutBlocking(Defaults& d, const QString& path, double value) {
    auto done = std::async(std::launch::async, [&] { d.set("swipeDistance", value); });
    if (done.wait_for(std::chrono::seconds(20)) == std::future_status::ready) return true;
    // Let a blocked open see a writer come and go, so the thread ends.
    const int writer = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) ::close(writer);
    done.wait();
    return false;
}

// How a settings file that was fine at the start stops taking writes while
// the program runs, and how that is undone.
struct Breakage {
    const char* what;
    // Breaks the path; false when this machine cannot do it (then the case is
    // skipped).
    std::function<bool(const QString& path, const QString& scratch)> apply;
    std::function<void(const QString& path, const QString& scratch)> undo;
    const char* message;
    // What must stay as it was: the file at the path, or the link's target.
    const char* untouched;
};

TEST_F(QSettingsDefaultsTest, AWriteThatCannotBeSavedKeepsTheValueLeavesThePathAndTellsWhyOnce) {
    namespace m = settings::messages;
    rlimit fileSize{};
    ::getrlimit(RLIMIT_FSIZE, &fileSize);
    const rlimit unlimited = fileSize;
    const std::vector<Breakage> cases{
        {"a FIFO swapped in",
         [](const QString& p, const QString&) { return QFile::remove(p) && makeFifo(p); },
         [](const QString& p, const QString&) { QFile::remove(p); }, m::notAFile, nullptr},
        {"a symbolic link",
         [](const QString& p, const QString& scratch) {
             const QString target = scratch + QStringLiteral("/elsewhere.conf");
             return QFile::rename(p, target) && QFile::link(target, p);
         },
         [](const QString& p, const QString&) { QFile::remove(p); }, m::isALink, "elsewhere.conf"},
        {"a read-only file",
         [](const QString& p, const QString&) {
             return ::chmod(QFile::encodeName(p).constData(), 0444) == 0;
         },
         [](const QString& p, const QString&) { ::chmod(QFile::encodeName(p).constData(), 0644); },
         m::readOnly, "tarvo.conf"},
        {"an immutable file",
         [](const QString& p, const QString&) {
             return run("chattr +i '" + QFile::encodeName(p).toStdString() + "'");
         },
         [](const QString& p, const QString&) {
             run("chattr -i '" + QFile::encodeName(p).toStdString() + "'");
         },
         m::readOnly, "tarvo.conf"},
        {"a file grown past the size cap",
         [](const QString& p, const QString&) {
             QFile file(p);
             return file.open(QIODevice::Append) &&
                    file.write(QByteArray(QSettingsDefaults::maxFileSize, '#')) ==
                        QSettingsDefaults::maxFileSize;
         },
         [](const QString& p, const QString&) { QFile::remove(p); }, m::tooLarge, "tarvo.conf"},
        // A full disk, as the process's file size limit makes one: every write
        // of a byte past the limit fails.
        {"a full disk",
         [unlimited](const QString& p, const QString&) {
             rlimit full = unlimited;
             full.rlim_cur = static_cast<rlim_t>(QFileInfo(p).size());
             return std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR &&
                    ::setrlimit(RLIMIT_FSIZE, &full) == 0;
         },
         [unlimited](const QString&, const QString&) {
             ::setrlimit(RLIMIT_FSIZE, &unlimited);
             std::signal(SIGXFSZ, SIG_DFL);
         },
         m::cannotWrite, "tarvo.conf"},
    };
    for (const Breakage& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir scratch;
        const QString file = scratch.filePath(QStringLiteral("tarvo.conf"));
        auto d = std::make_unique<QSettingsDefaults>(file, QSettings::IniFormat);
        Reports reports;
        reports.attach(*d);
        d->set("snapAssist", false);
        const QString untouched =
            c.untouched ? scratch.filePath(QLatin1String(c.untouched)) : QString();
        if (!c.apply(file, scratch.path())) {
            c.undo(file, scratch.path());
            std::printf("[ SKIPPED  ] %s: this machine cannot make it\n", c.what);
            continue;
        }
        const QByteArray before = untouched.isEmpty() ? QByteArray() : contentOf(untouched);
        const mode_t type = typeAt(file);

        testing::internal::CaptureStderr();
        const bool returned =
            setWithoutBlocking(*d, file, 75.0) && setWithoutBlocking(*d, file, 76.0);
        const std::string warnings = testing::internal::GetCapturedStderr();
        const auto told = reports.get();
        EXPECT_TRUE(returned) << "the store blocked on the path";
        EXPECT_EQ(typeAt(file), type);
        if (!untouched.isEmpty()) {
            EXPECT_EQ(contentOf(untouched), before);
        }
        EXPECT_EQ(d->doubleForKey("swipeDistance"), 76.0);  // kept for this run
        ASSERT_EQ(told.size(), 1u) << warnings;             // once for both writes
        EXPECT_EQ(told[0].english, c.message) << told[0].text();
        EXPECT_EQ(told[0].values.at(0), QFile::encodeName(file).toStdString());

        // Once the path takes writes again, the next write saves what was
        // kept, and a later failure is told again.
        c.undo(file, scratch.path());
        d->set("appLanguage", std::string("de"));
        QSettings onDisk(file, QSettings::IniFormat);
        EXPECT_EQ(onDisk.value(QStringLiteral("swipeDistance")).toDouble(), 76.0);
        EXPECT_EQ(onDisk.value(QStringLiteral("appLanguage")).toString(), QStringLiteral("de"));
        EXPECT_EQ(onDisk.value(QStringLiteral("snapAssist")).toString(), QStringLiteral("false"));
        EXPECT_EQ(typeAt(file), S_IFREG);
        if (c.apply(file, scratch.path())) {
            testing::internal::CaptureStderr();
            d->set("swipeDistance", 77.0);
            testing::internal::GetCapturedStderr();
            EXPECT_EQ(reports.get().size(), 2u);
            c.undo(file, scratch.path());
        }
        d.reset();
    }
}

TEST_F(QSettingsDefaultsTest, AFileOverTheSizeCapIsNotReadNorWritten) {
    const QByteArray large =
        "[General]\nswipeDistance=90\n" + QByteArray(QSettingsDefaults::maxFileSize, '#') + "\n";
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(large);
    file.close();
    testing::internal::CaptureStderr();
    QSettingsDefaults d(path(), QSettings::IniFormat);
    Reports reports;
    reports.attach(d);  // told what was found before anyone listened
    d.registerDefaults({{"swipeDistance", 40.0}});
    EXPECT_EQ(d.doubleForKey("swipeDistance"), 40.0);
    d.set("swipeDistance", 75.0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(d.doubleForKey("swipeDistance"), 75.0);
    EXPECT_FALSE(d.persistent());
    EXPECT_EQ(contentOf(path()), large);
    const auto told = reports.get();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].english, settings::messages::tooLarge);
    EXPECT_EQ(told[0].values, (Strings{QFile::encodeName(path()).toStdString(), "1"}));
}

// Saved files are a promise: the file is byte for byte what QSettings itself
// writes for the same values, though QSettings no longer writes it.
TEST_F(QSettingsDefaultsTest, TheSavedFileIsWhatQSettingsWouldWrite) {
    const QString reference = dir.filePath(QStringLiteral("reference.ini"));
    {
        QSettings q(reference, QSettings::IniFormat);
        q.setValue(QStringLiteral("snapAssist"), false);
        q.setValue(QStringLiteral("swipeDistance"), 75.5);
        q.setValue(QStringLiteral("appLanguage"), QString::fromUtf8("d\xc3\xa9 \"x\""));
        q.setValue(QStringLiteral("AppleLanguages/size"), 2LL);
        q.setValue(QStringLiteral("AppleLanguages/1/value"), QStringLiteral("de"));
        q.setValue(QStringLiteral("AppleLanguages/2/value"), QStringLiteral("a, b"));
    }
    auto d = open();
    d->set("snapAssist", false);
    d->set("swipeDistance", 75.5);
    d->set("appLanguage", std::string("d\xc3\xa9 \"x\""));
    d->set("AppleLanguages", Strings{"de", "a, b"});
    EXPECT_EQ(contentOf(path()), contentOf(reference));
}

TEST_F(QSettingsDefaultsTest, AChangeSavedByAnotherInstanceIsKept) {
    auto first = open();
    auto second = open();
    first->set("snapAssist", false);
    second->set("swipeDistance", 75.0);
    first->set("appLanguage", std::string("de"));
    auto restarted = reopenFromDisk();
    EXPECT_EQ(restarted->storedValue("snapAssist"), DefaultsValue(std::string("false")));
    EXPECT_EQ(restarted->doubleForKey("swipeDistance"), 75.0);
    EXPECT_EQ(restarted->stringForKey("appLanguage"), "de");
    // The first instance reads the second one's value after its own write.
    EXPECT_EQ(first->doubleForKey("swipeDistance"), 75.0);
}

TEST_F(QSettingsDefaultsTest, TheStandardFileIsTheOneQSettingsWouldUse) {
    const QString home = dir.filePath(QStringLiteral("config"));
    const bool wasSet = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home));
    QCoreApplication::setOrganizationName(QStringLiteral("Tarvo"));
    QCoreApplication::setApplicationName(QStringLiteral("tarvo"));
    const QString expected = QSettings().fileName();
    const QString actual = QSettingsDefaults::standardFileName();
    if (wasSet) {
        qputenv("XDG_CONFIG_HOME", previous);
    } else {
        qunsetenv("XDG_CONFIG_HOME");
    }
    EXPECT_EQ(actual, expected);
    EXPECT_TRUE(actual.startsWith(home)) << actual.toStdString();
}

}  // namespace
}  // namespace tarvo

namespace tarvo {
namespace {

TEST_F(QSettingsDefaultsTest, ShortcutsSurviveTheFileAndOlderOrHandEditedFilesStillLoad) {
    // A file written before the shortcuts existed, and a hand edit that
    // breaks one shortcut.
    writeFile("[General]\nsnapAssist=false\nshortcutTop=Ctrl+Alt+Nonsense\n");
    auto first = open();
    Shortcuts::registerDefaults(*first);
    EXPECT_FALSE(first->boolForKey("snapAssist"));
    EXPECT_TRUE(first->boolForKey(SettingKey::shortcutsEnabled));
    for (ShortcutAction a : ShortcutAction::allCases) {
        EXPECT_EQ(Shortcuts::current(*first, a), Shortcuts::defaultCombo(a)) << a.name();
    }

    Shortcuts::store(*first, ShortcutAction::left, KeyCombo{KeyCombo::alt | KeyCombo::super, "h"});
    Shortcuts::store(*first, ShortcutAction::swap, std::nullopt);
    first->set(SettingKey::shortcutsEnabled, false);

    auto restarted = reopenFromDisk();
    Shortcuts::registerDefaults(*restarted);
    EXPECT_EQ(Shortcuts::current(*restarted, ShortcutAction::left)->text(), "Alt+Super+H");
    EXPECT_EQ(Shortcuts::current(*restarted, ShortcutAction::swap), std::nullopt);
    EXPECT_EQ(Shortcuts::current(*restarted, ShortcutAction::top),
              Shortcuts::defaultCombo(ShortcutAction::top));
    EXPECT_FALSE(restarted->boolForKey(SettingKey::shortcutsEnabled));
    EXPECT_TRUE(keysOnDisk().contains(QStringLiteral("shortcutLeft")));
}

}  // namespace
}  // namespace tarvo
