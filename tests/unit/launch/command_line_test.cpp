// The command line of `kestova` and `kestova-reminders`: what each option makes of the
// start, Qt's own options passed through, the errors, and the help in both languages.
#include "l10n/app_localizations.h"
#include "launch/command_line.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace kestova {
namespace {

using Action = CommandLine::Action;

constexpr char16_t kId[] = u"0f8fad5b-d9cb-469f-a165-70867728950e";
// The same id as kId in capitals. The case that passes it expects the lower-case form back, so ids
// are normalised while the line is read.
constexpr char16_t kUpperId[] = u"0F8FAD5B-D9CB-469F-A165-70867728950E";
constexpr char16_t kOtherId[] = u"7c9e6679-7425-40de-944b-e07fc1f90ae7";

// The defaults describe a plain start with no person and no output, so a row may end after its
// action. Values are given in order, so a row that needs an output must also spell out the fields
// before it.
struct ParseCase {
    // Becomes part of the test's name through the lambda at the end of the suite, so it must be
    // unique and made of letters, digits and underscores.
    const char *name;
    Program program;
    QStringList arguments; // after the program's name
    Action action;
    bool remind = false;
    QString person = {};
    // Empty optional and empty string mean different things: nullopt says no id was refused, while
    // QString() says that an empty one was, as with "--person=".
    std::optional<QString> rejected = std::nullopt;
    // For Error and Version: the whole output.
    QString output = {};
};

void PrintTo(const ParseCase &c, std::ostream *os)
{
    *os << c.name;
}

class ParseCommandLine : public ::testing::TestWithParam<ParseCase> { };

TEST_P(ParseCommandLine, GivesTheActionAndTheStartsOptions)
{
    const ParseCase &c = GetParam();
    // The English table is used for all the parse cases; the help texts in both languages are
    // checked further down.
    const std::unique_ptr<AppLocalizations> texts = lookupAppLocalizations(QLocale::English);
    const QString program = c.program == Program::Kestova ? QStringLiteral("kestova")
                                                          : QStringLiteral("kestova-reminders");
    // The list starts with the program's name, as argv does, and the row's arguments follow it.
    const CommandLine line
        = parseCommandLine(c.program, QStringList {program} + c.arguments, *texts);
    // A wrong action prints the output, which for an unexpected error holds the reason.
    EXPECT_EQ(line.action, c.action) << qPrintable(line.output);
    EXPECT_EQ(line.remind, c.remind);
    EXPECT_EQ(line.person, c.person);
    EXPECT_EQ(line.rejectedPerson, c.rejected);
    // Limited to the two actions whose whole output a row spells out. Help depends on the language
    // and has its own test below.
    if (c.action == Action::Error || c.action == Action::Version) {
        EXPECT_EQ(line.output, c.output);
    }
}

// Globals of one file are initialised from top to bottom, so this has to stand above the rows that
// build their arguments from it.
const QString id = QString::fromUtf16(kId);

// A bad id and a bad option are treated differently: "--person Omar" still starts, with no person
// and "Omar" reported as rejected, while "--bogus" or a missing value ends in an error. Of two ids
// the first is kept. Qt's window options are taken together with their values, so in "-platform
// offscreen --person" the id after it is still found. The reminders program refuses those options,
// and also --remind and --person.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseCommandLine,
    ::testing::Values(
        ParseCase {"nothing_is_the_window", Program::Kestova, {}, Action::Start},
        ParseCase {"remind_is_the_service", Program::Kestova, {"--remind"}, Action::Start, true},
        ParseCase {"person_with_a_separate_value",
                   Program::Kestova,
                   {"--person", QString::fromUtf16(kUpperId)},
                   Action::Start,
                   false,
                   id},
        ParseCase {"person_with_an_equals_sign",
                   Program::Kestova,
                   {"--person=" + id},
                   Action::Start,
                   false,
                   id},
        ParseCase {"the_first_person_counts",
                   Program::Kestova,
                   {"--person", id, "--person", QString::fromUtf16(kOtherId)},
                   Action::Start,
                   false,
                   id},
        ParseCase {"remind_and_person_together",
                   Program::Kestova,
                   {"--person=" + id, "--remind"},
                   Action::Start,
                   true,
                   id},
        ParseCase {"a_malformed_id_starts_without_a_person",
                   Program::Kestova,
                   {"--person", "Omar"},
                   Action::Start,
                   false,
                   {},
                   QStringLiteral("Omar")},
        ParseCase {"an_id_in_braces_is_not_the_bare_form",
                   Program::Kestova,
                   {"--person={" + id + "}"},
                   Action::Start,
                   false,
                   {},
                   "{" + id + "}"},
        ParseCase {"an_empty_id_is_malformed",
                   Program::Kestova,
                   {"--person="},
                   Action::Start,
                   false,
                   {},
                   QString()},
        ParseCase {"person_without_a_value_is_an_error",
                   Program::Kestova,
                   {"--person"},
                   Action::Error,
                   false,
                   {},
                   std::nullopt,
                   "kestova: Missing value after '--person'."},
        ParseCase {"an_unknown_option_is_an_error",
                   Program::Kestova,
                   {"--bogus"},
                   Action::Error,
                   false,
                   {},
                   std::nullopt,
                   "kestova: Unknown option 'bogus'."},
        ParseCase {
            "a_single_dash_word_is_one_option", Program::Kestova, {"-remind"}, Action::Start, true},
        ParseCase {"qt_platform_and_its_value_pass_through",
                   Program::Kestova,
                   {"-platform", "offscreen", "--person", id},
                   Action::Start,
                   false,
                   id},
        ParseCase {"qt_options_in_other_spellings_pass_through",
                   Program::Kestova,
                   {"--platform=offscreen", "-reverse", "-style", "Basic", "-qwindowgeometry",
                    "640x480", "-display", ":1"},
                   Action::Start},
        ParseCase {"arguments_that_are_not_options_are_ignored",
                   Program::Kestova,
                   {"birthdays.ics"},
                   Action::Start},
        ParseCase {"help_long", Program::Kestova, {"--help"}, Action::Help},
        ParseCase {
            "help_short_with_other_options", Program::Kestova, {"--remind", "-h"}, Action::Help},
        ParseCase {"version_long",
                   Program::Kestova,
                   {"--version"},
                   Action::Version,
                   false,
                   {},
                   std::nullopt,
                   "Kestova " KESTOVA_VERSION},
        ParseCase {"version_short",
                   Program::Kestova,
                   {"-v"},
                   Action::Version,
                   false,
                   {},
                   std::nullopt,
                   "Kestova " KESTOVA_VERSION},
        ParseCase {"reminders_start_with_nothing", Program::Reminders, {}, Action::Start},
        ParseCase {"reminders_have_help", Program::Reminders, {"-h"}, Action::Help},
        ParseCase {"reminders_have_the_version",
                   Program::Reminders,
                   {"--version"},
                   Action::Version,
                   false,
                   {},
                   std::nullopt,
                   "Kestova " KESTOVA_VERSION},
        ParseCase {"reminders_know_no_remind",
                   Program::Reminders,
                   {"--remind"},
                   Action::Error,
                   false,
                   {},
                   std::nullopt,
                   "kestova-reminders: Unknown option 'remind'."},
        ParseCase {"reminders_know_no_person",
                   Program::Reminders,
                   {"--person", id},
                   Action::Error,
                   false,
                   {},
                   std::nullopt,
                   "kestova-reminders: Unknown option 'person'."},
        ParseCase {"reminders_take_no_window_options",
                   Program::Reminders,
                   {"-platform", "offscreen"},
                   Action::Error,
                   false,
                   {},
                   std::nullopt,
                   "kestova-reminders: Unknown option 'platform'."}),
    [](const auto &info) { return std::string(info.param.name); });

