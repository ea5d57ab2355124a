// Start-up: prepares Qt, then builds and shows the application root.
#pragma once

namespace kestova {

// Runs the application; returns the process exit status. Any failure before the first
// frame is reported as one line on standard error and a non-zero status.
int startup(int argc, char *argv[]);

} // namespace kestova
