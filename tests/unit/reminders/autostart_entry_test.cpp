// The login entry of the reminder service: where XDG puts it, written and removed by the
// switch, valid for the desktop's own validator, a folder it cannot make, the absolute
// path of the service beside this executable in its Exec line quoted as the desktop
// reads it back, an entry of an earlier version not taken as current, and a link at its
// place replaced or removed without touching what it leads to.
#include "reminders/autostart_entry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace kestova {
namespace {

// The path cases change HOME and XDG_CONFIG_HOME for the whole process through ScopedVariable,
// which puts the earlier values back when its scope ends, so one case cannot reach into the next.
// The file cases hand the entry an explicit path inside a temporary folder instead, turn it on and
// off with set(), and judge the result by what is then on disk as well as by the return value and
// the error text.
class ScopedVariable {
public:
    ScopedVariable(const char *name, const std::optional<QByteArray> &value)
        : name_(name)
    {
        // previous_ stays nullopt for a variable that was not set, so the destructor removes it
        // again instead of leaving it set to an empty string.
        if (qEnvironmentVariableIsSet(name))
            previous_ = qgetenv(name);
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    ~ScopedVariable()
    {
        if (previous_)
            qputenv(name_, *previous_);
        else
            qunsetenv(name_);
    }
    // A copy would restore the variable a second time, at the end of its own scope, over whatever
    // had been set since.
    ScopedVariable(const ScopedVariable &) = delete;
    ScopedVariable &operator=(const ScopedVariable &) = delete;

private:
    // Only the pointer is kept and the destructor reads it again, so the name must outlive the
    // object, as a string literal does.
    const char *name_;
    std::optional<QByteArray> previous_;
};

struct PlaceCase {
    const char *name;
    std::optional<QByteArray> configHome;
    const char *expected;
};

// GoogleTest finds this by argument-dependent lookup and names the case in a failure instead of
// dumping its bytes.
void PrintTo(const PlaceCase &c, std::ostream *out)
{
    *out << c.name;
}

class AutostartPlace : public ::testing::TestWithParam<PlaceCase> { };

TEST_P(AutostartPlace, FollowsXdgConfigHome)
{
    const PlaceCase &c = GetParam();
    const ScopedVariable home("HOME", QByteArray("/home/sara"));
    const ScopedVariable config("XDG_CONFIG_HOME", c.configHome);
    EXPECT_EQ(AutostartEntry::defaultPath(), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Variables, AutostartPlace,
    ::testing::Values(
        PlaceCase {"set", QByteArray("/srv/config"),
                   "/srv/config/autostart/org.kestova.Kestova.Reminders.desktop"},
        PlaceCase {"unset", std::nullopt,
                   "/home/sara/.config/autostart/org.kestova.Kestova.Reminders.desktop"},
        PlaceCase {"empty", QByteArray(""),
                   "/home/sara/.config/autostart/org.kestova.Kestova.Reminders.desktop"},
        PlaceCase {"relative, which XDG says to ignore", QByteArray("config"),
                   "/home/sara/.config/autostart/org.kestova.Kestova.Reminders.desktop"}));

TEST(AutostartEntryFile, IsWrittenWhenOnAndRemovedWhenOff)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    AutostartEntry entry(
        dir.filePath(QStringLiteral("config/autostart/") + AutostartEntry::fileName));
    EXPECT_FALSE(entry.exists());
    QString error;
    ASSERT_TRUE(entry.set(true, &error)) << error.toStdString();
    EXPECT_TRUE(entry.exists());
    QFile file(entry.path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    file.close();
    // The service beside this executable by its absolute path, this one as the shell that
    // started it named it.
    const QString self = QFileInfo(QFile::decodeName(program_invocation_name)).canonicalFilePath();
    ASSERT_FALSE(self.isEmpty());
    EXPECT_EQ(AutostartEntry::runningProgram(), self);
    const QString service = QFileInfo(self).dir().filePath(QStringLiteral("kestova-reminders"));
    EXPECT_EQ(AutostartEntry::serviceProgram(), service);
    EXPECT_EQ(entry.program(), service);
    EXPECT_TRUE(lines.contains("Exec=" + AutostartEntry::execValue({service})))
        << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("Name=Kestova birthday reminders"));
    EXPECT_TRUE(
        lines.contains(QStringLiteral("Name[ar]=تذكيرات أعياد الميلاد من Kestova").toUtf8()));
    EXPECT_TRUE(lines.contains("NoDisplay=true"));

    // The desktop's validator has nothing to say about it.
    QProcess validate;
    validate.start(QStringLiteral("desktop-file-validate"), {entry.path()});
    ASSERT_TRUE(validate.waitForFinished()) << "desktop-file-validate (desktop-file-utils)";
    EXPECT_EQ(validate.exitCode(), 0);
    EXPECT_EQ(validate.readAll(), QByteArray());

    EXPECT_TRUE(entry.set(true, &error));
    ASSERT_TRUE(entry.set(false, &error)) << error.toStdString();
    EXPECT_FALSE(entry.exists());
    EXPECT_TRUE(entry.set(false, &error));
}

TEST(AutostartEntryFile, AFolderItCannotMakeIsAnError)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The config folder is a plain file.
    QFile blocker(dir.filePath(QStringLiteral("config")));
    // Opening for writing creates the file, and no folder can be made beneath a plain file,
    // whatever the permissions of the account.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    AutostartEntry entry(
        dir.filePath(QStringLiteral("config/autostart/") + AutostartEntry::fileName));
    QString error;
    EXPECT_FALSE(entry.set(true, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(entry.exists());
}

// A program's path as the desktop reads it back from the entry: GLib's key file (the
// string escapes), its field codes (%% is a %) and its shell-like unquoting, the way
// GNOME's autostart runs it. The arguments, each ended by a line break.
QByteArray readBackByGlib(const QString &entryPath)
{
    QProcess python;
    // The system's own Python, where Debian installs GLib's bindings.
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QStringLiteral(R"(
import sys
from gi.repository import GLib
entry = GLib.KeyFile()
entry.load_from_file(sys.argv[1], GLib.KeyFileFlags.NONE)
ok, argv = GLib.shell_parse_argv(entry.get_string("Desktop Entry", "Exec").replace("%%", "%"))
sys.stdout.buffer.write(b"".join(a.encode() + b"\0" for a in argv))
)"),
                  entryPath});
    if (!python.waitForFinished() || python.exitCode() != 0)
        return "/usr/bin/python3 with GLib (python3-gi) failed: " + python.readAllStandardError();
    return python.readAllStandardOutput();
}

