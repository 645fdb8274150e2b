#pragma once

#include <QString>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "backends/updates/update_feed.h"
#include "core/message.h"

namespace tarvo::updates {

using PublicKey = std::array<unsigned char, 32>;

// The key inside an Ed25519 SubjectPublicKeyInfo given as base64 (the body of the PEM that
// `openssl pkey -pubout` writes); nullopt for anything else.
std::optional<PublicKey> publicKeyFromSpki(std::string_view base64);
// The key the program was built with.
PublicKey builtInPublicKey();

// Whether the file at `path` is the package `feed` announces: its size, its SHA-256 and the
// Ed25519 signature over its bytes by `key`. Nullopt when it is; else the reason in plain words.
//
// The file is read once, through one descriptor, and the bytes read are what is checked: a
// file mapped instead would kill the program with SIGBUS when another process truncates it
// during the check, and a file checked by its path may be another file by the time it is used.
std::optional<Message> verifyPackage(const QString& path, const Feed& feed, const PublicKey& key);
// The same check, answering the bytes that passed it, so that what is used afterwards is
// exactly what was checked.
std::variant<QByteArray, Message> readVerifiedPackage(const QString& path, const Feed& feed,
                                                      const PublicKey& key);

}  // namespace tarvo::updates
