#include "core/observable.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarvo {
namespace {

TEST(Observable, NotifiesOnRealChangesUntilTheSubscriptionEnds) {
    Observable<bool> active(false);
    std::vector<bool> seen;
    auto subscription = active.observe([&](const bool& v) { seen.push_back(v); });
    active.set(false);
    active.set(true);
    active.set(true);
    EXPECT_EQ(seen, std::vector<bool>{true});
    subscription.reset();
    active.set(false);
    EXPECT_EQ(seen, std::vector<bool>{true});
    EXPECT_FALSE(active.get());
}

TEST(Observable, ObserverMayUnsubscribeWhileNotified) {
    Observable<int> value(0);
    int calls = 0;
    Observable<int>::Subscription subscription;
    subscription = value.observe([&](const int&) {
        ++calls;
        subscription.reset();
    });
    value.set(1);
    value.set(2);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace tarvo
