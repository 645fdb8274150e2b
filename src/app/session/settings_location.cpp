#include "app/session/settings_location.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QStandardPaths>
#include <system_error>

#include "app/version.h"

namespace tarvo {
namespace {
constexpr const char* fileStem = "tarvo";
constexpr const char* legacyFolder = "Tarvo";
}  // namespace

std::filesystem::path settingsFile(const std::filesystem::path& configHome) {
    return configHome / appId / (std::string(fileStem) + ".conf");
}

std::filesystem::path legacySettingsFile(const std::filesystem::path& configHome) {
    return configHome / legacyFolder / (std::string(fileStem) + ".conf");
}

std::optional<std::string> migrateSettings(const std::filesystem::path& configHome) {
    namespace fs = std::filesystem;
    const fs::path target = settingsFile(configHome);
    const fs::path source = legacySettingsFile(configHome);
    std::error_code ec;
    if (fs::exists(target, ec) || !fs::exists(source, ec)) return std::nullopt;
    const fs::path partial = target.string() + ".migrating-" + std::to_string(::getpid());
    fs::create_directories(target.parent_path(), ec);
    if (!ec) fs::copy_file(source, partial, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(partial, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(partial, ignored);
        return "cannot copy " + source.string() + " to " + target.string() + ": " + ec.message();
    }
    return std::nullopt;
}

void useApplicationSettingsLocation() {
    const std::filesystem::path configHome =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString();
    const bool moved = !migrateSettings(configHome).has_value();
    QCoreApplication::setOrganizationName(moved ? appId : legacyFolder);
    QCoreApplication::setApplicationName(fileStem);
}

}  // namespace tarvo
