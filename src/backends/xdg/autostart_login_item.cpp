#include "backends/xdg/autostart_login_item.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cstdlib>
#include <utility>

#include "backends/xdg/desktop_entry.h"
#include "backends/xdg/login_item_messages.h"

namespace tarvo::xdg {
namespace {

constexpr const char* ownerKey = "X-Tarvo-Generated";
const std::vector<std::string> switchKeys = {"Hidden", "X-GNOME-Autostart-enabled"};

QString qpath(const std::filesystem::path& p) {
    return QString::fromStdString(p.string());
}

// The file's bytes; nullopt when it does not exist; an error text when it cannot be read.
struct Contents {
    bool exists = false;
    std::optional<std::string> text;
    std::string error;
};

Contents readFile(const std::filesystem::path& path) {
    QFile file(qpath(path));
    if (!file.exists()) return {};
    if (!file.open(QIODevice::ReadOnly))
        return {true, std::nullopt, file.errorString().toStdString()};
    const QByteArray bytes = file.readAll();
    return {true, bytes.toStdString(), {}};
}

std::optional<Message> writeFile(const std::filesystem::path& path, const std::string& text) {
    if (!QDir().mkpath(qpath(path.parent_path()))) {
        return Message{messages::cannotCreateFolder, {path.parent_path().string()}};
    }
    // Written beside the target and renamed over it, so a session manager reading at the same
    // moment sees the old entry or the new one, never half of one.
    QSaveFile file(qpath(path));
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()) ||
        !file.commit()) {
        return Message{messages::cannotWrite, {path.string(), file.errorString().toStdString()}};
    }
    return std::nullopt;
}

bool switchedOn(const std::map<std::string, std::string>& group) {
    return entryBool(group, "Hidden") != true &&
           entryBool(group, "X-GNOME-Autostart-enabled") != false;
}

}  // namespace

std::filesystem::path autostartDirectory() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && std::filesystem::path(config).is_absolute()) {
        return std::filesystem::path(config) / "autostart";
    }
    return std::filesystem::path(QDir::homePath().toStdString()) / ".config" / "autostart";
}

AutostartLoginItem::AutostartLoginItem(std::string appId, std::vector<std::string> command,
                                       std::filesystem::path directory)
    : appId_(std::move(appId)),
      command_(std::move(command)),
      file_(std::move(directory) / (appId_ + ".desktop")) {}

LoginItem::Status AutostartLoginItem::status() {
    const Contents contents = readFile(file_);
    if (!contents.exists) return Status::notRegistered;
    if (!contents.text) return Status::notFound;
    const auto group = mainGroup(*contents.text);
    return group && switchedOn(*group) ? Status::enabled : Status::notRegistered;
}

std::optional<Message> AutostartLoginItem::registerItem() {
    const Contents contents = readFile(file_);
    if (!contents.exists) return writeOurs();
    if (!contents.text) return Message{messages::cannotRead, {file_.string(), contents.error}};
    const auto group = mainGroup(*contents.text);
    if (!group) return Message{messages::notAnEntry, {file_.string()}};
    if (entryBool(*group, ownerKey) == true) return writeOurs();
    if (switchedOn(*group)) return std::nullopt;
    return writeFile(file_, rewriteMainGroup(*contents.text, switchKeys, ""));
}

std::optional<Message> AutostartLoginItem::unregisterItem() {
    const Contents contents = readFile(file_);
    if (!contents.exists) return std::nullopt;
    if (!contents.text) return Message{messages::cannotRead, {file_.string(), contents.error}};
    const auto group = mainGroup(*contents.text);
    if (!group || !switchedOn(*group)) return std::nullopt;
    if (entryBool(*group, ownerKey) == true) {
        QFile file(qpath(file_));
        if (!file.remove()) {
            return Message{messages::cannotRemove,
                           {file_.string(), file.errorString().toStdString()}};
        }
        return std::nullopt;
    }
    return writeFile(file_, rewriteMainGroup(*contents.text, {"Hidden"}, "Hidden=true\n"));
}

std::optional<Message> AutostartLoginItem::writeOurs() {
    const auto exec = execValue(command_);
    if (!exec) return Message{messages::commandNotWritable};
    const std::string text =
        "[Desktop Entry]\n"
        "# Written by Tarvo's \"Launch at Login\" switch, which replaces or removes this file.\n"
        "# To keep your own changes, delete the X-Tarvo-Generated line.\n"
        "Type=Application\n"
        "Name=Tarvo\n"
        "Exec=" +
        *exec +
        "\n"
        "Icon=" +
        appId_ +
        "\n"
        "X-GNOME-Autostart-enabled=true\n" +
        ownerKey + "=true\n";
    return writeFile(file_, text);
}

}  // namespace tarvo::xdg
