#include "core/message.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

TEST(Message, FillsEachPlaceholderWithItsValueWhereverItStands) {
    struct Case {
        const char* pattern;
        std::vector<std::string> values;
        const char* expected;
    };
    for (const Case& c : std::vector<Case>{
             {"no values", {}, "no values"},
             {"%1 does not support %2",
              {"openbox", "_NET_ACTIVE_WINDOW"},
              "openbox does not support _NET_ACTIVE_WINDOW"},
             // A translation may put the values in another order, or one twice.
             {"%2 fehlt in %1",
              {"openbox", "_NET_ACTIVE_WINDOW"},
              "_NET_ACTIVE_WINDOW fehlt in openbox"},
             {"at %1; sudo apt install %1",
              {"/tmp/t.deb"},
              "at /tmp/t.deb; sudo apt install /tmp/t.deb"},
             // A value is not searched for placeholders again.
             {"%1 and %2", {"%2", "b"}, "%2 and b"},
             // Placeholders without a value, and other percent signs, stay.
             {"%1 of %3", {"a", "b"}, "a of %3"},
             {"100% %0 %a %", {"x"}, "100% %0 %a %"},
         }) {
        EXPECT_EQ(fillPlaceholders(c.pattern, c.values), c.expected) << c.pattern;
        EXPECT_EQ((Message{c.pattern, c.values}.text()), c.expected) << c.pattern;
    }
}

}  // namespace
}  // namespace tarvo
