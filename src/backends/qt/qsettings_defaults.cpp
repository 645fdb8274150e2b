#include "backends/qt/qsettings_defaults.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QMetaType>
#include <QStandardPaths>
#include <QStringList>
#include <QVariant>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <system_error>
#include <type_traits>

#include "backends/qt/settings_messages.h"

namespace tarvo {

// QSettings asks its owning thread's event loop to flush pending changes
// after every change. We flush under our lock right after each write, and a
// flush started from the event loop would touch this instance without that
// lock while another thread reads it; so the request is dropped.
class QSettingsDefaults::Settings final : public QSettings {
  public:
    using QSettings::QSettings;

  protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::UpdateRequest) return true;
        return QSettings::event(e);
    }
};

namespace {

QString qKey(std::string_view key) {
    return QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}

QString sizeKey(const QString& key) {
    return key + QStringLiteral("/size");
}

// QSettings' array layout: 1-based element index, one named entry each.
QString elementKey(const QString& key, qsizetype index) {
    return key + QLatin1Char('/') + QString::number(index + 1) + QStringLiteral("/value");
}

std::vector<std::string> toStd(const QStringList& list) {
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(list.size()));
    for (const QString& s : list) out.push_back(s.toStdString());
    return out;
}

// A scalar entry as QSettings hands it back: typed when this instance wrote
// it (or the format keeps types), text when it came from an INI file. Only
// the kinds we write, and text, are taken; the typed reads parse the text.
std::optional<DefaultsValue> fromVariant(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Bool:
            return v.value<bool>();
        case QMetaType::Double:
            return v.value<double>();
        case QMetaType::Float:
            return static_cast<double>(v.value<float>());
        case QMetaType::Int:
        case QMetaType::LongLong:
            return static_cast<double>(v.value<qlonglong>());
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            return static_cast<double>(v.value<qulonglong>());
        case QMetaType::QString:
            return v.toString().toStdString();
        case QMetaType::QStringList:
            return toStd(v.toStringList());
        case QMetaType::QVariantList: {
            // A flat list with an element that starts with '@' comes back as
            // variants; it is a list of strings only if every element is one.
            QStringList strings;
            for (const QVariant& element : v.toList()) {
                if (element.typeId() != QMetaType::QString) return std::nullopt;
                strings.append(element.toString());
            }
            return toStd(strings);
        }
        default:
            return std::nullopt;
    }
}

// The element count of an array group; only a non-negative integer counts.
std::optional<qlonglong> arraySize(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong: {
            const qlonglong n = v.value<qlonglong>();
            if (n >= 0) return n;
            return std::nullopt;
        }
        case QMetaType::QString: {
            bool ok = false;
            const qlonglong n = v.toString().toLongLong(&ok);
            if (ok && n >= 0) return n;
            return std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

std::optional<DefaultsValue> readArray(const QSettings& settings, const QString& key) {
    const QVariant size = settings.value(sizeKey(key));
    if (!size.isValid()) return std::nullopt;
    const auto count = arraySize(size);
    if (!count) return std::nullopt;
    std::vector<std::string> out;
    // No reserve: a hand-edited size can be anything; the first missing
    // element ends the read.
    for (qlonglong i = 0; i < *count; ++i) {
        const QVariant element = settings.value(elementKey(key, i));
        if (element.typeId() != QMetaType::QString) return std::nullopt;
        out.push_back(element.toString().toStdString());
    }
    return out;
}

std::string systemError(int error) {
    return std::error_code(error, std::generic_category()).message();
}

std::string pathText(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// The settings file as one open finds it.
struct FileContent {
    // nullopt when there is no file yet (and nothing stops one being made).
    std::optional<QByteArray> bytes;
    // What stops the file being used; then `bytes` is empty.
    std::optional<Message> problem;
};

// Reads the settings file without ever blocking: the open does not wait for
// a FIFO's writer, and anything but a regular file of at most `limit` bytes
// is refused by what the open descriptor is, not by what the path was a
// moment before.
FileContent readSettingsFile(const QString& path, qint64 limit) {
    namespace m = settings::messages;
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT) return {};
        return {.bytes = std::nullopt,
                .problem = Message(m::cannotRead, {pathText(path), systemError(error)})};
    }
    FileContent content;
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        content.problem = Message(m::cannotRead, {pathText(path), systemError(errno)});
    } else if (!S_ISREG(status.st_mode)) {
        content.problem = Message(m::notAFile, {pathText(path)});
    } else if (status.st_size > limit) {
        content.problem = Message(m::tooLarge, {pathText(path), std::to_string(limit >> 20)});
    } else {
        // One byte more than the limit tells a file that grew since fstat.
        QByteArray bytes(static_cast<qsizetype>(limit + 1), Qt::Uninitialized);
        qsizetype got = 0;
        while (got < bytes.size()) {
            const ssize_t n =
                ::read(fd, bytes.data() + got, static_cast<size_t>(bytes.size() - got));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                content.problem = Message(m::cannotRead, {pathText(path), systemError(errno)});
                break;
            }
            if (n == 0) break;
            got += n;
        }
        if (!content.problem && got > limit) {
            content.problem = Message(m::tooLarge, {pathText(path), std::to_string(limit >> 20)});
        }
        if (!content.problem) {
            bytes.truncate(got);
            content.bytes = std::move(bytes);
        }
    }
    ::close(fd);
    return content;
}

