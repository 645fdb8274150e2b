// The Snap Assist picker as it lies over the free part of a screen: one
// window offered, and twelve (the most it offers).

#include <QIcon>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <string>
#include <vector>

#include "gallery.h"
#include "ui/assist/snap_assist_view.h"
#include "ui/style/key_panel.h"

namespace {

using tarvo::RunningApplication;
using tarvo::SnapAssistItem;

// Windows of applications whose icons the test machine's icon theme has, one
// without an icon, and titles short, long and missing.
std::vector<SnapAssistItem> offered(std::size_t count) {
    struct Window {
        const char* title;
        const char* app;
        const char* icon;
    };
    static const Window windows[] = {
        {"~/src/tarvo — make test", "XTerm", "xterm"},
        {"notes.txt", "GVim", "gvim"},
        {"Quarterly report with the figures for every region.odt", "Document Viewer",
         "display-im6.q16"},
        {"Build server", "XTerm", "xterm-color"},
        {"holiday-photo-0042.jpg", "ImageMagick", "display-im6.q16"},
        {"Java Control Panel", "OpenJDK Java Runtime", "openjdk-17"},
        {"Scratch", "Unnamed Tool", ""},
        {"root@router: ~", "XTerm", "filled-xterm"},
        {"todo.md", "GVim", "gvim"},
        {"Inbox (3)", "Mail", ""},
        {"Untitled", "Sketch Pad", ""},
        {"README", "GVim", "gvim"},
    };
    std::vector<SnapAssistItem> items;
    for (std::size_t i = 0; i < count && i < std::size(windows); ++i) {
        RunningApplication app;
        app.pid = static_cast<tarvo::Pid>(1000 + i);
        app.localizedName = windows[i].app;
        app.icon = windows[i].icon;
        items.push_back({static_cast<std::int64_t>(i), tarvo::Element::window(app.pid, i), app,
                         windows[i].title});
    }
    return items;
}

// The panel Snap Assist puts up, at the size of the free part it covers.
tarvo::gallery::Shot picker(std::size_t count, QSize size) {
    // The offscreen platform knows no icon theme; a desktop session names
    // one and looks for it in the desktop's data folders.
    if (QIcon::themeName().isEmpty()) {
        QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() +
                                   QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
                                                             QStringLiteral("icons"),
                                                             QStandardPaths::LocateDirectory));
        QIcon::setThemeName(QStringLiteral("hicolor"));
    }
    tarvo::gallery::Shot shot;
    auto panel = std::make_unique<tarvo::lumet::KeyPanel>(tarvo::ui::SnapAssistView::cornerRadius);
    auto* fill = new QVBoxLayout(panel.get());
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(new tarvo::ui::SnapAssistView(offered(count), nullptr));
    panel->setFixedSize(size);
    shot.widget = std::move(panel);
    return shot;
}

}  // namespace

TARVO_GALLERY_SCENES(assistScenes) {
    // A third of a 1440-wide display left free, 8 inside its edges.
    gallery.add(QStringLiteral("assist-picker-1-item"), [](const tarvo::gallery::Context&) {
        return picker(1, {464, 420});
    });
    // Half of a 1440 × 900 display left free.
    gallery.add(QStringLiteral("assist-picker-12-items"), [](const tarvo::gallery::Context&) {
        return picker(12, {704, 600});
    });
    // The same, on a short display: the rows scroll, heading and hint stay.
    gallery.add(QStringLiteral("assist-picker-12-items-scrolling"),
                [](const tarvo::gallery::Context&) {
                    return picker(12, {704, 420});
                });
}
