#pragma once

#include <optional>

#include <QIcon>
#include <QString>
#include <QStringList>

namespace tarvo::ui {

// What an excluded-app row shows of an application.
struct AppEntry {
    QString name;
    QIcon icon;
};

// Application desktop entries, as the exclusion list knows them: by their
// desktop-entry id, the path below an "applications" folder with '/' turned
// into '-' and without ".desktop" (the identity the desktop backend gives a
// window's application).
class DesktopEntryLookup {
  public:
    // The "applications" folders of the XDG data directories, the user's own
    // first.
    static QStringList systemFolders();

    explicit DesktopEntryLookup(QStringList folders) : folders_(std::move(folders)) {}

    // The folder a file chooser starts in: the first system-wide one that
    // exists.
    QString startFolder() const;
    // The id of the entry in a chosen file; none when it is no desktop entry.
    std::optional<QString> identifier(const QString& file) const;
    // The entry's plain name (never translated) and icon; none when no
    // installed entry has that id.
    std::optional<AppEntry> find(const QString& identifier) const;

  private:
    QStringList folders_;
};

}  // namespace tarvo::ui
