#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QString>
#include <memory>
#include <optional>
#include <string>

namespace tarvo {

class ResidentProgram;

// The running program on the session bus: org.tarvo.Tarvo at
// /org/tarvo/Tarvo, with the methods of src/app/bus/org.tarvo.Tarvo.xml.
//
// Arguments are checked as the command line checks them: an unknown
// position is an InvalidArgs error. Error replies quote at most a short
// excerpt of an argument; every reply stays small, since a large one sent
// from the main thread stalls QtDBus's connection for good. The window commands answer once the
// window has settled, so a second `Snap` of the same half cycles its size;
// `Quit` answers first and then shuts the program down. Calls still waiting
// when the service goes are answered with an error.
//
// Lives on the main thread, with the program; it must not outlive it.
class BusService final : public QDBusVirtualObject {
  public:
    enum class Claim {
        claimed,
        // Another Tarvo holds the name in this session.
        taken,
        // No session bus, or it refused; `error` says why.
        failed,
    };

    explicit BusService(ResidentProgram& program);
    ~BusService() override;

    // The longest text argument taken, in characters; a longer one is
    // refused at once on the bus's thread.
    static constexpr qsizetype maxArgument = 1024;

    // Serves the object and takes the name, never queueing for it.
    Claim claim(const QDBusConnection& connection, QString& error);

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;
    QString introspect(const QString& path) const override;

  private:
    void handle(const QDBusMessage& message);
    void reply(const QDBusMessage& message, const std::optional<std::string>& error,
               const char* errorName);

    // What QtDBus calls: it lives on QtDBus's own thread, so that an
    // oversized call is refused and freed there (see handleMessage).
    class Gate;

    ResidentProgram& program_;
    QDBusConnection connection_;
    std::unique_ptr<Gate> gate_;
    bool registered_ = false;
    bool named_ = false;
};

}  // namespace tarvo
