#pragma once

#include <array>

namespace tarvo::updates::messages {

// Why a check, a download or an install failed, as `UpdateState::error` and
// `install()` say it: the English texts, with %1 and %2 where the values go.
// The interface looks them up in its catalogue, which lists them all; a test
// keeps that list equal to `all`.

// %1: the server's host name.
inline constexpr const char* refused = "The update server %1 refused the connection.";
inline constexpr const char* notFound = "The update server %1 could not be found.";
inline constexpr const char* identity = "The update server %1 could not prove its identity (TLS).";
inline constexpr const char* timedOut = "The update server %1 did not answer in time.";
inline constexpr const char* closedEarly = "The update server %1 closed the connection too early.";
// %2: the HTTP status code.
inline constexpr const char* status = "The update server %1 answered with status %2.";
// %2: the network library's own description of the failure.
inline constexpr const char* unreachable = "The update server %1 could not be reached: %2";
inline constexpr const char* httpsOnly =
    "Tarvo fetches updates only over HTTPS (the address must start with https://).";
inline constexpr const char* redirectNotHttps =
    "The update server redirected to an address that is not HTTPS; Tarvo does not follow it.";
// %1: the server's host name.
inline constexpr const char* redirectLoop =
    "The update server %1 redirected again and again (a redirect loop); Tarvo gave up.";
// %1: the server's host name; %2: how many seconds passed without a byte.
inline constexpr const char* stalled =
    "The download from %1 stalled: nothing arrived for %2 seconds.";
inline constexpr const char* tooLarge = "The update server sent more than Tarvo accepts.";
// %1: the file system's description of the failure.
inline constexpr const char* cannotSave = "The update cannot be saved: %1";
// %1: the cache folder; %2: the file system's description of the failure.
inline constexpr const char* cannotSaveIn = "The update cannot be saved in %1: %2";
inline constexpr const char* notJson = "The update feed is not valid JSON.";
// %1: the feed's field ("version", "url", …).
inline constexpr const char* invalidField = "The update feed has no valid \"%1\".";
inline constexpr const char* packageTooLarge =
    "The update is larger than Tarvo accepts to download.";
inline constexpr const char* checkerFailed = "The signature checker could not start.";
// %1: the file system's description of the failure.
inline constexpr const char* cannotRead = "The downloaded update cannot be read: %1";
inline constexpr const char* wrongSize =
    "The downloaded update does not have the size the feed announces.";
inline constexpr const char* wrongDigest =
    "The downloaded update does not match the checksum in the feed.";
inline constexpr const char* badSignature =
    "The downloaded update does not carry a valid signature.";
// %1: the verified package's path.
inline constexpr const char* noInstaller =
    "No program to install Debian packages was found. The verified update is at %1; install "
    "it with: sudo apt install %1";
inline constexpr const char* nothingToInstall = "There is no verified update to install.";

inline constexpr std::array all{
    refused,     notFound,     identity,         timedOut,         closedEarly,  status,
    unreachable, httpsOnly,    redirectNotHttps, tooLarge,         cannotSave,   cannotSaveIn,
    notJson,     invalidField, packageTooLarge,  checkerFailed,    cannotRead,   wrongSize,
    wrongDigest, badSignature, noInstaller,      nothingToInstall, redirectLoop, stalled};

}  // namespace tarvo::updates::messages
