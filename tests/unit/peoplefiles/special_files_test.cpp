// What a name chosen for import may stand for besides a calendar or contacts file: a
// pipe, a device, a folder, a socket, a file larger than any address book, a link, or
// nothing. Each ends in its one message (or in the people of the file linked to) on the
// preview's worker, and a read that would block is released by a watchdog, so that a
// regression fails here rather than hangs.
#include "peoplefiles/folder_listing.h"
#include "peoplefiles/import_preview_model.h"

#include "import_printing.h"
#include "preview_loading.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <ostream>
#include <thread>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace kestova {
namespace {

const QString kNotAFile = u"This is not an ordinary file but a folder, a device, a pipe or a "
                          u"socket, so it cannot be imported."_s;
const QString kTooLarge = u"The file is larger than 20 MB, more than any calendar or contacts "
                          u"file needs, so it was not read."_s;
const QString kGoodContacts = QStringLiteral(KESTOVA_TEST_DATA_DIR "/contacts/gnome-contacts.vcf");

// Opens every pipe in the folder for writing and closes it again, which lets a reader
// blocked in open() go on (to an empty read); after `grace`, and once more at the end.
// Without a blocked reader the open fails at once (ENXIO) and changes nothing.
class PipeRelease {
public:
    PipeRelease(QString folder, std::chrono::milliseconds grace)
        : folder_(std::move(folder))
        , thread_([this, grace] {
            std::unique_lock lock(mutex_);
            if (!wake_.wait_for(lock, grace, [this] { return done_; }))
                release();
        })
    {
    }
    ~PipeRelease()
    {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        thread_.join();
        release();
    }

private:
    void release() const
    {
        const QFileInfoList entries = QDir(folder_).entryInfoList(QDir::System | QDir::Files);
        for (const QFileInfo &entry : entries) {
            struct stat status { };
            const QByteArray path = QFile::encodeName(entry.absoluteFilePath());
            if (::stat(path.constData(), &status) != 0 || !S_ISFIFO(status.st_mode))
                continue;
            const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
        }
    }

    QString folder_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::thread thread_;
};

// Makes what the case's name stands for in `dir` and returns its path.
using Make = std::function<QString(const QTemporaryDir &dir)>;

QString fifo(const QTemporaryDir &dir, const QString &name)
{
    const QString path = dir.filePath(name);
    EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    return path;
}

QString link(const QTemporaryDir &dir, const QString &name, const QString &target)
{
    const QString path = dir.filePath(name);
    EXPECT_TRUE(QFile::link(target, path)) << target.toStdString();
    return path;
}

QString sparse(const QTemporaryDir &dir, const QString &name, qint64 size)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(::ftruncate(file.handle(), size), 0);
    return path;
}

