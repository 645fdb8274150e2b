#include "app/resident/bus_service.h"

#include <QDBusConnectionInterface>
#include <QDBusPendingCallWatcher>
#include <QMetaObject>
#include <optional>
#include <string>

#include "app/bus/bus_names.h"
#include "app/resident/bus_introspection.h"
#include "app/resident/resident_program.h"
#include "core/snap_position.h"

namespace tarvo {
namespace {

std::string positionNames() {
    std::string names;
    for (SnapPosition p : SnapPosition::allCases) {
        if (!names.empty()) names += ", ";
        names += p.name();
    }
    return names;
}

}  // namespace

BusService::BusService(ResidentProgram& program) : program_(program), connection_(QString()) {}

BusService::~BusService() {
    // Whoever still waits learns that no answer will come.
    for (auto& [id, message] : *waiting_) {
        connection_.send(message.createErrorReply(bus::error::failed, "Tarvo is quitting"));
    }
    waiting_->clear();
    if (named_) connection_.unregisterService(bus::service);
    if (registered_) connection_.unregisterObject(bus::objectPath);
}

BusService::Claim BusService::claim(const QDBusConnection& connection, QString& error) {
    connection_ = connection;
    if (!connection_.isConnected()) {
        error = connection_.lastError().message();
        if (error.isEmpty()) error = "there is no session bus";
        return Claim::failed;
    }
    if (!registered_) {
        registered_ =
            connection_.registerVirtualObject(bus::objectPath, this, QDBusConnection::SingleNode);
        if (!registered_) {
            error = "cannot serve " + QString(bus::objectPath) + " on the session bus";
            return Claim::failed;
        }
    }
    const auto reply = connection_.interface()->registerService(
        bus::service, QDBusConnectionInterface::DontQueueService,
        QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid()) {
        error = reply.error().message();
        return Claim::failed;
    }
    if (reply.value() != QDBusConnectionInterface::ServiceRegistered) return Claim::taken;
    named_ = true;
    return Claim::claimed;
}

QString BusService::introspect(const QString& path) const {
    if (path != bus::objectPath) return {};
    return QString::fromUtf8(busIntrospection);
}

bool BusService::handleMessage(const QDBusMessage& message, const QDBusConnection&) {
    if (message.type() != QDBusMessage::MethodCallMessage || message.path() != bus::objectPath) {
        return false;
    }
    if (!message.interface().isEmpty() && message.interface() != bus::interface) return false;
    // The program lives on the main thread; whatever thread delivers the
    // call, it is handled there.
    message.setDelayedReply(true);
    QMetaObject::invokeMethod(
        this, [this, message] { handle(message); }, Qt::QueuedConnection);
    return true;
}

std::uint64_t BusService::wait(const QDBusMessage& message) {
    const std::uint64_t id = next_++;
    waiting_->emplace(id, message);
    return id;
}

void BusService::answer(std::uint64_t call, std::optional<std::string> error,
                        const char* errorName) {
    const auto it = waiting_->find(call);
    if (it == waiting_->end()) return;
    const QDBusMessage message = it->second;
    waiting_->erase(it);
    if (!message.isReplyRequired()) return;
    connection_.send(error ? message.createErrorReply(errorName ? errorName : bus::error::failed,
                                                      QString::fromStdString(*error))
                           : message.createReply());
}

void BusService::handle(const QDBusMessage& message) {
    const QString method = message.member();
    const QList<QVariant> args = message.arguments();
    const std::uint64_t call = wait(message);
    const auto expect = [&](const QString& signature) {
        if (message.signature() == signature) return true;
        answer(call,
               "wrong arguments for " + method.toStdString() + ": expected \"" +
                   signature.toStdString() + "\", got \"" + message.signature().toStdString() +
                   "\"",
               "org.freedesktop.DBus.Error.InvalidArgs");
        return false;
    };
    // A window command is answered as soon as its move has started, as a
    // key binding's tool returns once it has asked: the caller does not wait
    // out the animation. A next command that comes during the move acts on
    // where it puts the window, so sizes still cycle across calls.
    // The answer goes out the moment the command is taken, before the move's
    // own reads; an error found before that is the answer instead.
    const auto accepted = [this, call] { answer(call, std::nullopt); };
    const auto started = [&](std::optional<std::string> why) { answer(call, std::move(why)); };
    if (program_.isShutDown()) {
        answer(call, "Tarvo is quitting");
        return;
    }
    if (method == "Snap") {
        if (!expect("s")) return;
        const std::string name = args.value(0).toString().toStdString();
        const auto position = SnapPosition::fromName(name);
        if (!position) {
            answer(call, "unknown position \"" + name + "\" (" + positionNames() + ")",
                   bus::error::invalidArgs);
            return;
        }
        started(program_.snap(*position, nullptr, accepted));
    } else if (method == "Swap") {
        if (!expect("")) return;
        started(program_.swap(nullptr, accepted));
    } else if (method == "Throw") {
        if (!expect("")) return;
        started(program_.throwToDisplay(nullptr, accepted));
    } else if (method == "ShowPanel" || method == "ShowSettings" || method == "ShowWelcome") {
        if (!expect("")) return;
        Shell& shell = program_.shell();
        const auto why = method == "ShowPanel"      ? shell.showPanel()
                         : method == "ShowSettings" ? shell.showSettings()
                                                    : shell.showWelcome();
        answer(call, why, bus::error::notAvailable);
    } else if (method == "Quit") {
        if (!expect("")) return;
        answer(call, std::nullopt);
        // The shutdown ends this service, and the process may end before the
        // answer is written. The bus answers messages in the order they were
        // sent, so once it has answered a question sent after the reply,
        // the reply is out.
        auto* written = new QDBusPendingCallWatcher(
            connection_.asyncCall(QDBusMessage::createMethodCall(
                "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetId")),
            this);
        QObject::connect(written, &QDBusPendingCallWatcher::finished, this, [this, written] {
            written->deleteLater();
            program_.quit();
        });
    } else {
        answer(call, "no method " + method.toStdString() + " in " + bus::interface,
               "org.freedesktop.DBus.Error.UnknownMethod");
    }
}

}  // namespace tarvo
