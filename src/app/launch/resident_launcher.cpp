#include "app/launch/resident_launcher.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>

#include "app/bus/bus_names.h"
#include "app/bus/forward.h"

namespace tarvo::launch {

std::optional<std::string> residentExecutable(const std::string& self) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(self).parent_path();
    for (const fs::path& candidate :
         {dir / "tarvo-resident", dir / ".." / "libexec" / "tarvo" / "tarvo-resident"}) {
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.lexically_normal().string();
    }
    return std::nullopt;
}

int startResident(std::ostream& err) {
    // The way back in on a desktop without a tray: starting Tarvo again
    // opens the running one's settings.
    const bus::Outcome shown =
        bus::forwardToRunning({bus::Request::Action::showSettings, {}}, std::chrono::seconds(5));
    switch (shown.kind) {
        case bus::Outcome::Kind::done:
            return 0;
        case bus::Outcome::Kind::failed:
            if (shown.errorName == bus::error::notAvailable) {
                // It runs and got the request; it has nothing to show.
                err << "tarvo: Tarvo is already running; " << shown.message << "\n";
                return 0;
            }
            err << "tarvo: " << shown.message << "\n";
            return 1;
        case bus::Outcome::Kind::noInstance:
            break;
    }
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const auto resident = ec ? std::nullopt : residentExecutable(self.string());
    if (!resident) {
        err << "tarvo: the resident program (tarvo-resident) is not installed next to "
            << (ec ? std::string("this program") : self.string()) << "\n";
        return 1;
    }
    char* const argv[] = {const_cast<char*>(resident->c_str()), nullptr};
    ::execv(resident->c_str(), argv);
    err << "tarvo: cannot start " << *resident << ": " << std::strerror(errno) << "\n";
    return 1;
}

}  // namespace tarvo::launch
