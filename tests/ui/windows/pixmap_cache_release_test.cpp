#include "ui/windows/pixmap_cache_release.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPixmap>
#include <QPixmapCache>
#include <QWidget>

namespace tarvo::ui {
namespace {

bool cached(const QString& key) {
    QPixmap found;
    return QPixmapCache::find(key, &found);
}

TEST(PixmapCacheRelease, TheCacheEmptiesOnceNoWindowShowsAndNotBefore) {
    const PixmapCacheRelease release;
    QWidget settings;
    QWidget panel;
    settings.show();
    panel.show();
    QPixmap drawing(8, 8);
    drawing.fill(Qt::gray);
    const QString key = QStringLiteral("tarvo-test-drawing");
    QPixmapCache::insert(key, drawing);

    settings.hide();
    QCoreApplication::processEvents();
    EXPECT_TRUE(cached(key)) << "another window still shows";

    // Hidden and shown again at once, as a window rebuilt for a new language.
    panel.hide();
    panel.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(cached(key)) << "the panel shows again";

    panel.hide();
    QCoreApplication::processEvents();
    EXPECT_FALSE(cached(key));
}

}  // namespace
}  // namespace tarvo::ui
