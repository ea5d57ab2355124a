// Colours a reader can make out. The seed is drawn as text in a few places; where the
// seed is too faint against what lies beneath, the text takes the tone of the seed's
// own hue and chroma nearest to the seed's that reads (WCAG 2.1 AA: 4.5:1 for text,
// 3:1 for graphics), so the colour still looks like the one the user chose.
#pragma once

#include "theme/color_scheme.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace kestova {

inline constexpr double kTextContrast = 4.5;
inline constexpr double kGraphicsContrast = 3.0;
// What the views aim at for text. Thin strokes (Arabic letters and digits at 18 px) are
// drawn with hardly a pixel fully covered, so the colour a reader meets is blended
// toward the background: measured from the rendered window, a Hijri line aimed at
// 4.53:1 read 4.41:1. Aiming at 5:1 keeps what is drawn at 4.5:1 or more.
inline constexpr double kDrawnTextContrast = 5.0;

// WCAG 2.1 relative luminance (0..1) of the colour's RGB, alpha ignored.
double relativeLuminance(Argb argb);
// WCAG 2.1 contrast ratio (1..21) of two colours' RGB, alpha ignored.
double contrastRatio(Argb a, Argb b);

// What lies beneath a text: `base` with `tint` laid over it at every strength from
// `minAlpha` to `maxAlpha` (of 255). A tint left empty is the text's own colour (a
// control's state layer is a veil of its content colour).
struct Backdrop {
    Argb base;
    std::optional<Argb> tint;
    int minAlpha = 0;
    int maxAlpha = 0;
};

// The lowest contrast `text` (drawn with its own alpha) reaches against any pixel of
// the backdrops, counting either 8-bit rounding of a blended pixel.
double worstContrast(Argb text, std::span<const Backdrop> backdrops);

struct ReadableTone {
    Argb argb;
    // Whether the seed itself was kept.
    bool seedKept;
    // The HCT tone of `argb`.
    double tone;
};

// The seed where it reaches `minimum` against every pixel of the backdrops, else the
// tone of the seed's hue and chroma nearest to the seed's tone that does (to 0.01 of a
// tone); if no tone does, the one with the most contrast.
ReadableTone readableText(Argb seed, std::span<const Backdrop> backdrops,
                          double minimum = kTextContrast);

// White where it reaches the graphics contrast on the swatch, else black, which then
// always does (the two contrasts multiply to 21).
Argb checkMarkOn(Argb swatch);

// The strengths (of 255) of the primary at the four evenly spread stops of the result
// cards' gradient: opacity 0.1 to 0.4, rounded.
inline constexpr std::array<int, 4> kCardGradientAlphas {26, 51, 77, 102};

// Strongest state layer over a control (pressed or keyboard focus, 0.10 of 255).
inline constexpr int kStateLayerAlpha = 26;

// Beneath the result cards' values: the primary at the card decoration's strengths
// over the window's surface.
std::vector<Backdrop> cardBackdrops(const ColorScheme &scheme);
// Beneath text buttons and the dialog's primary labels: the window's surface and the
// dialog's container, under a state layer of the primary or of the label itself.
std::vector<Backdrop> surfaceBackdrops(const ColorScheme &scheme);

} // namespace kestova
