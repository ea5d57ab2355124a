// The options of both executables, their help in the string table's language and the
// reading of `--person`.
#include "launch/command_line.h"

#include "l10n/locale_resolution.h"
#include "platform/system_locale.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QUuid>

#include <algorithm>

#include <cstdio>

namespace kestova {
namespace {

// Qt's own options that QGuiApplication (or Qt Quick Controls, for -style) takes from
// the command line, with a value or without; the executable passes them on.
constexpr const char *kQtValueOptions[] = {
    "platform",
    "platformpluginpath",
    "platformtheme",
    "plugin",
    "qwindowgeometry",
    "qwindowicon",
    "qwindowtitle",
    "session",
    "display",
    "geometry",
    "title",
    "name",
    "icon",
    "style",
    "qmljsdebugger",
};
// These stand apart from the options above because an option declared with a value takes the next
// argument as that value: were `reverse` declared so, `-reverse --remind` would lose its
// `--remind`.
constexpr const char *kQtFlagOptions[] = {"reverse", "nograb", "dograb", "sync"};

// One option the help shows: its names, its value's name and what it does.
struct ShownOption {
    // Without dashes, in the order the help shows them; the parser treats them as names of one
    // option, so asking for `help` also finds `-h`.
    QStringList names;
    // Empty for a flag. The parser takes a value for an option only when this is set, so it
    // decides how the command line is read as well as what the help shows.
    QString valueName;
    QString description;
};

// The one list behind both the parser and the help text: an option added here is accepted and
// shown together. What it does still has to be read in parseCommandLine.
QList<ShownOption> shownOptions(Program program, const AppLocalizations &texts)
{
    QList<ShownOption> options {
        {{QStringLiteral("h"), QStringLiteral("help")}, {}, texts.commandLineHelpOption()},
        {{QStringLiteral("v"), QStringLiteral("version")}, {}, texts.commandLineVersionOption()},
    };
    // `kestova-reminders` does not declare these two, so giving it `--remind` or `--person` ends
    // in the parser's unknown-option error.
    if (program == Program::Kestova) {
        options.append({{QStringLiteral("remind")}, {}, texts.commandLineRemindOption()});
        options.append({{QStringLiteral("person")},
                        texts.commandLinePersonValue(),
                        texts.commandLinePersonOption()});
    }
    return options;
}

QString programName(Program program)
{
    return program == Program::Kestova ? QStringLiteral("kestova")
                                       : QStringLiteral("kestova-reminders");
}

// "-h, --help" for one-letter and long names alike, with "<value>" after the last.
QString namesText(const ShownOption &option)
{
    QStringList names;
    for (const QString &name : option.names)
        names.append((name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name);
    QString text = names.join(QStringLiteral(", "));
    if (!option.valueName.isEmpty())
        text += QStringLiteral(" <%1>").arg(option.valueName);
    return text;
}

QString helpText(Program program, const QList<ShownOption> &options, const AppLocalizations &texts)
{
    QString text = texts.commandLineUsage() + u' ' + programName(program) + u' '
        + texts.commandLineOptionsPlaceholder() + u'\n'
        + (program == Program::Kestova ? texts.commandLineWindowSummary()
                                       : texts.commandLineRemindersSummary())
        + QStringLiteral("\n\n") + texts.commandLineOptionsTitle();
    // The widest names are measured before anything is written so that the descriptions start in
    // one column. For `kestova-reminders` the widest is "-v, --version" with 13 characters; with
    // the 2 added, each name fills 15, and "-h, --help" (10) gets 5 spaces.
    qsizetype width = 0;
    for (const ShownOption &option : options)
        width = std::max(width, namesText(option).size());
    for (const ShownOption &option : options)
        text += QStringLiteral("\n  ") + namesText(option).leftJustified(width + 2)
            + option.description;
    return text;
}

} // namespace

// The length test comes first: 32 hexadecimal digits and 4 hyphens make 36, while the same id in
// braces has 38 and is turned away before QUuid sees it.
QString personIdFrom(QStringView text)
{
    // QUuid would also take a UUID in braces; the id is only ever the bare form.
    if (text.size() != 36)
        return {};
    // Malformed text of the right length gives a null UUID here, not an exception, and the null
    // test below turns it into an empty string.
    const QUuid id = QUuid::fromString(text);
    // QUuid writes lower-case digits whatever the case of the input, so an id typed in capitals
    // comes out in the same form as any other.
    return id.isNull() ? QString() : id.toString(QUuid::WithoutBraces);
}

QString rejectedPersonLine(const QString &given)
{
    return QStringLiteral("Kestova: --person expects a person's id, not \"%1\"; it starts "
                          "without one.")
        .arg(given);
}

// The checks run in a fixed order: a parse error, then the help, then the version, then the
// options that shape a start. Each of the first three returns at once, so `remind` and `person`
// are filled in only for Action::Start.
CommandLine parseCommandLine(Program program, const QStringList &arguments,
                             const AppLocalizations &texts)
{
    const QList<ShownOption> options = shownOptions(program, texts);
    QCommandLineParser parser;
    // It has to be set before parse(). It also means that one-letter options cannot be run
    // together: `-hv` is looked up as one option named "hv" and refused.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const ShownOption &shown : options) {
        QCommandLineOption option(shown.names, shown.description, shown.valueName);
        parser.addOption(option);
    }
    if (program == Program::Kestova) {
        for (const char *name : kQtValueOptions) {
            // The value's name is not shown to anyone, but without it the parser would treat the
            // option as a flag and refuse `-style=name`. With it, an option left without its value
            // at the end of the line is an error.
            QCommandLineOption option(QString::fromLatin1(name), {}, QStringLiteral("value"));
            // The printed help comes from helpText(), which sees only `options`; this flag keeps
            // the Qt options out of the parser's own help text too.
            option.setFlags(QCommandLineOption::HiddenFromHelp);
            parser.addOption(option);
        }
        for (const char *name : kQtFlagOptions) {
            QCommandLineOption option(QString::fromLatin1(name));
            option.setFlags(QCommandLineOption::HiddenFromHelp);
            parser.addOption(option);
        }
    }

