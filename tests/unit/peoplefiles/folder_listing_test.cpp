// The file chooser's folder listing: what it shows and in which order, moving up,
// folders it cannot read, and the names it accepts for a file to save.
#include "peoplefiles/folder_listing.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace kestova {
namespace {

// These tests point a FolderListing at a real temporary folder and compare what it reports. SetUp
// fills the folder afresh before each test, url() turns a path inside it into the address that
// setFolder() takes, and names() flattens the rows into strings, so one list comparison covers
// content, order and kind. The tests follow a chooser's use: set suffixes and folder, read rows,
// move up, then turn a typed name into a file address. A listing must have a readable folder
// before its name checks can accept anything.
class FolderListingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root_.isValid());
        // mkpath also creates missing parents, so "sub/inner" makes "sub", which must exist before
        // "sub/deep.ics" can be opened below.
        for (const char *folder : {"b", "Archive", ".git", "sub/inner"})
            ASSERT_TRUE(QDir(root_.path()).mkpath(QString::fromUtf8(folder)));
        // Several names stand for one rule each: "Y.ICS" for letter case, "cal 10" and "cal 9" for
        // number order, "ics" for a suffix without its dot, ".hidden.ics" for a hidden file of a
        // wanted kind.
        for (const char *file : {"x.ics", "Y.ICS", "cal 10.ics", "cal 9.ics", "c.vcf", "notes.txt",
                                 ".hidden.ics", "ics", "sub/deep.ics"}) {
            QFile out(root_.filePath(QString::fromUtf8(file)));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        }
    }

    QUrl url(const QString &relative = {}) const
    {
        return QUrl::fromLocalFile(relative.isEmpty() ? root_.path() : root_.filePath(relative));
    }

    // Folders get a trailing slash, which no file name can contain, so a folder never compares
    // equal to a file of the same name.
    static QStringList names(const FolderListing &listing)
    {
        QStringList shown;
        for (int row = 0; row < listing.rowCount(); ++row) {
            const QModelIndex index = listing.index(row);
            shown << listing.data(index, FolderListing::NameRole).toString()
                    + (listing.data(index, FolderListing::IsFolderRole).toBool() ? "/" : "");
        }
        return shown;
    }

    QTemporaryDir root_;
};

// Plain byte order would put "Y.ICS" before "c.vcf" and "cal 10" before "cal 9"; the expected list
// has neither.
TEST_F(FolderListingTest, ListsFoldersFirstThenTheAskedKindsInNaturalOrder)
{
    FolderListing listing;
    listing.setSuffixes({"ics", "vcf"});
    listing.setFolder(url());
    EXPECT_FALSE(listing.unreadable());
    // Hidden entries are left out, suffixes match in any case, and a file named like a
    // suffix without its dot is not of that kind.
    EXPECT_EQ(names(listing),
              (QStringList {"Archive/", "b/", "sub/", "c.vcf", "cal 9.ics", "cal 10.ics", "x.ics",
                            "Y.ICS"}));
    // Rows 0 to 2 are the three folders, so row 3 is the first file.
    EXPECT_EQ(listing.urlAt(3), url("c.vcf"));
    EXPECT_FALSE(listing.isFolderAt(3));
    EXPECT_TRUE(listing.isFolderAt(0));
    EXPECT_EQ(listing.urlAt(99), QUrl());

    // An empty suffix list lifts the filter, and the rows follow without another setFolder().
    listing.setSuffixes({});
    EXPECT_TRUE(names(listing).contains("notes.txt"));
    EXPECT_TRUE(names(listing).contains("ics"));
}

