// GeneralSettings over a real store in a temporary folder: defaults, stored values,
// notifications, reopen, and a write that fails to reach the file.
#include "providers/general_settings_provider.h"

#include "../support/faulty_file_layer.h"
#include "../support/store_test_support.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace kestova {
namespace {

using storage::Box;
using storage::Value;
using storage::testing::FaultyFileLayer;
using storage::testing::settle;

// Checks that the setters change a value, notify and store it, and that missing or foreign values
// read as the defaults. open() puts a GeneralSettings over the fixture's store and keeps the box
// beside it, so a test can look at what was stored or put a value there without a setter. A setter
// takes effect at once but its record reaches the file later: tests flush() before they read the
// file or reopen the store, and run the event loop to see a failed write reported. Where a local
// FaultyFileLayer is used, settings_ and then store_ must be reset before the test returns.
class GeneralSettingsTest : public storage::testing::StoreFixture {
protected:
    // Destroys the previous settings before it opens the store, so a reference from an earlier
    // call dangles afterwards and box_ is replaced as well. The box is checked with EXPECT because
    // a fatal assertion cannot be used in a function that returns a value.
    GeneralSettings &open(storage::FileLayer &files = storage::FileLayer::system())
    {
        settings_.reset();
        box_ = StoreFixture::open(files);
        EXPECT_NE(box_, nullptr);
        settings_ = std::make_unique<GeneralSettings>(*store_);
        return *settings_;
    }
    // Lets every queued append reach the file.
    void flush() { settle(box_->put(QStringLiteral("flush"), Value {})); }

