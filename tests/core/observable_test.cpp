#include "core/observable.h"

#include <gtest/gtest.h>

#include <string>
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

TEST(Observable, ASubscriptionEndedOrReplacedIsNeverCalledAgain) {
    Observable<int> value(0);
    std::vector<std::string> calls;
    Observable<int>::Subscription a, b;
    a = value.observe([&](const int&) {
        calls.push_back("a");
        b.reset();  // ends the other one before its turn
    });
    b = value.observe([&](const int&) { calls.push_back("b"); });
    value.set(1);
    EXPECT_EQ(calls, std::vector<std::string>{"a"});

    calls.clear();
    a = value.observe([&](const int&) { calls.push_back("a2"); });
    value.set(2);
    EXPECT_EQ(calls, std::vector<std::string>{"a2"}) << "taking a new one ends the old";
}

}  // namespace
}  // namespace tarvo
