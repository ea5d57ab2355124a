// The theme mode the user chooses: follow the desktop's light or dark, or one of them.
// The settings store it and Theme shows it; views name the values ThemeMode.System,
// ThemeMode.Dark and ThemeMode.Light (theme_mode_qml.h).
#pragma once

#include <QObject>

namespace kestova {
namespace theme_modes {
Q_NAMESPACE

enum class ThemeMode { System, Dark, Light };
Q_ENUM_NS(ThemeMode)

} // namespace theme_modes

using theme_modes::ThemeMode;

} // namespace kestova
