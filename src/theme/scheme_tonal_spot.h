// The tonal-spot scheme: a calm scheme that keeps the seed's hue with moderate chroma
// for primary, a muted secondary, and a tertiary turned 60 degrees round the hue
// circle. The application's themes are built on it at standard contrast.
#pragma once

#include "color_scheme.h"
#include "dynamic_color.h"

namespace kestova {

// contrastLevel: -1 (reduced) .. 0 (standard) .. 1 (high). The seed's alpha is ignored.
color::DynamicScheme schemeTonalSpot(Argb seed, bool isDark, double contrastLevel = 0.0);

// Every role of the tonal-spot scheme of `seed` at standard contrast.
ColorScheme tonalSpotColorScheme(Argb seed, Brightness brightness);

} // namespace kestova
