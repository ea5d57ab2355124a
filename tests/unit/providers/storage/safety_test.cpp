// The settings folder against accident and other users: a link, a FIFO, a folder or
// another user's file in the place of any store file is refused without following or
// blocking, the folder and files are private whatever the umask, and a second local
// user can neither hold the lock nor plant a link.
#include "../../support/store_test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace kestova::storage::testing {
namespace {

// Puts a store folder into an awkward state, opens the store through StoreFixture and judges the
// result by the Box or openError_ it gives and by the modes, links and contents left on disk.
// UnsafeFileTest runs one body over the product of Place and Kind, and the planted object has to
// be there before open() is called. UmaskTest changes the umask of the whole process and puts it
// back in TearDown. Cases that need another owner or a second user skip themselves unless run as
// root.
constexpr uid_t otherUid = 65534; // nobody: a user id that is not ours

mode_t modeOf(const QString &path)
{
    struct stat info { };
    // lstat reports on a link itself and not on its target. The mask keeps the permission bits
    // with setuid, setgid and sticky; a failed lstat gives mode_t(-1), which no masked mode can
    // equal.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777
                                                                    : mode_t(-1);
}

// The order of both enums must match the name tables in nameOf, which are indexed by value.
// CompactionAlone stands for a compaction file with no data file beside it.
enum class Place { Data, Lock, CompactionAlone };
enum class Kind { Symlink, Fifo, Directory, OtherOwner };

struct Unsafe {
    Place place;
    Kind kind;
};

// Place::Lock with Kind::Fifo gives LockFifo. Google Test needs these names to be unique within
// the suite and free of spaces.
std::string nameOf(const Unsafe &c)
{
    static const char *places[] = {"Data", "Lock", "CompactionAlone"};
    static const char *kinds[] = {"Symlink", "Fifo", "Directory", "OtherOwner"};
    return std::string(places[int(c.place)]) + kinds[int(c.kind)];
}

// StoreFixture is already a Google Test fixture, so WithParamInterface adds the parameter alone;
// TestWithParam would bring in a second Test base.
class UnsafeFileTest : public StoreFixture, public ::testing::WithParamInterface<Unsafe> { };

TEST_P(UnsafeFileTest, IsRefusedNamingTheFileAndNothingBehindItChanges)
{
    if (GetParam().kind == Kind::OtherOwner && ::geteuid() != 0)
        GTEST_SKIP() << "a file of another user can only be made by root";
    ASSERT_TRUE(QDir().mkpath(directory_));
    const QString notes = dir_.filePath(QStringLiteral("notes.txt"));
    const QByteArray notesText = QByteArray("the user's own notes\n").repeated(100);
    writeAll(notes, notesText);

    const QString path = GetParam().place == Place::Data ? dataPath()
        : GetParam().place == Place::Lock                ? lockPath()
                                                         : compactionPath();
    // In the lock case a sound log is present, so the lock file is the one thing wrong in the
    // folder.
    if (GetParam().place != Place::Data)
        writeAll(dataPath(), recordOf(QStringLiteral("color"), std::int64_t(1)));
    // The log written just above goes again: beside a whole log a leftover compaction file is
    // deleted instead of refused, as the link test below shows, so this case needs it to stand
    // alone.
    if (GetParam().place == Place::CompactionAlone)
        QFile::remove(dataPath());
    const QByteArray pathC = QFile::encodeName(path);
    switch (GetParam().kind) {
    // The target exists, so a write through the link would work and show up in the notes.
    case Kind::Symlink:
        ASSERT_EQ(::symlink(QFile::encodeName(notes).constData(), pathC.constData()), 0);
        break;
    // By default, opening a FIFO for reading or writing alone waits for the other end. Nothing
    // opens that end here, so a blocking open would hang the test.
    case Kind::Fifo:
        ASSERT_EQ(::mkfifo(pathC.constData(), 0600), 0);
        break;
    case Kind::Directory:
        ASSERT_TRUE(QDir().mkdir(path));
        break;
    case Kind::OtherOwner:
        // The trailing text is not a record, so a store that went on to replay this file would
        // find damage. The checks on notices() and damagedLogs() below show that it did not get
        // that far.
        writeAll(path, recordOf(QStringLiteral("color"), std::int64_t(2)) + "damage");
        ASSERT_EQ(::chown(pathC.constData(), otherUid, otherUid), 0);
        break;
    }
    // Taken once the object is planted and compared after open(): a refused file must not have had
    // its mode tightened first.
    const mode_t before = modeOf(path);

    EXPECT_EQ(open(), nullptr);
    ASSERT_TRUE(openError_);
    EXPECT_EQ(openError_->kind(), StoreError::Kind::Unsafe) << openError_->what();
    EXPECT_NE(std::string(openError_->what()).find(path.toStdString()), std::string::npos)
        << openError_->what();
    EXPECT_EQ(readAll(notes), notesText);
    EXPECT_EQ(modeOf(path), before);
    EXPECT_EQ(notices(), "");
    EXPECT_TRUE(damagedLogs().isEmpty());
    if (GetParam().kind == Kind::Symlink) {
        EXPECT_TRUE(QFileInfo(path).isSymLink());
    }
}

// Builds 3 places times 4 kinds, 12 cases. A new enum value has to be added to these lists by hand
// as well as to the tables in nameOf.
std::vector<Unsafe> allUnsafe()
{
    std::vector<Unsafe> cases;
    for (Place place : {Place::Data, Place::Lock, Place::CompactionAlone})
        for (Kind kind : {Kind::Symlink, Kind::Fifo, Kind::Directory, Kind::OtherOwner})
            cases.push_back({place, kind});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Files, UnsafeFileTest, ::testing::ValuesIn(allUnsafe()),
                         [](const auto &info) { return nameOf(info.param); });

using SafetyTest = StoreFixture;

// A compaction file left beside a whole log is deleted, not followed: the link goes, its
// target stays as it was.
TEST_F(SafetyTest, ALinkLeftAsCompactionFileBesideTheLogIsDeletedNotFollowed)
{
    ASSERT_TRUE(QDir().mkpath(directory_));
    const QString notes = dir_.filePath(QStringLiteral("notes.txt"));
    writeAll(notes, "notes");
    writeAll(dataPath(), recordOf(QStringLiteral("color"), std::int64_t(1)));
    // QFile::link takes the target first, so the new link sits at the compaction path and leads to
    // the notes.
    ASSERT_TRUE(QFile::link(notes, compactionPath()));
    // Google Test evaluates the streamed message only on failure, so openError_ is not read after
    // a successful open.
    ASSERT_NE(open(), nullptr) << openError_->what();
    EXPECT_FALSE(QFileInfo(compactionPath()).isSymLink());
    EXPECT_EQ(readAll(notes), QByteArray("notes"));
}

class UmaskTest : public StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        // With a umask of 0 the system takes no permission bits away, so private modes have to
        // come from the store itself.
        saved_ = ::umask(0);
    }
    void TearDown() override { ::umask(saved_); }
    mode_t saved_ = 022;
};

