#pragma once

namespace tarvo::bus {

// Where the running program answers on the session bus. The names follow the
// application id (org.tarvo.Tarvo); org.tarvo.Tarvo.xml describes the methods.
inline constexpr const char* service = "org.tarvo.Tarvo";
inline constexpr const char* objectPath = "/org/tarvo/Tarvo";
inline constexpr const char* interface = "org.tarvo.Tarvo";

// The window commands' optional last argument: the moment, in microseconds
// of CLOCK_MONOTONIC (std::chrono::steady_clock), after which the caller no
// longer waits for the answer. A command that reaches the program later is
// dropped: a caller told that its command failed must not see it happen
// afterwards (a program that was stopped and continues, say).
using ActBy = long long;

// The errors its methods answer.
namespace error {
// An argument the method does not accept (an unknown position).
inline constexpr const char* invalidArgs = "org.tarvo.Tarvo.Error.InvalidArgs";
// Nothing to act on, or the desktop cannot do it now; the message says which.
inline constexpr const char* failed = "org.tarvo.Tarvo.Error.Failed";
// This build has no such window.
inline constexpr const char* notAvailable = "org.tarvo.Tarvo.Error.NotAvailable";
}  // namespace error

}  // namespace tarvo::bus
