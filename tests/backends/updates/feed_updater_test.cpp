#include "backends/updates/feed_updater.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "backends/sim/virtual_scheduler.h"
#include "core/memory_defaults.h"
#include "support/eventually.h"

namespace fs = std::filesystem;
using namespace tarvo::updates;
using Phase = UpdateState::Phase;

namespace {

// A certificate for 127.0.0.1, made once per run; only these tests trust it.
struct TestCertificate {
    QSslCertificate certificate;
    QSslKey key;
};

const TestCertificate& testCertificate() {
    static const TestCertificate made = [] {
        QTemporaryDir dir;
        const QString key = dir.filePath("key.pem"), cert = dir.filePath("cert.pem");
        const int status = QProcess::execute(
            TARVO_OPENSSL,
            {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
             "-keyout", key, "-out", cert, "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
             "subjectAltName=IP:127.0.0.1"});
        EXPECT_EQ(status, 0);
        QFile k(key), c(cert);
        EXPECT_TRUE(k.open(QIODevice::ReadOnly) && c.open(QIODevice::ReadOnly));
        return TestCertificate{QSslCertificate(c.readAll()), QSslKey(k.readAll(), QSsl::Ec)};
    }();
    return made;
}

// A minimal HTTPS server on loopback: each path answers in one of a few ways.
class FeedServer {
  public:
    // `stalls` sends the headers and half the body, then nothing, keeping the connection open.
    enum class Mode { whole, cutShort, silent, redirect, stalls };
    struct Route {
        QByteArray body{};
        Mode mode = Mode::whole;
        QByteArray location{};
    };

    FeedServer() {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(testCertificate().certificate);
        tls.setPrivateKey(testCertificate().key);
        server_.setSslConfiguration(tls);
        QObject::connect(&server_, &QTcpServer::pendingConnectionAvailable, &server_,
                         [this] { accept(); });
        EXPECT_TRUE(server_.listen(QHostAddress::LocalHost, 0));
    }
    QString url(const QString& path) const {
        return QStringLiteral("https://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
    }
    std::map<QByteArray, Route> routes;
    std::map<QByteArray, int> hits;

  private:
    void accept() {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            auto request = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
                *request += socket->readAll();
                if (!request->contains("\r\n\r\n")) return;
                const QByteArray path = request->split(' ').value(1);
                ++hits[path];
                respond(socket, routes.count(path) ? routes.at(path) : Route{"", Mode::whole, {}},
                        routes.count(path) > 0);
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }
    static void respond(QTcpSocket* socket, const Route& route, bool known) {
        if (route.mode == Mode::silent) return;
        if (route.mode == Mode::redirect) {
            socket->write("HTTP/1.1 302 Found\r\nLocation: " + route.location +
                          "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        } else if (!known) {
            socket->write(
                "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        } else {
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: " +
                          QByteArray::number(route.body.size()) + "\r\nConnection: close\r\n\r\n");
            const bool half = route.mode == Mode::cutShort || route.mode == Mode::stalls;
            socket->write(half ? route.body.left(route.body.size() / 2) : route.body);
            if (route.mode == Mode::stalls) return;
        }
        socket->disconnectFromHost();
    }
    QSslServer server_;
};

struct KeyPair {
    PublicKey publicKey{};
    unsigned char secret[crypto_sign_SECRETKEYBYTES]{};
    KeyPair() { crypto_sign_keypair(publicKey.data(), secret); }
    QByteArray sign(const QByteArray& bytes) const {
        QByteArray signature(crypto_sign_BYTES, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                             reinterpret_cast<const unsigned char*>(bytes.constData()),
                             static_cast<unsigned long long>(bytes.size()), secret);
        return signature;
    }
};

QByteArray sha256(const QByteArray& bytes) {
    QByteArray digest(crypto_hash_sha256_BYTES, '\0');
    crypto_hash_sha256(reinterpret_cast<unsigned char*>(digest.data()),
                       reinterpret_cast<const unsigned char*>(bytes.constData()),
                       static_cast<unsigned long long>(bytes.size()));
    return digest;
}

struct FeedFields {
    std::string version = "1.1.0";
    std::string url{};
    long long size = -1;     // the package's when negative
    QByteArray digest{};     // the package's when empty
    QByteArray signature{};  // the package's when empty
};

class UpdaterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_GE(sodium_init(), 0);
        ASSERT_FALSE(testCertificate().certificate.isNull());
        ASSERT_FALSE(testCertificate().key.isNull());
        package = QByteArray(300 * 1024, '\0');
        randombytes_buf(package.data(), static_cast<size_t>(package.size()));
        server.routes["/tarvo.deb"] = {package};
        tls = QSslConfiguration::defaultConfiguration();
        tls.setCaCertificates({testCertificate().certificate});
    }

