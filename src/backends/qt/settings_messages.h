#pragma once

#include <array>

namespace tarvo::settings::messages {

// Why the settings the user changes are not kept past this run, as the
// settings file store says it (`Defaults::onSaveProblem`): the English texts,
// with %1 and %2 where the values go. The interface looks them up in its
// catalogue, which lists them all; a test keeps that list equal to `all`.

// %1: the settings file's path.
inline constexpr const char* isALink =
    "Tarvo cannot save its settings: %1 is a symbolic link, which Tarvo does not write through. "
    "Changes last until Tarvo quits.";
inline constexpr const char* notAFile =
    "Tarvo cannot save its settings: %1 is not a regular file. Changes last until Tarvo quits.";
inline constexpr const char* readOnly =
    "Tarvo cannot save its settings: %1 is read-only. Changes last until Tarvo quits.";
// %1: the settings file's path; %2: the size Tarvo reads at most, in MB.
inline constexpr const char* tooLarge =
    "Tarvo does not read its settings file %1: it is larger than %2 MB. The default settings "
    "apply, and changes last until Tarvo quits.";
// %1: the settings file's path; %2: the file system's description of the failure.
inline constexpr const char* cannotRead =
    "Tarvo cannot read its settings file %1: %2. The default settings apply, and changes last "
    "until Tarvo quits.";
inline constexpr const char* cannotWrite =
    "Tarvo cannot save its settings to %1: %2. Changes last until Tarvo quits.";

inline constexpr std::array all{isALink, notAFile, readOnly, tooLarge, cannotRead, cannotWrite};

}  // namespace tarvo::settings::messages
