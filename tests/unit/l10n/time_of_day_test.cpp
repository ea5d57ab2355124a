// The time of day in both languages as this ICU writes it: CLDR's short time format,
// the hour of a twelve-hour clock with its mark, Arabic in Arabic-Indic digits, minutes
// outside the day taken modulo a day, and no dependence on the local time zone.
#include "l10n/time_of_day.h"

#include <unicode/timezone.h>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace kestova {
namespace {

struct TimeTextCase {
    const char *name;
    const char16_t *language;
    int minutes;
    const char16_t *text; // with a plain space before the AM/PM mark
};

void PrintTo(const TimeTextCase &c, std::ostream *out)
{
    *out << c.name;
}

// ICU 72 and 76 (CLDR 42 on) put a narrow no-break space before "AM" in English; the
// table writes a plain one and checks every other character.
QString withPlainSpaces(QString text)
{
    return text.replace(QChar(0x202F), u' ');
}

class TimeOfDayText : public ::testing::TestWithParam<TimeTextCase> {
protected:
    // ICU's own default zone far from UTC: a formatter that read it would be 14 hours off.
    void SetUp() override
    {
        previous_.reset(icu::TimeZone::createDefault());
        icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone("Pacific/Kiritimati"));
    }
    void TearDown() override { icu::TimeZone::adoptDefault(previous_.release()); }

    std::unique_ptr<icu::TimeZone> previous_;
};

TEST_P(TimeOfDayText, IsTheLanguagesShortTime)
{
    const TimeTextCase &c = GetParam();
    EXPECT_EQ(withPlainSpaces(timeOfDayText(c.minutes, c.language)), QString::fromUtf16(c.text));
}

INSTANTIATE_TEST_SUITE_P(
    Languages, TimeOfDayText,
    ::testing::Values(TimeTextCase {"en nine", u"en", 540, u"9:00 AM"},
                      TimeTextCase {"en midnight", u"en", 0, u"12:00 AM"},
                      TimeTextCase {"en noon and a half", u"en", 750, u"12:30 PM"},
                      TimeTextCase {"en the last minute", u"en", 1439, u"11:59 PM"},
                      TimeTextCase {"en a day on is the same", u"en", 1440 + 545, u"9:05 AM"},
                      TimeTextCase {"en before midnight", u"en", -60, u"11:00 PM"},
                      TimeTextCase {"ar nine", u"ar", 540, u"٩:٠٠ ص"},
                      TimeTextCase {"ar midnight", u"ar", 0, u"١٢:٠٠ ص"},
                      TimeTextCase {"ar noon and a half", u"ar", 750, u"١٢:٣٠ م"},
                      TimeTextCase {"ar the last minute", u"ar", 1439, u"١١:٥٩ م"},
                      TimeTextCase {"ar half past eight in the evening", u"ar", 20 * 60 + 30,
                                    u"٨:٣٠ م"}));

// Every digit of the Arabic texts is Arabic-Indic, whatever ICU's own default for "ar".
TEST(TimeOfDayTextDigits, AreArabicIndicInArabicForEveryMinute)
{
    for (int minute = 0; minute < 24 * 60; ++minute) {
        const QString text = timeOfDayText(minute, u"ar");
        for (const QChar c : text) {
            ASSERT_FALSE(c >= u'0' && c <= u'9') << minute << ": " << text.toStdString();
        }
        ASSERT_TRUE(text.contains(QChar(0x0660 + minute % 10))) << minute;
    }
}

} // namespace
} // namespace kestova
