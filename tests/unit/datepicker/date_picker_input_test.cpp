// The date picker's input mode: the field's hint and text in each language and
// calendar, what is wrong with a typed date and when that shows, the pick of a typed day
// (the same confirmed() as the grid's Return), and how the grids follow what is typed.
#include "datepicker/date_picker_dialog_state.h"

#include "picker_fixture.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <ostream>

namespace kestova {
namespace {

using testing::PickerFixture;
using testing::RefusedDays;

// A fixture in input mode: 1 January 1900 to 15 March 2024, today, on 5 March 1990.
struct InputFixture : PickerFixture {
    explicit InputFixture(QString language = QStringLiteral("en"), bool hijri = false)
        : PickerFixture(QDate(1990, 3, 5), QDate(1900, 1, 1), QDate(2024, 3, 15), language)
    {
        state.setHijri(hijri);
        state.setInputMode(true);
    }
};

// ---- The field on opening

struct FieldCase {
    const char *language;
    bool hijri;
    const char16_t *hint;
    const char16_t *text; // 5 March 1990, 8 Sha'ban 1410
};

void PrintTo(const FieldCase &c, std::ostream *out)
{
    *out << c.language << (c.hijri ? " Hijri" : " Gregorian");
}

class InputField : public ::testing::TestWithParam<FieldCase> { };

TEST_P(InputField, HoldsTheSelectedDayInTheLanguagesOrderAndDigits)
{
    const FieldCase &c = GetParam();
    InputFixture f(QString::fromLatin1(c.language), c.hijri);

    EXPECT_EQ(f.state.inputHint(), QString::fromUtf16(c.hint));
    EXPECT_EQ(f.state.inputText(), QString::fromUtf16(c.text));
    EXPECT_TRUE(f.state.inputValid());
    EXPECT_EQ(f.state.inputError(), QString());
}

// Arabic writes a right-to-left mark before each '/', so that the day stands rightmost
// as in the hint.
const FieldCase kFieldCases[] = {
    {"en", false, u"mm/dd/yyyy", u"03/05/1990"},
    {"ar", false, u"يوم/شهر/سنة", u"٠٥\u200F/٠٣\u200F/١٩٩٠"},
    {"en", true, u"dd/mm/yyyy", u"08/08/1410"},
    {"ar", true, u"يوم/شهر/سنة", u"٠٨\u200F/٠٨\u200F/١٤١٠"},
};

INSTANTIATE_TEST_SUITE_P(LanguagesAndCalendars, InputField, ::testing::ValuesIn(kFieldCases));

// ---- What is typed

struct TypedCase {
    const char *what;
    const char *language;
    bool hijri;
    const char16_t *text;
    QDate picked; // invalid: OK stays disabled
    const char16_t *error; // as it shows while typing
    QDate last = QDate(2024, 3, 15); // the range's last day; today is 15 March 2024
};

void PrintTo(const TypedCase &c, std::ostream *out)
{
    *out << c.what << ", " << c.language << (c.hijri ? " Hijri" : "");
}

class TypedDates : public ::testing::TestWithParam<TypedCase> { };

TEST_P(TypedDates, AreSelectedOrTellWhatIsWrongOnceTheyCannotBecomeADay)
{
    const TypedCase &c = GetParam();
    InputFixture f(QString::fromLatin1(c.language), c.hijri);
    f.state.reset(QDate(1990, 3, 5), QDate(1900, 1, 1), c.last, QDate(2024, 3, 15));

    f.state.setInputText(QString::fromUtf16(c.text));

    EXPECT_EQ(f.state.inputValid(), c.picked.isValid());
    EXPECT_EQ(f.state.inputError(), QString::fromUtf16(c.error));
    // A valid day is selected at once, and its month shown behind the field.
    const QDate selected = c.picked.isValid() ? c.picked : QDate(1990, 3, 5);
    EXPECT_EQ(f.state.selectedDate(), selected);
    EXPECT_EQ(f.state.focusedDate(), selected);
    EXPECT_EQ(f.state.inputText(), QString::fromUtf16(c.text));
}

const TypedCase kTypedCases[] = {
    {"month first", "en", false, u"07/04/1985", QDate(1985, 7, 4), u""},
    {"short fields", "en", false, u"7-4-1985", QDate(1985, 7, 4), u""},
    {"not complete yet", "en", false, u"07/04/198", {}, u""},
    {"a month of 31 days", "en", false, u"04/31/1990", {}, u"Type the date as mm/dd/yyyy"},
    {"a month past December", "en", false, u"13/05/1990", {}, u"Type the date as mm/dd/yyyy"},
    {"a year too long", "en", false, u"03/05/19901", {}, u"Type the date as mm/dd/yyyy"},
    {"a fourth field", "en", false, u"03/05/19/9", {}, u"Type the date as mm/dd/yyyy"},
    {"a letter", "en", false, u"03/0a", {}, u"Type the date as mm/dd/yyyy"},
    {"the range's first day", "en", false, u"01/01/1900", QDate(1900, 1, 1), u""},
    {"before the first day",
     "en",
     false,
     u"12/31/1899",
     {},
     u"Choose a day from 1 January 1900 to today"},
    {"after today", "en", false, u"03/16/2024", {}, u"Choose a day from 1 January 1900 to today"},
    {"after a last day before today",
     "en",
     false,
     u"01/01/2021",
     {},
     u"Choose a day from 1 January 1900 to 31 December 2020",
     QDate(2020, 12, 31)},
    {"day first in Arabic digits", "ar", false, u"٠٥/٠٣/١٩٩٠", QDate(1990, 3, 5), u""},
    {"with the marks it is shown with", "ar", false, u"٠٤\u200F/٠٧\u200F/١٩٨٥", QDate(1985, 7, 4),
     u""},
    {"a month of 30 days", "ar", false, u"٣١/٠٤/١٩٩٠", {}, u"اكتب التاريخ بالشكل يوم/شهر/سنة"},
    {"before the first day",
     "ar",
     false,
     u"٣١/١٢/١٨٩٩",
     {},
     u"اختر يومًا من ١ يناير ١٩٠٠ إلى اليوم"},
    {"after a last day before today",
     "ar",
     false,
     u"01/01/2021",
     {},
     u"اختر يومًا من ١ يناير ١٩٠٠ إلى ٣١ ديسمبر ٢٠٢٠",
     QDate(2020, 12, 31)},
    // Hijri dates are typed day first and read through the table: the range starts
    // with it on 1 Muharram 1356.
    {"1 Ramadan 1420", "en", true, u"01/09/1420", QDate(1999, 12, 9), u""},
    {"30 Ramadan 1420", "ar", true, u"٣٠/٠٩/١٤٢٠", QDate(2000, 1, 7), u""},
    {"a 30th of a month of 29", "en", true, u"30/08/1410", {}, u"Type the date as dd/mm/yyyy"},
    {"before the table",
     "en",
     true,
     u"29/12/1355",
     {},
     u"Choose a day from 1 Muharram 1356 to today"},
    {"before the table", "ar", true, u"٢٩/١٢/١٣٥٥", {}, u"اختر يومًا من ١ محرم ١٣٥٦ إلى اليوم"},
    {"after today", "en", true, u"06/09/1445", {}, u"Choose a day from 1 Muharram 1356 to today"},
};

INSTANTIATE_TEST_SUITE_P(Cases, TypedDates, ::testing::ValuesIn(kTypedCases));

// ---- Enter and OK

struct OfferCase {
    const char *what;
    const char16_t *text;
    const char16_t *error; // once offered
};

void PrintTo(const OfferCase &c, std::ostream *out)
{
    *out << c.what;
}

class OfferedTexts : public ::testing::TestWithParam<OfferCase> { };

// Enter on a text that is no day shows why, however far it got, and picks nothing; the
// next edit takes the error back until the text is plainly wrong again.
TEST_P(OfferedTexts, ThatAreNoDayShowWhyAndPickNothing)
{
    const OfferCase &c = GetParam();
    InputFixture f;
    int confirmations = 0;
    QObject::connect(&f.state, &DatePickerDialogState::confirmed, [&] { ++confirmations; });
    f.state.setInputText(QString::fromUtf16(c.text));

    EXPECT_FALSE(f.state.pickInput());

    EXPECT_EQ(confirmations, 0);
    EXPECT_EQ(f.state.inputError(), QString::fromUtf16(c.error));
    EXPECT_EQ(f.state.selectedDate(), QDate(1990, 3, 5));
    f.state.setInputText(QStringLiteral("03/0"));
    EXPECT_EQ(f.state.inputError(), QString());
}

const OfferCase kOfferCases[] = {
    {"nothing", u"", u"Type the date as mm/dd/yyyy"},
    {"half a date", u"03/05", u"Type the date as mm/dd/yyyy"},
    {"a wrong day", u"02/30/1990", u"Type the date as mm/dd/yyyy"},
    {"a day out of range", u"03/16/2024", u"Choose a day from 1 January 1900 to today"},
};

INSTANTIATE_TEST_SUITE_P(Cases, OfferedTexts, ::testing::ValuesIn(kOfferCases));

TEST(InputPick, ConfirmsTheTypedDayAsTheGridsReturnDoes)
{
    InputFixture f;
    int confirmations = 0;
    QObject::connect(&f.state, &DatePickerDialogState::confirmed, [&] { ++confirmations; });

    f.state.setInputText(QStringLiteral("11/20/1985"));
    EXPECT_EQ(confirmations, 0);
    EXPECT_TRUE(f.state.pickInput());

    EXPECT_EQ(confirmations, 1);
    EXPECT_EQ(f.state.selectedDate(), QDate(1985, 11, 20));
    EXPECT_EQ(f.state.heading(), u"Wed, Nov 20");
    // Back in the grid, the typed day's month is shown with it focused.
    f.state.setInputMode(false);
    EXPECT_EQ(f.state.monthTitle(), u"November 1985");
    EXPECT_EQ(f.state.focusedDate(), QDate(1985, 11, 20));
}

TEST(InputPick, TakesNoDayTheFilterRefuses)
{
    RefusedDays filter({QDate(2011, 12, 30)});
    InputFixture f;
    f.state.setDayFilter(&filter);

    f.state.setInputText(QStringLiteral("12/30/2011"));
    EXPECT_FALSE(f.state.inputValid());
    EXPECT_EQ(f.state.inputError(), u"Choose a day from 1 January 1900 to today");
    EXPECT_FALSE(f.state.pickInput());
    EXPECT_EQ(f.state.selectedDate(), QDate(1990, 3, 5));

    // The filter letting it through again makes it a day at once.
    int changes = 0;
    QObject::connect(&f.state, &DatePickerDialogState::inputChanged, [&] { ++changes; });
    RefusedDays none({});
    f.state.setDayFilter(&none);
    EXPECT_TRUE(f.state.inputValid());
    EXPECT_GE(changes, 1);
}

// ---- Between the modes, languages and calendars

TEST(InputMode, TakesTheGridsPickAndLeavesTheKeysToTheField)
{
    PickerFixture f(QDate(1990, 3, 5));
    f.state.showYears();
    f.state.chooseYear(1991);
    f.state.moveFocus(1);
    f.state.selectFocused();
    ASSERT_EQ(f.state.selectedDate(), QDate(1991, 3, 6));
    QStringList signalled;
    QObject::connect(&f.state, &DatePickerDialogState::inputModeChanged,
                     [&] { signalled << "inputMode"; });
    QObject::connect(&f.state, &DatePickerDialogState::inputChanged, [&] { signalled << "input"; });

    f.state.setInputMode(true);

    // The field's text first, so that a view selecting it on the mode finds it.
    EXPECT_EQ(signalled, QStringList({"input", "inputMode"}));
    EXPECT_EQ(f.state.inputText(), u"03/06/1991");
    EXPECT_EQ(f.state.mode(), DatePickerDialogState::Mode::Days);
    // The arrows and Return are the field's: the grid does not move or confirm.
    EXPECT_FALSE(f.state.handleKey(Qt::Key_Right, Qt::NoModifier, false));
    EXPECT_FALSE(f.state.handleKey(Qt::Key_Return, Qt::NoModifier, false));
    EXPECT_EQ(f.state.focusedDate(), QDate(1991, 3, 6));

    // A new session keeps the mode and writes its day in the field.
    f.state.reset(QDate(1980, 1, 2), QDate(1900, 1, 1), QDate(2024, 3, 15), QDate(2024, 3, 15));
    EXPECT_TRUE(f.state.inputMode());
    EXPECT_EQ(f.state.inputText(), u"01/02/1980");
}

TEST(InputMode, RewritesAValidTextForAnotherLanguageOrCalendar)
{
    InputFixture f;
    f.state.setInputText(QStringLiteral("7/4/1985"));

    f.state.setLanguageCode(QStringLiteral("ar"));
    EXPECT_EQ(f.state.inputText(), u"٠٤\u200F/٠٧\u200F/١٩٨٥");
    EXPECT_EQ(f.state.selectedDate(), QDate(1985, 7, 4));

    // 4 July 1985 was 16 Shawwal 1405.
    f.state.setHijri(true);
    EXPECT_EQ(f.state.inputText(), u"١٦\u200F/١٠\u200F/١٤٠٥");
    EXPECT_EQ(f.state.inputHint(), u"يوم/شهر/سنة");
    EXPECT_TRUE(f.state.inputValid());

    // A text that is no day stays as typed in another language, read in its order:
    // there it may be one, which is then selected.
    f.state.setLanguageCode(QStringLiteral("en"));
    f.state.setHijri(false);
    f.state.setInputText(QStringLiteral("13/4/1985"));
    EXPECT_FALSE(f.state.inputValid());
    f.state.setLanguageCode(QStringLiteral("ar"));
    EXPECT_EQ(f.state.inputText(), u"13/4/1985");
    EXPECT_TRUE(f.state.inputValid());
    EXPECT_EQ(f.state.selectedDate(), QDate(1985, 4, 13));
    EXPECT_EQ(f.state.displayedMonth(), 4);
}

} // namespace
} // namespace kestova
