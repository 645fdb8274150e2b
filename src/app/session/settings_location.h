#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tarvo {

// Where the user's settings live: $XDG_CONFIG_HOME/org.tarvo.Tarvo/tarvo.conf
// (~/.config/org.tarvo.Tarvo/tarvo.conf), named after the application id.
// Every part of the program that opens the store must agree on it.
//
// Sets the names QSettings builds the path from. Settings an earlier version
// kept in ~/.config/Tarvo/tarvo.conf are carried over first (see
// migrateSettings); should that fail, this run keeps using the old file, so
// no setting is ever lost or silently reset.
void useApplicationSettingsLocation();

// The settings file of this version and of the versions before it, below a
// configuration folder.
std::filesystem::path settingsFile(const std::filesystem::path& configHome);
std::filesystem::path legacySettingsFile(const std::filesystem::path& configHome);

// Copies the old settings file to the new place, once: only when the new
// file does not exist yet and the old one does. The copy is written beside
// its destination and renamed into place, so an interrupted migration leaves
// either no new file (and it is tried again at the next start) or a complete
// one; the old file stays where it is. Answers what went wrong, if anything.
std::optional<std::string> migrateSettings(const std::filesystem::path& configHome);

}  // namespace tarvo
