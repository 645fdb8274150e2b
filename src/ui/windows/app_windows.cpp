#include "ui/windows/app_windows.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

#include "ui/i18n/localized.h"
#include "ui/style/appearance.h"
#include "ui/windows/window_placement.h"

namespace tarvo::ui {

namespace {

// Titled, closable and resizable; not minimizable: these windows are
// closed and opened again, never kept in a taskbar.
constexpr Qt::WindowFlags ordinaryWindow =
    Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint;

// The height the window's content needs at `width`: its words wrap, so a
// narrower window needs more. The style's sizes count only once the content
// is polished. Layouts keep what they measured until they are next activated,
// which a hidden window's never are, so those are told to measure again. (A
// showing window's were activated by the request that asks; invalidating them
// would post another request, and the window would measure itself forever.)
int contentHeight(QWidget& window, int width) {
    window.ensurePolished();
    QLayout* layout = window.layout();
    if (!window.isVisible()) {
        for (QLayout* inner : window.findChildren<QLayout*>()) inner->invalidate();
        layout->invalidate();
    }
    return layout->hasHeightForWidth() ? layout->totalHeightForWidth(width)
                                       : layout->totalSizeHint().height();
}

// A window that can follow its content's height: the update window shows
// other texts and buttons in each state, and one that stayed as tall as its
// tallest state would show a block of empty background under "up to date".
class AppWindow final : public QWidget {
  public:
    AppWindow() : QWidget(nullptr, ordinaryWindow) {
        // Closed is gone, with its content and what it keeps (the welcome
        // demo, icons, the form): reopening builds it again.
        setAttribute(Qt::WA_DeleteOnClose);
    }
    bool followsContent = false;
    std::function<void(int width)> closing;

    // What the content needs at the window's width, but no more than the
    // screen's free part; also the least the window can be made. (The
    // layout's own least counts wrapped text at a narrower width than the
    // window's, and would keep the window taller than its content.)
    int measure() {
        int height = contentHeight(*this, width());
        if (const QScreen* where = screen()) {
            height = std::min(height, where->availableGeometry().height());
        }
        setMinimumHeight(height);
        return height;
    }

  protected:
    // Esc closes the window. Return and Enter press the button that has the
    // keyboard, else the content's default button (the update window's
    // Install, OK or Close).
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            close();
            return;
        }
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            if (auto* focused = qobject_cast<QPushButton*>(focusWidget());
                focused != nullptr && focused->isVisible() && focused->isEnabled()) {
                focused->click();
                return;
            }
            for (QPushButton* button : findChildren<QPushButton*>()) {
                if (button->isDefault() && button->isVisible() && button->isEnabled()) {
                    button->click();
                    return;
                }
            }
        }
        QWidget::keyPressEvent(event);
    }

    void closeEvent(QCloseEvent* event) override {
        if (closing) closing(width());
        QWidget::closeEvent(event);
    }

    // The keyboard starts on the content's default button, where Return
    // acts (its ring shows which that is).
    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        for (QPushButton* button : findChildren<QPushButton*>()) {
            if (button->isDefault() && button->isVisibleTo(this) && button->isEnabled()) {
                button->setFocus(Qt::OtherFocusReason);
                break;
            }
        }
    }

    bool event(QEvent* event) override {
        // A closed window is deleted later: after that event there is no
        // window left to measure.
        if (event->type() == QEvent::DeferredDelete) return QWidget::event(event);
        const bool handled = QWidget::event(event);
        // A change of the content's texts or buttons reaches the window as a
        // layout request. A hidden window is measured when it is shown. The
        // width stays (the user's, or what placement left).
        if (followsContent && event->type() == QEvent::LayoutRequest && isVisible()) {
            const int height = measure();
            if (height != this->height()) resize(width(), height);
        }
        return handled;
    }
};

std::vector<ScreenArea> screenAreas(std::optional<std::size_t>& primary) {
    std::vector<ScreenArea> areas;
    const auto screens = QGuiApplication::screens();
    for (QScreen* screen : screens) {
        if (screen == QGuiApplication::primaryScreen()) primary = areas.size();
        areas.push_back({screen->geometry(), screen->availableGeometry()});
    }
    return areas;
}

}  // namespace

