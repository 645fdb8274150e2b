#include "contrast.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace tarvo::gallery {

namespace {

double channel(double value) {
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

// The part of a widget its text is drawn in, in the widget's coordinates.
QRect textArea(QWidget& widget) {
    if (auto* box = qobject_cast<QCheckBox*>(&widget)) {
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        return box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    }
    if (auto* radio = qobject_cast<QRadioButton*>(&widget)) {
        QStyleOptionButton option;
        option.initFrom(radio);
        option.text = radio->text();
        return radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
    }
    if (qobject_cast<QPushButton*>(&widget) != nullptr) {
        // Inside the capsule, away from its outline.
        const QRect r = widget.rect();
        return r.adjusted(r.height() / 3, r.height() / 4, -r.height() / 3, -r.height() / 4);
    }
    if (auto* combo = qobject_cast<QComboBox*>(&widget)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        return combo->style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
            .adjusted(0, 2, 0, -2);
    }
    return widget.contentsRect();
}

QString textOf(QWidget& widget) {
    if (auto* label = qobject_cast<QLabel*>(&widget)) return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(&widget)) return button->text();
    if (auto* combo = qobject_cast<QComboBox*>(&widget)) return combo->currentText();
    return {};
}

}  // namespace

double relativeLuminance(const QColor& colour) {
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TextContrast measureText(const QImage& image, const QRect& area) {
    const QRect inside = area.intersected(image.rect());
    TextContrast result;
    if (inside.isEmpty()) return result;
    std::unordered_map<QRgb, int> counts;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000u];
    }
    const auto most =
        std::max_element(counts.begin(), counts.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    result.background = QColor::fromRgb(most->first);
    result.text = result.background;
    for (const auto& [rgb, count] : counts) {
        const QColor colour = QColor::fromRgb(rgb);
        const double ratio = contrastRatio(colour, result.background);
        if (ratio > result.ratio) {
            result.ratio = ratio;
            result.text = colour;
        }
    }
    return result;
}

std::vector<TextSample> textsOf(QWidget& window) {
    std::vector<TextSample> samples;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window) || widget->visibleRegion().isEmpty()) continue;
        const QString text = textOf(*widget);
        if (text.trimmed().isEmpty()) continue;
        if (auto* label = qobject_cast<QLabel*>(widget);
            label && label->textFormat() == Qt::RichText)
            continue;
        const QRect area = textArea(*widget);
        // Only the part of the text that shows (a scroll area may hide the rest).
        const QRect shown = widget->visibleRegion().boundingRect().intersected(area);
        if (shown.isEmpty()) continue;
        samples.push_back({text, QRect(widget->mapTo(&window, shown.topLeft()), shown.size()),
                           widget->isEnabled()});
    }
    return samples;
}

}  // namespace tarvo::gallery
