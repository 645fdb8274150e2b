// tarvo-resident: the program a user runs, started by `tarvo` (or `tarvo
// run`) when no Tarvo runs in the session yet.
#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string_view>

#include "app/bus/bus_names.h"
#include "app/resident/bus_service.h"
#include "app/resident/instance_lock.h"
#include "app/resident/journal_log.h"
#include "app/resident/quit_signals.h"
#include "app/resident/resident_program.h"
#include "app/shell/desktop_shell.h"
#include "app/version.h"
#include "backends/x11/x_connection.h"

namespace {

// The X server can vanish under both connections: ours notices and shuts
// down, Qt's own notices and ends the process. Whichever is first says it,
// once, in our words.
std::atomic<bool> lossSaid{false};
void sayLost() {
    if (!lossSaid.exchange(true)) std::cerr << "tarvo: lost the connection to the X server\n";
}

QtMessageHandler qtMessages = nullptr;
void messages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String("X11 connection broke"))) {
        sayLost();
        return;
    }
    if (qtMessages != nullptr) qtMessages(type, context, message);
}

// Another Tarvo took the name first: starting Tarvo again opens its
// settings, the way back in on a desktop without a tray.
int showRunning(QDBusConnection bus) {
    const QDBusMessage reply =
        bus.call(QDBusMessage::createMethodCall(tarvo::bus::service, tarvo::bus::objectPath,
                                                tarvo::bus::interface, "ShowSettings"),
                 QDBus::Block, 5000);
    if (reply.type() != QDBusMessage::ErrorMessage) return 0;
    if (reply.errorName() == tarvo::bus::error::notAvailable) {
        std::cerr << "tarvo: Tarvo is already running; " << reply.errorMessage().toStdString()
                  << "\n";
        return 0;
    }
    std::cerr << "tarvo: Tarvo is already running, and did not answer: "
              << reply.errorMessage().toStdString() << "\n";
    return 1;
}

constexpr const char* helpText =
    "Usage: tarvo-resident [-h|--help] [--version]\n"
    "\n"
    "The part of Tarvo that stays running in an X session: the tray icon, the gestures, Snap\n"
    "Assist and the bus interface that tarvo's window commands use. It is started by tarvo\n"
    "(or tarvo run), which first asks the session bus whether Tarvo runs already and opens\n"
    "that one's settings instead; start Tarvo that way. It takes no arguments of its own.\n"
    "\n"
    "Options:\n"
    "  -h, --help   Print this help and exit\n"
    "  --version    Print the version and exit\n";

// The arguments are read before anything is started: help needs no display,
// and must not reach a running Tarvo (which would open its settings).
std::optional<int> answerArguments(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            std::cout << helpText << std::flush;
            return std::cout ? 0 : 1;
        }
        if (arg == "--version") {
            std::cout << "tarvo-resident " << tarvo::version << "\n" << std::flush;
            return std::cout ? 0 : 1;
        }
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto status = answerArguments(argc, argv)) return *status;

    // Before any thread starts, so that every thread leaves them to the
    // signalfd.
    tarvo::blockQuitSignals();
    // libxcb writes with a plain writev: a server that closes the connection
    // must not end the process before the loss is reported.
    std::signal(SIGPIPE, SIG_IGN);

    // A desktop that answers slowly (a machine that swaps, a window manager
    // busy for seconds) is waited for up to a minute rather than taken for
    // lost after the command line's 5 s; standard error says so while it
    // lasts, once for all of our connections.
    static std::atomic<int> slowConnections{0};
    tarvo::x11::XConnection::setPatience(std::chrono::seconds(60), [](bool slow) {
        if (slow ? slowConnections.fetch_add(1) == 0 : slowConnections.fetch_sub(1) == 1) {
            std::cerr << (slow ? "tarvo: the X server has not answered for 5 s; waiting up to "
                                 "60 s before giving up\n"
                               : "tarvo: the X server answers again\n")
                      << std::flush;
        }
    });

    qtMessages = qInstallMessageHandler(messages);
    QApplication app(argc, argv);
    // Qt has taken its own options (-display, -platform, ...); anything left
    // is not for this program.
    if (const QStringList rest = QCoreApplication::arguments(); rest.size() > 1) {
        std::cerr << "tarvo-resident: unknown argument '" << rest.at(1).toStdString()
                  << "'; it takes none (see tarvo-resident --help)\n";
        return 2;
    }
    tarvo::DesktopShell shell;
    tarvo::JournalLog log(tarvo::appId);
    std::string error;
    tarvo::ResidentProgram::Options options;
    options.shell = &shell;
    options.log = &log;
    options.err = &std::cerr;
    auto program = tarvo::ResidentProgram::open(std::move(options), error);
    if (!program) {
        std::cerr << "tarvo: " << error << "\n";
        return 1;
    }

    // Taken before the bus name, and kept: where there is no session bus, it
    // is what stops a second program on this display.
    const char* display = std::getenv("DISPLAY");
    const tarvo::InstanceLock lock(display != nullptr ? display : "");

    tarvo::BusService service(*program);
    QString busError;
    switch (service.claim(QDBusConnection::sessionBus(), busError)) {
        case tarvo::BusService::Claim::claimed:
            break;
        case tarvo::BusService::Claim::taken:
            program->shutdown();
            return showRunning(QDBusConnection::sessionBus());
        case tarvo::BusService::Claim::failed:
            if (lock.heldElsewhere()) {
                program->shutdown();
                std::cerr << "tarvo: Tarvo is already running on this display; without a session "
                             "bus ("
                          << busError.toStdString()
                          << ") it cannot be asked to show its settings\n";
                return 0;
            }
            std::cerr << "tarvo: not on the session bus (" << busError.toStdString()
                      << "); tarvo snap, swap and throw act alone\n";
            break;
    }

    int status = 0;
    program->setOnLost([&] {
        sayLost();
        status = 1;
        program->shutdown();
        app.exit(status);
    });
    program->setOnQuit([&] { app.exit(status); });
    tarvo::QuitSignals quitSignals([&](int) { program->quit(); });
    program->start();
    const int code = app.exec();
    program->shutdown();
    return code;
}
