#include "backends/updates/feed_updater.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QNetworkReply>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <algorithm>
#include <chrono>
#include <system_error>
#include <utility>
#include <variant>

#include "backends/updates/https_fetch.h"
#include "backends/updates/update_config.h"
#include "backends/updates/update_messages.h"

namespace tarvo::updates {
namespace {

constexpr double day = 24 * 60 * 60;
constexpr double hour = 60 * 60;
// Partial downloads are named so; one left by a program that was killed is removed next time.
const QString partialPrefix = QStringLiteral("download-");
const QString partialSuffix = QStringLiteral(".part");

double systemSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The private folders packages are handed to the installer from.
const QString handOverPrefix = QStringLiteral("install-");

void removePartials(const std::filesystem::path& directory) {
    QDir dir(QString::fromStdString(directory.string()));
    for (const QString& name :
         dir.entryList({partialPrefix + QStringLiteral("*") + partialSuffix}, QDir::Files)) {
        dir.remove(name);
    }
}

void removeHandOvers(const std::filesystem::path& directory) {
    QDir dir(QString::fromStdString(directory.string()));
    for (const QString& name :
         dir.entryList({handOverPrefix + QStringLiteral("*")},
                       QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        QDir(dir.filePath(name)).removeRecursively();
    }
}

// Writes the verified bytes as a read-only file in a new folder only this user can enter,
// and answers its path: what the installer reads is what was checked, not the cache's file,
// which another process could replace while the installer's prompt waits for the user.
std::variant<std::string, Message> handOverCopy(const std::filesystem::path& cache,
                                                const std::string& name, const QByteArray& bytes) {
    const auto failed = [](int error) {
        return Message{messages::cannotSave,
                       {std::error_code(error, std::generic_category()).message()}};
    };
    std::string folder = (cache / (handOverPrefix.toStdString() + "XXXXXX")).string();
    if (::mkdtemp(folder.data()) == nullptr) return failed(errno);
    const std::string path = folder + "/" + name;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0444);
    if (fd < 0) return failed(errno);
    qsizetype done = 0;
    int error = 0;
    while (done < bytes.size() && error == 0) {
        const ssize_t n =
            ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) error = n < 0 ? errno : ENOSPC;
        if (n > 0) done += n;
    }
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) {
        QDir(QString::fromStdString(folder)).removeRecursively();
        return failed(error);
    }
    return path;
}

}  // namespace

std::optional<Message> openWithDesktopInstaller(const std::string& package) {
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty() ||
        !QProcess::startDetached(QStringLiteral("xdg-open"), {QString::fromStdString(package)})) {
        return Message{messages::noInstaller, {package}};
    }
    return std::nullopt;
}

std::filesystem::path FeedUpdater::defaultCacheDirectory() {
    return std::filesystem::path(
               QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
                   .toStdString()) /
           "org.tarvo.Tarvo" / "updates";
}

FeedUpdater::FeedUpdater(Defaults& defaults, Scheduler& scheduler, std::string currentVersion,
                         UpdaterOptions options)
    : defaults_(defaults),
      scheduler_(scheduler),
      current_(parseVersion(currentVersion).value_or(std::vector<std::uint32_t>{0})),
      options_(std::move(options)) {
    if (!options_.wallClock) options_.wallClock = systemSeconds;
    if (!options_.alarm) options_.alarm = systemWallAlarm;
    if (options_.cacheDirectory.empty()) options_.cacheDirectory = defaultCacheDirectory();
    lookups_.setMaxThreadCount(1);
    lookups_.setExpiryTimeout(-1);
    defaults_.registerDefaults({{feedKey, std::string(defaultFeedUrl)}, {automaticKey, true}});
}

FeedUpdater::~FeedUpdater() {
    alarm_.reset();
    // A transfer still under way must not call back into members already gone.
    for (QNetworkReply* reply : network_.findChildren<QNetworkReply*>()) {
        QObject::disconnect(reply, nullptr, nullptr, nullptr);
        reply->abort();
    }
}

void FeedUpdater::start() {
    if (started_) return;
    started_ = true;
    scheduler_.async([this] { tick(); });
}

bool FeedUpdater::automaticallyChecksForUpdates() {
    return defaults_.boolForKey(automaticKey);
}

void FeedUpdater::setAutomaticallyChecksForUpdates(bool on) {
    defaults_.set(automaticKey, on);
    // On: checks now if a check is overdue, else sleeps until one is. Off: drops the alarm.
    tick();
}

double FeedUpdater::nextCheck(double now) const {
    const auto last = defaults_.storedValue(lastCheckKey);
    const double lastCheck = last ? Defaults::asDouble(*last).value_or(0) : 0;
    // A last check in the future means the clock was set back: check rather than wait years.
    double due = lastCheck > now ? now : lastCheck + day;
    // After a failure (offline, say), again an hour later rather than at once.
    if (failedAt_ && *failedAt_ <= now) due = std::max(due, *failedAt_ + hour);
    return due;
}

void FeedUpdater::tick() {
    alarm_.reset();
    // A check that runs calls again when it has ended (whether by hand or not, it moves the
    // next one).
    if (!started_ || busy_ || !automaticallyChecksForUpdates()) return;
    const double now = options_.wallClock();
    const double due = nextCheck(now);
    if (due <= now) {
        check(false);
        return;
    }
    alarm_ = options_.alarm(due, [this] { tick(); });
}

