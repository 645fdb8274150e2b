#pragma once

#include <functional>
#include <map>
#include <optional>

#include <QPointer>
#include <QString>
#include <QWidget>

#include "ui/i18n/language_store.h"

namespace tarvo::ui {

// The program's ordinary windows, the settings window, the welcome window and
// the update window: made on first use, kept for reuse (closing only hides them), sized
// from a share of the screen height and centred on the screen that holds
// the pointer each time they are shown after being hidden, and re-titled
// when the interface language changes.
//
// Each window's content is wrapped in `Localized`, so it is built anew in a
// new language; the content is made only when the window is.
class AppWindows {
  public:
    using Content = std::function<QWidget*()>;
    static constexpr double heightShare = 0.8;

    explicit AppWindows(LanguageStore& store);
    ~AppWindows();
    AppWindows(const AppWindows&) = delete;
    AppWindows& operator=(const AppWindows&) = delete;

    // What the windows show; set once by whoever builds the program's
    // windows (the views themselves call back into this class).
    void setContents(Content settings, Content welcome);
    void setUpdateContent(Content updates);

    // Makes the window on first use, sets its title (an English text,
    // resolved in the interface language), places it unless it is already
    // showing, and brings it to the front; with `activate` false it is shown
    // without taking the keyboard from the window the user works in. A
    // window without a share follows its content's height while it shows.
    void show(const QString& identifier, const char* title, std::optional<double> share,
              bool growToFit, const Content& content, bool activate = true);
    void showSettings();
    void showWelcome();
    // As high as its content needs, now and whenever the content changes
    // (a new state of the check): it shrinks as well as grows, and keeps
    // its width.
    void showUpdates(bool activate);
    // Hides the window; an identifier without a window does nothing.
    void close(const QString& identifier);
    // Resolves every stored title in the current language.
    void retitle();

    QWidget* window(const QString& identifier) const;

  private:
    struct Entry {
        QPointer<QWidget> window;
        const char* title = nullptr;
        double neededHeight = 0;
        bool followsContent = false;
        // The width the user left the window at, for the next one.
        std::optional<int> width;
    };

    QWidget* create(const QString& identifier, const Content& content, bool followsContent);
    void place(QWidget& window, const std::function<double(double)>& wanted);

    LanguageStore& store_;
    Content settings_;
    Content welcome_;
    Content updates_;
    std::map<QString, Entry> entries_;
    Observable<AppLanguage>::Subscription subscription_;
};

}  // namespace tarvo::ui