TEST_F(UmaskTest, AFreshFolderIsPrivateAndItsFilesTooEvenAfterACompaction)
{
    Box *box = open();
    ASSERT_NE(box, nullptr) << openError_->what();
    // The value alternates so that each write differs from the one before. Without a compaction 62
    // records of 23 bytes would take 1426 bytes; the size of 23 checked below shows that one
    // record is left, so the mode checked after it is that of the compacted log.
    for (int i = 0; i < 62; ++i) // the 62nd write compacts
        ASSERT_FALSE(errorOf(box->put(QStringLiteral("themeIsDark"), i % 2 == 0)));
    EXPECT_EQ(QFileInfo(dataPath()).size(), 23);
    EXPECT_EQ(modeOf(directory_), mode_t(0700));
    EXPECT_EQ(modeOf(dataPath()), mode_t(0600));
    EXPECT_EQ(modeOf(lockPath()), mode_t(0600));
}

TEST_F(UmaskTest, AnOpenFolderAndLooseFilesOfOurOwnAreTightened)
{
    ASSERT_TRUE(QDir().mkpath(directory_));
    ASSERT_EQ(::chmod(QFile::encodeName(directory_).constData(), 0777), 0);
    writeAll(dataPath(), recordOf(QStringLiteral("color"), std::int64_t(5)));
    writeAll(lockPath(), {});
    // chmod sets the modes exactly, whatever the umask. Loose files of our own are tightened and
    // used, unlike those of another owner, which are refused.
    ASSERT_EQ(::chmod(QFile::encodeName(dataPath()).constData(), 0666), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(lockPath()).constData(), 0644), 0);

    Box *box = open();
    ASSERT_NE(box, nullptr) << openError_->what();
    EXPECT_EQ(box->get(QStringLiteral("color")), Value(std::int64_t(5)));
    EXPECT_EQ(modeOf(directory_), mode_t(0700));
    EXPECT_EQ(modeOf(dataPath()), mode_t(0600));
    EXPECT_EQ(modeOf(lockPath()), mode_t(0600));
}

