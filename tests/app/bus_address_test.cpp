#include "app/bus/bus_address.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tarvo::bus {
namespace {

TEST(BusAddress, EscapesAreDecodedUnlessTheyWouldChangeTheAddress) {
    struct Case {
        const char* written;
        std::optional<std::string> given;
    };
    const Case cases[] = {
        {"unix:path=/run/user/1000/bus", "unix:path=/run/user/1000/bus"},
        {"unix:path=/tmp/dbus-x,guid=0123abcd", "unix:path=/tmp/dbus-x,guid=0123abcd"},
        {"unix:path=/tmp/a%20b/bus%2d1", "unix:path=/tmp/a b/bus-1"},
        {"unix:path=/tmp/%C3%A9t%c3%a9", "unix:path=/tmp/\xc3\xa9t\xc3\xa9"},
        // A separator or NUL in a value cannot be given to the client as written.
        {"unix:path=/tmp/a%2Cb", std::nullopt},
        {"unix:path=/tmp/a%3bb", std::nullopt},
        {"unix:path=/tmp/a%3Db", std::nullopt},
        {"unix:path=/tmp/a%00", std::nullopt},
        // Malformed escapes.
        {"unix:path=/tmp/a%2", std::nullopt},
        {"unix:path=/tmp/a%zz", std::nullopt},
        {"unix:path=/tmp/a%", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decodedBusAddress(c.written), c.given) << c.written;
    }
}

}  // namespace
}  // namespace tarvo::bus
