#pragma once

#include <QString>

#include <vector>

#include "core/message.h"

namespace tarvo::ui {

// A message of the logic or a backend in the interface language: its English
// text looked up in the catalogue ("Tarvo" context), then its values put in.
QString localized(const Message& message);

// The English texts of the messages that reach the windows from the
// backends (what the X11 desktop lacks, why an update failed, why "Launch at
// Login" could not be switched), which keep them as plain text. Listed here so that lupdate puts
// them in the catalogue; a test keeps the list equal to the backends' own.
std::vector<const char*> backendMessages();

}  // namespace tarvo::ui
