#pragma once

#include <filesystem>
#include <iosfwd>

#include "core/memory_defaults.h"

namespace tarvo::cli {

// The settings file as the running program's QSettings writes it (an INI
// file, its keys in [General]), read without Qt: the command line loads no Qt.
// Values are kept as text, as a hand-edited file would give them; the typed
// reads of `Defaults` make sense of them. A missing or unreadable file is an
// empty store. QSettings's escapes beyond a quoted value are not undone: no
// key read here needs them.
void readSettingsFile(const std::filesystem::path& file, MemoryDefaults& into);

// `tarvo shortcuts`: each action with its shortcut as the settings file has
// it (the default where none is stored; none where it was cleared), one
// line each; with `json` one JSON object per line:
//   {"action":"left","shortcut":"Ctrl+Alt+Super+Left","default":"Ctrl+Alt+Super+Left","enabled":true}
// "shortcut" is null for a cleared one; "enabled" is the switch that turns
// them all off.
int listShortcuts(const std::filesystem::path& file, bool json, std::ostream& out);

// Where the running program keeps its settings:
// $XDG_CONFIG_HOME (else ~/.config) /org.tarvo.Tarvo/tarvo.conf, the path
// app/session/settings_location.h gives QSettings.
std::filesystem::path settingsFilePath();

}  // namespace tarvo::cli