// The help names each option of its program with the table's description, and only
// those: Qt's own options stay out of it.
struct HelpCase {
    // Used as the test's name, under the same limits as in ParseCase.
    const char *name;
    QLocale::Language language;
    // Decides which options the help has to list and which it must leave out.
    Program program;
};

class CommandLineHelp : public ::testing::TestWithParam<HelpCase> { };

TEST_P(CommandLineHelp, ListsTheProgramsOptionsInTheTablesLanguage)
{
    const HelpCase &c = GetParam();
    const std::unique_ptr<AppLocalizations> texts = lookupAppLocalizations(QLocale(c.language));
    // The first argument is "kestova" for both programs, while the reminders' usage line must
    // still say kestova-reminders. The name in the help therefore has to come from the program
    // value and not from the arguments.
    const CommandLine line
        = parseCommandLine(c.program, {QStringLiteral("kestova"), "--help"}, *texts);
    ASSERT_EQ(line.action, Action::Help);
    const QString &help = line.output;
    // True for the program with a window. It picks the expected name and summary, and serves below
    // as the expected answer for the options that only this program has.
    const bool window = c.program == Program::Kestova;
    // The whole first line is fixed, up to its line break. The space after each name keeps
    // "kestova" from also matching the start of "kestova-reminders".
    EXPECT_TRUE(help.startsWith(
        texts->commandLineUsage() + u' '
        + (window ? QStringLiteral("kestova ") : QStringLiteral("kestova-reminders "))
        + texts->commandLineOptionsPlaceholder() + u'\n'))
        << qPrintable(help);
    EXPECT_TRUE(help.contains(window ? texts->commandLineWindowSummary()
                                     : texts->commandLineRemindersSummary()));
    // The line breaks on both sides require the title to stand on a line of its own.
    EXPECT_TRUE(help.contains(u'\n' + texts->commandLineOptionsTitle() + u'\n'));
    // Each option on its own line: its names, then its description.
    const auto listed = [&help](const QString &names, const QString &description) {
        // Only the indent before the names is forgiven; the description has to end the same row. A
        // help text that wrapped a long description onto a second row would count as not listed.
        for (const QString &row : help.split(u'\n'))
            if (row.trimmed().startsWith(names) && row.endsWith(description))
                return true;
        return false;
    };
    EXPECT_TRUE(listed(QStringLiteral("-h, --help"), texts->commandLineHelpOption()))
        << qPrintable(help);
    EXPECT_TRUE(listed(QStringLiteral("-v, --version"), texts->commandLineVersionOption()));
    // Comparing with window checks both directions at once: the option must be listed for kestova
    // and must be absent for kestova-reminders.
    EXPECT_EQ(listed(QStringLiteral("--remind"), texts->commandLineRemindOption()), window);
    // The placeholder between the angle brackets comes from the table, so it changes with the
    // language, while the option's name stays the same.
    EXPECT_EQ(listed("--person <" + texts->commandLinePersonValue() + u'>',
                     texts->commandLinePersonOption()),
              window);
    // Looks for the bare word anywhere in the help, so the descriptions in the tables must not
    // contain it either.
    EXPECT_FALSE(help.contains(u"platform"));
    EXPECT_FALSE(help.contains(u"reverse"));
    // listed() also gives false when an option appears with another description, so for the
    // reminders the bare names are searched for as well.
    if (!window) {
        EXPECT_FALSE(help.contains(u"--person") || help.contains(u"--remind"));
    }
}

