#include "ui/settings/desktop_entry_lookup.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>

namespace tarvo::ui {

namespace {

struct Fields {
    QString name;
    QString icon;
};

// The [Desktop Entry] group's untranslated Name and Icon; none when the file
// has no such group.
std::optional<Fields> readEntry(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return std::nullopt;
    QTextStream in(&file);
    bool inGroup = false;
    bool seenGroup = false;
    Fields fields;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(u'[')) {
            inGroup = line == QLatin1String("[Desktop Entry]");
            seenGroup = seenGroup || inGroup;
            continue;
        }
        if (!inGroup) continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0) continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (key == QLatin1String("Name")) fields.name = value;
        if (key == QLatin1String("Icon")) fields.icon = value;
    }
    if (!seenGroup) return std::nullopt;
    return fields;
}

QString idBelow(const QString& folder, const QString& file) {
    QString relative = QDir(folder).relativeFilePath(file);
    relative.chop(static_cast<qsizetype>(QStringLiteral(".desktop").size()));
    return relative.replace(u'/', u'-');
}

}  // namespace

QStringList DesktopEntryLookup::systemFolders() {
    return QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
}

QString DesktopEntryLookup::startFolder() const {
    // The user's own folder comes first in the list but holds only their
    // overrides; the installed applications are in the system's folders.
    const QString home = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    for (const QString& folder : folders_) {
        if (folder != home && QFileInfo(folder).isDir()) return folder;
    }
    return folders_.isEmpty() ? QString() : folders_.front();
}

std::optional<QString> DesktopEntryLookup::identifier(const QString& file) const {
    const QFileInfo info(file);
    if (info.suffix() != QLatin1String("desktop") || !readEntry(file)) return std::nullopt;
    const QString path = info.absoluteFilePath();
    for (const QString& folder : folders_) {
        const QString base = QDir(folder).absolutePath() + u'/';
        if (path.startsWith(base)) return idBelow(base, path);
    }
    return info.completeBaseName();
}

std::optional<AppEntry> DesktopEntryLookup::find(const QString& identifier) const {
    for (const QString& folder : folders_) {
        QString path = QDir(folder).filePath(identifier + QStringLiteral(".desktop"));
        if (!QFileInfo::exists(path)) {
            // An id with '-' may stand for an entry in a subfolder.
            path.clear();
            QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString candidate = it.next();
                if (idBelow(folder, candidate) == identifier) {
                    path = candidate;
                    break;
                }
            }
            if (path.isEmpty()) continue;
        }
        const auto fields = readEntry(path);
        if (!fields) continue;
        AppEntry entry;
        entry.name = fields->name.isEmpty() ? identifier : fields->name;
        if (QFileInfo(fields->icon).isAbsolute()) {
            entry.icon = QIcon(fields->icon);
        } else if (!fields->icon.isEmpty()) {
            entry.icon = QIcon::fromTheme(fields->icon);
        }
        return entry;
    }
    return std::nullopt;
}

}  // namespace tarvo::ui
