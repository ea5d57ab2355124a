// The people list's rows: figures through Person, texts through the string table's
// patterns and ICU.
#include "models/birthday_row.h"

#include "calendar/date_format.h"
#include "calendar/hijri_calendar.h"
#include "l10n/icu_locale.h"
#include "l10n/l10n.h"
#include "l10n/plural_text.h"

#include <QTextBoundaryFinder>

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>

#include <algorithm>
#include <memory>

namespace kestova {

// Takes `now` as a value and pins it in a fixed clock, so Person and the day count below work from
// the same instant even if midnight passes meanwhile.
BirthdayFigures birthdayFigures(QDate birth, const LocalDateTime &now)
{
    // Born at local midnight of the day, as the home page takes a picked day.
    const Person person(LocalDateTime::fromFields(birth.year(), birth.month(), birth.day()),
                        nullptr, Clock::fixed(now));
    const QDate today(int(now.year()), now.month(), now.day());
    BirthdayFigures figures;
    // The early return leaves daysUntil at 0 and `until` at its default, which is what puts
    // today's birthdays first in sortsBefore.
    if (person.isBirthDayToday()) {
        figures.today = true;
        figures.turns = today.year() - birth.year();
        return figures;
    }
    const LocalDateTime next = *person.nextBirthDay();
    // Counted between calendar dates, not instants, so the time of day plays no part: late on 31
    // January, 1 February is still 1 day away.
    figures.daysUntil = int(today.daysTo(QDate(int(next.year()), next.month(), next.day())));
    figures.turns = next.year() - birth.year();
    figures.until = person.untilNextBirthDay();
    if (figures.until.days() < 0) {
        // The countdown's borrow of a short February can leave its days negative ("in 0
        // months, -2 days" on 31 January for 1 February). A row says it in whole months
        // from today (the last day of a shorter month standing in) and the days after.
        const QDate nextDay(int(next.year()), next.month(), next.day());
        // From 31 January to 1 February this gives 1 month. Adding it to 31 January lands on the
        // last day of February, past the birthday, so it drops to 0 and the day count below
        // becomes 1. The factor 12 carries a span over New Year: December to January is 12 + 1 -
        // 12 = 1.
        int months = (nextDay.year() - today.year()) * 12 + nextDay.month() - today.month();
        if (today.addMonths(months) > nextDay)
            --months;
        figures.until = Age(0, months, today.addMonths(months).daysTo(nextDay));
    }
    return figures;
}

// A strict order, as std::sort requires: a row never comes before itself, and each key is looked
// at only when the ones ahead of it tie.
bool sortsBefore(const BirthdayRow &a, const BirthdayRow &b, const QCollator &collator)
{
    if (a.figures.daysUntil != b.figures.daysUntil)
        return a.figures.daysUntil < b.figures.daysUntil;
    if (const int byName = collator.compare(a.person.name, b.person.name); byName != 0)
        return byName < 0;
    return a.person.id < b.person.id;
}

void sortBirthdayRows(std::vector<BirthdayRow> &rows, const QCollator &collator)
{
    // std::sort does not keep the order of equal elements; the comparison by id is what makes the
    // result repeatable.
    std::sort(rows.begin(), rows.end(), [&collator](const BirthdayRow &a, const BirthdayRow &b) {
        return sortsBefore(a, b, collator);
    });
}

// Builds the sentence from the inside out: the "turns" phrase, then the span, then the pattern
// that joins them. The years of `until` are not read.
QString nextBirthdayText(const BirthdayFigures &figures, const LocalizationContext &context)
{
    const AppLocalizations &table = Strings::of(&context);
    const QString language = context.languageCode();
    const QString turns
        = formatMessage(table.turnsPattern(), language, {{u"years", figures.turns}});
    if (figures.today)
        return formatMessage(table.birthdayTodayPattern(), language, {{u"turns", turns}});
    const std::int64_t months = figures.until.months();
    const std::int64_t days = figures.until.days();
    const QString monthsText = formatMessage(table.monthsPattern(), language, {{u"count", months}});
    const QString daysText = formatMessage(table.daysPattern(), language, {{u"count", days}});
    QString span;
    // A zero part is left out: 0 months and 14 days read as the days alone, 2 months and 0 days as
    // the months alone.
    if (months == 0)
        span = daysText;
    else if (days == 0)
        span = monthsText;
    else
        span = formatMessage(table.monthsAndDaysPattern(), language,
                             {{u"months", monthsText}, {u"days", daysText}});
    return formatMessage(table.birthdayInPattern(), language, {{u"turns", turns}, {u"span", span}});
}

std::optional<int> hijriDaysUntil(QDate birth, QDate today)
{
    // Both dates must convert, the birth for its month and day, today for the year the search
    // starts from.
    const std::optional<HijriDate> born
        = HijriCalendar::fromGregorian(birth.year(), birth.month(), birth.day());
    const std::optional<HijriDate> now
        = HijriCalendar::fromGregorian(today.year(), today.month(), today.day());
    if (!born || !now)
        return std::nullopt;
    // Looks at this Hijri year's birthday and, if that has passed, at the next year's. Starting no
    // earlier than born->year + 1 keeps the day of birth itself from counting: someone born in the
    // current Hijri year gets only the next year tried.
    for (int year = std::max(now->year, born->year + 1); year <= now->year + 1; ++year) {
        // The length is asked for each year because the same month can have 29 days in one year
        // and 30 in another.
        const std::optional<int> length = HijriCalendar::monthLength(year, born->month);
        if (!length)
            return std::nullopt;
        const std::optional<QDate> day
            = HijriCalendar::toGregorian({year, born->month, std::min(born->day, *length)});
        if (day && *day >= today)
            return int(today.daysTo(*day));
    }
    return std::nullopt;
}

QString hijriBirthdayText(int daysUntil, QStringView languageCode)
{
    // The table is looked up for the language code given, with no LocalizationContext, and owned
    // here until the text is made.
    const std::unique_ptr<AppLocalizations> table
        = lookupAppLocalizations(QLocale(languageCode.toString()));
    return formatMessage(table->hijriBirthdayRowPattern(), languageCode,
                         {{u"days", std::int64_t(daysUntil)}});
}

QString birthDateText(QDate birth, QStringView languageCode)
{
    // CLDR's medium date pattern of the language, asked of ICU once per language.
    thread_local QHash<QString, QString> patterns;
    const QString language = languageCode.toString();
    auto found = patterns.constFind(language);
    if (found == patterns.cend()) {
        // Stays in use when ICU gives no format or one that is not a SimpleDateFormat; the cast
        // yields null in both cases.
        QString pattern = QStringLiteral("d MMM y");
        const std::unique_ptr<icu::DateFormat> format(
            icu::DateFormat::createDateInstance(icu::DateFormat::kMedium, icuLocale(language)));
        if (const auto *simple = dynamic_cast<const icu::SimpleDateFormat *>(format.get())) {
            icu::UnicodeString icuPattern;
            simple->toPattern(icuPattern);
            // The buffer need not end in a null, so the length goes with it; QString copies the
            // characters before icuPattern is destroyed.
            pattern = QString(reinterpret_cast<const QChar *>(icuPattern.getBuffer()),
                              icuPattern.length());
        }
        found = patterns.insert(language, pattern);
    }
    return DateFormat::format(birth.year(), birth.month(), birth.day(), *found, languageCode);
}

namespace {

// The first letter of `word` with the marks that belong to it (one grapheme).
QString firstLetter(QStringView word)
{
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, word.data(), int(word.size()));
    // Gives -1 when there is no further boundary; the whole word is then taken.
    const qsizetype end = graphemes.toNextBoundary();
    return word.first(end > 0 ? end : word.size()).toString().toUpper();
}

// Whether the letter's script connects it to a neighbour. Decoding to UCS-4 first keeps a letter
// outside the 16-bit range whole; only the first code point counts, so marks after it do not
// matter.
bool joins(const QString &letter)
{
    const char32_t first = letter.toUcs4().value(0);
    return QChar::joiningType(first) == QChar::Joining_Dual
        || QChar::joiningType(first) == QChar::Joining_Right;
}

} // namespace

