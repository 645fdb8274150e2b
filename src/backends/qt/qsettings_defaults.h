#pragma once

#include <QSettings>
#include <QString>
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
// Every write is flushed to disk at once, so another instance of the program
// sees it. Reads answer from QSettings' in-memory copy of the file.
//
// Only a regular file (or none yet) is read and written. Anything else at
// the path (a FIFO, whose opening would block until someone writes to it; a
// folder; a device) is left as it is: the store then keeps its values in
// memory for this run, so the registered defaults apply, and says so once
// on standard error.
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

    std::optional<DefaultsValue> storedValue(std::string_view key) const override;

    // Where the values are kept, for diagnostics.
    QString fileName() const;
    // Whether the values reach the file; false when the path holds something
    // other than a regular file.
    bool persistent() const;

    // The file the default constructor uses, without touching it.
    static QString standardFileName();

  protected:
    void store(std::string_view key, DefaultsValue value) override;
    void erase(std::string_view key) override;

  private:
    class Settings;
    mutable std::mutex mutex_;
    QString fileName_;
    // Exactly one of the two.
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<MemoryDefaults> memory_;
};

}  // namespace tarvo
