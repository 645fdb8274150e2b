#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QSslConfiguration>
#include <QUrl>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/message.h"

namespace tarvo::updates {

struct FetchLimits {
    std::int64_t maxBytes = 0;               // more is refused, and the transfer stopped
    std::chrono::milliseconds timeLimit{};   // for the whole response, not per read
    const QSslConfiguration* tls = nullptr;  // whom to trust; the system's authorities if null
};

// Gets `url` over HTTPS only: an address or a redirect to anything else is refused. The body
// goes to `sink` when given, else it is collected and handed to `done`. `progress` hears the
// bytes received so far. `done` runs once, on the calling thread's event loop, with nullopt on
// success or the failure in plain words (one of `messages`).
void fetchHttps(QNetworkAccessManager& network, const QUrl& url, FetchLimits limits,
                QIODevice* sink, std::function<void(std::int64_t)> progress,
                std::function<void(std::optional<Message>, QByteArray)> done);

}  // namespace tarvo::updates
