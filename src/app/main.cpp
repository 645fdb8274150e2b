#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "app/cli/bus_forwarder.h"
#include "app/cli/command_line.h"
#include "app/cli/x11_commands.h"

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
    const std::vector<std::string> args(argv + 1, argv + argc);
    tarvo::cli::X11Commands commands(std::cin, std::cout, std::cerr);
    const tarvo::cli::Forwarder forwarder = tarvo::cli::forwardToRunningInstance;
    return tarvo::cli::run(args, commands, forwarder, std::cout, std::cerr);
}
