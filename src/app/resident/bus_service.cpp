#include "app/resident/bus_service.h"

#include <QDBusConnectionInterface>
#include <QDBusPendingCallWatcher>
#include <QMetaObject>
#include <chrono>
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

// What an error reply quotes of an argument: enough to recognise it, never
// the whole of it (a caller's 100 MB argument is not sent back to it).
std::string excerpt(const QString& text) {
    constexpr qsizetype shown = 40;
    if (text.size() <= shown) return text.toStdString();
    qsizetype cut = shown;
    if (text.at(cut - 1).isHighSurrogate()) --cut;
    return text.left(cut).toStdString() + "\u2026 (" + std::to_string(text.size()) + " characters)";
}

}  // namespace

// QtDBus calls a virtual object on the object's own thread, by an event
// when that is another one, and the call's message is freed where it was
// handled. libdbus stops reading a connection while more than 63 MB of
// messages wait unhandled, and starts again when one is freed: freed on the
// main thread, the restart touches QtDBus's socket notifier from the wrong
// thread, fails, and the program never reads the bus again. On QtDBus's
// thread an oversized call is refused and freed where that is safe; the
// others go on to the main thread, small.
class BusService::Gate final : public QDBusVirtualObject {
  public:
    explicit Gate(BusService& service) : service_(service) {}
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        return service_.handleMessage(message, connection);
    }
    QString introspect(const QString& path) const override { return service_.introspect(path); }

  private:
    BusService& service_;
};

BusService::BusService(ResidentProgram& program) : program_(program), connection_(QString()) {}

BusService::~BusService() {
    // The name is given back without waiting for the bus's answer: a bus
    // that is slow or gone must not hold up the end (the bus frees the name
    // anyway when the connection closes).
    if (named_) {
        connection_.send(QDBusMessage::createMethodCall("org.freedesktop.DBus",
                                                        "/org/freedesktop/DBus",
                                                        "org.freedesktop.DBus", "ReleaseName")
                         << QString(bus::service));
    }
    // No call reaches the gate once this returns; it can go.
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
        gate_ = std::make_unique<Gate>(*this);
        gate_->moveToThread(connection_.interface()->thread());
        registered_ = connection_.registerVirtualObject(bus::objectPath, gate_.get(),
                                                        QDBusConnection::SingleNode);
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

bool BusService::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
    if (message.type() != QDBusMessage::MethodCallMessage || message.path() != bus::objectPath) {
        return false;
    }
    if (!message.interface().isEmpty() && message.interface() != bus::interface) return false;
    // No method takes more than a short word. An argument too long for one
    // is refused here, on the bus's own thread, before it is copied into
    // the main thread's queue.
    for (const QVariant& argument : message.arguments()) {
        if (argument.typeId() == QMetaType::QString && argument.toString().size() > maxArgument) {
            connection.send(message.createErrorReply(
                bus::error::invalidArgs,
                QStringLiteral("an argument of %1 characters is longer than Tarvo accepts (%2)")
                    .arg(argument.toString().size())
                    .arg(maxArgument)));
            return true;
        }
    }
    // The program lives on the main thread; the call is handled there.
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
    // `signature`, or for a window command also `signature` with the moment
    // the caller stops waiting after it.
    std::optional<bus::ActBy> actBy;
    const auto expect = [&](const QString& signature, bool command = false) {
        if (message.signature() == signature) return true;
        if (command && message.signature() == signature + QLatin1Char('x')) {
            actBy = args.value(static_cast<int>(signature.size())).toLongLong();
            return true;
        }
        answer("wrong arguments for " + excerpt(method) + ": expected \"" +
                   signature.toStdString() + "\", got \"" + excerpt(message.signature()) + "\"",
               "org.freedesktop.DBus.Error.InvalidArgs");
        return false;
    };
    // A command whose caller has stopped waiting is dropped: it was told the
    // command failed, and must not see it happen now.
    const auto callerGone = [&] {
        if (!actBy) return false;
        const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
                             std::chrono::steady_clock::now().time_since_epoch())
                             .count();
        if (now <= *actBy) return false;
        answer("the caller stopped waiting before Tarvo could act; nothing was done");
        return true;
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
        if (!expect("s", true) || callerGone()) return;
        const std::string name = args.value(0).toString().toStdString();
        const auto position = SnapPosition::fromName(name);
        if (!position) {
            answer("unknown position \"" + excerpt(args.value(0).toString()) + "\" (" +
                       positionNames() + ")",
                   bus::error::invalidArgs);
            return;
        }
        started(program_.snap(*position, nullptr, accepted));
    } else if (method == "Swap") {
        if (!expect("", true) || callerGone()) return;
        started(program_.swap(nullptr, accepted));
    } else if (method == "Throw") {
        if (!expect("", true) || callerGone()) return;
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
        answer("no method " + excerpt(method) + " in " + bus::interface,
               "org.freedesktop.DBus.Error.UnknownMethod");
    }
}

}  // namespace tarvo
