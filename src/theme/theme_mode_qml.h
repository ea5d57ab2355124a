// The theme mode's values as the views name them: ThemeMode.System, ThemeMode.Dark,
// ThemeMode.Light.
#pragma once

#include "theme/theme_mode.h"

#include <QtQml/qqml.h>

namespace kestova::ThemeModeForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(kestova::theme_modes)
QML_NAMED_ELEMENT(ThemeMode)
} // namespace kestova::ThemeModeForeign
