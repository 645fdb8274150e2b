#include "app/resident/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "app/version.h"

namespace tarvo {

std::string InstanceLock::fileName(const std::string& display) {
    std::string server = display;
    const auto colon = server.rfind(':');
    if (colon != std::string::npos) {
        const auto dot = server.find('.', colon);
        if (dot != std::string::npos) server.erase(dot);
    }
    for (char& c : server) {
        if (c == '/') c = '_';
    }
    return std::string(appId) + "-" + server + ".lock";
}

InstanceLock::InstanceLock(const std::string& display) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat status {};
    if (runtime != nullptr && runtime[0] == '/' && ::stat(runtime, &status) == 0 &&
        S_ISDIR(status.st_mode)) {
        path_ = std::string(runtime) + "/" + fileName(display);
    } else {
        path_ = "/tmp/" + std::to_string(::getuid()) + "-" + fileName(display);
    }
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd_ < 0) return;
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        heldElsewhere_ = errno == EWOULDBLOCK;
        ::close(fd_);
        fd_ = -1;
    }
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace tarvo
