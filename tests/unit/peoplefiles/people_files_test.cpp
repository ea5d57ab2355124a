// The saved people to and from files through PeopleFiles, over People in a temporary
// store with a pinned clock: the export written whole or not at all and read back, its
// failures in the user's words, and the import of a preview's checked entries.
#include "peoplefiles/people_files.h"

#include "l10n/l10n.h"
#include "models/people.h"
#include "models/people_book.h"
#include "peoplefiles/import_preview_model.h"
#include "peoplefiles/people_import.h"
#include "providers/storage/store.h"
#include "time/clock.h"

#include "../support/store_test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <memory>

namespace kestova {
namespace {

using kestova::testing::CapturedLog;
using storage::testing::settle;

// Takes people through export and import and checks the sentence returned, the files on disk and
// the people held afterwards. People and PeopleFiles share one localization_ and one now_, so a
// single setLocale changes the language for both. SetUp builds the objects but opens nothing: a
// test calls load() before it adds or exports anyone, and the last test leaves that out on
// purpose. For an import, the preview is prepared by PeopleFiles, filled from importPeople, and
// handed back with its checks.
class PeopleFilesTest : public storage::testing::StoreFixture {
protected:
    // Each object is built after the ones it is given: the store, then People, then PeopleFiles.
    void SetUp() override
    {
        StoreFixture::SetUp();
        localization_.setLocale(QLocale(QStringLiteral("en")));
        store_ = std::make_unique<storage::Store>(storage::FileLayer::system(), &notices_);
        store_->setDirectory(directory_);
        people_ = std::make_unique<People>(*store_, localization_, clock());
        files_ = std::make_unique<PeopleFiles>(*people_, localization_, clock());
    }
    // The reverse of SetUp, so that nothing outlives an object it was built on.
    void TearDown() override
    {
        files_.reset();
        people_.reset();
        store_.reset();
        StoreFixture::TearDown();
    }
    // Runs the event loop until the status is no longer Loading. A load that fails ends the wait
    // too, so a test must check for itself what was loaded.
    void load(People &people)
    {
        people.open();
        while (people.status() == People::Status::Loading)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // The rows' names in order.
    QStringList names() const
    {
        QStringList list;
        const PeopleModel &model = *people_->model();
        for (int row = 0; row < model.rowCount(); ++row)
            list << model.data(model.index(row), PeopleModel::NameRole).toString();
        return list;
    }
    // Waits for every queued write of the box to reach the file: one more write, of a
    // record as it stands, comes after them.
    void flush()
    {
        // The box needs at least one record, since value(0) of no keys is an empty string. The
        // ASSERT then leaves only this helper, and the test goes on with a failure noted.
        storage::Box &box = store_->box(PeopleBook::boxName);
        const QString key = box.keys().value(0);
        ASSERT_FALSE(key.isEmpty());
        settle(box.put(key, box.get(key)));
    }

    // The same day as now_, for the calls to importPeople, which take the date directly; change
    // the two together.
    const QDate today {2026, 12, 17};
    // The people's language, and the clock they read: it reads now_, which a test moves.
    LocalizationContext localization_;
    LocalDateTime now_ = LocalDateTime::fromFields(2026, 12, 17, 12);
    Clock clock() const
    {
        // The lambda captures the fixture and reads now_ at each call, so a Clock made earlier
        // follows a later change but must not outlive the fixture.
        return Clock([this] { return now_; });
    }
    std::unique_ptr<People> people_;
    std::unique_ptr<PeopleFiles> files_;
};

TEST_F(PeopleFilesTest, ExportWritesEveryoneAsACalendarThatReadsBack)
{
    load(*people_);
    people_->add(QStringLiteral("Sara"), QDate(1990, 3, 5));
    // A name outside ASCII and a birth on a leap day, both of which must survive the round trip.
    people_->add(QStringLiteral("عمر"), QDate(2000, 2, 29));
    const QString path = directory_ + QStringLiteral("/out/birthdays.ics");
    // The folder has to exist first: the MissingFolder case below expects an export to fail
    // without it.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));

    EXPECT_EQ(files_->exportTo(QUrl::fromLocalFile(path)), QStringLiteral("Exported 2 people"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    EXPECT_NE(written.indexOf("SUMMARY:Sara's birthday"), -1) << written.toStdString();
    const ImportResult back = importPeople(written, today);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.entries,
              (QList<ImportedEntry> {{QStringLiteral("Sara"), QDate(1990, 3, 5)},
                                     {QStringLiteral("عمر"), QDate(2000, 2, 29)}}));
    EXPECT_EQ(back.skipped.total(), 0);

    // The summary and the text follow the language.
    localization_.setLocale(QLocale(QStringLiteral("ar")));
    // Arabic has a dual, so for two people the word itself carries the number and no digit
    // appears.
    EXPECT_EQ(files_->exportTo(QUrl::fromLocalFile(path)), QStringLiteral("تم تصدير شخصين"));
    localization_.setLocale(QLocale(QStringLiteral("en")));
    // The file is still open from the first read, and a QFile that is open cannot be opened again.
    // Reopening also reads whatever now stands at the path.
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_NE(file.readAll().indexOf("SUMMARY:عيد ميلاد Sara"), -1);
}

struct ExportFailureCase {
    const char *name;
    // googletest finds this by the argument's type and prints the case's name in a failure.
    friend void PrintTo(const ExportFailureCase &c, std::ostream *os) { *os << c.name; }
    QString target; // under the test's folder; "" for a URL that is no local file
};

// The base is already a test fixture, so only the parameter interface is added. The leading ::
// matters, because inside kestova a plain testing would find kestova::testing.
class ExportFailure : public PeopleFilesTest,
                      public ::testing::WithParamInterface<ExportFailureCase> { };

TEST_P(ExportFailure, IsSaidAndLeavesNoFile)
{
    load(*people_);
    people_->add(QStringLiteral("Sara"), QDate(1990, 3, 5));
    const QString path = directory_ + GetParam().target;
    const QUrl url = GetParam().target.isEmpty() ? QUrl(QStringLiteral("https://example.org/b.ics"))
                                                 : QUrl::fromLocalFile(path);
    CapturedLog log("kestova.people");
    const QString text = files_->exportTo(url);
    // Only the start is compared, since the reason in the brackets differs from case to case.
    EXPECT_TRUE(text.startsWith(QStringLiteral("The file could not be written (")))
        << text.toStdString();
    EXPECT_FALSE(QFileInfo(path).isFile());
    // The star after .ics also catches a temporary file whose name adds something to the target's.
    EXPECT_EQ(QDir(directory_).entryList({QStringLiteral("*.ics*")}), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExportFailure,
    ::testing::Values(ExportFailureCase {"MissingFolder", QStringLiteral("/missing/birthdays.ics")},
                      ExportFailureCase {"FolderInThePlace", QStringLiteral("/")},
                      ExportFailureCase {"NotALocalFile", QString()}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PeopleFilesTest, AnExportCutShortLeavesTheEarlierFileWhole)
{
    load(*people_);
    // Enough people to pass the 1024-byte limit set below: the English SUMMARY lines alone take 10
    // × 27 + 30 × 28 = 1110 bytes, from "SUMMARY:Person 0's birthday" on.
    for (int i = 0; i < 40; ++i)
        people_->add(QStringLiteral("Person %1").arg(i), QDate(1990, 1, 1).addDays(i));
    // The limit holds for the whole process, so writes of the store still waiting would run into
    // it as well.
    flush();
    const QString path = directory_ + QStringLiteral("/birthdays.ics");
    QFile earlier(path);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier\n");
    earlier.close();

    // A file size limit stands in for a disk that fills up half way through the write.
    rlimit before {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error that the
    // export can report, so this must come before the limit is set.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    // Only the soft limit is lowered; with the hard one unchanged, the old value can be restored
    // without privileges.
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const QString text = files_->exportTo(QUrl::fromLocalFile(path));
    localization_.setLocale(QLocale(QStringLiteral("ar")));
    // Both exports run before any expectation, so no early return can skip the restoring, and a
    // failure is not printed while the limit holds.
    const QString arabic = files_->exportTo(QUrl::fromLocalFile(path));
    localization_.setLocale(QLocale(QStringLiteral("en")));
    // The limit goes first: with the old handler back while it still held, a long write could end
    // the process.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousHandler);

    // Named as the full disk it stands for, not as Qt's "Unknown error".
    EXPECT_EQ(text, QStringLiteral("The file was not written: the disk is full."));
    EXPECT_EQ(arabic, QString::fromUtf8("لم يُكتب الملف: القرص ممتلئ."));
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("earlier\n"));
    // Nothing but the earlier file is left, so the part written before the failure was removed
    // too.
    EXPECT_EQ(QDir(directory_).entryList({QStringLiteral("birthdays.ics*")}),
              QStringList {QStringLiteral("birthdays.ics")});
}

TEST_F(PeopleFilesTest, ImportSavesTheCheckedEntriesUnderNewIdsAndLeavesTheSavedOnesOut)
{
    load(*people_);
    // Kept to show after the reload that the import left Sara's own id as it was.
    const QString sara = people_->add(QStringLiteral("Sara"), QDate(1990, 3, 5));
    ImportPreviewModel preview;
    // Gives the preview the saved people, by which Sara is marked below. The preview also follows
    // later changes: after the import its checks clear without another call.
    files_->prepareImport(&preview);
    preview.setResult(importPeople("BEGIN:VCARD\r\nFN:Sara\r\nBDAY:1990-03-05\r\nEND:VCARD\r\n"
                                   "BEGIN:VCARD\r\nFN:Omar\r\nBDAY:1985-01-02\r\nEND:VCARD\r\n"
                                   "BEGIN:VCARD\r\nFN:Lina\r\nBDAY:2001-07-09\r\nEND:VCARD\r\n"
                                   "BEGIN:VCARD\r\nFN:Huda\r\nBDAY:1970-11-30\r\nEND:VCARD\r\n",
                                   today));
    ASSERT_EQ(preview.count(), 4);
    EXPECT_TRUE(preview.data(preview.index(0), ImportPreviewModel::AlreadySavedRole).toBool());
    EXPECT_EQ(preview.checkedCount(), 3); // Sara comes unchecked
    // Row 2 is Lina. With Sara unchecked by the preview and Lina by hand, Omar and Huda remain.
    ASSERT_TRUE(preview.setData(preview.index(2), false, ImportPreviewModel::CheckedRole));

    EXPECT_EQ(files_->importEntries(&preview), QStringLiteral("Imported 2 people"));
    EXPECT_EQ(people_->count(), 3);
    // The model's order, not the order of adding: counted from 17 December 2026 the next birthdays
    // are 2 January, 5 March and 30 November.
    EXPECT_EQ(
        names(),
        (QStringList {QStringLiteral("Omar"), QStringLiteral("Sara"), QStringLiteral("Huda")}));
    // The imported are saved now: a second press adds no one twice.
    EXPECT_EQ(preview.checkedCount(), 0);
    EXPECT_EQ(files_->importEntries(&preview), QStringLiteral("Imported 0 people"));
    flush();

    // New ids, none the same as another, and in the file.
    files_.reset();
    // People is let go before its box is closed, and a new one then loads what the file holds, not
    // what was in memory.
    people_.reset();
    settle(store_->closeBox(PeopleBook::boxName));
    people_ = std::make_unique<People>(*store_, localization_, clock());
    files_ = std::make_unique<PeopleFiles>(*people_, localization_, clock());
    load(*people_);
    EXPECT_EQ(people_->count(), 3);
    QStringList ids;
    for (int row = 0; row < people_->model()->rowCount(); ++row)
        ids << people_->model()->data(people_->model()->index(row), PeopleModel::IdRole).toString();
    // Were two ids the same, fewer than three would be left.
    ids.removeDuplicates();
    EXPECT_EQ(ids.size(), 3);
    EXPECT_TRUE(ids.contains(sara));
    // 36 characters are a UUID without braces: 32 hexadecimal digits and 4 hyphens.
    for (const QString &id : ids)
        EXPECT_EQ(id.size(), 36) << id.toStdString();

    localization_.setLocale(QLocale(QStringLiteral("ar")));
    // The preview still holds its rows although the People it was prepared with is gone. Omar and
    // Huda stay unchecked from the first import, so Lina is the only one saved.
    ASSERT_TRUE(preview.setData(preview.index(2), true, ImportPreviewModel::CheckedRole));
    EXPECT_EQ(files_->importEntries(&preview), QStringLiteral("تم استيراد شخص واحد")); // Lina
}

TEST_F(PeopleFilesTest, ExportAndImportBeforeThePeopleLoadedSayTheyCouldNotBeLoaded)
{
    ImportPreviewModel preview;
    // Omar is checked here, as no saved people were given, so the refusal comes from the people
    // not being loaded and not from an empty choice.
    preview.setResult(
        importPeople("BEGIN:VCARD\r\nFN:Omar\r\nBDAY:1985-01-02\r\nEND:VCARD\r\n", today));
    const QString path = directory_ + QStringLiteral("/birthdays.ics");
    EXPECT_EQ(files_->exportTo(QUrl::fromLocalFile(path)),
              QStringLiteral("Your saved people could not be loaded."));
    EXPECT_EQ(files_->importEntries(&preview),
              QStringLiteral("Your saved people could not be loaded."));
    // No calendar without people is written in place of the refused export.
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(people_->count(), 0);
}

} // namespace
} // namespace kestova
