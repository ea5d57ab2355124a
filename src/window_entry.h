// The one symbol the window library exports: the start of every run that is not the
// reminder run. The executable finds it with dlsym by this name.
#pragma once

extern "C" {

// Registers the platform plug-ins and runs the window's start-up; returns the exit status.
// The executable has installed the message handler already.
__attribute__((visibility("default"))) int kestova_window_main(int argc, char *argv[]);

} // extern "C"

namespace kestova {

inline constexpr char kWindowEntry[] = "kestova_window_main";

} // namespace kestova