struct ExecCase {
    const char *name;
    const char16_t *program;
    const char *exec; // the Exec value as written
};

void PrintTo(const ExecCase &c, std::ostream *out)
{
    *out << c.name;
}

class AutostartExec : public ::testing::TestWithParam<ExecCase> { };

TEST_P(AutostartExec, QuotesTheProgramSoTheDesktopReadsItBack)
{
    const ExecCase &c = GetParam();
    const QString program = QString::fromUtf16(c.program);
    EXPECT_EQ(AutostartEntry::execValue({program}), QByteArray(c.exec));
    // Every argument is quoted by the same rules.
    EXPECT_EQ(AutostartEntry::execValue({program, QStringLiteral("a b")}),
              QByteArray(c.exec) + R"( "a b")");

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    AutostartEntry entry(dir.filePath(AutostartEntry::fileName), program);
    QString error;
    ASSERT_TRUE(entry.set(true, &error)) << error.toStdString();
    EXPECT_TRUE(entry.isCurrent());
    QByteArray expected = program.toUtf8() + '\0';
    EXPECT_EQ(readBackByGlib(entry.path()), expected);
    QProcess validate;
    validate.start(QStringLiteral("desktop-file-validate"), {entry.path()});
    ASSERT_TRUE(validate.waitForFinished()) << "desktop-file-validate (desktop-file-utils)";
    EXPECT_EQ(validate.exitCode(), 0);
    EXPECT_EQ(validate.readAll(), QByteArray());
}

