#pragma once

#include <string>

namespace tarvo {

// The one running Tarvo of a user on an X display, where no session bus can
// tell: an flock on $XDG_RUNTIME_DIR/org.tarvo.Tarvo-<display>.lock (else in
// the temporary folder, named with the user id), held for the life of the
// process and dropped by the kernel however it ends. With a session bus the
// bus name decides, as before; the lock decides only when the name cannot
// be taken.
class InstanceLock {
  public:
    // `display`: the X display as in $DISPLAY.
    explicit InstanceLock(const std::string& display);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Whether another process holds the lock. A lock that cannot be made
    // (no folder to make it in) is not held by anyone either.
    bool heldElsewhere() const { return heldElsewhere_; }
    const std::string& path() const { return path_; }

    // The lock file's name for a display: ":0", ":0.0" and "host:0" name one
    // server each, the screen number aside.
    static std::string fileName(const std::string& display);

  private:
    std::string path_;
    int fd_ = -1;
    bool heldElsewhere_ = false;
};

}  // namespace tarvo
