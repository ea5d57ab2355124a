// Import results: the checks both readers share, the names taken out of birthday
// summaries, the texts of faults and skipped entries, and the choice of reader.
#include "people_import.h"

#include "l10n/app_localizations.h"
#include "l10n/icu_locale.h"
#include "peoplefiles/birthday_calendar.h"
#include "peoplefiles/content_lines.h"
#include "peoplefiles/vcard_reader.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace kestova {
namespace importing {
namespace {

// A summary pattern of a string table ("%1's birthday") as an expression that
// captures the name.
QRegularExpression expressionOfPattern(const QString &pattern)
{
    const qsizetype at = pattern.indexOf(QLatin1String("%1"));
    const QString before = QRegularExpression::escape(pattern.first(at).trimmed());
    const QString after = QRegularExpression::escape(pattern.sliced(at + 2).trimmed());
    return QRegularExpression(QLatin1String("^") + before + QLatin1String("\\s*(.*?)\\s*") + after
                                  + QLatin1String("$"),
                              QRegularExpression::CaseInsensitiveOption);
}

QList<QRegularExpression> summaryExpressions()
{
    QList<QRegularExpression> expressions;
    for (const char *language : {"en", "ar"})
        expressions.append(
            expressionOfPattern(lookupAppLocalizations(QLocale(QString::fromLatin1(language)))
                                    ->birthdayEventSummary()));

    // Dashes, colons and brackets people put between a name and the word.
    const QString separator = QStringLiteral(u"\\s*[-\u2013\u2014:(\\[]?\\s*");
    const QString close = QStringLiteral(u"\\s*[)\\]]?");
    const QString arabicWord
        = QStringLiteral(u"(?:\u0639\u064a\u062f\\s+)?\u0645\u064a\u0644\u0627\u062f");
    const std::array<QString, 7> common {
        // The word alone leaves no name.
        QStringLiteral("^()(?:happy\\s+)?birthday$|^()") + arabicWord + QStringLiteral("$"),
        // X's birthday, James' birthday
        QStringLiteral(u"^(.+?)\\s*['\u2019\u2018`]\\s*s?\\s+birthday$"),
        QStringLiteral(u"^(?:the\\s+)?birthday\\s+of\\s+(.+)$"),
        QStringLiteral("^(?:happy\\s+)?birthday\\b") + separator + QStringLiteral("(.+)$"),
        QStringLiteral("^(.+?)") + separator + QStringLiteral("\\bbirthday") + close
            + QStringLiteral("$"),
        // عيد ميلاد X, ميلاد X, and the name first
        QStringLiteral("^") + arabicWord + QStringLiteral("\\b") + separator
            + QStringLiteral("(.+)$"),
        QStringLiteral("^(.+?)") + separator + QStringLiteral("\\b") + arabicWord + close
            + QStringLiteral("$"),
    };
    for (const QString &expression : common)
        expressions.append(
            QRegularExpression(expression,
                               QRegularExpression::CaseInsensitiveOption
                                   | QRegularExpression::UseUnicodePropertiesOption));
    return expressions;
}

} // namespace

QString nameFromSummary(const QString &summary)
{
    static const QList<QRegularExpression> expressions = summaryExpressions();
    // One space between words, as the name is kept anyway: a run of spaces before the
    // word would let the expressions' optional spaces try every split of it, which in
    // a summary of a few hundred spaces exhausts the matcher's budget (and then fails
    // to match) long before it ends.
    const QString simplified = summary.simplified();
    for (const QRegularExpression &expression : expressions) {
        const QRegularExpressionMatch match = expression.match(simplified);
        if (match.hasMatch())
            return match.captured(1).trimmed();
    }
    return simplified;
}

QString excerpt(const QString &text)
{
    if (text.size() <= kMaxDetailLength)
        return text;
    QString kept = text.first(kMaxDetailLength);
    if (kept.back().isHighSurrogate())
        kept.chop(1);
    return kept + QChar(u'\u2026');
}

QString excerpt(QByteArrayView utf8)
{
    // Every character takes at most four bytes, and a byte that is no UTF-8 one: so
    // many bytes give more characters than are kept, and the rest is never decoded.
    constexpr qsizetype enough = (kMaxDetailLength + 1) * 4;
    return excerpt(QString::fromUtf8(utf8.first(std::min(utf8.size(), enough))));
}

void addFound(ImportResult &result, const QString &name, QDate birth, QDate today)
{
    QString kept = name.simplified();
    if (kept.size() > kMaxNameLength) {
        kept.truncate(kMaxNameLength);
        if (kept.back().isHighSurrogate())
            kept.chop(1);
        kept = kept.trimmed();
    }
    if (kept.isEmpty())
        ++result.skipped.unnamed;
    else if (!birth.isValid() || birth < firstBirth() || birth > today)
        ++result.skipped.outOfRange;
    else
        result.entries.append({kept, birth});
}

} // namespace importing

