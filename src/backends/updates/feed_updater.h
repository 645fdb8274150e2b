#pragma once

#include <QNetworkAccessManager>
#include <QSslConfiguration>
#include <QThreadPool>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "backends/updates/package_verifier.h"
#include "backends/updates/update_feed.h"
#include "backends/updates/wall_alarm.h"
#include "core/defaults.h"
#include "core/observable.h"
#include "core/scheduler.h"
#include "platform/services.h"

namespace tarvo::updates {

using UpdateState = tarvo::UpdateState;

// Hands a verified package to the system's installer; the failure in plain words.
using PackageInstaller = std::function<std::optional<Message>(const std::string& package)>;

// The desktop's own handler for Debian packages (`xdg-open`): a software centre or package
// installer that shows the package, asks for an administrator's password and installs it.
// Tarvo itself never gains root and never installs anything without the user.
std::optional<Message> openWithDesktopInstaller(const std::string& package);

struct UpdaterOptions {
    PublicKey key = builtInPublicKey();
    std::filesystem::path cacheDirectory;  // where packages are downloaded
    std::int64_t maxFeedBytes = 256 * 1024;
    std::int64_t maxPackageBytes = std::int64_t{512} * 1024 * 1024;
    std::chrono::milliseconds feedTimeLimit{std::chrono::seconds(30)};
    std::chrono::milliseconds downloadTimeLimit{std::chrono::minutes(15)};
    // A download that receives nothing for this long is given up as stalled, rather than
    // showing "Downloading…" until the time limit.
    std::chrono::milliseconds downloadStallLimit{std::chrono::seconds(60)};
    // Whom TLS trusts; the system's certificate authorities unless set.
    std::optional<QSslConfiguration> tls;
    PackageInstaller installer = openWithDesktopInstaller;
    // Seconds since the epoch; survives restarts and suspend, unlike the scheduler's clock.
    std::function<double()> wallClock;
    // Wakes the updater when the next automatic check is due, on the same clock as
    // `wallClock` (set both or neither).
    WallAlarmClock alarm;
};

// Updates from a signed feed whose address is the setting "updateFeedURL" (HTTPS only).
// A check reads the feed; a newer version is downloaded into the cache directory through a
// temporary file and offered only once its size, SHA-256 and Ed25519 signature are verified.
// `install()` hands the verified package to the installer; nothing installs by itself.
// While "automaticallyChecksForUpdates" is on, it checks once a day by the wall clock: a day
// after the last successful check ("lastUpdateCheck"), an hour after a failed attempt at the
// soonest. Between checks it sleeps on one wall-clock alarm set for the moment the next one is
// due (re-armed after each check and when the setting changes), so the resident program does
// not wake to look at the clock, and a day spent suspended still counts. Main thread only.
class FeedUpdater final : public UpdateFramework {
  public:
    static constexpr const char* feedKey = "updateFeedURL";
    static constexpr const char* automaticKey = "automaticallyChecksForUpdates";
    static constexpr const char* lastCheckKey = "lastUpdateCheck";

    FeedUpdater(Defaults& defaults, Scheduler& scheduler, std::string currentVersion,
                UpdaterOptions options);
    ~FeedUpdater() override;

    void start() override;
    bool automaticallyChecksForUpdates() override;
    void setAutomaticallyChecksForUpdates(bool on) override;
    void checkForUpdates() override { check(true); }
    bool supportsGentleScheduledUpdateReminders() override { return true; }

    // Starts a check unless one runs (a check by hand then takes that one over).
    void check(bool byHand);
    // Hands the verified package to the installer, verifying it once more first: a read-only
    // copy of the bytes verified, in a new folder of the cache only this user can enter
    // (`install-XXXXXX`, removed at the next install or download).
    std::optional<Message> install() override;

    Observable<UpdateState>& state() override { return state_; }
    const Observable<UpdateState>& state() const { return state_; }
    static std::filesystem::path defaultCacheDirectory();

  private:
    // Checks if one is due, else sleeps until it is; nothing while switched off or checking.
    void tick();
    // When the next automatic check is due, in seconds since the epoch.
    double nextCheck(double now) const;
    void feedArrived(const Feed& feed);
    void download(const Feed& feed);
    void fail(Message error);
    void update(const std::function<void(UpdateState&)>& change);
    std::filesystem::path packagePath(const Feed& feed) const;
    const QSslConfiguration* tls() const { return options_.tls ? &*options_.tls : nullptr; }

    Defaults& defaults_;
    Scheduler& scheduler_;
    std::vector<std::uint32_t> current_;
    UpdaterOptions options_;
    QNetworkAccessManager network_;
    // The server's name is looked up here before a transfer (see FetchLimits::lookups): its
    // thread waits for the next check without a time-out. Declared after `network_`, so it is
    // gone (its lookup done) before the network object the answer goes to.
    QThreadPool lookups_;
    Observable<UpdateState> state_;
    std::optional<Feed> offered_;
    bool busy_ = false;
    bool started_ = false;
    // When the last check failed (wall clock), unless one succeeded since: the next automatic
    // one comes an hour later, not at once.
    std::optional<double> failedAt_;
    std::unique_ptr<WallAlarm> alarm_;
};

}  // namespace tarvo::updates
