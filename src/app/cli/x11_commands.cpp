#include "app/cli/x11_commands.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <iomanip>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "app/replay/json_output.h"
#include "app/settings_location.h"
#include "backends/qt/qsettings_defaults.h"
#include "backends/qt/qt_scheduler.h"
#include "backends/sim/virtual_scheduler.h"
#include "backends/x11/x11_desktop.h"
#include "core/feature.h"
#include "core/memory_defaults.h"
#include "windows/window_snapper.h"

namespace tarvo::cli {
namespace {

constexpr int failure = 1;
constexpr int badUsage = 2;

std::unique_ptr<x11::XConnection> connect(std::ostream& err) {
    std::string error;
    auto x = x11::XConnection::open(nullptr, error);
    if (!x) err << "tarvo: " << error << "\n";
    return x;
}

// A lost server ends the command at once with a clear word, whatever it was
// doing.
void exitWhenLost(x11::XConnection& x) {
    x.setOnLost([] {
        std::fputs("tarvo: lost the connection to the X server\n", stderr);
        std::_Exit(failure);
    });
}

std::string hexId(std::uint64_t id) {
    std::ostringstream s;
    s << "0x" << std::hex << std::setw(8) << std::setfill('0') << id;
    return s.str();
}

}  // namespace

int snap(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    (void)out;
    if (args.size() != 1) {
        err << "usage: tarvo snap POSITION   (left, right, top, bottom, topLeft, topRight, "
               "bottomLeft, bottomRight, maximize, center)\n";
        return badUsage;
    }
    const auto position = SnapPosition::fromName(args[0]);
    if (!position) {
        err << "tarvo: unknown position \"" << args[0]
            << "\" (left, right, top, bottom, topLeft, topRight, bottomLeft, bottomRight, "
               "maximize, center)\n";
        return badUsage;
    }
    auto x = connect(err);
    if (!x) return failure;
    exitWhenLost(*x);

    int argc = 1;
    char name[] = "tarvo";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    useApplicationSettingsLocation();
    QtScheduler scheduler;
    QSettingsDefaults defaults;
    Feature::registerDefaults(defaults);
    x11::X11Desktop desktop(*x);
    WindowSnapper snapper(desktop, desktop, desktop, scheduler, defaults);

    const auto frontmost = snapper.frontmostApp();
    const auto window = frontmost ? snapper.focusedWindow(*frontmost) : std::nullopt;
    if (!window || !snapper.frameOf(*window)) {
        err << "tarvo: no focused window of the frontmost application to snap\n";
        return failure;
    }
    snapper.snap(*window, *position);
    // The snap animates on the event loop; leave once it has settled.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!snapper.isAnimating()) app.quit();
    });
    poll.start(5);
    app.exec();
    return 0;
}

int windows(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (!args.empty()) {
        err << "usage: tarvo windows\n";
        return badUsage;
    }
    auto x = connect(err);
    if (!x) return failure;
    exitWhenLost(*x);
    x11::X11Desktop desktop(*x);
    // Listing reads no setting and moves nothing in time.
    MemoryDefaults defaults;
    VirtualScheduler scheduler;
    WindowSnapper snapper(desktop, desktop, desktop, scheduler, defaults);
    for (const WindowEntry& entry : snapper.allWindows()) {
        const auto frame = snapper.frameOf(entry.window);
        nlohmann::ordered_json line;
        line["id"] = hexId(entry.window.id);
        line["app"] = entry.app.bundleIdentifier.value_or(entry.app.localizedName);
        line["title"] = desktop.title(entry.window).value_or("");
        line["frame"] = frame ? nlohmann::json::array(
                                    {frame->minX(), frame->minY(), frame->width(), frame->height()})
                              : nlohmann::json(nullptr);
        out << replay::toJsonLine(line) << "\n";
    }
    return 0;
}

}  // namespace tarvo::cli
