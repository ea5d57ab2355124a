// The import preview as the page reads it: found entries with their check boxes, those
// already saved or listed twice unchecked and marked, the file's fault and what it
// passed over, in the language the page asks for.
#include "peoplefiles/import_preview_model.h"

#include "import_printing.h"
#include "preview_loading.h"

#include <QUrl>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestova {
namespace {

using Role = ImportPreviewModel::Role;

const QList<SavedPerson> kSaved {
    {u"0b6c9a52-2f4d-4b8e-9a7e-1f2e3d4c5b6a"_s, u"Lina Haddad"_s, QDate(1990, 5, 4)},
    {u"7e1f0c33-5a6b-4c7d-8e9f-0a1b2c3d4e5f"_s, u"Omar"_s, QDate(1980, 1, 1)},
};

ImportResult found(QList<ImportedEntry> entries)
{
    ImportResult result;
    result.entries = std::move(entries);
    return result;
}

const ImportResult kFound = found({
    {u"Lina Haddad"_s, QDate(1990, 5, 4)}, // saved
    {u"lina haddad"_s, QDate(1990, 5, 4)}, // saved, written another way
    {u"Lina Haddad"_s, QDate(1990, 5, 5)}, // another date
    {u"Omar Said"_s, QDate(1980, 1, 1)}, // another name
});

QVariant roleOf(const ImportPreviewModel &model, int row, Role role)
{
    return model.data(model.index(row), role);
}

class ImportPreview : public testing::Test {
protected:
    ImportPreview()
    {
        QObject::connect(&model, &ImportPreviewModel::checkedCountChanged,
                         [this] { ++checkedCountSignals; });
        QObject::connect(&model, &ImportPreviewModel::textsChanged, [this] { ++textSignals; });
    }

    ImportPreviewModel model;
    int checkedCountSignals = 0;
    int textSignals = 0;
};

TEST_F(ImportPreview, UnchecksAndMarksWhatIsAlreadySaved)
{
    model.setExistingPeople(kSaved);
    model.setResult(kFound);

    ASSERT_EQ(model.rowCount(), 4);
    const QList<bool> saved {true, true, false, false};
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(roleOf(model, row, Role::NameRole).toString(), kFound.entries[row].name);
        EXPECT_EQ(roleOf(model, row, Role::BirthRole).toDate(), kFound.entries[row].birth);
        EXPECT_EQ(roleOf(model, row, Role::AlreadySavedRole).toBool(), saved[row]);
        EXPECT_EQ(roleOf(model, row, Role::CheckedRole).toBool(), !saved[row]);
    }
    EXPECT_EQ(model.checkedCount(), 2);
    EXPECT_EQ(model.checkedEntries(), QList<ImportedEntry>({kFound.entries[2], kFound.entries[3]}));
    EXPECT_FALSE(model.failed());
}

TEST_F(ImportPreview, MarksAgainWhenTheSavedPeopleChange)
{
    model.setResult(kFound);
    // All but the second Lina, whom the file lists twice.
    EXPECT_EQ(model.checkedCount(), 3);
    checkedCountSignals = 0;

    model.setExistingPeople(kSaved);
    EXPECT_EQ(model.checkedCount(), 2);
    EXPECT_EQ(checkedCountSignals, 1);
    EXPECT_TRUE(roleOf(model, 0, Role::AlreadySavedRole).toBool());

    // A person no longer saved is marked no more, and stays as the user left it.
    model.setExistingPeople({});
    EXPECT_FALSE(roleOf(model, 0, Role::AlreadySavedRole).toBool());
    EXPECT_FALSE(roleOf(model, 0, Role::CheckedRole).toBool());
}

// A file may hold one person twice (two exports merged, a calendar shared twice); the
// second is marked as a saved person is, so that one import does not save both.
TEST_F(ImportPreview, UnchecksAndMarksAPersonTheFileListsAgain)
{
    const ImportResult twice = found({
        {u"Sam Lee"_s, QDate(1988, 7, 12)},
        {u"sam  LEE"_s, QDate(1988, 7, 12)}, // the same, written another way
        {u"Sam Lee"_s, QDate(1988, 7, 13)}, // another date
        {u"Sam Lee"_s, QDate(1988, 7, 12)}, // a third time
    });
    model.setResult(twice);

    const QList<bool> listedAbove {false, true, false, true};
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(roleOf(model, row, Role::AlreadySavedRole).toBool(), listedAbove[row]);
        EXPECT_EQ(roleOf(model, row, Role::CheckedRole).toBool(), !listedAbove[row]);
        EXPECT_EQ(roleOf(model, row, Role::DuplicateTextRole).toString(),
                  listedAbove[row] ? u"Already listed"_s : QString());
    }
    EXPECT_EQ(model.checkedEntries(), QList<ImportedEntry>({twice.entries[0], twice.entries[2]}));
    model.setLanguageCode(u"ar"_s);
    EXPECT_EQ(roleOf(model, 1, Role::DuplicateTextRole).toString(),
              QString::fromUtf8("مُدرج مسبقًا"));

    // Once saved, a person is above all saved, in the file's first row as in the others.
    model.setLanguageCode(u"en"_s);
    model.setExistingPeople(
        {{u"0b6c9a52-2f4d-4b8e-9a7e-1f2e3d4c5b6a"_s, u"Sam Lee"_s, QDate(1988, 7, 12)}});
    for (const int row : {0, 1, 3}) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(roleOf(model, row, Role::AlreadySavedRole).toBool());
        EXPECT_FALSE(roleOf(model, row, Role::CheckedRole).toBool());
        EXPECT_EQ(roleOf(model, row, Role::DuplicateTextRole).toString(), u"Already saved"_s);
    }
    EXPECT_EQ(model.checkedEntries(), QList<ImportedEntry>({twice.entries[2]}));
}