TEST_F(FolderListingTest, GoingUpReturnsTheRowOfTheFolderLeft)
{
    FolderListing listing;
    listing.setSuffixes({"ics"});
    listing.setFolder(url("sub"));
    EXPECT_EQ(listing.folderName(), "sub");
    EXPECT_EQ(names(listing), (QStringList {"inner/", "deep.ics"}));

    int changes = 0;
    // Connected after the first setFolder(), so the count covers goUp() alone.
    QObject::connect(&listing, &FolderListing::folderChanged, [&changes] { ++changes; });
    const int left = listing.goUp();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(listing.folderPath(), QDir::toNativeSeparators(root_.path()));
    // Fatal, because -1 would be an invalid position for at() on the next line.
    ASSERT_GE(left, 0);
    EXPECT_EQ(names(listing).at(left), "sub/");

    // At the root goUp() answers -1 and leaves the folder as it is.
    listing.setFolder(QUrl::fromLocalFile("/"));
    EXPECT_FALSE(listing.canGoUp());
    EXPECT_EQ(listing.goUp(), -1);
    EXPECT_EQ(listing.folderPath(), "/");
}

TEST_F(FolderListingTest, WhatIsNoReadableFolderListsNothing)
{
    FolderListing listing;
    // Four ways to fail: nothing there, a file in place of a folder, an address that is not local,
    // and an empty address.
    for (const QUrl &folder :
         {url("missing"), url("x.ics"), QUrl("https://example.org/files/"), QUrl()}) {
        // Going back to the readable folder first gives the listing rows to lose; otherwise rows
        // kept from an earlier folder would go unnoticed.
        listing.setFolder(url());
        ASSERT_FALSE(listing.unreadable());
        listing.setFolder(folder);
        EXPECT_TRUE(listing.unreadable()) << folder.toString().toStdString();
        EXPECT_EQ(listing.rowCount(), 0) << folder.toString().toStdString();
        EXPECT_EQ(listing.fileFor("a", "ics"), QUrl()) << folder.toString().toStdString();
        // "a" is a fine name elsewhere, so the error comes from the folder.
        EXPECT_FALSE(listing.nameError("a").isEmpty()) << folder.toString().toStdString();
    }
}

TEST_F(FolderListingTest, NamesOfAFileToSave)
{
    FolderListing listing;
    listing.setFolder(url());
    const QString required = listing.nameError("");
    EXPECT_FALSE(required.isEmpty());
    EXPECT_EQ(listing.nameError("   "), required);
    // " .. " shows that surrounding spaces are dropped before the dot names are checked.
    for (const char *invalid : {"a/b", ".", "..", " .. "})
        EXPECT_FALSE(listing.nameError(QString::fromUtf8(invalid)).isEmpty()) << invalid;
    EXPECT_FALSE(listing.nameError("sub").isEmpty()) << "a folder of that name";
    // "x.ics" exists and is still accepted: a file already there is exists()'s matter, while a
    // folder of the typed name is an error.
    for (const char *fine : {"birthdays", "x.ics", "أعياد الميلاد", "cal 9"})
        EXPECT_EQ(listing.nameError(QString::fromUtf8(fine)), QString()) << fine;

    listing.setLanguageCode("ar");
    EXPECT_NE(listing.nameError(""), required) << "the text follows the language";

    struct Case {
        const char *name;
        QString file;
    };
    // The suffix is added unless the name already ends in it in any letter case, so "Y.ICS" stays
    // and "cal.vcf" becomes "cal.vcf.ics".
    for (const Case &c : {Case {"birthdays", "birthdays.ics"}, Case {" x.ics ", "x.ics"},
                          Case {"Y.ICS", "Y.ICS"}, Case {"cal.vcf", "cal.vcf.ics"}}) {
        const QUrl file = listing.fileFor(QString::fromUtf8(c.name), "ics");
        EXPECT_EQ(file, url(c.file)) << c.name;
    }
    EXPECT_TRUE(listing.exists(listing.fileFor("x", "ics")));
    // fileFor() built this same address in the loop above without creating the file.
    EXPECT_FALSE(listing.exists(listing.fileFor("birthdays", "ics")));
}

} // namespace
} // namespace kestova
