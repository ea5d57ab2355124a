// Start-up: prepares Qt, opens the settings store in the documents folder, creates the
// one GeneralSettings and shows the application root.
#pragma once

#include <functional>

namespace kestova {

// Observers of start-up, for measurements; none is set in the app.
struct StartupHooks {
    // Called on the UI thread once the root window has shown its first frame.
    std::function<void()> firstFrame;
};

// Runs the application; returns the process exit status. A start while another copy
// holds the settings store has that copy's window brought to the front once it is up,
// says so in one line on standard output and returns 0 (SingleInstance). A failure
// before the first frame (no documents folder, the store held by a copy that did not
// answer, a store file that is a link, not a plain file or another user's) is one line
// on standard error and status 1, with no window. The command line is read as the
// executable reads it (launch/command_line.h), from what QGuiApplication left of it.
// Expects the platform plug-ins to be registered (registerPlatformPlugins).
int startup(int argc, char *argv[], const StartupHooks &hooks = {});

} // namespace kestova