TEST_F(ImportPreview, ListsTheSecondOfTwoEqualEventsUnchecked)
{
    const QByteArray event = "BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:19880712\r\n"
                             "RRULE:FREQ=YEARLY\r\nSUMMARY:Sam's birthday\r\nEND:VEVENT\r\n";
    model.setResult(
        importPeople("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n" + event + event + "END:VCALENDAR\r\n",
                     QDate(2026, 12, 17)));

    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_FALSE(roleOf(model, 0, Role::AlreadySavedRole).toBool());
    EXPECT_TRUE(roleOf(model, 1, Role::AlreadySavedRole).toBool());
    EXPECT_EQ(model.checkedEntries(), QList<ImportedEntry>({{u"Sam"_s, QDate(1988, 7, 12)}}));
}

TEST_F(ImportPreview, TakesTheUsersChecks)
{
    model.setExistingPeople(kSaved);
    model.setResult(kFound);
    checkedCountSignals = 0;

    ASSERT_TRUE(model.roleNames().value(Role::CheckedRole) == "checked");
    EXPECT_TRUE(model.flags(model.index(0)).testFlag(Qt::ItemIsEditable));
    // An entry already saved may still be imported on purpose.
    EXPECT_TRUE(model.setData(model.index(0), true, Role::CheckedRole));
    EXPECT_TRUE(model.setData(model.index(3), false, Role::CheckedRole));
    EXPECT_EQ(checkedCountSignals, 2);
    EXPECT_EQ(model.checkedEntries(), QList<ImportedEntry>({kFound.entries[0], kFound.entries[2]}));

    // Only the check is writable, and only on a row that exists.
    EXPECT_FALSE(model.setData(model.index(1), u"Someone"_s, Role::NameRole));
    EXPECT_FALSE(model.setData(model.index(7), true, Role::CheckedRole));
    EXPECT_EQ(roleOf(model, 1, Role::NameRole).toString(), u"lina haddad"_s);

    model.setAllChecked(true);
    EXPECT_EQ(model.checkedCount(), 4);
    model.setAllChecked(false);
    EXPECT_TRUE(model.checkedEntries().isEmpty());
}

TEST_F(ImportPreview, GivesItsTextsInThePagesLanguage)
{
    ImportResult result = found({{u"Ana"_s, QDate(1990, 5, 4)}});
    result.skipped.noBirthYear = 2;
    model.setResult(result);

    EXPECT_EQ(roleOf(model, 0, Role::BirthTextRole).toString(), u"May 4, 1990"_s);
    EXPECT_EQ(model.skippedTexts(), QStringList {u"Birthdays without a year: 2"_s});

    textSignals = 0;
    model.setLanguageCode(u"ar"_s);
    EXPECT_EQ(textSignals, 1);
    EXPECT_EQ(model.skippedTexts(), QStringList {QString::fromUtf8("تواريخ ميلاد بلا سنة: ٢")});
    const QString arabicDate = roleOf(model, 0, Role::BirthTextRole).toString();
    // The page's Arabic date, in the digits the cards show.
    EXPECT_TRUE(arabicDate.contains(QString::fromUtf8("١٩٩٠"))) << arabicDate.toStdString();
}

TEST_F(ImportPreview, ShowsAFaultInsteadOfEntries)
{
    model.setResult(found({{u"Ana"_s, QDate(1990, 5, 4)}}));
    ImportResult broken;
    broken.error = ImportError {ImportError::Kind::ContactInsideContact, 9, {}};
    model.setResult(broken);

    EXPECT_TRUE(model.failed());
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.checkedCount(), 0);
    EXPECT_EQ(model.errorText(), u"Line 9: a contact begins inside another contact"_s);
}

TEST_F(ImportPreview, LoadsAFile)
{
    previewing::ensureApplication();
    model.loadFile(
        QUrl::fromLocalFile(QStringLiteral(KESTOVA_TEST_DATA_DIR "/contacts/gnome-contacts.vcf")));
    ASSERT_TRUE(previewing::waitUntilLoaded(model));
    EXPECT_FALSE(model.failed());
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.skippedTexts(), QStringList {u"Contacts without a birthday: 1"_s});

    model.loadFile(QUrl::fromLocalFile(QStringLiteral(KESTOVA_TEST_DATA_DIR "/contacts/none.vcf")));
    ASSERT_TRUE(previewing::waitUntilLoaded(model));
    EXPECT_TRUE(model.failed());
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_TRUE(model.errorText().startsWith(u"The file cannot be opened ("_s))
        << model.errorText().toStdString();
}

} // namespace
} // namespace kestova