QString initials(const QString &name)
{
    // These views point into `name`, so they are good only while it lives unchanged.
    QList<QStringView> words;
    const QStringView view(name);
    // Runs of spaces are skipped before a word is begun, so no empty word arises: "  Sara  Ali "
    // gives "Sara" and "Ali".
    for (qsizetype at = 0; at < view.size();) {
        if (view[at].isSpace()) {
            ++at;
            continue;
        }
        qsizetype end = at;
        while (end < view.size() && !view[end].isSpace())
            ++end;
        words.append(view.sliced(at, end - at));
        at = end;
    }
    if (words.isEmpty())
        return {};
    const QString first = firstLetter(words.constFirst());
    // Without this return the one word would be both first and last and give its letter twice.
    if (words.size() == 1)
        return first;
    const QString last = firstLetter(words.constLast());
    // A zero-width non-joiner keeps two Arabic letters from joining into one word.
    return joins(first) && joins(last) ? first + QChar(0x200C) + last : first + last;
}

QString searchForm(QStringView text)
{
    // Decomposition splits "é" into "e" and a combining mark, which the loop then drops, so "Zoé"
    // ends as "zoe". Both sides of a comparison must pass through here to match.
    const QString decomposed = text.toString().normalized(QString::NormalizationForm_KD);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (!c.isMark())
            folded.append(c);
    }
    return folded.toCaseFolded();
}

} // namespace kestova
