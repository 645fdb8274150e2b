#include "ui/windows/pixmap_cache_release.h"

#include <malloc.h>

#include <QApplication>
#include <QEvent>
#include <QMetaObject>
#include <QPixmapCache>
#include <QWidget>

namespace tarvo::ui {

PixmapCacheRelease::PixmapCacheRelease(QObject* parent) : QObject(parent) {
    QCoreApplication::instance()->installEventFilter(this);
}

PixmapCacheRelease::~PixmapCacheRelease() {
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeEventFilter(this);
    }
}

bool PixmapCacheRelease::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Hide && !pending_) {
        const auto* widget = qobject_cast<const QWidget*>(watched);
        if (widget != nullptr && widget->isWindow()) {
            // Looked at once the hiding is over: a window that hides only to
            // show again at once (a language switch rebuilding it) keeps the cache.
            pending_ = true;
            QMetaObject::invokeMethod(
                this, [this] { releaseIfNothingShows(); }, Qt::QueuedConnection);
        }
    }
    return false;
}

void PixmapCacheRelease::releaseIfNothingShows() {
    pending_ = false;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) return;
    }
    // Closed windows go first (they were closed just before this turn).
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QPixmapCache::clear();
    // What they and the cache freed goes back to the system: the C library
    // keeps freed memory for the next allocation otherwise, and an idle tray
    // program would hold its largest window's worth for good.
    malloc_trim(0);
}

}  // namespace tarvo::ui