namespace {

QString number(qsizetype value, const AppLocalizations &texts)
{
    return formatInteger(value, texts.localeName());
}

QString reasonText(const ImportError &error, const AppLocalizations &texts)
{
    switch (error.kind) {
    case ImportError::Kind::ContactNotEnded:
        return texts.importContactNotEnded();
    case ImportError::Kind::ContactInsideContact:
        return texts.importContactInsideContact();
    case ImportError::Kind::EndWithoutBegin:
        return texts.importEndWithoutBegin();
    case ImportError::Kind::TextOutsideContact:
        return texts.importTextOutsideContact();
    case ImportError::Kind::NotAContentLine:
        return texts.importNotAContentLine();
    case ImportError::Kind::BadBirthday:
        return texts.importBadBirthday().replace(QLatin1String("%1"), error.detail);
    case ImportError::Kind::CalendarUnreadable:
        return texts.importCalendarUnreadable().replace(QLatin1String("%1"), error.detail);
    case ImportError::Kind::CalendarNotEnded:
        return texts.importCalendarNotEnded();
    case ImportError::Kind::TextOutsideCalendar:
        return texts.importTextOutsideCalendar();
    case ImportError::Kind::UnknownFormat:
        return texts.importUnknownFormat();
    case ImportError::Kind::FileUnreadable:
        return texts.importFileUnreadable().replace(QLatin1String("%1"), error.detail);
    case ImportError::Kind::NotAFile:
        return texts.importNotAFile();
    case ImportError::Kind::FileTooLarge:
        return texts.importFileTooLarge().replace(
            QLatin1String("%1"), number(importing::kMaxFileSize / (1024 * 1024), texts));
    }
    return {};
}

} // namespace

QString importErrorText(const ImportError &error, const AppLocalizations &texts)
{
    // Faults of the file as a whole have no line.
    if (error.kind == ImportError::Kind::FileUnreadable || error.kind == ImportError::Kind::NotAFile
        || error.kind == ImportError::Kind::FileTooLarge)
        return reasonText(error, texts);
    // The line goes in first, so that a "%1" inside the reason stays as written.
    return texts.importErrorAtLine()
        .replace(QLatin1String("%1"), number(error.line, texts))
        .replace(QLatin1String("%2"), reasonText(error, texts));
}

QStringList skippedTexts(const SkippedCounts &skipped, const AppLocalizations &texts)
{
    QStringList lines;
    const auto add = [&](int count, QString pattern) {
        if (count > 0)
            lines.append(pattern.replace(QLatin1String("%1"), number(count, texts)));
    };
    add(skipped.notYearlyAllDay, texts.skippedNotYearlyAllDay());
    add(skipped.noBirthday, texts.skippedNoBirthday());
    add(skipped.noBirthYear, texts.skippedNoBirthYear());
    add(skipped.outOfRange, texts.skippedOutOfRange());
    add(skipped.unnamed, texts.skippedUnnamed());
    return lines;
}

ImportResult importPeople(QByteArrayView data, QDate today)
{
    ContentLineReader reader(data, SoftBreaks::None);
    ContentLine line;
    qsizetype lineNumber = 1;
    while (reader.next(line)) {
        lineNumber = line.line;
        if (isBlank(line.text))
            continue;
        const QByteArrayView first = QByteArrayView(line.text).trimmed();
        if (first.compare("BEGIN:VCALENDAR", Qt::CaseInsensitive) == 0)
            return importBirthdayCalendar(data, today);
        if (first.compare("BEGIN:VCARD", Qt::CaseInsensitive) == 0)
            return importVCards(data, today);
        break;
    }
    ImportResult result;
    result.error = ImportError {ImportError::Kind::UnknownFormat, lineNumber, {}};
    return result;
}

} // namespace kestova
