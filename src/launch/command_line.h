// The command line of the two executables, read by QCommandLineParser: `kestova` (the
// window; `--remind` makes it the reminder service) and `kestova-reminders`. The
// executable reads it before it chooses between the service and the window, and
// the window's start reads it again from what QGuiApplication left, so both see the same
// options the same way.
//
// Choices worth knowing:
// - `kestova` accepts Qt's own window-system options (`-platform offscreen`, `-style`,
//   `-reverse`, ...) without listing them: QGuiApplication takes them later, so the
//   executable, which reads them first, must not call them unknown. Any other unknown
//   option is the parser's error line and status 1. Arguments that are not options are
//   ignored, as they always were.
// - Single-dash words are long options (`-platform`, not -p -l -a ...), as Qt's are.
// - `--person` needs a value; a value that is not a person's id is not an error of the
//   command line: the start says so in one line and goes on without a person.
// - The help speaks the system's language (resolveLocale without a stored choice): the
//   stored choice lives behind the settings store's lock, which a running window holds,
//   and `--help` must answer at once, without the settings or a display.
// - The version is the project's, from CMake; it stays in ASCII digits in both languages,
//   being a name that scripts compare rather than a figure.
#pragma once

#include "l10n/app_localizations.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace kestova {

// Which executable reads the command line.
enum class Program {
    Kestova, // the window, or the reminder service with --remind
    Reminders, // kestova-reminders
};

struct CommandLine {
    enum class Action {
        Start, // go on: the window, or the service
        Help, // print `output` on standard output, status 0
        Version, // the same
        Error, // print `output` on standard error, status 1
    };
    Action action = Action::Start;
    // `--remind`: the reminder service instead of the window.
    bool remind = false;
    // The person `--person` asks to be shown, a bare lower-case id; empty without one.
    QString person {};
    // The text `--person` was given when it is not a person's id.
    std::optional<QString> rejectedPerson {};
    // The help, the version line or the error line, without a final line break.
    QString output {};
};

// Reads `arguments` (the program's name first) for `program`; the help's texts come
// from `texts`.
CommandLine parseCommandLine(Program program, const QStringList &arguments,
                             const AppLocalizations &texts);

// The same with the string table of the system's language.
CommandLine parseCommandLine(Program program, const QStringList &arguments);

// The same with the arguments of main().
CommandLine parseCommandLine(Program program, int argc, char *argv[]);

// For an action that ends the start: prints the output where it belongs and gives the
// exit status. Nothing for Action::Start.
std::optional<int> finishCommandLine(const CommandLine &line);

// The line a rejected `--person` value leaves on standard error.
QString rejectedPersonLine(const QString &given);

// A person's id as the people box keys it, from the text given for one (`--person`, a
// request on the running window's socket): the bare form of a UUID (36 characters),
// returned in lower case; empty for anything else.
QString personIdFrom(QStringView text);

} // namespace kestova