QString socketAt(const QTemporaryDir &dir, const QString &name)
{
    const QString path = dir.filePath(name);
    const QByteArray bytes = QFile::encodeName(path);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    EXPECT_LT(size_t(bytes.size()), sizeof address.sun_path) << bytes.toStdString();
    std::memcpy(address.sun_path, bytes.constData(), size_t(bytes.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
    ::close(fd); // the socket file stays
    return path;
}

// Far longer than any of these reads takes, even under a sanitizer on a loaded machine.
constexpr int kWaitMs = 30'000;

struct ChosenCase {
    const char *name;
    Make make;
    QString message; // empty: the file imports
    int entries;
};

void PrintTo(const ChosenCase &chosen, std::ostream *out)
{
    *out << chosen.name;
}

class ChosenFile : public testing::TestWithParam<ChosenCase> {
protected:
    ChosenFile() { previewing::ensureApplication(); }

    QTemporaryDir dir;
    ImportPreviewModel model;
};

TEST_P(ChosenFile, EndsInItsMessageWithoutBlocking)
{
    ASSERT_TRUE(dir.isValid());
    const QString path = GetParam().make(dir);
    // Later than the wait below gives up, so that a read blocked on a pipe fails the
    // case; destroyed before the model, so that the worker is let go even then.
    const PipeRelease release(dir.path(), std::chrono::milliseconds(3 * kWaitMs));

    model.loadFile(QUrl::fromLocalFile(path));
    EXPECT_TRUE(model.loading()) << "read on the window's thread";
    ASSERT_TRUE(previewing::waitUntilLoaded(model, kWaitMs)) << "the read never ended";
    EXPECT_EQ(model.failed(), !GetParam().message.isEmpty());
    EXPECT_EQ(model.errorText(), GetParam().message);
    EXPECT_EQ(model.rowCount(), GetParam().entries);
    EXPECT_EQ(model.progress(), 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ChosenFile,
    testing::Values(
        ChosenCase {"Pipe", [](const QTemporaryDir &d) { return fifo(d, u"pipe.ics"_s); },
                    kNotAFile, 0},
        ChosenCase {
            "LinkToAPipe",
            [](const QTemporaryDir &d) { return link(d, u"pipe.ics"_s, fifo(d, u".real-pipe"_s)); },
            kNotAFile, 0},
        ChosenCase {"LinkToDevZero",
                    [](const QTemporaryDir &d) { return link(d, u"zero.ics"_s, u"/dev/zero"_s); },
                    kNotAFile, 0},
        ChosenCase {"Folder",
                    [](const QTemporaryDir &d) {
                        EXPECT_TRUE(QDir(d.path()).mkdir(u"folder.ics"_s));
                        return d.filePath(u"folder.ics"_s);
                    },
                    kNotAFile, 0},
        ChosenCase {"Socket", [](const QTemporaryDir &d) { return socketAt(d, u"s.vcf"_s); },
                    kNotAFile, 0},
        ChosenCase {"OverTheLimit",
                    [](const QTemporaryDir &d) {
                        return sparse(d, u"huge.vcf"_s, importing::kMaxFileSize + 1);
                    },
                    kTooLarge, 0},
        // At the limit the file is read: all zero bytes, it is no calendar.
        ChosenCase {"AtTheLimit",
                    [](const QTemporaryDir &d) {
                        return sparse(d, u"large.vcf"_s, importing::kMaxFileSize);
                    },
                    u"Line 1: the file is neither a calendar nor a contacts file"_s, 0},
        ChosenCase {
            "LinkToAGoodFile",
            [](const QTemporaryDir &d) { return link(d, u"contacts.vcf"_s, kGoodContacts); },
            QString(), 2},
        ChosenCase {"Missing", [](const QTemporaryDir &d) { return d.filePath(u"gone.vcf"_s); },
                    u"The file cannot be opened (No such file or directory)"_s, 0}),
    [](const testing::TestParamInfo<ChosenCase> &info) { return info.param.name; });

// A contacts file of `people` cards, some megabytes: large enough to be read in many
// chunks, under the limit.
QString manyContacts(const QTemporaryDir &dir, int people)
{
    const QString path = dir.filePath(u"many.vcf"_s);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    QByteArray card;
    for (int i = 0; i < people; ++i) {
        card = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Person " + QByteArray::number(i)
            + "\r\nBDAY:1990-01-01\r\nEND:VCARD\r\n";
        file.write(card);
    }
    EXPECT_LT(file.size(), importing::kMaxFileSize);
    return path;
}

constexpr int kMany = 150'000;

class Loading : public testing::Test {
protected:
    Loading() { previewing::ensureApplication(); }

    QTemporaryDir dir;
    ImportPreviewModel model;
};

TEST_F(Loading, ReportsProgressUpToTheWholeFile)
{
    const QUrl file = QUrl::fromLocalFile(manyContacts(dir, kMany));
    QList<double> seen;
    QObject::connect(&model, &ImportPreviewModel::progressChanged,
                     [&] { seen.append(model.progress()); });
    model.loadFile(file);
    EXPECT_TRUE(model.loading());
    ASSERT_TRUE(previewing::waitUntilLoaded(model));
    EXPECT_EQ(model.rowCount(), kMany);
    // Read in several chunks, each further than the last, and whole at the end.
    ASSERT_GT(seen.size(), 2) << "one step only";
    for (qsizetype i = 1; i < seen.size(); ++i)
        EXPECT_GT(seen[i], seen[i - 1]) << i;
    EXPECT_EQ(seen.last(), 1.0);
}

TEST_F(Loading, ACancelledReadListsNothing)
{
    const QUrl file = QUrl::fromLocalFile(manyContacts(dir, kMany));
    model.loadFile(file);
    ASSERT_TRUE(model.loading());
    int results = 0;
    int steps = 0;
    QObject::connect(&model, &ImportPreviewModel::resultChanged, [&] { ++results; });
    QObject::connect(&model, &ImportPreviewModel::progressChanged, [&] { ++steps; });
    model.cancel();
    EXPECT_FALSE(model.loading());

    previewing::drainReads(model);
    EXPECT_EQ(results, 0);
    EXPECT_EQ(steps, 0);
    EXPECT_FALSE(model.loading());
    EXPECT_FALSE(model.failed());
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(Loading, OnlyTheLastChosenFileIsListed)
{
    model.loadFile(QUrl::fromLocalFile(manyContacts(dir, kMany)));
    model.loadFile(QUrl::fromLocalFile(kGoodContacts));
    int results = 0;
    QObject::connect(&model, &ImportPreviewModel::resultChanged, [&] { ++results; });
    ASSERT_TRUE(previewing::waitUntilLoaded(model));
    previewing::drainReads(model);
    EXPECT_EQ(results, 1);
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_FALSE(model.loading());
}

// The model dies with a read under way, as when the window closes mid-read: the
// worker is stopped and waited for, and nothing it posted is delivered to the dead
// model.
TEST_F(Loading, EndsWithAReadUnderWay)
{
    const QUrl file = QUrl::fromLocalFile(manyContacts(dir, kMany));
    {
        ImportPreviewModel dying;
        dying.loadFile(file);
        ASSERT_TRUE(dying.loading());
    }
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    model.loadFile(QUrl::fromLocalFile(kGoodContacts));
    ASSERT_TRUE(previewing::waitUntilLoaded(model));
    EXPECT_EQ(model.rowCount(), 2);
}

// The file chooser lists a pipe, a device link or a socket under an asked-for name as a
// file, so that choosing it gives the message above; looking at them blocks nothing.
TEST(ChooserListing, ListsSpecialFilesAsFilesWithoutBlocking)
{
    previewing::ensureApplication();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    fifo(dir, u"pipe.ics"_s);
    link(dir, u"zero.ics"_s, u"/dev/zero"_s);
    socketAt(dir, u"s.ics"_s);
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"folder.ics"_s));
    // A listing that opened the pipe would wait for a writer: it goes on, not hangs.
    const PipeRelease release(dir.path(), std::chrono::milliseconds(kWaitMs));

    FolderListing listing;
    listing.setSuffixes({u"ics"_s});
    listing.setFolder(QUrl::fromLocalFile(dir.path()));
    ASSERT_FALSE(listing.unreadable());
    QStringList rows;
    for (int row = 0; row < listing.count(); ++row)
        rows.append((listing.isFolderAt(row) ? u"folder "_s : u"file "_s)
                    + listing.data(listing.index(row), FolderListing::NameRole).toString());
    EXPECT_EQ(rows,
              QStringList({u"folder folder.ics"_s, u"file pipe.ics"_s, u"file s.ics"_s,
                           u"file zero.ics"_s}));
}

} // namespace
} // namespace kestova