AppWindows::AppWindows(LanguageStore& store)
    : store_(store),
      subscription_(store.observeLanguage([this](const AppLanguage&) { retitle(); })) {}

AppWindows::~AppWindows() {
    for (auto& [identifier, entry] : entries_) {
        if (auto* window = static_cast<AppWindow*>(entry.window.data())) {
            window->closing = nullptr;
            delete window;
        }
    }
}

void AppWindows::setContents(Content settings, Content welcome) {
    settings_ = std::move(settings);
    welcome_ = std::move(welcome);
}

void AppWindows::setUpdateContent(Content updates) {
    updates_ = std::move(updates);
}

void AppWindows::showSettings() {
    show(QStringLiteral("settings"), QT_TRANSLATE_NOOP("Tarvo", "Tarvo Settings"), heightShare,
         false, settings_);
}

void AppWindows::showWelcome() {
    show(QStringLiteral("welcome"), QT_TRANSLATE_NOOP("Tarvo", "Welcome to Tarvo"), heightShare,
         true, welcome_);
}

void AppWindows::showUpdates(bool activate) {
    show(QStringLiteral("updates"), QT_TRANSLATE_NOOP("Tarvo", "Software Update"), std::nullopt,
         false, updates_, activate);
}

void AppWindows::show(const QString& identifier, const char* title, std::optional<double> share,
                      bool growToFit, const Content& content, bool activate) {
    QWidget* window = this->window(identifier);
    // Without a share of the screen, a window is as high as its content.
    if (!window) window = create(identifier, content, !share.has_value());
    Entry& entry = entries_[identifier];
    entry.title = title;
    window->setWindowTitle(store_.string(title));
    if (!window->isVisible()) {
        // A window that follows its content is measured as it is now: the
        // content may have changed while it was hidden. (Every window here
        // is made by `create`.)
        const double needed =
            entry.followsContent ? static_cast<AppWindow*>(window)->measure() : entry.neededHeight;
        place(*window, [&](double visible) {
            return wantedHeight(visible, needed, window->height(), share, growToFit);
        });
    }
    window->setAttribute(Qt::WA_ShowWithoutActivating, !activate);
    window->show();
    if (!activate) return;
    window->raise();
    window->activateWindow();
}

void AppWindows::close(const QString& identifier) {
    if (QWidget* window = this->window(identifier)) window->close();
}

void AppWindows::retitle() {
    for (auto& [identifier, entry] : entries_) {
        if (entry.window && entry.title) entry.window->setWindowTitle(store_.string(entry.title));
    }
}

QWidget* AppWindows::window(const QString& identifier) const {
    const auto it = entries_.find(identifier);
    return it == entries_.end() ? nullptr : it->second.window.data();
}

QWidget* AppWindows::create(const QString& identifier, const Content& content,
                            bool followsContent) {
    auto* window = new AppWindow;
    window->followsContent = followsContent;
    window->setObjectName(identifier);
    // Dark whatever the desktop's theme.
    lumet::makeDark(window);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(
        new Localized(store_, content ? content : Content([] { return new QWidget; })));
    // The content's own wish, measured once: its ideal width, and the height
    // it needs. The window manager's title bar lies outside this area on X11.
    const QSize ideal = window->sizeHint();
    Entry& entry = entries_[identifier];
    window->resize(entry.width.value_or(ideal.width()), ideal.height());
    entry.window = window;
    entry.neededHeight = ideal.height();
    entry.followsContent = followsContent;
    window->closing = [this, identifier](int width) { entries_[identifier].width = width; };
    return window;
}

void AppWindows::place(QWidget& window, const std::function<double(double)>& wanted) {
    std::optional<std::size_t> primary;
    const auto screens = screenAreas(primary);
    const auto frame = placeWindow(screens, primary, QCursor::pos(), window.width(), wanted);
    if (!frame) return;
    window.setGeometry(frame->toRect());
}

}  // namespace tarvo::ui
