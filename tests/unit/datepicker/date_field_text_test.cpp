// The birth-date field's text in the context's language.
#include "datepicker/date_field_text.h"

#include "l10n/l10n.h"

#include <gtest/gtest.h>

#include <optional>

namespace kestova {
namespace {

class DateFieldText : public ::testing::Test {
protected:
    // Changes the locale of the one context, so a test can switch language midway and check that
    // the next call follows it.
    void speak(const char *language) { context_.setLocale(QLocale(QString::fromLatin1(language))); }

    LocalizationContext context_;
};

TEST_F(DateFieldText, FollowsTheLanguageOrSaysNoDateChosen)
{
    const LocalDateTime picked = LocalDateTime::fromFields(1990, 3, 5);
    speak("en");
    EXPECT_EQ(dateFieldText(std::nullopt, &context_), u"No Date Chosen");
    EXPECT_EQ(dateFieldText(picked, &context_), u"5 March, 1990");
    speak("ar");
    EXPECT_EQ(dateFieldText(std::nullopt, &context_), QString::fromUtf16(u"لم يتم اختيار تاريخ"));
    // The same picked day as in English; only the context's locale changed, and with it the month
    // name and the digits: 5 becomes U+0665.
    EXPECT_EQ(dateFieldText(picked, &context_),
              QString::fromUtf16(u"\u0665 مارس, \u0661\u0669\u0669\u0660"));
}

} // namespace
} // namespace kestova