    CommandLine line;
    // parse() only reports a failure, where process() would print and exit by itself, so the
    // caller keeps control of the output and the status. As this comes first, `--help` beside an
    // unknown option gives the error and not the help.
    if (!parser.parse(arguments)) {
        line.action = CommandLine::Action::Error;
        line.output = QStringLiteral("%1: %2").arg(programName(program), parser.errorText());
        return line;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        line.action = CommandLine::Action::Help;
        line.output = helpText(program, options, texts);
        return line;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        line.action = CommandLine::Action::Version;
        line.output = QStringLiteral("Kestova ") + QLatin1String(KESTOVA_VERSION);
        return line;
    }
    // Asking the parser about an option that was never declared makes Qt print a warning, so the
    // other program must not get here.
    if (program == Program::Kestova) {
        line.remind = parser.isSet(QStringLiteral("remind"));
        // The first --person counts, as it always did.
        const QStringList given = parser.values(QStringLiteral("person"));
        // With `--person abc` the text has 3 characters, `person` stays empty, `rejectedPerson`
        // becomes "abc" and the action is still Start. An empty value is rejected in the same way;
        // being optional, `rejectedPerson` tells it from no `--person` at all.
        if (!given.isEmpty()) {
            line.person = personIdFrom(given.constFirst());
            if (line.person.isEmpty())
                line.rejectedPerson = given.constFirst();
        }
    }
    return line;
}

// `argv` is only read and stays as it was, which main() relies on when it hands the same array to
// the window's start.
CommandLine parseCommandLine(Program program, int argc, char *argv[])
{
    QStringList arguments;
    arguments.reserve(argc);
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return parseCommandLine(program, arguments);
}

CommandLine parseCommandLine(Program program, const QStringList &arguments)
{
    const std::unique_ptr<AppLocalizations> texts
        = lookupAppLocalizations(resolveLocale(std::nullopt, QtSystemLocales().preferredLocales()));
    return parseCommandLine(program, arguments, *texts);
}

std::optional<int> finishCommandLine(const CommandLine &line)
{
    // There is no default label, so a compiler can warn when a new Action is not handled; the
    // return after the switch serves only a value outside the enumerators.
    switch (line.action) {
    case CommandLine::Action::Start:
        return std::nullopt;
    case CommandLine::Action::Help:
    case CommandLine::Action::Version:
        std::fprintf(stdout, "%s\n", line.output.toLocal8Bit().constData());
        // Standard output may be buffered, so the text is pushed out before the status goes back
        // to the caller. Standard error is not fully buffered and needs no such step.
        std::fflush(stdout);
        return 0;
    case CommandLine::Action::Error:
        std::fprintf(stderr, "%s\n", line.output.toLocal8Bit().constData());
        return 1;
    }
    return 1;
}

} // namespace kestova
