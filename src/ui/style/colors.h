#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

namespace tarvo::lumet {

// The design system's named colours. Their values live in one resource file
// (colors.json next to this header), so the look changes in one place.
namespace colors {

// Every name the resource file must define, in the order of the accessors.
QStringList names();
// The colour of a name; an unknown name is a programming error and reads as
// opaque magenta, so it shows in the gallery instead of passing unnoticed.
QColor named(const QString& name);

inline QColor bgTop() {
    return named(QStringLiteral("bg-top"));
}
inline QColor bgMid() {
    return named(QStringLiteral("bg-mid"));
}
inline QColor bgBottom() {
    return named(QStringLiteral("bg-bottom"));
}
inline QColor hairline() {
    return named(QStringLiteral("hairline"));
}
inline QColor hairlineSoft() {
    return named(QStringLiteral("hairline-soft"));
}
inline QColor surface() {
    return named(QStringLiteral("surface"));
}
inline QColor surfaceControl() {
    return named(QStringLiteral("surface-control"));
}
inline QColor surfaceDisabled() {
    return named(QStringLiteral("surface-disabled"));
}
inline QColor surfaceRaised() {
    return named(QStringLiteral("surface-raised"));
}
inline QColor surfaceSelected() {
    return named(QStringLiteral("surface-selected"));
}
inline QColor textBody() {
    return named(QStringLiteral("text-body"));
}
inline QColor textMuted() {
    return named(QStringLiteral("text-muted"));
}
inline QColor textSecondary() {
    return named(QStringLiteral("text-secondary"));
}
inline QColor track() {
    return named(QStringLiteral("track"));
}

}  // namespace colors
}  // namespace tarvo::lumet