INSTANTIATE_TEST_SUITE_P(
    Paths, AutostartExec,
    ::testing::Values(
        ExecCase {"plain", u"/usr/bin/kestova-reminders", "/usr/bin/kestova-reminders"},
        ExecCase {"a space", u"/home/sara/My Apps/kestova-reminders",
                  R"("/home/sara/My Apps/kestova-reminders")"},
        ExecCase {"a double quote", u"/opt/say\"hi\"/kestova-reminders",
                  R"("/opt/say\\"hi\\"/kestova-reminders")"},
        ExecCase {"a dollar", u"/opt/$HOME/kestova-reminders",
                  R"("/opt/\\$HOME/kestova-reminders")"},
        ExecCase {"a backtick", u"/opt/`id`/kestova-reminders",
                  R"("/opt/\\`id\\`/kestova-reminders")"},
        ExecCase {"a backslash", u"/opt/a\\b/kestova-reminders",
                  R"("/opt/a\\\\b/kestova-reminders")"},
        ExecCase {"a percent", u"/opt/100%/kestova-reminders", "/opt/100%%/kestova-reminders"},
        ExecCase {"a percent and a space", u"/opt/100% sure/kestova-reminders",
                  R"("/opt/100%% sure/kestova-reminders")"},
        ExecCase {"shell characters", u"/opt/it's;a&b|c(d)*?#~<>/kestova-reminders",
                  R"("/opt/it's;a&b|c(d)*?#~<>/kestova-reminders")"},
        ExecCase {"a tab", u"/opt/a\tb/kestova-reminders", R"("/opt/a\tb/kestova-reminders")"},
        ExecCase {"everything at once", u"/opt/$ \"`\\%/kestova-reminders",
                  R"("/opt/\\$ \\"\\`\\\\%%/kestova-reminders")"},
        ExecCase {"Arabic", u"/home/سارة/kestova-reminders", "/home/سارة/kestova-reminders"}));

struct LinkCase {
    const char *name;
    bool targetExists; // the link leads to a file of the user's, or nowhere
};

void PrintTo(const LinkCase &c, std::ostream *out)
{
    *out << c.name;
}

class AutostartThroughALink : public ::testing::TestWithParam<LinkCase> { };

// ~/.config/autostart/<entry> -> ~/notes.txt: turning the switch on replaces the link by
// the entry and leaves the notes as they were (or absent); turning it off removes the
// link and nothing else.
TEST_P(AutostartThroughALink, ReplacesOrRemovesTheLinkNeverItsTarget)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("config/autostart"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString notes = dir.filePath(QStringLiteral("notes.txt"));
    const QByteArray notesText = "Buy a cake for Sara.\n";
    const auto placeLink = [&](const QString &at) {
        ASSERT_EQ(
            ::symlink(QFile::encodeName(notes).constData(), QFile::encodeName(at).constData()), 0);
    };
    const auto notesUntouched = [&] {
        struct stat info { };
        if (!GetParam().targetExists)
            return ::lstat(QFile::encodeName(notes).constData(), &info) != 0 && errno == ENOENT;
        QFile file(notes);
        return ::lstat(QFile::encodeName(notes).constData(), &info) == 0 && S_ISREG(info.st_mode)
            && file.open(QIODevice::ReadOnly) && file.readAll() == notesText;
    };
    if (GetParam().targetExists) {
        QFile file(notes);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(notesText);
    }
    AutostartEntry entry(QDir(folder).filePath(AutostartEntry::fileName),
                         QStringLiteral("/usr/bin/kestova-reminders"));
    placeLink(entry.path());
    EXPECT_TRUE(entry.exists());
    EXPECT_FALSE(entry.isCurrent());

    QString error;
    ASSERT_TRUE(entry.set(true, &error)) << error.toStdString();
    EXPECT_TRUE(notesUntouched());
    struct stat info { };
    ASSERT_EQ(::lstat(QFile::encodeName(entry.path()).constData(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 07777, mode_t(0644));
    QFile written(entry.path());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), entry.contents());
    EXPECT_TRUE(entry.isCurrent());
    // Nothing else is left in the folder: no temporary file beside the entry.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                     | QDir::NoDotAndDotDot),
              QStringList {AutostartEntry::fileName});

    ASSERT_TRUE(QFile::remove(entry.path()));
    placeLink(entry.path());
    ASSERT_TRUE(entry.set(false, &error)) << error.toStdString();
    EXPECT_FALSE(entry.exists());
    EXPECT_TRUE(notesUntouched());
}

INSTANTIATE_TEST_SUITE_P(Links, AutostartThroughALink,
                         ::testing::Values(LinkCase {"to a file of the user's", true},
                                           LinkCase {"leading nowhere", false}));

TEST(AutostartEntryFile, OneOfAnotherVersionOrPlaceIsNotCurrent)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(AutostartEntry::fileName);
    AutostartEntry installed(path, QStringLiteral("/usr/bin/kestova-reminders"));
    AutostartEntry local(path, QStringLiteral("/home/sara/.local/bin/kestova-reminders"));
    EXPECT_FALSE(installed.isCurrent());
    ASSERT_TRUE(installed.set(true));
    EXPECT_TRUE(installed.isCurrent());
    EXPECT_FALSE(local.isCurrent());
    // What earlier versions wrote: the run of the app's own executable, named by its
    // path or by whatever `kestova` the login's PATH finds first.
    for (const QByteArray exec : {"Exec=/usr/bin/kestova --remind", "Exec=kestova --remind"}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(installed.contents().replace("Exec=/usr/bin/kestova-reminders", exec));
        file.close();
        EXPECT_FALSE(installed.isCurrent()) << exec.toStdString();
    }
}

} // namespace
} // namespace kestova
