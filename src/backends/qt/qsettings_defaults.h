#pragma once

#include <QSettings>
#include <QString>
#include <memory>
#include <mutex>

#include "core/defaults.h"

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
// All members may be called from any thread.
class QSettingsDefaults final : public Defaults {
  public:
    // The application's standard settings.
    QSettingsDefaults();
    // A settings file of our own choosing (tests, a portable configuration).
    QSettingsDefaults(const QString& fileName, QSettings::Format format);
    ~QSettingsDefaults() override;

    QSettingsDefaults(const QSettingsDefaults&) = delete;
    QSettingsDefaults& operator=(const QSettingsDefaults&) = delete;

    std::optional<DefaultsValue> storedValue(std::string_view key) const override;

    // Where the values are kept, for diagnostics.
    QString fileName() const;

  protected:
    void store(std::string_view key, DefaultsValue value) override;
    void erase(std::string_view key) override;

  private:
    class Settings;
    mutable std::mutex mutex_;
    std::unique_ptr<Settings> settings_;
};

}  // namespace tarvo
