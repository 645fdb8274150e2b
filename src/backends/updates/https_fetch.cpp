#include "backends/updates/https_fetch.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "backends/updates/update_messages.h"

namespace tarvo::updates {
namespace {

constexpr std::size_t maxRedirects = 5;

Message plainError(const QNetworkReply& reply) {
    const std::string host = reply.url().host().toStdString();
    switch (reply.error()) {
        case QNetworkReply::ConnectionRefusedError:
            return {messages::refused, {host}};
        case QNetworkReply::HostNotFoundError:
            return {messages::notFound, {host}};
        case QNetworkReply::SslHandshakeFailedError:
            return {messages::identity, {host}};
        case QNetworkReply::TimeoutError:
        case QNetworkReply::OperationCanceledError:
            return {messages::timedOut, {host}};
        case QNetworkReply::RemoteHostClosedError:
            return {messages::closedEarly, {host}};
        case QNetworkReply::TooManyRedirectsError:
            return {messages::redirectLoop, {host}};
        case QNetworkReply::InsecureRedirectError:
            return {messages::redirectNotHttps};
        default:
            break;
    }
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 400) return {messages::status, {host, std::to_string(status)}};
    return {messages::unreachable, {host, reply.errorString().toStdString()}};
}

// Whether the transfer goes straight to the server, so its name is looked up here.
bool direct(const QNetworkAccessManager& network, const QUrl& url) {
    if (network.proxy().type() != QNetworkProxy::DefaultProxy) {
        return network.proxy().type() == QNetworkProxy::NoProxy;
    }
    if (network.proxyFactory() != nullptr) return false;
    const QList<QNetworkProxy> proxies =
        QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(url));
    return proxies.isEmpty() || proxies.front().type() == QNetworkProxy::NoProxy;
}

void transfer(QNetworkAccessManager& network, const QUrl& url, FetchLimits limits, QIODevice* sink,
              std::function<void(std::int64_t)> progress,
              std::function<void(std::optional<Message>, QByteArray)> done);

}  // namespace

void fetchHttps(QNetworkAccessManager& network, const QUrl& url, FetchLimits limits,
                QIODevice* sink, std::function<void(std::int64_t)> progress,
                std::function<void(std::optional<Message>, QByteArray)> done) {
    if (url.scheme() != QLatin1String("https")) {
        QTimer::singleShot(0, &network,
                           [done = std::move(done)] { done(Message{messages::httpsOnly}, {}); });
        return;
    }
    const QString host = url.host();
    if (limits.lookups == nullptr || host.isEmpty() || QHostAddress().setAddress(host) ||
        !direct(network, url)) {
        transfer(network, url, limits, sink, std::move(progress), std::move(done));
        return;
    }
    // The pool's owner keeps it no longer than the network object, so the answer always finds
    // it; the guard is for a network object gone while the answer waited to be delivered.
    QPointer<QNetworkAccessManager> alive(&network);
    limits.lookups->start([alive, &network, url, limits, sink, progress = std::move(progress),
                           done = std::move(done), host]() mutable {
        // Qt keeps a name that resolves for a minute; the transfer finds it there.
        const bool found = QHostInfo::fromName(host).error() == QHostInfo::NoError;
        QMetaObject::invokeMethod(
            &network,
            [alive, &network, url, limits, sink, progress = std::move(progress),
             done = std::move(done), host, found]() mutable {
                if (!alive) return;
                if (!found) return done(Message{messages::notFound, {host.toStdString()}}, {});
                transfer(network, url, limits, sink, std::move(progress), std::move(done));
            },
            Qt::QueuedConnection);
    });
}