void FeedUpdater::check(bool byHand) {
    if (busy_) {
        if (byHand) update([](UpdateState& s) { s.byHand = true; });
        return;
    }
    busy_ = true;
    offered_.reset();
    update([byHand](UpdateState& s) { s = UpdateState{UpdateState::Phase::checking, byHand}; });
    const QUrl url(QString::fromStdString(defaults_.stringForKey(feedKey).value_or("")));
    fetchHttps(network_, url,
               {.maxBytes = options_.maxFeedBytes,
                .timeLimit = options_.feedTimeLimit,
                .stallLimit = {},
                .tls = tls(),
                .lookups = &lookups_},
               nullptr, {}, [this](std::optional<Message> error, const QByteArray& body) {
                   if (error) return fail(*error);
                   auto feed = parseFeed(body, options_.maxPackageBytes);
                   if (auto* problem = std::get_if<Message>(&feed)) return fail(*problem);
                   feedArrived(std::get<Feed>(feed));
               });
}

void FeedUpdater::feedArrived(const Feed& feed) {
    defaults_.set(lastCheckKey, options_.wallClock());
    failedAt_.reset();
    if (compareVersions(*parseVersion(feed.version), current_) <= 0) {
        busy_ = false;
        update([](UpdateState& s) { s.phase = UpdateState::Phase::upToDate; });
        tick();
        return;
    }
    update([&](UpdateState& s) {
        s.version = feed.version;
        s.notes = feed.notes.toString().toStdString();
        s.size = feed.size;
    });
    const QString existing = QString::fromStdString(packagePath(feed).string());
    if (QFile::exists(existing) && !verifyPackage(existing, feed, options_.key)) {
        busy_ = false;
        offered_ = feed;
        update([&](UpdateState& s) {
            s.phase = UpdateState::Phase::available;
            s.package = existing.toStdString();
        });
        tick();
        return;
    }
    download(feed);
}

void FeedUpdater::download(const Feed& feed) {
    update([](UpdateState& s) { s.phase = UpdateState::Phase::downloading; });
    std::error_code ignored;
    std::filesystem::create_directories(options_.cacheDirectory, ignored);
    removePartials(options_.cacheDirectory);
    removeHandOvers(options_.cacheDirectory);
    auto file = std::make_shared<QTemporaryFile>(
        QString::fromStdString(options_.cacheDirectory.string()) + QStringLiteral("/") +
        partialPrefix + QStringLiteral("XXXXXX") + partialSuffix);
    if (!file->open()) {
        return fail({messages::cannotSaveIn,
                     {options_.cacheDirectory.string(), file->errorString().toStdString()}});
    }
    fetchHttps(
        network_, feed.download,
        {.maxBytes = feed.size,
         .timeLimit = options_.downloadTimeLimit,
         .stallLimit = options_.downloadStallLimit,
         .tls = tls(),
         .lookups = &lookups_},
        file.get(),
        [this](std::int64_t received) {
            update([received](UpdateState& s) { s.received = received; });
        },
        [this, file, feed](std::optional<Message> error, const QByteArray&) {
            // Gone before the failure is reported, not only when this closure goes.
            auto discard = [&](Message why) {
                file->remove();
                fail(std::move(why));
            };
            if (error) return discard(*error);
            if (!file->flush()) {
                return discard({messages::cannotSave, {file->errorString().toStdString()}});
            }
            if (auto problem = verifyPackage(file->fileName(), feed, options_.key)) {
                return discard(*problem);
            }
            const std::filesystem::path target = packagePath(feed);
            std::error_code renamed;
            std::filesystem::rename(file->fileName().toStdString(), target, renamed);
            if (renamed) return discard({messages::cannotSave, {renamed.message()}});
            file->setAutoRemove(false);
            busy_ = false;
            offered_ = feed;
            update([&](UpdateState& s) {
                s.phase = UpdateState::Phase::available;
                s.package = target.string();
            });
            tick();
        });
}

std::optional<Message> FeedUpdater::install() {
    const UpdateState& now = state_.get();
    if (now.phase != UpdateState::Phase::available || !offered_) {
        return Message{messages::nothingToInstall};
    }
    // Checked again: the cache is the user's to change between the download and this. The
    // bytes checked are the ones handed over; an earlier hand-over goes first.
    auto verified =
        readVerifiedPackage(QString::fromStdString(now.package), *offered_, options_.key);
    if (auto* problem = std::get_if<Message>(&verified)) return *problem;
    removeHandOvers(options_.cacheDirectory);
    auto copy = handOverCopy(options_.cacheDirectory, packagePath(*offered_).filename().string(),
                             std::get<QByteArray>(verified));
    if (auto* problem = std::get_if<Message>(&copy)) return *problem;
    return options_.installer(std::get<std::string>(copy));
}

void FeedUpdater::fail(Message error) {
    busy_ = false;
    failedAt_ = options_.wallClock();
    update([&](UpdateState& s) {
        s.phase = UpdateState::Phase::failed;
        s.error = std::move(error);
    });
    tick();
}

void FeedUpdater::update(const std::function<void(UpdateState&)>& change) {
    UpdateState next = state_.get();
    change(next);
    state_.set(std::move(next));
}

std::filesystem::path FeedUpdater::packagePath(const Feed& feed) const {
    // The version is digits and dots only (parseFeed), so it is safe in a file name.
    return options_.cacheDirectory / ("tarvo_" + feed.version + ".deb");
}

}  // namespace tarvo::updates
