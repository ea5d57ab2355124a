// The fonts built into the binary, so the app looks the same on every machine.
#pragma once

namespace kestova {

// Registers the embedded fonts the home page draws with (Open Sans, Noto Sans Arabic)
// where the system lacks them, makes the family name "OpenSans" reach Open Sans, sets
// Open Sans as the application font and lets Arabic text fall back to Noto Sans Arabic.
// Needs a QGuiApplication.
void loadFonts();
// Registers the rest (Metrophobic, for the settings page), which start-up leaves until
// after the first frame.
void loadLaterFonts();
// Both, for views made without a start-up.
void loadAllFonts();

} // namespace kestova
