// The fonts built into the binary, so the app looks the same on every machine.
#pragma once

namespace kestova {

// Registers the embedded fonts (Open Sans, Metrophobic, Noto Sans Arabic), makes the
// family name "OpenSans" reach Open Sans, sets Open Sans as the application font and
// lets Arabic text fall back to Noto Sans Arabic. Needs a QGuiApplication.
void loadFonts();

} // namespace kestova
