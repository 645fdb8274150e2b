#include "ui/i18n/messages.h"

#include <QCoreApplication>

namespace tarvo::ui {

QString localized(const Message& message) {
    const QString text = QCoreApplication::translate("Tarvo", message.english.c_str());
    return QString::fromStdString(fillPlaceholders(text.toStdString(), message.values));
}

std::vector<const char*> backendMessages() {
    return {
        // What the X11 desktop lacks (backends/x11/capability_reasons.h)
        QT_TRANSLATE_NOOP("Tarvo",
                          "this is a Wayland session; Tarvo arranges windows in X11 sessions only"),
        QT_TRANSLATE_NOOP("Tarvo", "the X server stopped answering (no answer within %1 s)"),
        QT_TRANSLATE_NOOP("Tarvo", "the connection to the X server is lost"),
        QT_TRANSLATE_NOOP("Tarvo",
                          "the X server does not offer XInput 2.2 or later, which gestures need"),
        QT_TRANSLATE_NOOP("Tarvo",
                          "no EWMH window manager is running (the root window has no valid "
                          "_NET_SUPPORTING_WM_CHECK)"),
        QT_TRANSLATE_NOOP("Tarvo", "the window manager does not support %1"),
        QT_TRANSLATE_NOOP("Tarvo", "the window manager (%1) does not support %2"),
        // Why an update failed (backends/updates/update_messages.h)
        QT_TRANSLATE_NOOP("Tarvo", "The update server %1 refused the connection."),
        QT_TRANSLATE_NOOP("Tarvo", "The update server %1 could not be found."),
        QT_TRANSLATE_NOOP("Tarvo", "The update server %1 could not prove its identity (TLS)."),
        QT_TRANSLATE_NOOP("Tarvo", "The update server %1 did not answer in time."),
        QT_TRANSLATE_NOOP("Tarvo", "The update server %1 closed the connection too early."),
        QT_TRANSLATE_NOOP("Tarvo", "The update server %1 answered with status %2."),
        QT_TRANSLATE_NOOP("Tarvo", "The update server %1 could not be reached: %2"),
        QT_TRANSLATE_NOOP(
            "Tarvo",
            "Tarvo fetches updates only over HTTPS (the address must start with https://)."),
        QT_TRANSLATE_NOOP("Tarvo",
                          "The update server redirected to an address that is not HTTPS; Tarvo "
                          "does not follow it."),
        QT_TRANSLATE_NOOP("Tarvo", "The update server sent more than Tarvo accepts."),
        QT_TRANSLATE_NOOP("Tarvo", "The update cannot be saved: %1"),
        QT_TRANSLATE_NOOP("Tarvo", "The update cannot be saved in %1: %2"),
        QT_TRANSLATE_NOOP("Tarvo", "The update feed is not valid JSON."),
        QT_TRANSLATE_NOOP("Tarvo", "The update feed has no valid \"%1\"."),
        QT_TRANSLATE_NOOP("Tarvo", "The update is larger than Tarvo accepts to download."),
        QT_TRANSLATE_NOOP("Tarvo", "The signature checker could not start."),
        QT_TRANSLATE_NOOP("Tarvo", "The downloaded update cannot be read: %1"),
        QT_TRANSLATE_NOOP("Tarvo",
                          "The downloaded update does not have the size the feed announces."),
        QT_TRANSLATE_NOOP("Tarvo",
                          "The downloaded update does not match the checksum in the feed."),
        QT_TRANSLATE_NOOP("Tarvo", "The downloaded update does not carry a valid signature."),
        QT_TRANSLATE_NOOP("Tarvo",
                          "No program to install Debian packages was found. The verified update is "
                          "at %1; install it with: sudo apt install %1"),
        QT_TRANSLATE_NOOP("Tarvo", "There is no verified update to install."),
        QT_TRANSLATE_NOOP(
            "Tarvo",
            "The update server %1 redirected again and again (a redirect loop); Tarvo gave up."),
        QT_TRANSLATE_NOOP("Tarvo", "The download from %1 stalled: nothing arrived for %2 seconds."),
        // Why "Launch at Login" could not be switched (backends/xdg/login_item_messages.h)
        QT_TRANSLATE_NOOP("Tarvo", "Cannot read %1: %2"),
        QT_TRANSLATE_NOOP("Tarvo", "Cannot write %1: %2"),
        QT_TRANSLATE_NOOP("Tarvo", "Cannot remove %1: %2"),
        QT_TRANSLATE_NOOP("Tarvo", "Cannot create the folder %1"),
        QT_TRANSLATE_NOOP("Tarvo",
                          "%1 is not a desktop entry; Tarvo leaves it alone. Remove it to let "
                          "Tarvo start at login."),
        QT_TRANSLATE_NOOP("Tarvo",
                          "The program's path cannot be written into a desktop entry (it is not "
                          "UTF-8 or holds a control character)."),
        // Why settings are not saved (backends/qt/settings_messages.h)
        QT_TRANSLATE_NOOP("Tarvo",
                          "Tarvo cannot save its settings: %1 is a symbolic link, which Tarvo does "
                          "not write through. Changes last until Tarvo quits."),
        QT_TRANSLATE_NOOP("Tarvo",
                          "Tarvo cannot save its settings: %1 is not a regular file. Changes last "
                          "until Tarvo quits."),
        QT_TRANSLATE_NOOP("Tarvo",
                          "Tarvo cannot save its settings: %1 is read-only. Changes last until "
                          "Tarvo quits."),
        QT_TRANSLATE_NOOP("Tarvo",
                          "Tarvo does not read its settings file %1: it is larger than %2 MB. The "
                          "default settings apply, and changes last until Tarvo quits."),
        QT_TRANSLATE_NOOP("Tarvo",
                          "Tarvo cannot read its settings file %1: %2. The default settings "
                          "apply, and changes last until Tarvo quits."),
        QT_TRANSLATE_NOOP("Tarvo",
                          "Tarvo cannot save its settings to %1: %2. Changes last until Tarvo "
                          "quits."),
    };
}

}  // namespace tarvo::ui
