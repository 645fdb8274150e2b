#include "ui/menu/app_icon.h"

#include <QIconEngine>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>
#include <utility>
#include <vector>

#include "ui/glyphs/glyph.h"
#include "ui/style/colors.h"

namespace tarvo::menu {
namespace {

// Serves the tray icon from its own pixmaps. Qt's engine for icons made of
// pixmaps puts every pixmap it hands out (each repaint of the tray icon) into
// the process-wide pixmap cache, and that cache's flush timer then wakes the
// idle program 30 s later, and again while it trims the cache. The icon has
// a few fixed sizes: nothing to cache.
class TrayIconEngine final : public QIconEngine {
  public:
    explicit TrayIconEngine(std::vector<QPixmap> pixmaps) : pixmaps_(std::move(pixmaps)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        const qreal dpr = painter->device() != nullptr ? painter->device()->devicePixelRatio() : 1;
        const QPixmap& source = closest(rect.size() * dpr);
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawPixmap(rect, source);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        const QPixmap& source = closest(size);
        if (source.size() == size) return source;
        return source.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        return closest(size).size().scaled(size, Qt::KeepAspectRatio).boundedTo(size);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const QPixmap& p : pixmaps_) sizes.append(p.size());
        return sizes;
    }

    QIconEngine* clone() const override { return new TrayIconEngine(pixmaps_); }

  private:
    // The smallest pixmap at least as large as `size`, else the largest.
    const QPixmap& closest(const QSize& size) const {
        const QPixmap* best = &pixmaps_.back();
        for (const QPixmap& p : pixmaps_) {
            if (p.width() >= size.width() && p.height() >= size.height() &&
                p.width() < best->width()) {
                best = &p;
            }
        }
        return *best;
    }

    std::vector<QPixmap> pixmaps_;  // ascending sizes, never empty
};

}  // namespace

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
    std::vector<QPixmap> pixmaps;
    const glyphs::GlyphSpec logo = glyphs::logoGlyph();
    for (const int size : {16, 18, 22, 24, 32, 48}) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        const QRectF box(1, 1, size - 2, size - 2);
        glyphs::draw(painter, box, logo.fill, logo.directions, lumet::colors::textBody(),
                     glyphs::lineWidth);
        painter.end();
        pixmaps.push_back(QPixmap::fromImage(image));
    }
    return QIcon(new TrayIconEngine(std::move(pixmaps)));
}

}  // namespace tarvo::menu
