#include "backends/qt/qsettings_defaults.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QMetaType>
#include <QStandardPaths>
#include <QStringList>
#include <QVariant>
#include <cerrno>
#include <cstdio>
#include <type_traits>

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

// Whether QSettings may open the path: nothing there yet (the first write
// creates a regular file) or a regular file, symbolic links followed.
bool holdsNothingOrAFile(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) return errno == ENOENT;
    return S_ISREG(status.st_mode);
}

}  // namespace

QSettingsDefaults::QSettingsDefaults()
    : QSettingsDefaults(standardFileName(), QSettings::NativeFormat) {}

QSettingsDefaults::QSettingsDefaults(const QString& fileName, QSettings::Format format)
    : fileName_(fileName) {
    if (holdsNothingOrAFile(fileName)) {
        settings_ = std::make_unique<Settings>(fileName, format);
    } else {
        memory_ = std::make_unique<MemoryDefaults>();
        std::fprintf(stderr,
                     "tarvo: the settings path %s is not a regular file; using the default "
                     "settings for now and leaving it as it is\n",
                     QFile::encodeName(fileName).constData());
    }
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

void QSettingsDefaults::store(std::string_view key, DefaultsValue value) {
    if (key.empty()) return;
    if (memory_) return memory_->set(key, std::move(value));
    const QString k = qKey(key);
    std::lock_guard lock(mutex_);
    // Drops the scalar entry and the array group alike, so a key never holds
    // both forms.
    settings_->remove(k);
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) {
                settings_->setValue(k, QString::fromStdString(v));
            } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
                settings_->setValue(sizeKey(k), static_cast<qlonglong>(v.size()));
                for (std::size_t i = 0; i < v.size(); ++i) {
                    settings_->setValue(elementKey(k, static_cast<qsizetype>(i)),
                                        QString::fromStdString(v[i]));
                }
            } else {
                settings_->setValue(k, v);
            }
        },
        value);
    settings_->sync();
}

void QSettingsDefaults::erase(std::string_view key) {
    if (key.empty()) return;
    if (memory_) return memory_->removeObject(key);
    const QString k = qKey(key);
    std::lock_guard lock(mutex_);
    settings_->remove(k);
    settings_->sync();
}

}  // namespace tarvo
