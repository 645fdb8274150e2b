#include <csignal>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "app/cli/x11_commands.h"
#include "app/launch/resident_launcher.h"
#include "app/replay/replay.h"
#include "app/version.h"

namespace {

int usage(std::ostream& out, int status) {
    out << "usage: tarvo [run]         start Tarvo (or open the settings of the one running)\n"
           "       tarvo --version | --help\n"
           "       tarvo replay FILE   run a scenario on the simulated desktop (docs/replay.md)\n"
           "       tarvo snap POSITION snap the focused window of the frontmost application\n"
           "       tarvo windows       list the standard windows as JSON lines\n";
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    // libxcb writes with a plain writev, so a server that closes our
    // connection (xkill, a restarted X server) would end the process with
    // SIGPIPE before the library could report it. The program learns of the
    // loss from the connection's error state instead.
    struct sigaction current {};
    if (sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
        current.sa_handler = SIG_IGN;
        sigaction(SIGPIPE, &current, nullptr);
    }
    if (argc >= 2 && std::strcmp(argv[1], "replay") == 0) {
        return tarvo::replay::command(std::vector<std::string>(argv + 2, argv + argc), std::cin,
                                      std::cout, std::cerr);
    }
    if (argc >= 2 && (std::strcmp(argv[1], "snap") == 0 || std::strcmp(argv[1], "windows") == 0)) {
        const std::vector<std::string> args(argv + 2, argv + argc);
        return std::strcmp(argv[1], "snap") == 0 ? tarvo::cli::snap(args, std::cout, std::cerr)
                                                 : tarvo::cli::windows(args, std::cout, std::cerr);
    }
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) return usage(std::cout, 0);
    if (argc == 1 || (argc == 2 && std::strcmp(argv[1], "run") == 0)) {
        return tarvo::launch::startResident(std::cerr);
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::cout << "tarvo " << tarvo::version << "\n";
        return 0;
    }
    std::cerr << "tarvo: unknown command '" << argv[1] << "'\n";
    return usage(std::cerr, 2);
}
