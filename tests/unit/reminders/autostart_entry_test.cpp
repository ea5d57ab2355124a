// The login entry of the reminder run: where XDG puts it, written and removed by the
// switch, valid for the desktop's own validator, and a folder it cannot make.
#include "reminders/autostart_entry.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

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
    // Neither config nor autostart exists yet, so set(true) has to make both folders.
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
    EXPECT_TRUE(lines.contains("Exec=kestova --remind"));
    EXPECT_TRUE(lines.contains("Name=Kestova birthday reminders"));
    EXPECT_TRUE(
        lines.contains(QStringLiteral("Name[ar]=تذكيرات أعياد الميلاد من Kestova").toUtf8()));
    EXPECT_TRUE(lines.contains("NoDisplay=true"));

    // The desktop's validator has nothing to say about it.
    QProcess validate;
    validate.start(QStringLiteral("desktop-file-validate"), {entry.path()});
    // This is also false when the program cannot be started, so a machine without the validator
    // fails here.
    ASSERT_TRUE(validate.waitForFinished()) << "desktop-file-validate (desktop-file-utils)";
    EXPECT_EQ(validate.exitCode(), 0);
    EXPECT_EQ(validate.readAll(), QByteArray());

    // Asking for the state it is already in succeeds, for on here and for off at the end.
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

} // namespace
} // namespace kestova
