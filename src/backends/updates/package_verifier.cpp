#include "backends/updates/package_verifier.h"

#include <sodium.h>

#include <QByteArray>
#include <QFile>

#include <cstdlib>
#include <cstring>

#include "backends/updates/update_config.h"
#include "backends/updates/update_messages.h"

namespace tarvo::updates {
namespace {

// DER of the SubjectPublicKeyInfo for Ed25519 (RFC 8410) up to the key itself.
constexpr unsigned char spkiPrefix[] = {0x30, 0x2a, 0x30, 0x05, 0x06, 0x03,
                                        0x2b, 0x65, 0x70, 0x03, 0x21, 0x00};

bool sodiumReady() {
    // sodium_init is idempotent and safe to call from several threads.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

}  // namespace

std::optional<PublicKey> publicKeyFromSpki(std::string_view base64) {
    const auto der = QByteArray::fromBase64Encoding(
        QByteArray(base64.data(), static_cast<qsizetype>(base64.size())),
        QByteArray::AbortOnBase64DecodingErrors);
    if (!der || der.decoded.size() != static_cast<qsizetype>(sizeof spkiPrefix + 32) ||
        std::memcmp(der.decoded.constData(), spkiPrefix, sizeof spkiPrefix) != 0) {
        return std::nullopt;
    }
    PublicKey key{};
    std::memcpy(key.data(), der.decoded.constData() + sizeof spkiPrefix, key.size());
    return key;
}

PublicKey builtInPublicKey() {
    // The build checked the key's form, so a failure here is a broken build.
    const auto key = publicKeyFromSpki(builtInKeySpki);
    if (!key) std::abort();
    return *key;
}

std::optional<Message> verifyPackage(const QString& path, const Feed& feed, const PublicKey& key) {
    if (!sodiumReady()) return Message{messages::checkerFailed};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return Message{messages::cannotRead, {file.errorString().toStdString()}};
    }
    if (file.size() != feed.size) return Message{messages::wrongSize};
    // Mapped rather than read: a package can be large and both checks need every byte.
    const uchar* bytes = file.map(0, file.size());
    if (bytes == nullptr) {
        return Message{messages::cannotRead, {file.errorString().toStdString()}};
    }
    const auto length = static_cast<unsigned long long>(file.size());
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, bytes, length);
    if (std::memcmp(digest, feed.sha256.constData(), sizeof digest) != 0) {
        return Message{messages::wrongDigest};
    }
    if (crypto_sign_verify_detached(
            reinterpret_cast<const unsigned char*>(feed.signature.constData()), bytes, length,
            key.data()) != 0) {
        return Message{messages::badSignature};
    }
    return std::nullopt;
}

}  // namespace tarvo::updates
