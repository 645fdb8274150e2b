#include "backends/updates/update_feed.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <charconv>

#include "backends/updates/update_messages.h"

namespace tarvo::updates {
namespace {

Message missing(const char* field) {
    return {messages::invalidField, {field}};
}

std::optional<QUrl> httpsUrl(const QJsonObject& feed, const char* field) {
    const QUrl url(feed.value(QLatin1String(field)).toString(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty()) {
        return std::nullopt;
    }
    return url;
}

}  // namespace

std::optional<std::vector<std::uint32_t>> parseVersion(std::string_view text) {
    std::vector<std::uint32_t> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = std::min(text.find('.', start), text.size());
        const std::string_view part = text.substr(start, dot - start);
        std::uint32_t value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || error != std::errc() || end != part.data() + part.size()) {
            return std::nullopt;
        }
        parts.push_back(value);
        if (dot == text.size()) return parts;
        start = dot + 1;
    }
}

int compareVersions(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::uint32_t x = i < a.size() ? a[i] : 0;
        const std::uint32_t y = i < b.size() ? b[i] : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

std::variant<Feed, Message> parseFeed(const QByteArray& json, std::int64_t maxPackageBytes) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return Message{messages::notJson};
    }
    const QJsonObject object = document.object();
    Feed feed;
    feed.version = object.value(QLatin1String("version")).toString().toStdString();
    if (!parseVersion(feed.version)) return missing("version");
    const auto notes = httpsUrl(object, "notes");
    if (!notes) return missing("notes");
    feed.notes = *notes;
    const auto download = httpsUrl(object, "url");
    if (!download) return missing("url");
    feed.download = *download;
    const QJsonValue size = object.value(QLatin1String("size"));
    const double bytes = size.toDouble(-1);
    if (!size.isDouble() || bytes < 1 || bytes != static_cast<double>(size.toInteger(-1))) {
        return missing("size");
    }
    if (bytes > static_cast<double>(maxPackageBytes)) {
        return Message{messages::packageTooLarge};
    }
    feed.size = size.toInteger();
    const QString digest = object.value(QLatin1String("sha256")).toString();
    feed.sha256 = QByteArray::fromHex(digest.toLatin1());
    if (digest.size() != 64 || feed.sha256.size() != 32 ||
        feed.sha256.toHex() != digest.toLower().toLatin1()) {
        return missing("sha256");
    }
    const auto signature = QByteArray::fromBase64Encoding(
        object.value(QLatin1String("signature")).toString().toLatin1(),
        QByteArray::AbortOnBase64DecodingErrors);
    if (!signature || signature.decoded.size() != 64) return missing("signature");
    feed.signature = *signature;
    return feed;
}

}  // namespace tarvo::updates
