#include "ui/menu/app_icon.h"

#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

#include "ui/glyphs/glyph.h"
#include "ui/style/colors.h"

namespace tarvo::menu {

QPixmap appIcon(int size, double devicePixelRatio) {
    const int pixels = static_cast<int>(std::ceil(size * devicePixelRatio));
    QPixmap pixmap(pixels, pixels);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/tarvo/icons/org.tarvo.Tarvo.svg"));
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(0, 0, pixels, pixels));
    painter.end();
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QIcon trayIcon() {
    QIcon icon;
    const glyphs::GlyphSpec logo = glyphs::logoGlyph();
    for (const int size : {16, 18, 22, 24, 32, 48}) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        const QRectF box(1, 1, size - 2, size - 2);
        glyphs::draw(painter, box, logo.fill, logo.directions, lumet::colors::textBody(),
                     glyphs::lineWidth);
        painter.end();
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

}  // namespace tarvo::menu
