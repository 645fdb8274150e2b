#pragma once

#include <QFont>

namespace tarvo::lumet {

// The text styles, in the desktop's own sans-serif font. Sizes are in
// device-independent pixels, so a 15 is the same on every screen density.
namespace fonts {

// The system font at a size and weight.
QFont system(int pixelSize, QFont::Weight weight = QFont::Normal);

inline QFont title() {
    return system(22, QFont::ExtraBold);
}
inline QFont section() {
    return system(15, QFont::Bold);
}
inline QFont body() {
    return system(15);
}
inline QFont legend() {
    return system(14);
}
inline QFont label() {
    return system(13, QFont::DemiBold);
}

}  // namespace fonts
}  // namespace tarvo::lumet
