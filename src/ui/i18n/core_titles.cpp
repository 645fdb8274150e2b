#include "ui/i18n/core_titles.h"

#include <QtGlobal>

namespace tarvo::ui {

std::vector<const char*> coreTitles() {
    return {
        // Snap positions
        QT_TRANSLATE_NOOP("Tarvo", "Left"),
        QT_TRANSLATE_NOOP("Tarvo", "Right"),
        QT_TRANSLATE_NOOP("Tarvo", "Top"),
        QT_TRANSLATE_NOOP("Tarvo", "Bottom"),
        QT_TRANSLATE_NOOP("Tarvo", "Top Left"),
        QT_TRANSLATE_NOOP("Tarvo", "Top Right"),
        QT_TRANSLATE_NOOP("Tarvo", "Bottom Left"),
        QT_TRANSLATE_NOOP("Tarvo", "Bottom Right"),
        QT_TRANSLATE_NOOP("Tarvo", "Maximize"),
        QT_TRANSLATE_NOOP("Tarvo", "Center"),
        // Features
        QT_TRANSLATE_NOOP("Tarvo", "Snap Assist"),
        QT_TRANSLATE_NOOP("Tarvo", "Swap Windows"),
        QT_TRANSLATE_NOOP("Tarvo", "Haptic Feedback"),
        QT_TRANSLATE_NOOP("Tarvo", "Cycle Sizes"),
        QT_TRANSLATE_NOOP("Tarvo", "Throw to Other Display"),
        QT_TRANSLATE_NOOP("Tarvo", "Pinch to Maximize & Center"),
    };
}

}  // namespace tarvo::ui
