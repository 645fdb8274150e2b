#include "app/resident/bus_service.h"

#include <QDBusConnectionInterface>
#include <QDBusPendingCallWatcher>
#include <QMetaObject>
#include <optional>
#include <string>
#include <utility>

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

void BusService::reply(const QDBusMessage& message, const std::optional<std::string>& error,
                       const char* errorName) {
    if (!message.isReplyRequired()) return;
    connection_.send(error ? message.createErrorReply(errorName ? errorName : bus::error::failed,
                                                      QString::fromStdString(*error))
                           : message.createReply());
}

void BusService::handle(const QDBusMessage& message) {
    const QString method = message.member();
    const QList<QVariant> args = message.arguments();
    // Every call is answered once, before this returns: a window command
    // when its move is taken (or why not), the others when done.
    bool answered = false;
    const auto answer = [&](std::optional<std::string> error, const char* errorName = nullptr) {
        if (std::exchange(answered, true)) return;
        reply(message, error, errorName);
    };
    const auto expect = [&](const QString& signature) {
        if (message.signature() == signature) return true;
        answer("wrong arguments for " + method.toStdString() + ": expected \"" +
                   signature.toStdString() + "\", got \"" + message.signature().toStdString() +
                   "\"",
               "org.freedesktop.DBus.Error.InvalidArgs");
        return false;
    };
    // A window command is answered the moment it is taken, before the
    // move's own reads, as a key binding's tool returns once it has asked:
    // the caller does not wait out the animation. A next command that comes
    // during the move acts on where it puts the window, so sizes still cycle
    // across calls. An error found before that is the answer instead.
    const auto accepted = [&] { answer(std::nullopt); };
    const auto started = [&](std::optional<std::string> why) { answer(std::move(why)); };
    if (program_.isShutDown()) {
        answer("Tarvo is quitting");
        return;
    }
    if (method == "Snap") {
        if (!expect("s")) return;
        const std::string name = args.value(0).toString().toStdString();
        const auto position = SnapPosition::fromName(name);
        if (!position) {
            answer("unknown position \"" + name + "\" (" + positionNames() + ")",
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
        answer(why, bus::error::notAvailable);
    } else if (method == "Quit") {
        if (!expect("")) return;
        answer(std::nullopt);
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
        answer("no method " + method.toStdString() + " in " + bus::interface,
               "org.freedesktop.DBus.Error.UnknownMethod");
    }
}

}  // namespace tarvo
