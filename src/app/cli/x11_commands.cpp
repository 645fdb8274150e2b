#include "app/cli/x11_commands.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <iomanip>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "app/json/json_output.h"
#include "app/session/desktop_session.h"
#include "windows/window_snapper.h"

namespace tarvo::cli {
namespace {

constexpr int failure = 1;
constexpr int badUsage = 2;

// The session of a command: window control alone, no input read.
std::unique_ptr<DesktopSession> openSession(std::ostream& err) {
    std::string error;
    auto session = DesktopSession::open({}, error);
    if (!session) err << "tarvo: " << error << "\n";
    return session;
}

// Why nothing could be read: what the desktop lacks, when it lacks
// something (no window manager, a lost connection), else `otherwise`.
std::string reason(DesktopSession& session, const char* otherwise) {
    const Capability capability = session.capability();
    return capability.missing.value_or(otherwise);
}

// The application object every command needs for the scheduler and the
// settings store.
struct Application {
    int argc = 1;
    char name[6] = "tarvo";
    char* argv[2] = {name, nullptr};
    QCoreApplication app{argc, argv};
};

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
    Application application;
    auto session = openSession(err);
    if (!session) return failure;
    int status = 0;
    session->setOnLost([&] {
        err << "tarvo: lost the connection to the X server\n";
        status = failure;
        application.app.exit(failure);
    });
    WindowSnapper& snapper = session->snapper();
    const auto frontmost = snapper.frontmostApp();
    const auto window = frontmost ? snapper.focusedWindow(*frontmost) : std::nullopt;
    if (!window || !snapper.frameOf(*window)) {
        err << "tarvo: " << reason(*session, "no active window to snap") << "\n";
        return failure;
    }
    snapper.snap(*window, *position);
    // The snap animates on the event loop; leave once it has settled.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!snapper.isAnimating()) application.app.quit();
    });
    poll.start(5);
    application.app.exec();
    return status;
}

int windows(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (!args.empty()) {
        err << "usage: tarvo windows\n";
        return badUsage;
    }
    Application application;
    auto session = openSession(err);
    if (!session) return failure;
    WindowSnapper& snapper = session->snapper();
    x11::X11Desktop& desktop = session->desktop();
    for (const WindowEntry& entry : snapper.allWindows()) {
        const auto frame = snapper.frameOf(entry.window);
        nlohmann::ordered_json line;
        line["id"] = hexId(entry.window.id);
        line["app"] = entry.app.bundleIdentifier.value_or(entry.app.localizedName);
        line["title"] = desktop.title(entry.window).value_or("");
        line["frame"] = frame ? nlohmann::json::array(
                                    {frame->minX(), frame->minY(), frame->width(), frame->height()})
                              : nlohmann::json(nullptr);
        out << jsonl::toJsonLine(line) << "\n";
    }
    if (!desktop.connection().alive()) {
        err << "tarvo: lost the connection to the X server\n";
        return failure;
    }
    return 0;
}

}  // namespace tarvo::cli
