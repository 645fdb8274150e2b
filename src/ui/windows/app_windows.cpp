#include "ui/windows/app_windows.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include "ui/i18n/localized.h"
#include "ui/style/appearance.h"
#include "ui/windows/window_placement.h"

namespace tarvo::ui {

namespace {

// Titled, closable and resizable; not minimizable: these windows are
// closed and opened again, never kept in a taskbar.
constexpr Qt::WindowFlags windowFlags =
    Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint;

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
    for (auto& [identifier, entry] : entries_) delete entry.window.data();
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
    if (!window) window = create(identifier, content);
    Entry& entry = entries_[identifier];
    entry.title = title;
    window->setWindowTitle(store_.string(title));
    if (!window->isVisible()) {
        const double needed = entry.neededHeight;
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

QWidget* AppWindows::create(const QString& identifier, const Content& content) {
    auto* window = new QWidget(nullptr, windowFlags);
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
    window->resize(ideal);
    entries_[identifier] = Entry{window, nullptr, static_cast<double>(ideal.height())};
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
