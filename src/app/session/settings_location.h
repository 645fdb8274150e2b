#pragma once

#include <QCoreApplication>

namespace tarvo {

// Where the user's settings live: ~/.config/Tarvo/tarvo.conf. Every part of
// the program that opens the store must agree on it.
inline void useApplicationSettingsLocation() {
    QCoreApplication::setOrganizationName("Tarvo");
    QCoreApplication::setApplicationName("tarvo");
}

}  // namespace tarvo
