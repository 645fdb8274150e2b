#include "ui/style/fonts.h"

#include <QFontDatabase>

namespace tarvo::lumet::fonts {

QFont system(int pixelSize, QFont::Weight weight) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    font.setItalic(false);
    return font;
}

}  // namespace tarvo::lumet::fonts