// The four rows pair each language with each program, since the summary and the options depend on
// the program and the wording on the table.
INSTANTIATE_TEST_SUITE_P(
    Languages, CommandLineHelp,
    ::testing::Values(HelpCase {"english_window", QLocale::English, Program::Kestova},
                      HelpCase {"arabic_window", QLocale::Arabic, Program::Kestova},
                      HelpCase {"english_reminders", QLocale::English, Program::Reminders},
                      HelpCase {"arabic_reminders", QLocale::Arabic, Program::Reminders}),
    [](const auto &info) { return std::string(info.param.name); });

// The Arabic help is Arabic: its texts differ from the English ones.
TEST(CommandLineHelpLanguages, TheArabicHelpIsNotTheEnglishOne)
{
    // Returns the output as its own string, because the table it was made from is freed when the
    // lambda ends.
    const auto help = [](QLocale::Language language) {
        const std::unique_ptr<AppLocalizations> texts = lookupAppLocalizations(QLocale(language));
        return parseCommandLine(Program::Kestova, {QStringLiteral("kestova"), "-h"}, *texts).output;
    };
    const QString arabic = help(QLocale::Arabic);
    // A single translated text would be enough to make the two differ, so the next line also looks
    // for an Arabic word in the help.
    EXPECT_NE(arabic, help(QLocale::English));
    EXPECT_TRUE(arabic.contains(u"الخيارات")) << qPrintable(arabic);
}

// Where each ending action's output goes is the caller's; the status is fixed here.
TEST(FinishCommandLine, EndsOnlyTheActionsThatEndTheStart)
{
    struct {
        Action action;
        // An empty value means that the start goes on; a number is the exit status with which the
        // caller should end.
        std::optional<int> status;
    } const cases[] = {
        {Action::Start, std::nullopt},
        {Action::Help, 0},
        {Action::Version, 0},
        {Action::Error, 1},
    };
    for (const auto &c : cases) {
        CommandLine line;
        line.action = c.action;
        // The same output is set for all the actions, so the result can depend only on the action.
        line.output = QStringLiteral("-");
        // Compares whole optionals, so a status of 0 isn't mistaken for none: Help gives 0 and
        // ends, while Start gives nothing and goes on. The cast lets the action be printed as a
        // number.
        EXPECT_EQ(finishCommandLine(line), c.status) << int(c.action);
    }
}

} // namespace
} // namespace kestova
