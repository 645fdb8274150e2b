#pragma once

#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <mutex>

#include "core/defaults.h"
#include "core/memory_defaults.h"

namespace tarvo {

// The settings store backed by QSettings: on Linux an INI file under the
// user's configuration directory, named after the organisation and
// application set on QCoreApplication.
//
// How values are kept. An INI file keeps only text, and QSettings' own list
// form is ambiguous there: a one-element list reads back as plain text, an
// empty list as an invalid value. So:
//  - bool, double and string are written as the typed QVariant; a text-only
//    file hands them back as text, which the typed reads of `Defaults` parse
//    (so "true" and "40" read as a bool and a double, and junk reads as
//    absent);
//  - a string array is written as a QSettings array, a group holding `size`
//    and one `<i>/value` entry per element:
//        [AppleLanguages]
//        1\value=de
//        size=1
//    which keeps empty and one-element arrays intact and can never be
//    mistaken for a string.
// Reading maps what QSettings hands back faithfully: a scalar entry under the
// key (text, bool or number) wins; a comma-separated list entry under the key
// (a hand edit, or QSettings' flat list form) reads as an array; otherwise the
// array group is read. A group with a size that is not a non-negative integer
// or with a missing or non-text element reads as absent, as does any other
// kind of value (@Invalid(), @ByteArray(...), @Rect(...), ...).
//
// The file itself is never opened by QSettings. QSettings works on a private
// copy in a folder of our own; every write is saved to the file at once (so
// another instance of the program sees it), written beside it as a temporary
// file and renamed over it, so the file is either the old one or the new one,
// and a symbolic link at the path is replaced by nothing: its target is never
// written. Before each write the file is read again, and a change made by
// another instance is merged into the copy first (QSettings' own merge).
// Reads answer from QSettings' in-memory copy.
//
// Every open of the path refuses, without blocking, anything but a regular
// file (a FIFO, whose opening would block until someone writes to it; a
// folder; a device), and a file larger than `maxFileSize` (a settings file
// has no business being that large; reading one costs seconds and hundreds
// of MB at every write). When that is so at the start, or the file cannot be
// read, the store keeps its values in memory for this run and leaves the path
// alone, so the registered defaults apply. When a write cannot be saved (the
// path became such a thing, is a symbolic link, a read-only or immutable
// file, or the disk is full) the value is kept for this run and the file is
// left as it was. Either way the store says why once, on standard error and
// to `onSaveProblem` (settings_messages.h), and again only after a save has
// succeeded in between.
// All members may be called from any thread.
class QSettingsDefaults final : public Defaults {
  public:
    // The application's standard settings: the one file named after the
    // organisation and application under the user's configuration folder.
    QSettingsDefaults();
    // A settings file of our own choosing (tests, a portable configuration).
    QSettingsDefaults(const QString& fileName, QSettings::Format format);
    ~QSettingsDefaults() override;

    QSettingsDefaults(const QSettingsDefaults&) = delete;
    QSettingsDefaults& operator=(const QSettingsDefaults&) = delete;

    // The largest settings file that is read.
    static constexpr qint64 maxFileSize = 1024 * 1024;

    std::optional<DefaultsValue> storedValue(std::string_view key) const override;
    void onSaveProblem(std::function<void(const Message&)> report) override;

    // Where the values are kept, for diagnostics.
    QString fileName() const;
    // Whether the values were read from the file and are saved to it; false
    // when the start found something other than a readable regular file.
    bool persistent() const;

    // The file the default constructor uses, without touching it.
    static QString standardFileName();

  protected:
    void store(std::string_view key, DefaultsValue value) override;
    void erase(std::string_view key) override;

  private:
    class Settings;
    // Applies a change to the copy and saves the copy to the file.
    void change(const std::function<void(QSettings&)>& edit);
    // Reads the file and merges a change made by another instance into the
    // copy; answers what stops a save.
    std::optional<Message> mergeFileLocked();
    // Writes the copy to the file; answers what stopped it.
    std::optional<Message> saveLocked();
    // Replaces a QSettings that failed to write the copy.
    void renewCopyLocked();
    // Tells the problem once, or re-arms the report after a save (nullopt).
    void tell(const std::optional<Message>& problem);

    mutable std::mutex mutex_;
    QString fileName_;
    QSettings::Format format_;
    // The private folder of the copy QSettings works on.
    std::unique_ptr<QTemporaryDir> scratch_;
    QString copyName_;
    // The file's content as last read or written; nullopt when there was none.
    std::optional<QByteArray> onDisk_;
    // Distinct modification times given to the copy when another instance's
    // change is put into it, so that QSettings sees it changed.
    qint64 generation_ = 0;
    // Exactly one of the two.
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<MemoryDefaults> memory_;

    std::mutex reportMutex_;
    std::function<void(const Message&)> report_;
    std::optional<Message> unreported_;
    bool told_ = false;
};

}  // namespace tarvo
