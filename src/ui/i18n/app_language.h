#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include <QString>

namespace tarvo::ui {

// The four interface languages, chosen inside the program and independent of
// the desktop's locale. The raw value is what "appLanguage" stores.
enum class AppLanguage : std::uint8_t { en, de, fr, es };

inline constexpr std::array<AppLanguage, 4> allLanguages{AppLanguage::en, AppLanguage::de,
                                                         AppLanguage::fr, AppLanguage::es};

std::string_view rawValue(AppLanguage language);
// Exact, case-sensitive; none for anything but the four raw values.
std::optional<AppLanguage> languageFromRawValue(std::string_view raw);
// The language's name in its own language, whatever the interface speaks.
QString nativeName(AppLanguage language);

}  // namespace tarvo::ui
