#include "backends/updates/package_verifier.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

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

std::variant<QByteArray, Message> readVerifiedPackage(const QString& path, const Feed& feed,
                                                      const PublicKey& key) {
    if (!sodiumReady()) return Message{messages::checkerFailed};
    const auto systemError = [](int error) {
        return Message{messages::cannotRead,
                       {std::error_code(error, std::generic_category()).message()}};
    };
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return systemError(errno);
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        const int error = errno;
        ::close(fd);
        return systemError(error);
    }
    if (!S_ISREG(status.st_mode) || status.st_size != feed.size) {
        ::close(fd);
        return Message{messages::wrongSize};
    }
    // One byte more than announced tells a file that grew since fstat; a file cut short
    // under us reads short. Either way the bytes in hand are the ones checked.
    QByteArray bytes(static_cast<qsizetype>(feed.size + 1), Qt::Uninitialized);
    qsizetype got = 0;
    int error = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, static_cast<size_t>(bytes.size() - got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = errno;
        if (n <= 0) break;
        got += n;
    }
    ::close(fd);
    if (error != 0) return systemError(error);
    if (got != feed.size) return Message{messages::wrongSize};
    bytes.truncate(got);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const auto length = static_cast<unsigned long long>(bytes.size());
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, data, length);
    if (std::memcmp(digest, feed.sha256.constData(), sizeof digest) != 0) {
        return Message{messages::wrongDigest};
    }
    if (crypto_sign_verify_detached(
            reinterpret_cast<const unsigned char*>(feed.signature.constData()), data, length,
            key.data()) != 0) {
        return Message{messages::badSignature};
    }
    return bytes;
}

std::optional<Message> verifyPackage(const QString& path, const Feed& feed, const PublicKey& key) {
    auto read = readVerifiedPackage(path, feed, key);
    if (auto* problem = std::get_if<Message>(&read)) return std::move(*problem);
    return std::nullopt;
}

}  // namespace tarvo::updates
