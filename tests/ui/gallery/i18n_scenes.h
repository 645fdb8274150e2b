#pragma once

#include "core/defaults.h"
#include "ui/i18n/language_store.h"

namespace tarvo::gallery {

// The gallery's settings and interface language, shared by the scenes of
// every folder; made on first use, after the QApplication.
Defaults& galleryDefaults();
ui::LanguageStore& galleryLanguage();

}  // namespace tarvo::gallery