    // Set by open(), which must therefore run before flush() or a direct look at the box.
    Box *box_ = nullptr;
    // Built on store_ and, as a member of the derived class, destructed before the members of the
    // base fixture.
    std::unique_ptr<GeneralSettings> settings_;
};

// With nothing stored, themeIsDark and languageIsArabic follow their argument, which stands for
// the system's own setting; hence each is asked with both answers.
TEST_F(GeneralSettingsTest, FreshStoreGivesTheDefaults)
{
    GeneralSettings &settings = open();
    EXPECT_EQ(settings.currentLocal(), std::nullopt);
    EXPECT_EQ(settings.currentLanguage(), QString());
    EXPECT_EQ(settings.themeMode(), ThemeMode::System);
    EXPECT_EQ(settings.currentColor(), 0xFF607D8Bu);
    EXPECT_TRUE(settings.themeIsDark(true));
    EXPECT_FALSE(settings.themeIsDark(false));
    EXPECT_TRUE(settings.languageIsArabic(QStringLiteral("ar")));
    EXPECT_FALSE(settings.languageIsArabic(QStringLiteral("en")));
}

// The check runs twice, right after the setter and again after the reopen, so it may rest only on
// what was stored.
struct SetterCase {
    const char *name;
    std::function<void(GeneralSettings &)> set;
    QString key;
    Value stored;
    std::function<void(const GeneralSettings &)> check;
};

class GeneralSettingsSetterTest : public GeneralSettingsTest,
                                  public ::testing::WithParamInterface<SetterCase> { };

// The signal count and the box are read without running the event loop, so the setter has to
// notify and update the box before it returns.
TEST_P(GeneralSettingsSetterTest, WritesTheKeyNotifiesOnceAndSurvivesAReopen)
{
    const SetterCase &c = GetParam();
    GeneralSettings &settings = open();
    QSignalSpy changed(&settings, &GeneralSettings::changed);
    c.set(settings);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(box_->get(c.key), c.stored);
    c.check(settings);

    // The record must reach the file before the store closes, or the reopened store could not show
    // it. From open() on, only the new reference is valid.
    flush();
    closeStore();
    GeneralSettings &reopened = open();
    EXPECT_EQ(box_->get(c.key), c.stored);
    c.check(reopened);
}

// The checks pass a system value opposite to the stored one, so the answer can only come from the
// store. Colours are stored as positive 64-bit integers: 0xFF607D8B is 4284513675, which would not
// fit a signed 32-bit integer.
INSTANTIATE_TEST_SUITE_P(
    Setters, GeneralSettingsSetterTest,
    ::testing::Values(
        SetterCase {"DarkStoresTrue", [](GeneralSettings &s) { s.setThemeMode(true); },
                    GeneralSettings::themeIsDarkKey, true,
                    [](const GeneralSettings &s) {
                        EXPECT_EQ(s.themeMode(), ThemeMode::Dark);
                        EXPECT_TRUE(s.themeIsDark(false));
                    }},
        SetterCase {"LightStoresFalseAndBeatsADarkSystem",
                    [](GeneralSettings &s) { s.setThemeMode(false); },
                    GeneralSettings::themeIsDarkKey, false,
                    [](const GeneralSettings &s) {
                        EXPECT_EQ(s.themeMode(), ThemeMode::Light);
                        EXPECT_FALSE(s.themeIsDark(true));
                    }},
        SetterCase {"ArabicStoresAr", [](GeneralSettings &s) { s.setLanguage(true); },
                    GeneralSettings::languageCodeKey, QStringLiteral("ar"),
                    [](const GeneralSettings &s) {
                        EXPECT_EQ(s.currentLocal(), QLocale(QStringLiteral("ar")));
                        EXPECT_TRUE(s.languageIsArabic(QStringLiteral("en")));
                    }},
        SetterCase {"EnglishStoresEnAndBeatsAnArabicSystem",
                    [](GeneralSettings &s) { s.setLanguage(false); },
                    GeneralSettings::languageCodeKey, QStringLiteral("en"),
                    [](const GeneralSettings &s) {
                        EXPECT_EQ(s.currentLanguage(), QStringLiteral("en"));
                        EXPECT_FALSE(s.languageIsArabic(QStringLiteral("ar")));
                    }},
        SetterCase {"BlueGreyStoresItsWholeArgb",
                    [](GeneralSettings &s) { s.setColor(0xFF607D8B); }, GeneralSettings::colorKey,
                    std::int64_t(4284513675),
                    [](const GeneralSettings &s) { EXPECT_EQ(s.currentColor(), 0xFF607D8Bu); }},
        SetterCase {"ColourWithAlphaKeepsIt", [](GeneralSettings &s) { s.setColor(0x804CAF50); },
                    GeneralSettings::colorKey, std::int64_t(0x804CAF50),
                    [](const GeneralSettings &s) { EXPECT_EQ(s.currentColor(), 0x804CAF50u); }}),
    [](const auto &info) { return std::string(info.param.name); });

// All three settings are given values first, so the reset has something to undo. The spy is
// created after those setters and counts the reset alone: three records, one signal.
TEST_F(GeneralSettingsTest, ResetWritesThreeNullsInOrderAndNotifiesOnce)
{
    GeneralSettings &settings = open();
    settings.setLanguage(false);
    settings.setThemeMode(true);
    settings.setColor(0xFF4CAF50);
    flush();

    QSignalSpy changed(&settings, &GeneralSettings::changed);
    settings.resetGeneralSettings();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(settings.currentLocal(), std::nullopt);
    EXPECT_EQ(settings.themeMode(), ThemeMode::System);
    EXPECT_EQ(settings.currentColor(), GeneralSettings::defaultColor);
    flush();

    // The last three records before the flush marker: language, theme, colour, each null.
    const QByteArray log = storage::testing::readAll(dataPath());
    QByteArray expected;
    for (const QString &key : {GeneralSettings::languageCodeKey, GeneralSettings::themeIsDarkKey,
                               GeneralSettings::colorKey})
        expected += storage::testing::recordOf(key, Value {});
    // The three records are joined before the search, so they are found only if they lie next to
    // each other in this order.
    EXPECT_NE(log.indexOf(expected), -1);
    // Counted again after the flush: records that reach the file must not notify a second time.
    EXPECT_EQ(changed.count(), 1);
}

// The value has to be in place before the signal goes out. Were it the other way round, the first
// colour seen would be the default instead of 0xFF2196F3.
TEST_F(GeneralSettingsTest, AListenerReadsTheValueJustWritten)
{
    GeneralSettings &settings = open();
    QList<Argb> seen;
    QObject::connect(&settings, &GeneralSettings::changed,
                     [&] { seen.append(settings.currentColor()); });
    settings.setColor(0xFF2196F3);
    settings.resetGeneralSettings();
    EXPECT_EQ(seen, (QList<Argb> {0xFF2196F3, GeneralSettings::defaultColor}));
}

struct ForeignValueCase {
    const char *name;
    QString key;
    Value value;
};

class GeneralSettingsForeignValueTest : public GeneralSettingsTest,
                                        public ::testing::WithParamInterface<ForeignValueCase> { };

// The value goes straight into the box, past the setters, which could not store such a kind. All
// three settings are read in each case, so one foreign value must not disturb the others either.
TEST_P(GeneralSettingsForeignValueTest, AValueOfAnotherKindReadsAsAbsent)
{
    GeneralSettings &settings = open();
    box_->put(GetParam().key, GetParam().value);
    EXPECT_EQ(settings.currentLocal(), std::nullopt);
    EXPECT_EQ(settings.themeMode(), ThemeMode::System);
    EXPECT_EQ(settings.currentColor(), GeneralSettings::defaultColor);
}

// Nothing is converted: the integer 1 and the text "true" do not count as a dark theme, and a
// boolean is not a colour.
INSTANTIATE_TEST_SUITE_P(
    Kinds, GeneralSettingsForeignValueTest,
    ::testing::Values(
        ForeignValueCase {"TextColour", GeneralSettings::colorKey, QStringLiteral("green")},
        ForeignValueCase {"BooleanColour", GeneralSettings::colorKey, true},
        ForeignValueCase {"IntegerThemeMode", GeneralSettings::themeIsDarkKey, std::int64_t(1)},
        ForeignValueCase {"TextThemeMode", GeneralSettings::themeIsDarkKey, QStringLiteral("true")},
        ForeignValueCase {"BooleanLanguage", GeneralSettings::languageCodeKey, true},
        ForeignValueCase {"EmptyLanguage", GeneralSettings::languageCodeKey, QString()}),
    [](const auto &info) { return std::string(info.param.name); });

// As a 64-bit integer, -1 has all its bits set, so the low 32 give 0xFFFFFFFF, not the default
// colour.
TEST_F(GeneralSettingsTest, AStoredNegativeIntegerGivesItsLow32Bits)
{
    GeneralSettings &settings = open();
    box_->put(GeneralSettings::colorKey, std::int64_t(-1));
    EXPECT_EQ(settings.currentColor(), 0xFFFFFFFFu);
}

TEST_F(GeneralSettingsTest, AFailedWriteRevertsTheValueAndNotifiesAgain)
{
    FaultyFileLayer files;
    GeneralSettings &settings = open(files);
    // Light is stored and flushed while the files still work, so there is a saved value to go back
    // to; without it the revert would end at System, not Light.
    settings.setThemeMode(false);
    flush();

    // From here every file call fails, so the next append cannot reach the file.
    files.arm(1, FaultyFileLayer::Mode::Forever);
    QSignalSpy changed(&settings, &GeneralSettings::changed);
    QList<ThemeMode> seen;
    QObject::connect(&settings, &GeneralSettings::changed,
                     [&] { seen.append(settings.themeMode()); });
    settings.setThemeMode(true);
    // Dark is seen at once, before the write has been found to fail.
    EXPECT_EQ(seen, QList<ThemeMode> {ThemeMode::Dark});
    QDeadlineTimer deadline(10000);
    // The failure arrives through the event loop. The deadline makes a missing second signal fail
    // the count below instead of hanging the run.
    while (changed.count() < 2 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(seen, (QList<ThemeMode> {ThemeMode::Dark, ThemeMode::Light}));
    EXPECT_EQ(settings.themeMode(), ThemeMode::Light);
    // The store uses `files` until it is gone.
    settings_.reset();
    // The settings go before the store they refer to, and both before the local files, which die
    // when the test body ends while the fixture lives on.
    store_.reset();
}

// A write refused by the file system: the model says why (the name of the message the
// snackbar shows) and one line on standard error names the setting and the error.
struct SaveFailureCase {
    const char *name;
    // gtest finds this by argument-dependent lookup and prints the case's name instead of the
    // bytes of the struct.
    friend void PrintTo(const SaveFailureCase &c, std::ostream *os) { *os << c.name; }
    int error;
    const char *message;
    const char *errorText;
};

class SaveFailureTest : public GeneralSettingsTest,
                        public ::testing::WithParamInterface<SaveFailureCase> { };

// The setter succeeds at first; the failed write comes back through the event loop, takes the
// colour back and sets saveFailure. Capturing starts before the setter so that no output is
// missed.
TEST_P(SaveFailureTest, TheReasonIsShownAndPrintedOnce)
{
    FaultyFileLayer files;
    GeneralSettings &settings = open(files);
    EXPECT_EQ(settings.saveFailure(), QString());
    QSignalSpy failed(&settings, &GeneralSettings::saveFailed);
    files.setWriteError(GetParam().error);
    files.failWrites({1});
    ::testing::internal::CaptureStderr();
    settings.setColor(0xFF4CAF50);
    QDeadlineTimer deadline(10000);
    while (failed.count() < 1 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // Run before the capture ends, so that a second signal or line caused by later work would
    // still be counted.
    flush();
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(settings.saveFailure(), QLatin1String(GetParam().message));
    EXPECT_EQ(settings.currentColor(), GeneralSettings::defaultColor); // taken back
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    EXPECT_NE(printed.find("color"), std::string::npos) << printed;
    EXPECT_NE(printed.find(GetParam().errorText), std::string::npos) << printed;
    settings_.reset();
    store_.reset();
}

// The message is a key, not the text shown. Disk full, I/O error and read-only each have their
// own; EBADF stands for the errors that fall to the general one.
INSTANTIATE_TEST_SUITE_P(
    Errors, SaveFailureTest,
    ::testing::Values(
        SaveFailureCase {"DiskFull", ENOSPC, "settingNotSavedDiskFull", std::strerror(ENOSPC)},
        SaveFailureCase {"IoError", EIO, "settingNotSavedIoError", std::strerror(EIO)},
        SaveFailureCase {"ReadOnly", EROFS, "settingNotSavedNoAccess", std::strerror(EROFS)},
        SaveFailureCase {"Other", EBADF, "settingNotSavedOther", std::strerror(EBADF)}),
    [](const auto &info) { return std::string(info.param.name); });

// Failed renames keep the log from being replaced, but appends still work, so no setting is lost
// and saveFailed stays silent. The failure recurs over the loop, yet only one line may be printed.
TEST_F(GeneralSettingsTest, ACompactionThatCannotRunIsSaidOncePerRun)
{
    FaultyFileLayer files;
    GeneralSettings &settings = open(files);
    files.failRenames();
    QSignalSpy failed(&settings, &GeneralSettings::saveFailed);
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 70; ++i) { // a compaction is due after the 62nd and every later write
        settings.setThemeMode(i % 2 == 0);
        flush();
    }
    const std::string printed = ::testing::internal::GetCapturedStderr();
    // Never rewritten: all 140 records are still there.
    EXPECT_EQ(QFileInfo(dataPath()).size(), 70 * 23 + 70 * 16);
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    EXPECT_NE(printed.find("rewritten"), std::string::npos) << printed;
    EXPECT_EQ(failed.count(), 0); // every setting was saved
    // The last turn has i = 69, which is odd, so it set the light theme.
    EXPECT_EQ(settings.themeMode(), ThemeMode::Light);
    settings_.reset();
    store_.reset();
}

// Uses a store of its own that is never opened, not the fixture's, and so has to create the
// application itself. Building the settings over it must succeed; it is the read that throws.
TEST_F(GeneralSettingsTest, ReadingBeforeTheStoreIsOpenIsAnError)
{
    storage::testing::ensureApplication();
    storage::Store store;
    GeneralSettings settings(store);
    EXPECT_THROW(settings.themeMode(), storage::StoreError);
}

} // namespace
} // namespace kestova
