// The documents folder as the desktop reports it, and the guarded plug-in registration.
#include "platform/documents_directory.h"
#include "platform/plugin_registry.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace kestova {
namespace {

// Points HOME and XDG_CONFIG_HOME at a temporary folder for one test.
class PrivateHome : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home_.isValid());
        // Saved before the lines below overwrite them; the environment belongs to the whole
        // process, so TearDown puts both back for later tests.
        saved_ = {qgetenv("HOME"), qgetenv("XDG_CONFIG_HOME")};
        qputenv("HOME", home_.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (home_.path() + QStringLiteral("/.config")).toUtf8());
        // QFile does not create parent folders, so writing user-dirs.dirs needs this one in place.
        QDir(home_.path()).mkpath(QStringLiteral(".config"));
    }
    void TearDown() override
    {
        qputenv("HOME", saved_.first);
        qputenv("XDG_CONFIG_HOME", saved_.second);
    }
    QTemporaryDir home_;
    std::pair<QByteArray, QByteArray> saved_;
};

TEST_F(PrivateHome, DocumentsAreHomeDocumentsWithoutUserDirs)
{
    EXPECT_EQ(StandardDocumentsDirectory().path(), home_.path() + QStringLiteral("/Documents"));
}

TEST_F(PrivateHome, DocumentsFollowUserDirs)
{
    QFile dirs(home_.path() + QStringLiteral("/.config/user-dirs.dirs"));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    // The value keeps $HOME unexpanded; the expected path shows that it is resolved to the
    // temporary home.
    dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
    // Closing writes out QFile's buffer, so the lookup below finds the line in the file.
    dirs.close();
    EXPECT_EQ(StandardDocumentsDirectory().path(), home_.path() + QStringLiteral("/Papers"));
}

// Without HOME (unset or empty) the home folder is the password database's, never "/".
class NoHome : public PrivateHome, public ::testing::WithParamInterface<bool> { };

TEST_P(NoHome, DocumentsComeFromThePasswordDatabase)
{
    if (GetParam())
        qputenv("HOME", QByteArray());
    else
        qunsetenv("HOME");
    // Otherwise the configuration would still be looked up in the temporary folder.
    qunsetenv("XDG_CONFIG_HOME");
    const passwd *entry = ::getpwuid(::geteuid());
    ASSERT_NE(entry, nullptr);
    // cleanPath removes a trailing slash, so adding one below gives exactly one separator.
    const QString home = QDir::cleanPath(QFile::decodeName(entry->pw_dir));
    const std::optional<QString> documents = StandardDocumentsDirectory().path();
    ASSERT_TRUE(documents);
    // Just the beginning is compared, since the account's own user-dirs.dirs may name a folder
    // other than Documents.
    EXPECT_TRUE(documents->startsWith(home + u'/')) << documents->toStdString();
    // An empty home joined with "/Documents" would give exactly this path.
    EXPECT_NE(*documents, QStringLiteral("/Documents"));
}

INSTANTIATE_TEST_SUITE_P(Cases, NoHome, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Empty" : "Unset"; });

TEST(PluginRegistration, AFailureIsOneLineAndTheNextRegistrationGoesOn)
{
    std::ostringstream out;
    PluginRegistry registry;
    // The exception must not leave registerPlugin(): it comes back as false, with its text in the
    // parentheses of the line.
    const bool first = registerPlugin(
        "url_launcher", [] { throw std::runtime_error("no browser service"); }, out);
    const bool second = registerPlugin(
        "documents_directory",
        [&] {
            registry.setDocumentsDirectory(
                std::make_shared<FixedDocumentsDirectory>(QStringLiteral("/tmp")));
        },
        out);
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    // Compared after both calls, so the successful registration must have written nothing.
    EXPECT_EQ(out.str(),
              "Kestova: the plug-in url_launcher could not be registered (no browser service). The "
              "application may not work as expected until the plug-in is removed.\n");
    ASSERT_NE(registry.documentsDirectory(), nullptr);
    EXPECT_EQ(registry.documentsDirectory()->path(), QStringLiteral("/tmp"));
    // The failed callback threw before setting a launcher, so the registry still holds none.
    EXPECT_EQ(registry.urlLauncher(), nullptr);
}

} // namespace
} // namespace kestova
