#pragma once

#include <array>

namespace tarvo::xdg::messages {

// Why "Launch at Login" could not be switched, as the autostart entry's
// `registerItem()` and `unregisterItem()` say it: the English texts, with %1
// and %2 where the values go. The settings window looks them up in its
// catalogue, which lists them all; a test keeps that list equal to `all`.

// %1: the autostart entry's path; %2: the file system's description of the failure.
inline constexpr const char* cannotRead = "Cannot read %1: %2";
inline constexpr const char* cannotWrite = "Cannot write %1: %2";
inline constexpr const char* cannotRemove = "Cannot remove %1: %2";
// %1: the autostart folder.
inline constexpr const char* cannotCreateFolder = "Cannot create the folder %1";
// %1: the autostart entry's path.
inline constexpr const char* notAnEntry =
    "%1 is not a desktop entry; Tarvo leaves it alone. Remove it to let Tarvo start at login.";
inline constexpr const char* commandNotWritable =
    "The program's path cannot be written into a desktop entry (it is not UTF-8 or holds a "
    "control character).";

inline constexpr std::array all{cannotRead,         cannotWrite, cannotRemove,
                                cannotCreateFolder, notAnEntry,  commandNotWritable};

}  // namespace tarvo::xdg::messages