bool writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        done += n;
    }
    return true;
}

// Saves `bytes` as the settings file: written to a new file beside it and
// renamed over it, so the file is the old one or the new one whatever
// happens, and a link at the path is never written through.
std::optional<Message> saveSettingsFile(const QString& path, const QByteArray& bytes) {
    namespace m = settings::messages;
    const QByteArray name = QFile::encodeName(path);
    const QString folder = QFileInfo(path).absolutePath();
    // The folder as QSettings would have made it.
    QDir().mkpath(folder);
    mode_t mode = 0600;
    struct stat status {};
    if (::lstat(name.constData(), &status) == 0) {
        if (S_ISLNK(status.st_mode)) return Message(m::isALink, {pathText(path)});
        if (!S_ISREG(status.st_mode)) return Message(m::notAFile, {pathText(path)});
        // A file the user made read-only stays as it is, even where the
        // folder would let a rename replace it (and for root, whom the mode
        // does not stop). An immutable file refuses writing even to root.
        if ((status.st_mode & S_IWUSR) == 0) return Message(m::readOnly, {pathText(path)});
        if (::access(name.constData(), W_OK) != 0) {
            const int error = errno;
            if (error == EACCES || error == EPERM) return Message(m::readOnly, {pathText(path)});
            return Message(m::cannotWrite, {pathText(path), systemError(error)});
        }
        mode = status.st_mode & 07777;
    } else if (errno != ENOENT) {
        return Message(m::cannotWrite, {pathText(path), systemError(errno)});
    }
    QByteArray temporary = name + ".saving-XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return Message(m::cannotWrite, {pathText(path), systemError(errno)});
    int error = 0;
    if (::fchmod(fd, mode) != 0 || !writeAll(fd, bytes) || ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temporary.constData(), name.constData()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.constData());
        return Message(m::cannotWrite, {pathText(path), systemError(error)});
    }
    return std::nullopt;
}

QByteArray readCopy(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

}  // namespace

QSettingsDefaults::QSettingsDefaults()
    : QSettingsDefaults(standardFileName(), QSettings::NativeFormat) {}

QSettingsDefaults::QSettingsDefaults(const QString& fileName, QSettings::Format format)
    : fileName_(fileName), format_(format) {
    FileContent content = readSettingsFile(fileName, maxFileSize);
    if (!content.problem) {
        // The copy lives where the session keeps its private files, else in
        // the temporary folder; either way in a folder only we can enter.
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        scratch_ = std::make_unique<QTemporaryDir>(
            (QFileInfo(runtime).isDir() && QFileInfo(runtime).isWritable() ? runtime
                                                                           : QDir::tempPath()) +
            QStringLiteral("/tarvo-settings-XXXXXX"));
        copyName_ = scratch_->filePath(QStringLiteral("tarvo.conf"));
        QFile copy(copyName_);
        if (!scratch_->isValid() ||
            (content.bytes && (!copy.open(QIODevice::WriteOnly) ||
                               copy.write(*content.bytes) != content.bytes->size()))) {
            content.problem =
                Message(settings::messages::cannotWrite,
                        {pathText(scratch_->path()), scratch_->isValid()
                                                         ? copy.errorString().toStdString()
                                                         : scratch_->errorString().toStdString()});
        }
    }
    if (content.problem) {
        scratch_.reset();
        memory_ = std::make_unique<MemoryDefaults>();
        tell(content.problem);
        return;
    }
    onDisk_ = content.bytes;
    settings_ = std::make_unique<Settings>(copyName_, format);
}

QSettingsDefaults::~QSettingsDefaults() = default;

QString QSettingsDefaults::standardFileName() {
    // Where QSettings itself keeps the user's file of this organisation and
    // application (its fallbacks to organisation-wide and system files are
    // not read).
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QLatin1Char('/') + QCoreApplication::organizationName() + QLatin1Char('/') +
           QCoreApplication::applicationName() + QStringLiteral(".conf");
}

QString QSettingsDefaults::fileName() const {
    return fileName_;
}

bool QSettingsDefaults::persistent() const {
    return settings_ != nullptr;
}

std::optional<DefaultsValue> QSettingsDefaults::storedValue(std::string_view key) const {
    if (key.empty()) return std::nullopt;
    if (memory_) return memory_->storedValue(key);
    const QString k = qKey(key);
    std::lock_guard lock(mutex_);
    // A scalar entry under the key itself wins; @Invalid() and a missing
    // entry both come back invalid, and then the array group is consulted.
    if (const QVariant v = settings_->value(k); v.isValid()) return fromVariant(v);
    return readArray(*settings_, k);
}

