#include "app/bus/forward.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "support/broken_pipes.h"

namespace tarvo::bus {
namespace {

// A listening socket in a folder of its own, standing in for the session
// bus, and the bus address that names it.
class FakeBus {
  public:
    FakeBus() {
        char pattern[] = "/tmp/tarvo-forward-XXXXXX";
        const char* dir = mkdtemp(pattern);
        if (!dir) return;
        dir_ = dir;
        const std::string path = dir_ + "/bus";
        listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::strncpy(addr.sun_path, path.c_str(), sizeof(addr.sun_path) - 1);
        if (bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            listen(listener_, 4) != 0) {
            return;
        }
        address_ = "unix:path=" + path;
    }
    ~FakeBus() {
        if (listener_ >= 0) close(listener_);
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }
    const std::string& address() const { return address_; }
    // Waits for the client and gives back its end of the connection.
    int accept() const { return ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC); }

  private:
    std::string dir_;
    int listener_ = -1;
    std::string address_;
};

class Forwarding : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::ignoreBrokenPipes();
        ASSERT_FALSE(bus_.address().empty()) << "cannot make a socket for the fake bus";
        if (const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS")) saved_ = old;
        setenv("DBUS_SESSION_BUS_ADDRESS", bus_.address().c_str(), 1);
    }
    void TearDown() override {
        if (saved_) {
            setenv("DBUS_SESSION_BUS_ADDRESS", saved_->c_str(), 1);
        } else {
            unsetenv("DBUS_SESSION_BUS_ADDRESS");
        }
    }
    FakeBus bus_;
    std::optional<std::string> saved_;
};

// A bus that hangs up before it greets us refused us, as one that is not
// there: the command acts alone, and the process lives on.
TEST_F(Forwarding, ABusThatHangsUpAtOnceMeansNoRunningProgram) {
    std::thread peer([this] {
        const int fd = bus_.accept();
        if (fd >= 0) close(fd);
    });
    const Outcome outcome =
        forwardToRunning({Request::Action::snap, "left"}, std::chrono::seconds(10));
    peer.join();
    EXPECT_EQ(outcome.kind, Outcome::Kind::noInstance) << outcome.message;
}

// One that takes the connection and never says a word is not waited on
// past the timeout, and the command does not act alone: the call may have
// reached a program.
TEST_F(Forwarding, ABusThatNeverAnswersEndsTheCallAtTheTimeout) {
    int fd = -1;
    std::thread peer([this, &fd] { fd = bus_.accept(); });
    const Outcome outcome =
        forwardToRunning({Request::Action::swap, {}}, std::chrono::milliseconds(200));
    peer.join();
    if (fd >= 0) close(fd);
    EXPECT_EQ(outcome.kind, Outcome::Kind::failed);
    EXPECT_NE(outcome.message.find("did not answer in time"), std::string::npos) << outcome.message;
}

}  // namespace
}  // namespace tarvo::bus
