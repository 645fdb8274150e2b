#include "backends/updates/https_fetch.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <utility>

namespace tarvo::updates {
namespace {

std::string plainError(const QNetworkReply& reply) {
    const std::string host = reply.url().host().toStdString();
    switch (reply.error()) {
        case QNetworkReply::ConnectionRefusedError:
            return "The update server " + host + " refused the connection.";
        case QNetworkReply::HostNotFoundError:
            return "The update server " + host + " could not be found.";
        case QNetworkReply::SslHandshakeFailedError:
            return "The update server " + host + " could not prove its identity (TLS).";
        case QNetworkReply::TimeoutError:
        case QNetworkReply::OperationCanceledError:
            return "The update server " + host + " did not answer in time.";
        case QNetworkReply::RemoteHostClosedError:
            return "The update server " + host + " closed the connection too early.";
        default:
            break;
    }
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 400) {
        return "The update server " + host + " answered with status " + std::to_string(status) +
               ".";
    }
    return "The update server " + host +
           " could not be reached: " + reply.errorString().toStdString();
}

}  // namespace

void fetchHttps(QNetworkAccessManager& network, const QUrl& url, FetchLimits limits,
                QIODevice* sink, std::function<void(std::int64_t)> progress,
                std::function<void(std::optional<std::string>, QByteArray)> done) {
    if (url.scheme() != QLatin1String("https")) {
        QTimer::singleShot(0, &network, [done = std::move(done)] {
            done("Tarvo fetches updates only over HTTPS (the address must start with https://).",
                 {});
        });
        return;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    request.setTransferTimeout(static_cast<int>(limits.timeLimit.count()));
    if (limits.tls != nullptr) request.setSslConfiguration(*limits.tls);
    QNetworkReply* reply = network.get(request);

    struct State {
        std::optional<std::string> refusal;  // why we stopped the transfer ourselves
        std::int64_t received = 0;
        QByteArray body;
    };
    auto state = std::make_shared<State>();
    auto stop = [reply, state](std::string why) {
        if (!state->refusal) state->refusal = std::move(why);
        reply->abort();
    };

    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply, stop](const QUrl& to) {
        if (to.scheme() == QLatin1String("https")) {
            emit reply->redirectAllowed();
        } else {
            stop(
                "The update server redirected to an address that is not HTTPS; Tarvo does not "
                "follow it.");
        }
    });
    // The inactivity timeout above does not stop a server that sends a byte now and then.
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, reply, [reply, stop] {
        stop("The update server " + reply->url().host().toStdString() + " did not answer in time.");
    });
    deadline->start(limits.timeLimit);

    auto consume = [reply, state, stop, sink, limits, progress = std::move(progress)] {
        if (state->refusal) return;
        const QByteArray chunk = reply->readAll();
        if (chunk.isEmpty()) return;
        state->received += chunk.size();
        if (state->received > limits.maxBytes) {
            stop("The update server sent more than Tarvo accepts.");
            return;
        }
        if (sink == nullptr) {
            state->body += chunk;
        } else if (sink->write(chunk) != chunk.size()) {
            stop("The update cannot be saved: " + sink->errorString().toStdString());
            return;
        }
        if (progress) progress(state->received);
    };
    QObject::connect(reply, &QNetworkReply::readyRead, reply, consume);
    QObject::connect(
        reply, &QNetworkReply::finished, reply,
        [&network, reply, state, consume, done = std::move(done)] {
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
            if (reply->error() != QNetworkReply::NoError) {
                return done(plainError(*reply), {});
            }
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            if (status != 200) {
                return done(
                    "The update server answered with status " + std::to_string(status) + ".", {});
            }
            done(std::nullopt, std::move(state->body));
        });
}

}  // namespace tarvo::updates