void QSettingsDefaults::onSaveProblem(std::function<void(const Message&)> report) {
    std::optional<Message> unreported;
    {
        std::lock_guard lock(reportMutex_);
        report_ = std::move(report);
        if (report_) unreported = std::exchange(unreported_, std::nullopt);
    }
    if (unreported) report_(*unreported);
}

void QSettingsDefaults::tell(const std::optional<Message>& problem) {
    std::function<void(const Message&)> report;
    {
        std::lock_guard lock(reportMutex_);
        if (!problem) {
            told_ = false;
            return;
        }
        if (told_) return;
        told_ = true;
        std::fprintf(stderr, "tarvo: %s\n", problem->text().c_str());
        if (!report_) {
            unreported_ = problem;
            return;
        }
        report = report_;
    }
    report(*problem);
}

std::optional<Message> QSettingsDefaults::mergeFileLocked() {
    FileContent content = readSettingsFile(fileName_, maxFileSize);
    if (content.problem) return content.problem;
    // No file (removed since): the save makes it anew from the copy.
    if (!content.bytes || content.bytes == onDisk_) return std::nullopt;
    QFile copy(copyName_);
    if (!copy.open(QIODevice::WriteOnly) || copy.write(*content.bytes) != content.bytes->size()) {
        return Message(settings::messages::cannotWrite,
                       {pathText(copyName_), copy.errorString().toStdString()});
    }
    copy.close();
    // QSettings tells a changed file by its size and modification time; a
    // time of our own that it cannot have seen makes it read the copy again
    // and merge its unsaved changes into it.
    const struct timespec times[2] = {{0, UTIME_OMIT}, {1'000'000'000 + ++generation_, 0}};
    ::utimensat(AT_FDCWD, QFile::encodeName(copyName_).constData(), times, 0);
    onDisk_ = content.bytes;
    return std::nullopt;
}

std::optional<Message> QSettingsDefaults::saveLocked() {
    settings_->sync();
    if (settings_->status() != QSettings::NoError) {
        const QString folder = scratch_->path();
        renewCopyLocked();
        return Message(
            settings::messages::cannotWrite,
            {pathText(fileName_), "a copy in " + pathText(folder) + " cannot be written"});
    }
    const QByteArray bytes = readCopy(copyName_);
    if (bytes == onDisk_) return std::nullopt;
    if (auto problem = saveSettingsFile(fileName_, bytes)) return problem;
    onDisk_ = bytes;
    return std::nullopt;
}

void QSettingsDefaults::renewCopyLocked() {
    // QSettings keeps an error once it has met one and never writes again; a
    // new instance on a new copy of the file takes over every value the old
    // one holds, saved or not, and saves them at the next write.
    std::map<QString, QVariant> values;
    for (const QString& key : settings_->allKeys()) values.emplace(key, settings_->value(key));
    const QString old = copyName_;
    copyName_ = scratch_->filePath(QStringLiteral("tarvo-%1.conf").arg(++generation_));
    if (onDisk_) {
        QFile copy(copyName_);
        if (copy.open(QIODevice::WriteOnly)) copy.write(*onDisk_);
    }
    auto fresh = std::make_unique<Settings>(copyName_, format_);
    for (const QString& key : fresh->allKeys()) {
        if (!values.contains(key)) fresh->remove(key);
    }
    for (const auto& [key, value] : values) fresh->setValue(key, value);
    settings_ = std::move(fresh);
    QFile::remove(old);
}

void QSettingsDefaults::change(const std::function<void(QSettings&)>& edit) {
    std::optional<Message> problem;
    {
        std::lock_guard lock(mutex_);
        problem = mergeFileLocked();
        // Kept in QSettings' memory when it cannot be saved now; the next
        // save that succeeds carries it to the file.
        edit(*settings_);
        if (!problem) problem = saveLocked();
    }
    tell(problem);
}

void QSettingsDefaults::store(std::string_view key, DefaultsValue value) {
    if (key.empty()) return;
    if (memory_) return memory_->set(key, std::move(value));
    const QString k = qKey(key);
    change([&](QSettings& settings) {
        // Drops the scalar entry and the array group alike, so a key never
        // holds both forms.
        settings.remove(k);
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::string>) {
                    settings.setValue(k, QString::fromStdString(v));
                } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
                    settings.setValue(sizeKey(k), static_cast<qlonglong>(v.size()));
                    for (std::size_t i = 0; i < v.size(); ++i) {
                        settings.setValue(elementKey(k, static_cast<qsizetype>(i)),
                                          QString::fromStdString(v[i]));
                    }
                } else {
                    settings.setValue(k, v);
                }
            },
            value);
    });
}

void QSettingsDefaults::erase(std::string_view key) {
    if (key.empty()) return;
    if (memory_) return memory_->removeObject(key);
    const QString k = qKey(key);
    change([&](QSettings& settings) { settings.remove(k); });
}

}  // namespace tarvo