    QByteArray feed(const FeedFields& f) const {
        return QByteArray::fromStdString(
            R"({"version": ")" + f.version + R"(", "notes": "https://tarvo.org/notes", "url": ")" +
            (f.url.empty() ? server.url("/tarvo.deb").toStdString() : f.url) + R"(", "size": )" +
            std::to_string(f.size < 0 ? package.size() : f.size) + R"(, "sha256": ")" +
            (f.digest.isEmpty() ? sha256(package) : f.digest).toHex().toStdString() +
            R"(", "signature": ")" +
            (f.signature.isEmpty() ? keys.sign(package) : f.signature).toBase64().toStdString() +
            R"("})");
    }

    std::unique_ptr<FeedUpdater> makeUpdater(UpdaterOptions options = {}) {
        options.key = keys.publicKey;
        options.cacheDirectory = cache();
        options.tls = options.tls ? options.tls : tls;
        options.installer = [this](const std::string& p) -> std::optional<tarvo::Message> {
            handedOver.push_back(p);
            return std::nullopt;
        };
        options.wallClock = [this] { return wall(); };
        options.alarm = [this](double at, std::function<void()> due) {
            return armVirtual(at, std::move(due));
        };
        return std::make_unique<FeedUpdater>(defaults, scheduler, "1.0.0", std::move(options));
    }

    // The wall clock of these tests: virtual time from a fixed date.
    double wall() const { return 1'800'000'000 + scheduler.now(); }

    // An alarm in virtual time; the fixture keeps what is armed, so a test can see when the
    // updater will wake.
    struct VirtualAlarm final : WallAlarm {
        std::shared_ptr<bool> live = std::make_shared<bool>(true);
        ~VirtualAlarm() override { *live = false; }
    };
    std::unique_ptr<WallAlarm> armVirtual(double at, std::function<void()> due) {
        auto alarm = std::make_unique<VirtualAlarm>();
        armed.push_back({at, alarm->live});
        scheduler.after(at - wall(), [live = alarm->live, due = std::move(due)] {
            if (*live) due();
        });
        return alarm;
    }
    // The moments of the alarms still armed.
    std::vector<double> armedFor() const {
        std::vector<double> at;
        for (const auto& [when, live] : armed) {
            if (*live) at.push_back(when);
        }
        return at;
    }

    // Runs a check by hand and waits until it has ended, one way or the other.
    UpdateState checkByHand(FeedUpdater& updater) {
        updater.checkForUpdates();
        EXPECT_TRUE(settle(updater));
        return updater.state().get();
    }
    bool settle(FeedUpdater& updater) {
        return tarvo::testing::eventually(
            [&] {
                QCoreApplication::processEvents();
                const Phase p = updater.state().get().phase;
                return p == Phase::upToDate || p == Phase::available || p == Phase::failed;
            },
            30);
    }

    fs::path cache() const { return fs::path(dir.path().toStdString()) / "cache"; }
    std::vector<std::string> cacheFiles() const {
        std::vector<std::string> names;
        if (!fs::exists(cache())) return names;
        for (const auto& e : fs::directory_iterator(cache())) names.push_back(e.path().filename());
        return names;
    }
    void serveFeed(const QByteArray& body, FeedServer::Mode mode = FeedServer::Mode::whole) {
        server.routes["/feed.json"] = {body, mode, {}};
        defaults.set(FeedUpdater::feedKey, server.url("/feed.json").toStdString());
    }

    QTemporaryDir dir;
    FeedServer server;
    KeyPair keys;
    QByteArray package;
    QSslConfiguration tls;
    tarvo::MemoryDefaults defaults;
    tarvo::VirtualScheduler scheduler;
    std::vector<std::string> handedOver;
    std::vector<std::pair<double, std::shared_ptr<bool>>> armed;
};

}  // namespace