namespace {

void transfer(QNetworkAccessManager& network, const QUrl& url, FetchLimits limits, QIODevice* sink,
              std::function<void(std::int64_t)> progress,
              std::function<void(std::optional<Message>, QByteArray)> done) {
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(maxRedirects + 1);
    // Qt's transfer timeout is one of inactivity: it ends a transfer that stalls.
    const std::chrono::milliseconds stall = limits.stallLimit.count() > 0
                                                ? std::min(limits.stallLimit, limits.timeLimit)
                                                : limits.timeLimit;
    request.setTransferTimeout(static_cast<int>(stall.count()));
    if (limits.tls != nullptr) request.setSslConfiguration(*limits.tls);
    QNetworkReply* reply = network.get(request);

    struct State {
        std::optional<Message> refusal;  // why we stopped the transfer ourselves
        std::int64_t received = 0;
        QByteArray body;
        // The address asked for and every address redirected to, in order.
        std::vector<QUrl> visited;
    };
    auto state = std::make_shared<State>();
    auto stop = [reply, state](Message why) {
        if (!state->refusal) state->refusal = std::move(why);
        reply->abort();
    };

    // Redirects are counted here: past Qt's own limit a transfer ends without an error and
    // with a meaningless status, which read as "answered with status 100".
    QObject::connect(
        reply, &QNetworkReply::redirected, reply, [reply, stop, state, url](const QUrl& to) {
            if (to.scheme() != QLatin1String("https")) {
                stop(messages::redirectNotHttps);
                return;
            }
            if (state->visited.empty()) state->visited.push_back(url);
            const bool again =
                std::find(state->visited.begin(), state->visited.end(), to) != state->visited.end();
            state->visited.push_back(to);
            if (again || state->visited.size() > maxRedirects + 1) {
                stop({messages::redirectLoop, {url.host().toStdString()}});
                return;
            }
            emit reply->redirectAllowed();
        });
    // The inactivity timeout above does not stop a server that sends a byte now and then.
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, reply, [reply, stop] {
        stop({messages::timedOut, {reply->url().host().toStdString()}});
    });
    deadline->start(limits.timeLimit);

    auto consume = [reply, state, stop, sink, limits, progress = std::move(progress)] {
        if (state->refusal) return;
        const QByteArray chunk = reply->readAll();
        if (chunk.isEmpty()) return;
        state->received += chunk.size();
        if (state->received > limits.maxBytes) {
            stop(messages::tooLarge);
            return;
        }
        if (sink == nullptr) {
            state->body += chunk;
        } else if (sink->write(chunk) != chunk.size()) {
            stop({messages::cannotSave, {sink->errorString().toStdString()}});
            return;
        }
        if (progress) progress(state->received);
    };
    QObject::connect(reply, &QNetworkReply::readyRead, reply, consume);
    QObject::connect(
        reply, &QNetworkReply::finished, reply,
        [&network, reply, state, consume, done = std::move(done),
         stallSeconds = limits.stallLimit.count() > 0 ? (stall.count() + 999) / 1000 : 0] {
            reply->deleteLater();
            // Checks come a day apart: a connection kept for reuse would only
            // keep the network thread waking to expire it while the program
            // idles. Let go of it once no other transfer runs.
            QTimer::singleShot(0, &network, [&network] {
                const auto replies = network.findChildren<QNetworkReply*>();
                if (std::all_of(replies.begin(), replies.end(),
                                [](const QNetworkReply* r) { return r->isFinished(); })) {
                    network.clearConnectionCache();
                }
            });
            consume();
            if (state->refusal) return done(state->refusal, {});
            if (reply->error() == QNetworkReply::OperationCanceledError && stallSeconds > 0 &&
                state->received > 0) {
                return done(
                    Message{messages::stalled,
                            {reply->url().host().toStdString(), std::to_string(stallSeconds)}},
                    {});
            }
            if (reply->error() != QNetworkReply::NoError) {
                return done(plainError(*reply), {});
            }
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            if (status != 200) {
                return done(Message{messages::status,
                                    {reply->url().host().toStdString(), std::to_string(status)}},
                            {});
            }
            done(std::nullopt, std::move(state->body));
        });
}

}  // namespace
}  // namespace tarvo::updates
