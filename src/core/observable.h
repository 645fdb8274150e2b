#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace tarvo {

// A value whose changes are announced to the views that read it. Confined to
// the main thread, like the state it publishes.
template <typename T>
class Observable {
  public:
    using Observer = std::function<void(const T&)>;

    // Keeps an observer registered for as long as it is alive.
    class Subscription {
      public:
        Subscription() = default;
        Subscription(Subscription&&) noexcept = default;
        // Taking another subscription ends the one held so far.
        Subscription& operator=(Subscription&& other) noexcept {
            if (this != &other) {
                reset();
                observers_ = std::move(other.observers_);
                id_ = other.id_;
                other.observers_.reset();
            }
            return *this;
        }
        ~Subscription() { reset(); }
        void reset() {
            if (auto observers = observers_.lock()) observers->erase(id_);
            observers_.reset();
        }

      private:
        friend class Observable;
        Subscription(std::weak_ptr<std::map<std::uint64_t, Observer>> o, std::uint64_t id)
            : observers_(std::move(o)), id_(id) {}
        std::weak_ptr<std::map<std::uint64_t, Observer>> observers_;
        std::uint64_t id_ = 0;
    };

    explicit Observable(T initial = T{}) : value_(std::move(initial)) {}

    const T& get() const { return value_; }
    operator const T&() const { return value_; }  // NOLINT: reads like the value

    // Notifies only when the value really changes.
    void set(T value) {
        if (value == value_) return;
        value_ = std::move(value);
        // Observers may subscribe or unsubscribe (themselves or others) while
        // notified: those registered now are called, unless they are gone
        // by their turn, and each call runs on a copy that outlives its own
        // unsubscription.
        std::vector<std::uint64_t> ids;
        ids.reserve(observers_->size());
        for (const auto& entry : *observers_) ids.push_back(entry.first);
        const auto observers = observers_;
        for (const std::uint64_t id : ids) {
            const auto it = observers->find(id);
            if (it == observers->end()) continue;
            const Observer observer = it->second;
            observer(value_);
        }
    }

    [[nodiscard]] Subscription observe(Observer observer) {
        const std::uint64_t id = nextId_++;
        observers_->emplace(id, std::move(observer));
        return Subscription(observers_, id);
    }

  private:
    T value_;
    std::shared_ptr<std::map<std::uint64_t, Observer>> observers_ =
        std::make_shared<std::map<std::uint64_t, Observer>>();
    std::uint64_t nextId_ = 1;
};

}  // namespace tarvo