TEST_F(SafetyTest, AFolderOfAnotherUserIsRefusedAndLeftAlone)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a folder of another user can only be made by root";
    ASSERT_TRUE(QDir().mkpath(directory_));
    // A folder of our own with this mode would be tightened to 0700. Finding 0777 still there
    // afterwards shows that ownership is checked before the mode is changed.
    ASSERT_EQ(::chmod(QFile::encodeName(directory_).constData(), 0777), 0);
    ASSERT_EQ(::chown(QFile::encodeName(directory_).constData(), otherUid, otherUid), 0);
    EXPECT_EQ(open(), nullptr);
    ASSERT_TRUE(openError_);
    EXPECT_EQ(openError_->kind(), StoreError::Kind::Unsafe);
    EXPECT_NE(std::string(openError_->what()).find(directory_.toStdString()), std::string::npos);
    EXPECT_EQ(modeOf(directory_), mode_t(0777));
    EXPECT_FALSE(QFileInfo::exists(dataPath()));
}

// A real second local user, made for the test and removed after.
class SecondUserTest : public StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        // Skipping in SetUp skips the test body, but TearDown still runs, which is why it looks at
        // made_.
        if (::geteuid() != 0)
            GTEST_SKIP() << "needs root to make a second local user with useradd";
        // The process id keeps the user names of test runs going on at once apart.
        name_ = QStringLiteral("kestova-t%1").arg(::getpid());
        if (QProcess::execute(QStringLiteral("useradd"), {QStringLiteral("-M"), name_}) != 0)
            GTEST_SKIP() << "useradd could not make a second local user";
        // Set before the chmod below, so the user is removed even if that assertion ends SetUp.
        made_ = true;
        // The temporary folder above ours must let the other user look in, as a home does.
        ASSERT_EQ(::chmod(QFile::encodeName(dir_.path()).constData(), 0755), 0);
    }
    void TearDown() override
    {
        if (made_)
            QProcess::execute(QStringLiteral("userdel"), {name_});
    }
    // Runs `program` as the second user; its exit status.
    int runAsOther(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        // The -- ends runuser's own options, so flags such as -n reach the program.
        process.start(QStringLiteral("runuser"),
                      QStringList {QStringLiteral("-u"), name_, QStringLiteral("--"), program}
                          + arguments);
        // Covers a program that fails to start as well as one still running after 20 seconds. The
        // -1 cannot be mistaken for success, which is 0.
        if (!process.waitForFinished(20000))
            return -1;
        return process.exitCode();
    }

    QString name_;
    bool made_ = false;
};

TEST_F(SecondUserTest, CanNeitherHoldTheLockNorPlantALink)
{
    // The umask of 0 applies just while the store creates its files, so what keeps the other user
    // out is the modes the store sets.
    const mode_t saved = ::umask(0);
    Box *box = open();
    ::umask(saved);
    ASSERT_NE(box, nullptr) << openError_->what();
    closeStore(); // the lock file stays behind, free

    // The files are there; still the other user can reach none of them.
    ASSERT_TRUE(QFileInfo::exists(lockPath()));
    // A shared lock needs no more than read access, and -n makes flock fail at once instead of
    // waiting. The store is closed, so a failure does not come from a lock it still holds.
    EXPECT_NE(runAsOther(
                  QStringLiteral("flock"),
                  {QStringLiteral("-n"), QStringLiteral("-s"), lockPath(), QStringLiteral("true")}),
              0);
    // Making a link needs write access to the folder, not to the target.
    EXPECT_NE(runAsOther(QStringLiteral("ln"),
                         {QStringLiteral("-s"), QStringLiteral("/etc/passwd"),
                          directory_ + QStringLiteral("/planted")}),
              0);
    // exists() follows links, and /etc/passwd is there, so a planted link would be reported.
    EXPECT_FALSE(QFileInfo::exists(directory_ + QStringLiteral("/planted")));
    // The check itself works: the other user can run flock on a file it may read.
    EXPECT_EQ(runAsOther(QStringLiteral("flock"),
                         {QStringLiteral("-n"), QStringLiteral("-s"), QStringLiteral("/etc/passwd"),
                          QStringLiteral("true")}),
              0);
    // The other user's attempts must leave the store usable: its owner can open it again.
    EXPECT_NE(open(), nullptr) << openError_->what();
}

} // namespace
} // namespace kestova::storage::testing
