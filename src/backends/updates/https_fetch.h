#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QSslConfiguration>
#include <QThreadPool>
#include <QUrl>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/message.h"

namespace tarvo::updates {

struct FetchLimits {
    std::int64_t maxBytes = 0;              // more is refused, and the transfer stopped
    std::chrono::milliseconds timeLimit{};  // for the whole response, not per read
    // How long the body may go without a byte before the transfer is given up as stalled; the
    // whole `timeLimit` when zero.
    std::chrono::milliseconds stallLimit{};
    const QSslConfiguration* tls = nullptr;  // whom to trust; the system's authorities if null
    // Where the server's name is looked up first, when given and no proxy stands between. Qt
    // looks names up on threads of its own that end 30 s after their last lookup, a wake-up
    // of an idle program; a name looked up here (a pool whose threads wait without a
    // time-out) is in Qt's cache when the transfer asks, and a name that does not resolve is
    // reported without Qt's lookup.
    QThreadPool* lookups = nullptr;
};

// Gets `url` over HTTPS only: an address or a redirect to anything else is refused. The body
// goes to `sink` when given, else it is collected and handed to `done`. `progress` hears the
// bytes received so far. `done` runs once, on the calling thread's event loop, with nullopt on
// success or the failure in plain words (one of `messages`).
void fetchHttps(QNetworkAccessManager& network, const QUrl& url, FetchLimits limits,
                QIODevice* sink, std::function<void(std::int64_t)> progress,
                std::function<void(std::optional<Message>, QByteArray)> done);

}  // namespace tarvo::updates
