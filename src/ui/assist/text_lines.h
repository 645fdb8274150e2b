#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace tarvo::ui {

// `text` broken at word boundaries into lines no wider than `width`, at most
// `maxLines` of them; what does not fit ends the last line with an ellipsis.
// A word wider than a line breaks where it must.
QStringList textLines(const QString& text, const QFont& font, double width, int maxLines);

}  // namespace tarvo::ui
