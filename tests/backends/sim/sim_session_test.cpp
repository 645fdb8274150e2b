// The simulated session's shutdown against background work that really runs
// on another thread: the Qt scheduler's pools, not virtual time.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "backends/qt/qt_scheduler.h"
#include "backends/sim/forwarding_accessibility.h"
#include "backends/sim/sim_session.h"

namespace tarvo::testing {
namespace {

// Holds the first title read (Snap Assist gathering its list) until the
// test lets it go.
class StallingAccessibility final : public ForwardingAccessibility {
  public:
    using ForwardingAccessibility::ForwardingAccessibility;

    std::optional<std::string> title(const Element& e) override {
        {
            std::unique_lock lock(mutex_);
            if (!stalled_) {
                stalled_ = true;
                changed_.notify_all();
                changed_.wait(lock, [this] { return released_; });
            }
        }
        return ForwardingAccessibility::title(e);
    }

    bool waitUntilStalled() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(30), [this] { return stalled_; });
    }
    void release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool stalled_ = false;
    bool released_ = false;
};

// A session is destroyed while Snap Assist's gathering runs on a pool
// thread, reading the desktop that goes with the session. The end must wait
// for the read, and the result posted afterwards must find nothing to act
// on. Under AddressSanitizer a read of the freed desktop, or a late result
// touching the freed controller, fails the test.
TEST(SimSessionShutdown, WaitsForABackgroundJobThatIsStillReading) {
    QtScheduler scheduler;
    std::optional<StallingAccessibility> stalling;  // outlives the session
    SimSession::Options options;
    options.scheduler = &scheduler;
    options.routeAx = [&stalling](SimDesktop& desktop) -> Accessibility& {
        return stalling.emplace(desktop);
    };
    auto session = std::make_unique<SimSession>(options);
    SimDesktop& desktop = session->desktop;
    desktop.setDisplays({{{0, 0, 1440, 900}, {0, 0, 1440, 875}}});
    desktop.addApp({100, "org.example.Editor", "Editor"});
    desktop.addApp({200, "org.example.Viewer", "Viewer"});
    const Element left = desktop.addWindow({.id = "w1", .app = 100, .frame = {0, 25, 720, 875}});
    desktop.addWindow({.id = "w2", .app = 200, .frame = {300, 200, 500, 300}});

    session->assist().offer({720, 25, 720, 875}, SnapPosition::right, left);
    ASSERT_TRUE(stalling->waitUntilStalled()) << "the gathering never read a title";

    // The read is let go once the session is on its way out. A shutdown
    // that waits for it cannot finish first, so the releaser's wait for that
    // runs out (one second) and it lets the read go; a shutdown that does not
    // wait finishes at once, and the read then runs on the freed desktop.
    std::mutex mutex;
    std::condition_variable cv;
    bool ending = false;
    bool gone = false;
    bool goneWhileReading = false;
    std::thread releaser([&] {
        std::unique_lock lock(mutex);
        cv.wait(lock, [&] { return ending; });
        goneWhileReading = cv.wait_for(lock, std::chrono::seconds(1), [&] { return gone; });
        lock.unlock();
        stalling->release();
    });
    {
        std::lock_guard lock(mutex);
        ending = true;
        cv.notify_all();
    }
    session.reset();
    {
        std::lock_guard lock(mutex);
        gone = true;
        cv.notify_all();
    }
    releaser.join();
    EXPECT_FALSE(goneWhileReading) << "the session ended while a job was still reading it";
    // The job's result, posted to the main queue, arrives after its owners.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

}  // namespace
}  // namespace tarvo::testing