TEST_F(UpdaterTest, ANewerSignedVersionIsDownloadedVerifiedAndHandedOverOnlyOnInstall) {
    serveFeed(feed({}));
    auto updater = makeUpdater();
    const UpdateState state = checkByHand(*updater);
    ASSERT_EQ(state.phase, Phase::available) << state.error.text();
    EXPECT_TRUE(state.byHand);
    EXPECT_EQ(state.version, "1.1.0");
    EXPECT_EQ(state.notes, "https://tarvo.org/notes");
    EXPECT_EQ(state.received, package.size());
    EXPECT_EQ(cacheFiles(), std::vector<std::string>{"tarvo_1.1.0.deb"});
    QFile saved(QString::fromStdString(state.package));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), package);
    EXPECT_TRUE(handedOver.empty()) << "nothing installs by itself";

    EXPECT_EQ(updater->install(), std::nullopt);
    // The installer gets the bytes verified, as a read-only file in a folder of its own that
    // only this user can enter, not the cache's file, which any process could replace while
    // the installer's prompt waits.
    ASSERT_EQ(handedOver.size(), 1u);
    const fs::path copy = handedOver[0];
    EXPECT_NE(copy, fs::path(state.package));
    EXPECT_EQ(copy.filename(), "tarvo_1.1.0.deb");
    QFile handed(QString::fromStdString(copy.string()));
    ASSERT_TRUE(handed.open(QIODevice::ReadOnly));
    EXPECT_EQ(handed.readAll(), package);
    EXPECT_EQ(fs::status(copy).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(fs::status(copy.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
    // A second install replaces the first hand-over rather than piling copies up.
    EXPECT_EQ(updater->install(), std::nullopt);
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_EQ(cacheFiles().size(), 2u);
}

// A package truncated and restored by another process while it is verified makes the check
// fail or pass, never the program die (a memory-mapped file raises SIGBUS when cut short).
TEST_F(UpdaterTest, APackageTruncatedWhileItIsVerifiedIsAFailureNotACrash) {
    QByteArray large(16 * 1024 * 1024, '\0');
    randombytes_buf(large.data(), static_cast<size_t>(large.size()));
    Feed announced;
    announced.size = large.size();
    announced.sha256 = sha256(large);
    announced.signature = keys.sign(large);
    const QString path = dir.filePath(QStringLiteral("truncated.deb"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(large), large.size());
    }
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    std::atomic<bool> done{false};
    std::thread cutter([&] {
        while (!done) {
            if (::ftruncate(fd, 4096) != 0 || ::ftruncate(fd, large.size()) != 0) break;
        }
    });
    int failed = 0;
    for (int i = 0; i < 40; ++i) {
        if (verifyPackage(path, announced, keys.publicKey)) ++failed;
    }
    done = true;
    cutter.join();
    ::close(fd);
    EXPECT_GT(failed, 0) << "the file never changed under the check";
}

TEST_F(UpdaterTest, APackageChangedAfterItsCheckIsNotHandedOver) {
    serveFeed(feed({}));
    auto updater = makeUpdater();
    const UpdateState state = checkByHand(*updater);
    ASSERT_EQ(state.phase, Phase::available) << state.error.text();
    QFile saved(QString::fromStdString(state.package));
    ASSERT_TRUE(saved.open(QIODevice::ReadWrite));
    saved.seek(10);
    saved.write("x");
    saved.close();
    EXPECT_NE(updater->install(), std::nullopt);
    EXPECT_TRUE(handedOver.empty());
}

TEST_F(UpdaterTest, EqualAndOlderVersionsAreUpToDateAndDownloadNothing) {
    for (const std::string version : {"1.0.0", "1.0", "0.9.9", "1.0.0.0"}) {
        serveFeed(feed({.version = version}));
        auto updater = makeUpdater();
        const UpdateState state = checkByHand(*updater);
        EXPECT_EQ(state.phase, Phase::upToDate) << version << ": " << state.error.text();
        EXPECT_TRUE(cacheFiles().empty()) << version;
    }
    EXPECT_EQ(server.hits["/tarvo.deb"], 0);
}

// Every way a check can go wrong ends in a failure in plain words, offers nothing and leaves
// no file behind.
TEST_F(UpdaterTest, EachFailureIsReportedAndLeavesNothingBehind) {
    const KeyPair stranger;
    QByteArray other = package;
    other[0] = static_cast<char>(other[0] ^ 1);
    server.routes["/cut.deb"] = {package, FeedServer::Mode::cutShort, {}};
    server.routes["/to-http"] = {{}, FeedServer::Mode::redirect, "http://127.0.0.1:1/feed.json"};
    server.routes["/loop"] = {{}, FeedServer::Mode::redirect, server.url("/loop").toUtf8()};
    server.routes["/stalls.deb"] = {package, FeedServer::Mode::stalls, {}};
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 downPort = closed.serverPort();
    closed.close();

    struct Case {
        const char* name;
        QByteArray feedBody;
        FeedServer::Mode mode = FeedServer::Mode::whole;
        std::string address;  // the feed's own address when empty
        std::string expected;
        // Small only where the server stalls; the others answer well within the usual one.
        std::chrono::milliseconds stallLimit = UpdaterOptions{}.downloadStallLimit;
    };
    const std::vector<Case> cases = {
        {"signature by another key",
         feed({.signature = stranger.sign(package)}),
         {},
         {},
         "valid signature"},
        {"signature over other bytes",
         feed({.signature = keys.sign(other)}),
         {},
         {},
         "valid signature"},
        {"digest of other bytes", feed({.digest = sha256(other)}), {}, {}, "checksum"},
        {"announced larger", feed({.size = package.size() + 1}), {}, {}, "size"},
        {"announced smaller", feed({.size = package.size() - 1}), {}, {}, "more than"},
        {"download cut short",
         feed({.url = server.url("/cut.deb").toStdString()}),
         {},
         {},
         "closed the connection"},
        {"download over http", feed({.url = "http://127.0.0.1/tarvo.deb"}), {}, {}, "\"url\""},
        {"malformed JSON", "{\"version\": \"1.1.0\",", {}, {}, "not valid JSON"},
        {"not an object", "[1, 2]", {}, {}, "not valid JSON"},
        {"bad version", feed({.version = "1.1-beta"}), {}, {}, "\"version\""},
        {"huge feed", QByteArray(1024 * 1024, ' ') + feed({}), {}, {}, "more than"},
        {"http feed address", feed({}), {}, "http://127.0.0.1/feed.json", "HTTPS"},
        {"redirect to http", feed({}), {}, server.url("/to-http").toStdString(), "not HTTPS"},
        {"redirect loop", feed({}), {}, server.url("/loop").toStdString(), "redirect loop"},
        {"download stalls",
         feed({.url = server.url("/stalls.deb").toStdString()}),
         {},
         {},
         "stalled: nothing arrived",
         std::chrono::milliseconds(300)},
        {"server down",
         feed({}),
         {},
         "https://127.0.0.1:" + std::to_string(downPort) + "/f",
         "refused"},
        {"slow server", feed({}), FeedServer::Mode::silent, {}, "in time"},
        // A name that never resolves (.invalid is reserved for that), looked up before Qt's
        // transfer asks.
        {"unknown server", feed({}), {}, "https://tarvo-update.invalid/feed.json", "found"},
    };
    for (const Case& c : cases) {
        serveFeed(c.feedBody, c.mode);
        if (!c.address.empty()) defaults.set(FeedUpdater::feedKey, c.address);
        UpdaterOptions options;
        options.maxFeedBytes = 64 * 1024;
        // Only the silent server meets the small cap; the others answer well within the usual
        // one, however busy the machine.
        if (c.mode == FeedServer::Mode::silent) {
            options.feedTimeLimit = std::chrono::milliseconds(300);
        }
        options.downloadStallLimit = c.stallLimit;
        auto updater = makeUpdater(options);
        const UpdateState state = checkByHand(*updater);
        EXPECT_EQ(state.phase, Phase::failed) << c.name;
        EXPECT_NE(state.error.text().find(c.expected), std::string::npos)
            << c.name << ": " << state.error.text();
        EXPECT_TRUE(cacheFiles().empty()) << c.name << ": " << cacheFiles().front();
        EXPECT_NE(updater->install(), std::nullopt) << c.name;
    }
    EXPECT_TRUE(handedOver.empty());
}

// A check asked for while one runs starts no second one: an automatic check becomes the user's,
// and a second click only waits for the same answer.
TEST_F(UpdaterTest, ACheckWhileOneRunsStartsNoOther) {
    serveFeed(feed({}));
    auto updater = makeUpdater();
    updater->check(false);
    ASSERT_EQ(updater->state().get().phase, Phase::checking);
    EXPECT_FALSE(updater->state().get().byHand);
    updater->checkForUpdates();
    EXPECT_TRUE(updater->state().get().byHand) << "the running check is now the user's";
    updater->checkForUpdates();
    ASSERT_TRUE(settle(*updater));
    EXPECT_EQ(updater->state().get().phase, Phase::available);
    EXPECT_TRUE(updater->state().get().byHand);
    EXPECT_EQ(server.hits["/feed.json"], 1);
    EXPECT_EQ(server.hits["/tarvo.deb"], 1);
}

TEST_F(UpdaterTest, OnlyTheTestCertificateIsTrusted) {
    serveFeed(feed({}));
    UpdaterOptions options;
    options.tls = QSslConfiguration::defaultConfiguration();  // the system's authorities
    auto updater = makeUpdater(options);
    const UpdateState state = checkByHand(*updater);
    EXPECT_EQ(state.phase, Phase::failed);
    EXPECT_NE(state.error.text().find("identity"), std::string::npos) << state.error.text();
}

TEST_F(UpdaterTest, APartialDownloadLeftByAKilledRunIsRemoved) {
    fs::create_directories(cache());
    std::ofstream(cache() / "download-abc123.part") << "half";
    serveFeed(feed({}));
    auto updater = makeUpdater();
    ASSERT_EQ(checkByHand(*updater).phase, Phase::available);
    EXPECT_EQ(cacheFiles(), std::vector<std::string>{"tarvo_1.1.0.deb"});
}

// Automatic checks: one at start, then one a day by the wall clock, none while switched off.
TEST_F(UpdaterTest, ChecksOnceADayWhileTheSettingIsOn) {
    serveFeed(feed({.version = "1.0.0"}));
    auto updater = makeUpdater();
    EXPECT_TRUE(updater->automaticallyChecksForUpdates()) << "on unless switched off";
    updater->start();
    scheduler.runDue();
    ASSERT_TRUE(settle(*updater));
    EXPECT_EQ(server.hits["/feed.json"], 1);
    EXPECT_FALSE(updater->state().get().byHand);

    scheduler.advance(23 * 3600);
    EXPECT_EQ(updater->state().get().phase, Phase::upToDate) << "no check before a day";
    scheduler.advance(3600);
    ASSERT_TRUE(settle(*updater));
    EXPECT_EQ(server.hits["/feed.json"], 2);

    updater->setAutomaticallyChecksForUpdates(false);
    EXPECT_FALSE(defaults.boolForKey(FeedUpdater::automaticKey));
    scheduler.advance(3 * 24 * 3600);
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(server.hits["/feed.json"], 2);

    updater->setAutomaticallyChecksForUpdates(true);  // a day overdue: checks at once
    ASSERT_TRUE(settle(*updater));
    EXPECT_EQ(server.hits["/feed.json"], 3);
}

// Between automatic checks the updater sleeps on one alarm set for the moment the next check is
// due (no timer ticks to look at the clock): a day after the last good check, an hour after a
// failed attempt, moved by a check by hand, dropped while switched off.
TEST_F(UpdaterTest, BetweenChecksItSleepsOnOneAlarmUntilTheNextIsDue) {
    constexpr double hour = 3600;
    constexpr double day = 24 * hour;
    // One alarm armed, for this moment (to the millisecond: virtual time is exact, the wall
    // clock of a date is not).
    const auto armedOnceFor = [this](double at) {
        const std::vector<double> now = armedFor();
        return now.size() == 1 && std::abs(now.front() - at) < 1e-3;
    };
    serveFeed(feed({.version = "1.0.0"}));
    auto updater = makeUpdater();
    EXPECT_TRUE(armedFor().empty()) << "nothing before the start";
    updater->start();
    scheduler.runDue();
    ASSERT_TRUE(settle(*updater));
    EXPECT_EQ(server.hits["/feed.json"], 1);
    EXPECT_TRUE(armedOnceFor(wall() + day)) << ::testing::PrintToString(armedFor());

    scheduler.advance(5 * hour);
    ASSERT_EQ(checkByHand(*updater).phase, Phase::upToDate);
    const double byHand = wall();
    EXPECT_TRUE(armedOnceFor(byHand + day)) << "a check by hand moves it";

    updater->setAutomaticallyChecksForUpdates(false);
    EXPECT_TRUE(armedFor().empty()) << "switched off, nothing wakes it";
    scheduler.advance(2 * hour);
    updater->setAutomaticallyChecksForUpdates(true);
    EXPECT_TRUE(armedOnceFor(byHand + day)) << "switched on before it is due";
    EXPECT_EQ(server.hits["/feed.json"], 2);

    // The due check fails: tried again an hour after the failure, not before.
    serveFeed("[1, 2]");
    scheduler.advance(day - 2 * hour + 1);
    ASSERT_TRUE(settle(*updater));
    EXPECT_EQ(updater->state().get().phase, Phase::failed);
    EXPECT_EQ(server.hits["/feed.json"], 3);
    const double failed = wall();
    EXPECT_TRUE(armedOnceFor(failed + hour)) << ::testing::PrintToString(armedFor());
    serveFeed(feed({.version = "1.0.0"}));
    scheduler.advance(hour - 1);
    EXPECT_EQ(server.hits["/feed.json"], 3);
    scheduler.advance(2);
    ASSERT_TRUE(settle(*updater));
    EXPECT_EQ(updater->state().get().phase, Phase::upToDate);
    EXPECT_EQ(server.hits["/feed.json"], 4);
    EXPECT_TRUE(armedOnceFor(wall() + day));

    // A last check in the future: the clock was set back, so it checks at once.
    defaults.set(FeedUpdater::lastCheckKey, wall() + 30 * day);
    updater->setAutomaticallyChecksForUpdates(true);
    ASSERT_TRUE(settle(*updater));
    EXPECT_EQ(server.hits["/feed.json"], 5);
}

// The system's alarm wakes the event loop at the moment of the wall clock, and a dropped one
// never fires.
TEST(SystemWallAlarm, FiresAtItsMomentAndNotOnceDropped) {
    const auto seconds = [] {
        return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
    const double start = seconds();
    bool droppedFired = false;
    auto dropped = systemWallAlarm(start + 0.05, [&] { droppedFired = true; });
    dropped.reset();
    std::optional<double> firedAt;
    int fired = 0;
    std::unique_ptr<WallAlarm> alarm;
    alarm = systemWallAlarm(start + 0.2, [&] {
        firedAt = seconds();
        ++fired;
        alarm.reset();  // an alarm may be dropped by its own call
    });
    ASSERT_TRUE(tarvo::testing::eventually(
        [&] {
            QCoreApplication::processEvents();
            return firedAt.has_value();
        },
        10));
    EXPECT_GE(*firedAt, start + 0.2);
    bool past = false;
    auto overdue = systemWallAlarm(start - 3600, [&] { past = true; });
    EXPECT_TRUE(tarvo::testing::eventually(
        [&] {
            QCoreApplication::processEvents();
            return past;
        },
        10))
        << "a moment gone fires at once";
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    EXPECT_FALSE(droppedFired);
    EXPECT_EQ(fired, 1);
}

TEST(UpdateKey, TheBuiltInKeyIsTheOneInTheKeyFile) {
    QFile file(TARVO_UPDATE_PUBLIC_KEY_FILE);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray body = file.readAll().split('\n').value(1);
    const auto fromFile = publicKeyFromSpki(body.toStdString());
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(*fromFile, builtInPublicKey());
    EXPECT_FALSE(publicKeyFromSpki("MCowBQYDK2VwAyEA"));
    EXPECT_FALSE(publicKeyFromSpki(body.left(40).toStdString()));
}

TEST(UpdateVersions, CompareAsNumbers) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    for (const Case& c : std::vector<Case>{{"1.10.0", "1.9.9", 1},
                                           {"1.2", "1.2.0", 0},
                                           {"0.1.0", "0.1.1", -1},
                                           {"2", "10", -1}}) {
        EXPECT_EQ(compareVersions(*parseVersion(c.a), *parseVersion(c.b)), c.expected)
            << c.a << " vs " << c.b;
    }
    for (const char* bad : {"", "1.", ".1", "1..2", "1.2a", "-1", "1.99999999999", "v1"}) {
        EXPECT_FALSE(parseVersion(bad)) << bad;
    }
}
