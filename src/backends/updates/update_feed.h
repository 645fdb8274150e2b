#pragma once

#include <QByteArray>
#include <QUrl>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/message.h"

namespace tarvo::updates {

// A release version: dot-separated decimal numbers ("1.4.10"); nullopt for anything else.
std::optional<std::vector<std::uint32_t>> parseVersion(std::string_view text);
// <0, 0 or >0; missing trailing parts count as 0, so "1.2" equals "1.2.0".
int compareVersions(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b);

// What the feed announces:
//   {"version": "0.2.0", "notes": "https://…", "url": "https://….deb", "size": 123456,
//    "sha256": "<64 hex digits>", "signature": "<base64 of the 64-byte Ed25519 signature>"}
// The signature is over the package's bytes.
struct Feed {
    std::string version;
    QUrl notes;
    QUrl download;
    std::int64_t size = 0;
    QByteArray sha256;     // 32 bytes
    QByteArray signature;  // 64 bytes
};

// The feed, or what is wrong with it in plain words (one of `messages`). Both addresses must be
// HTTPS and the size positive and at most `maxPackageBytes`.
std::variant<Feed, Message> parseFeed(const QByteArray& json, std::int64_t maxPackageBytes);

}  // namespace tarvo::updates
