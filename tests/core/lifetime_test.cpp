#include "core/lifetime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace tarvo {
namespace {

TEST(Lifetime, TicketsSeeTheEndAndGuardsAreRefusedAfterIt) {
    Lifetime::Ticket ticket;
    EXPECT_FALSE(ticket.alive()) << "a ticket of nobody";
    EXPECT_FALSE(ticket.enter());
    {
        Lifetime life;
        ticket = life.ticket();
        EXPECT_TRUE(ticket.alive());
        EXPECT_TRUE(ticket.enter());
        life.end();
        life.end();  // idempotent
        EXPECT_FALSE(ticket.alive());
        EXPECT_FALSE(ticket.enter());
    }
    EXPECT_FALSE(ticket.alive()) << "the ticket outlives its owner safely";
}

// A job on another thread holds a guard; the end must wait for it, and the
// job must still find everything it reads in place.
TEST(Lifetime, EndWaitsForAGuardHeldOnAnotherThread) {
    auto owner = std::make_unique<Lifetime>();
    auto data = std::make_unique<int>(7);
    std::mutex m;
    std::condition_variable cv;
    bool entered = false;
    bool release = false;
    std::atomic<int> seen{0};

    std::thread job([&, ticket = owner->ticket(), value = data.get()] {
        const auto guard = ticket.enter();
        ASSERT_TRUE(guard);
        std::unique_lock lock(m);
        entered = true;
        cv.notify_all();
        cv.wait(lock, [&] { return release; });
        seen = *value;  // freed after the end returns: ASan would see a late read
    });
    {
        std::unique_lock lock(m);
        ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(30), [&] { return entered; }));
        release = true;
        cv.notify_all();
    }
    owner->end();
    data.reset();
    job.join();
    EXPECT_EQ(seen, 7);
}

TEST(Lifetime, AStampIsCurrentOnlyForTheLatestRequestOfALiveOwner) {
    auto owner = std::make_unique<Lifetime>();
    Generation swipes;
    swipes.advance();
    const Stamp first(*owner, swipes);
    EXPECT_TRUE(first.current());
    swipes.advance();
    const Stamp second(*owner, swipes);
    EXPECT_FALSE(first.current()) << "a newer request makes it stale";
    EXPECT_TRUE(second.current());
    owner.reset();
    EXPECT_FALSE(second.current()) << "an ended owner makes every stamp stale";
}

}  // namespace
}  // namespace tarvo
