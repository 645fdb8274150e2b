#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <shared_mutex>

namespace tarvo {

// Whether the owner of a closure that outlives its call (a timer, a
// background result, a panel callback) is still there to act.
//
// The owner keeps a Lifetime as a member and ends it first thing in its
// destructor (or earlier, in a session's shutdown). Closures carry a Ticket,
// a cheap copy that may cross threads:
//
// - On the main queue, `ticket.alive()` before touching the owner. The owner
//   is confined to the main queue, so nothing can end it during the call.
// - Off the main queue, `if (auto guard = ticket.enter())` keeps the owner
//   alive for the guard's scope: `end()` waits for every guard held, and a
//   job that starts afterwards is refused. That is how background work is
//   drained (running jobs finish) and cancelled (queued ones do nothing)
//   before what it reads is destroyed.
//
// Never call `end()` while holding a guard of the same lifetime.
class Lifetime {
    struct State {
        std::shared_mutex mutex;
        std::atomic<bool> ended{false};
    };

  public:
    class Guard {
      public:
        Guard() = default;
        explicit operator bool() const { return lock_.owns_lock(); }

      private:
        friend class Lifetime;
        explicit Guard(std::shared_ptr<State> state)
            : state_(std::move(state)), lock_(state_->mutex) {
            if (state_->ended.load()) lock_.unlock();
        }
        std::shared_ptr<State> state_;
        std::shared_lock<std::shared_mutex> lock_;
    };

    class Ticket {
      public:
        Ticket() = default;
        bool alive() const { return state_ && !state_->ended.load(); }
        // Holds the owner alive, or is empty when it has ended.
        [[nodiscard]] Guard enter() const { return state_ ? Guard(state_) : Guard(); }

      private:
        friend class Lifetime;
        explicit Ticket(std::shared_ptr<State> state) : state_(std::move(state)) {}
        std::shared_ptr<State> state_;
    };

    Lifetime() = default;
    ~Lifetime() { end(); }
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    Ticket ticket() const { return Ticket(state_); }
    bool ended() const { return state_->ended.load(); }

    // Refuses every later `enter`, waits for the guards held now, and makes
    // every ticket report the owner gone. Idempotent.
    void end() {
        std::unique_lock lock(state_->mutex);
        state_->ended.store(true);
    }

  private:
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// Which of a series of requests of one kind (a swipe, a press, an offer, a
// picker) is the current one. Main queue only.
class Generation {
  public:
    using Id = std::uint64_t;

    // Starts a new request and makes every earlier one stale.
    Id advance() { return ++current_; }
    Id current() const { return current_; }
    bool isCurrent(Id id) const { return id == current_; }

  private:
    Id current_ = 0;
};

// A closure's proof that it belongs to the current request of a live owner:
// the owner's ticket plus the generation it was issued in.
class Stamp {
  public:
    Stamp(const Lifetime& owner, const Generation& generation)
        : owner_(owner.ticket()), generation_(&generation), id_(generation.current()) {}

    // Main queue only: the generation is read through the owner.
    bool current() const { return owner_.alive() && generation_->isCurrent(id_); }
    Generation::Id id() const { return id_; }

  private:
    Lifetime::Ticket owner_;
    const Generation* generation_;
    Generation::Id id_;
};

}  // namespace tarvo
