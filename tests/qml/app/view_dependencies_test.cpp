// What the objects QML makes depend on comes from their own engine: the page states and
// the live countdown take the language and the clock provided to the engine they live
// in, two engines side by side keep theirs apart, and an engine given neither stops the
// program with a line that names the one missing.
#include "app/view_services.h"
#include "datepicker/date_field_state.h"
#include "datepicker/date_picker_dialog_state.h"
#include "l10n/l10n.h"
#include "l10n/l10n_qml.h"
#include "pages/home_screen_state.h"
#include "qml/qml_provided.h"

#include <QByteArray>
#include <QDate>
#include <QGuiApplication>
#include <QLocale>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

Q_IMPORT_QML_PLUGIN(KestovaPlugin)

namespace kestova {
namespace {

// `type` made by QML in `engine`, or null with the component's errors printed.
std::unique_ptr<QObject> make(QQmlEngine &engine, const char *type)
{
    QQmlComponent component(&engine);
    component.setData(QByteArray("import Kestova\n") + type + " {}\n",
                      QUrl(QStringLiteral("qrc:/view_dependencies_test.qml")));
    std::unique_ptr<QObject> made(component.create());
    if (!made)
        ADD_FAILURE() << type << ": " << component.errorString().toStdString();
    return made;
}

// One engine with its own language and clock, as start-up or a view test sets it up.
struct Views {
    Views(const char *language, const LocalDateTime &now)
    {
        localization.setLocale(QLocale(QString::fromLatin1(language)));
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        provideViewServices(engine, {.localization = &localization, .clock = Clock::fixed(now)});
    }

    LocalizationContext localization;
    QQmlEngine engine;
};

TEST(ViewDependencies, TwoEnginesSideBySideKeepTheirOwnLanguageAndClock)
{
    Views english("en", LocalDateTime::fromFields(2024, 3, 15, 10, 30));
    Views arabic("ar", LocalDateTime::fromFields(2030, 6, 1, 12, 0));
    const std::unique_ptr<QObject> englishHome = make(english.engine, "HomeScreenState");
    const std::unique_ptr<QObject> arabicHome = make(arabic.engine, "HomeScreenState");
    const std::unique_ptr<QObject> englishField = make(english.engine, "DateFieldState");
    const std::unique_ptr<QObject> arabicField = make(arabic.engine, "DateFieldState");
    ASSERT_TRUE(englishHome && arabicHome && englishField && arabicField);
    auto *homeEn = qobject_cast<HomeScreenState *>(englishHome.get());
    auto *homeAr = qobject_cast<HomeScreenState *>(arabicHome.get());
    auto *fieldEn = qobject_cast<DateFieldState *>(englishField.get());
    auto *fieldAr = qobject_cast<DateFieldState *>(arabicField.get());
    ASSERT_TRUE(homeEn && homeAr && fieldEn && fieldAr);

    const QDate born(1990, 3, 5);
    homeEn->addBirthDate(born);
    homeAr->addBirthDate(born);
    fieldEn->setPickedDate(born);
    fieldAr->setPickedDate(born);

    // Each age is counted to its own engine's today (the days borrow June's 30).
    EXPECT_EQ(homeEn->totalAge(), QStringList({"34", "0", "10"}));
    EXPECT_EQ(homeAr->totalAge(), QStringList({"40", "2", "26"}));
    EXPECT_EQ(homeEn->dayOfBorn(), u"Monday");
    EXPECT_EQ(homeAr->dayOfBorn(), QString::fromUtf16(u"الاثنين"));
    EXPECT_EQ(homeEn->hijriDate(), u"8 Sha'aban, 1410 Hijri");
    EXPECT_EQ(homeAr->hijriDate(),
              QString::fromUtf16(u"\u0668 شعبان, \u0661\u0664\u0661\u0660 هجرياً"));
    EXPECT_EQ(fieldEn->text(), u"5 March, 1990");
    EXPECT_EQ(fieldAr->text(), QString::fromUtf16(u"\u0665 مارس, \u0661\u0669\u0669\u0660"));

    // Each dialog runs to its own engine's today.
    DatePickerDialogState dialogEn;
    DatePickerDialogState dialogAr;
    fieldEn->prepareDialog(&dialogEn);
    fieldAr->prepareDialog(&dialogAr);
    EXPECT_EQ(dialogEn.today(), QDate(2024, 3, 15));
    EXPECT_EQ(dialogEn.lastDate(), QDate(2024, 3, 15));
    EXPECT_EQ(dialogAr.today(), QDate(2030, 6, 1));

    // A switch of one engine's language reaches that engine's states alone.
    QSignalSpy homeEnChanged(homeEn, &HomeScreenState::changed);
    QSignalSpy fieldEnChanged(fieldEn, &DateFieldState::changed);
    QSignalSpy homeArChanged(homeAr, &HomeScreenState::changed);
    QSignalSpy fieldArChanged(fieldAr, &DateFieldState::changed);
    arabic.localization.setLocale(QLocale(QStringLiteral("en")));
    EXPECT_EQ(homeArChanged.count(), 1);
    EXPECT_EQ(fieldArChanged.count(), 1);
    EXPECT_EQ(homeEnChanged.count(), 0);
    EXPECT_EQ(fieldEnChanged.count(), 0);
    EXPECT_EQ(homeAr->hijriDate(), u"8 Sha'aban, 1410 Hijri");
    EXPECT_EQ(fieldAr->text(), u"5 March, 1990");
    english.localization.setLocale(QLocale(QStringLiteral("ar")));
    EXPECT_EQ(homeEn->dayOfBorn(), QString::fromUtf16(u"الاثنين"));
    EXPECT_EQ(homeAr->dayOfBorn(), u"Monday");
}

// What an engine was given before a type was made in it.
enum class Given { LanguageOnly, ClockOnly };

struct MissingCase {
    const char *type;
    Given given;
    const char *message;
};

void PrintTo(const MissingCase &c, std::ostream *out)
{
    *out << c.type << (c.given == Given::LanguageOnly ? " without a clock" : " without L10n");
}

class ViewDependenciesDeathTest : public ::testing::TestWithParam<MissingCase> { };

TEST_P(ViewDependenciesDeathTest, ATypeMadeWithoutOneStopsWithALineNamingIt)
{
    const MissingCase &c = GetParam();
    EXPECT_DEATH(
        {
            LocalizationContext localization;
            QQmlEngine engine;
            engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
            if (c.given == Given::LanguageOnly)
                provideToQml<L10nSingleton>(engine, *new L10nSingleton(localization, {}, &engine));
            else
                provideViewServices(engine, {});
            make(engine, c.type);
        },
        c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ViewDependenciesDeathTest,
    ::testing::Values(MissingCase {"HomeScreenState", Given::ClockOnly,
                                   "kestova: L10n is used before start-up provided it"},
                      MissingCase {"HomeScreenState", Given::LanguageOnly,
                                   "kestova: ViewClock is used before start-up provided it"},
                      MissingCase {"DateFieldState", Given::ClockOnly,
                                   "kestova: L10n is used before start-up provided it"},
                      MissingCase {"DateFieldState", Given::LanguageOnly,
                                   "kestova: ViewClock is used before start-up provided it"},
                      MissingCase {"LiveCountdown", Given::LanguageOnly,
                                   "kestova: ViewClock is used before start-up provided it"}));

} // namespace
} // namespace kestova

int main(int argc, char **argv)
{
    // The module's types need a GUI application; the test runs offscreen.
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
