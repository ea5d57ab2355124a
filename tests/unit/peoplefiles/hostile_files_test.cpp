// Files made to break the import, generated here rather than kept: deep nesting, lines
// continued or folded hundreds of thousands of times, values a megabyte long, lines
// that never end or never stop. Each must end in one message a person can read, or in
// the people the file really holds.
#include "peoplefiles/people_import.h"

#include "l10n/app_localizations.h"

#include "import_printing.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

using namespace Qt::StringLiterals;

namespace kestova {
namespace {

const QDate kToday(2026, 12, 17);

// A fault's message fits a few lines of the import dialog.
constexpr qsizetype kReadableMessage = 200;

QByteArray repeated(QByteArrayView piece, qsizetype times)
{
    QByteArray bytes;
    bytes.reserve(piece.size() * times);
    for (qsizetype i = 0; i < times; ++i)
        bytes.append(piece);
    return bytes;
}

constexpr char kSamsEvent[] = "BEGIN:VEVENT\nDTSTART;VALUE=DATE:19880712\nRRULE:FREQ=YEARLY\n"
                              "SUMMARY:Sam's birthday\nEND:VEVENT\n";

QByteArray calendar(QByteArrayView body)
{
    return "BEGIN:VCALENDAR\nVERSION:2.0\n" + body.toByteArray() + "END:VCALENDAR\n";
}

QByteArray contact(QByteArrayView properties)
{
    return "BEGIN:VCARD\nVERSION:3.0\n" + properties.toByteArray() + "END:VCARD\n";
}

// Bytes of every value but the separators and line breaks, the same at every run.
QByteArray noise(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    quint32 state = 2463534242u;
    for (char &byte : bytes) {
        do {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            byte = static_cast<char>(state & 0xFF);
        } while (byte == '\0' || byte == ':' || byte == ';' || byte == '\n' || byte == '\r');
    }
    return bytes;
}

struct HostileCase {
    const char *name;
    QByteArray (*file)();
    // Either the fault that stops the file and the line it names...
    std::optional<ImportError::Kind> fault;
    qsizetype line = 0;
    // ...or the number of people the file holds and the first one's name.
    qsizetype people = 0;
    QString firstName;
};

HostileCase fails(const char *name, QByteArray (*file)(), ImportError::Kind kind, qsizetype line)
{
    return {name, file, kind, line, 0, {}};
}

HostileCase imports(const char *name, QByteArray (*file)(), qsizetype people, QString firstName)
{
    return {name, file, std::nullopt, 0, people, std::move(firstName)};
}

void PrintTo(const HostileCase &c, std::ostream *out)
{
    *out << c.name;
}

class HostileFile : public testing::TestWithParam<HostileCase> { };

TEST_P(HostileFile, GivesOneMessageOrItsPeople)
{
    const ImportResult result = importPeople(GetParam().file(), kToday);
    const auto english = lookupAppLocalizations(QLocale(u"en"_s));
    if (GetParam().fault) {
        ASSERT_FALSE(result.ok()) << result.entries.size() << " people";
        EXPECT_EQ(result.error->kind, *GetParam().fault);
        EXPECT_EQ(result.error->line, GetParam().line);
        EXPECT_TRUE(result.entries.isEmpty());
        for (const char *language : {"en", "ar"}) {
            const QString text = importErrorText(
                *result.error, *lookupAppLocalizations(QLocale(QString::fromLatin1(language))));
            EXPECT_FALSE(text.isEmpty()) << language;
            EXPECT_LE(text.size(), kReadableMessage) << language << ": " << text.toStdString();
        }
    } else {
        ASSERT_TRUE(result.ok()) << importErrorText(*result.error, *english).toStdString();
        ASSERT_EQ(result.entries.size(), GetParam().people);
        EXPECT_EQ(result.entries.first().name.toStdString(), GetParam().firstName.toStdString());
    }
}

constexpr qsizetype kDepth = 60000;
constexpr qsizetype kTimes = 200000;

INSTANTIATE_TEST_SUITE_P(
    Files, HostileFile,
    testing::Values(
        // Components inside components, each level a frame of a recursive reader.
        imports(
            "DeeplyNestedComponents",
            [] {
                return calendar(repeated("BEGIN:X-A\n", kDepth) + kSamsEvent
                                + repeated("END:X-A\n", kDepth));
            },
            1, u"Sam"_s),
        fails(
            "DeeplyNestedComponentsNeverEnded",
            [] { return "BEGIN:VCALENDAR\n" + repeated("BEGIN:X-A\n", kDepth); },
            ImportError::Kind::CalendarNotEnded, kDepth + 1),
        // Parameters on BEGIN hide it from a reader that looks for "BEGIN:" only.
        imports(
            "NestedBehindParameters",
            [] {
                return calendar(repeated("BEGIN;X-P=1:X-A\n", kDepth) + kSamsEvent
                                + repeated("END;X-P=1:X-A\n", kDepth));
            },
            1, u"Sam"_s),
        fails(
            "EndsWithoutBegin", [] { return calendar({}) + repeated("END:X-A\n", kTimes); },
            ImportError::Kind::TextOutsideCalendar, 4),
        // Quoted-printable soft breaks before any colon: the head of the line grows
        // with every break.
        fails(
            "SoftBreaksBeforeAColon",
            [] {
                return "BEGIN:VCARD\nNOTE;ENCODING=QUOTED-PRINTABLE=\n" + repeated("a=\n", kTimes)
                    + "b\nEND:VCARD\n";
            },
            ImportError::Kind::NotAContentLine, 2),
        imports(
            "SoftBreaksInAName",
            [] {
                return contact("FN;ENCODING=QUOTED-PRINTABLE:" + repeated("a=\n", kTimes)
                               + "b\nBDAY:1990-05-04\n");
            },
            1, QString(importing::kMaxNameLength, u'a')),
        imports(
            "FoldedManyTimes",
            [] {
                return contact("FN:Ana\nNOTE:x" + repeated("\n y", kTimes) + "\nBDAY:1990-05-04\n");
            },
            1, u"Ana"_s),
        imports(
            "ManyParameters",
            [] {
                return contact("FN:Ana\nNOTE" + repeated(";a", kTimes) + ":x\nBDAY:1990-05-04\n");
            },
            1, u"Ana"_s),
        imports(
            "ManyParametersOnAnEvent",
            [] {
                return calendar("BEGIN:VEVENT\nDTSTART;VALUE=DATE:19880712\n"
                                "RRULE:FREQ=YEARLY\nSUMMARY:Sam\nX-NOTE"
                                + repeated(";X-P=1", kTimes) + ":x\nEND:VEVENT\n");
            },
            1, u"Sam"_s),
        imports(
            "StructuredNameOfManyParts",
            [] { return contact("N:Lima;Ana" + repeated(";", kTimes) + "\nBDAY:1990-05-04\n"); }, 1,
            u"Ana Lima"_s),
        // A run of spaces inside the name, before the word "birthday": every split of it
        // tried by the optional spaces around the separator.
        imports(
            "SpacesInASummary",
            [] {
                return calendar("BEGIN:VEVENT\nDTSTART;VALUE=DATE:19880712\n"
                                "RRULE:FREQ=YEARLY\nSUMMARY:Sam"
                                + repeated(" ", 2000) + "Lee - birthday\nEND:VEVENT\n");
            },
            1, u"Sam Lee"_s),
        imports(
            "SummaryAMegabyteLong",
            [] {
                return calendar("BEGIN:VEVENT\nDTSTART;VALUE=DATE:19880712\n"
                                "RRULE:FREQ=YEARLY\nSUMMARY:"
                                + repeated("b", 1 << 20) + "\nEND:VEVENT\n");
            },
            1, QString(importing::kMaxNameLength, u'b')),
        // Values a fault quotes.
        fails(
            "BirthdayAMegabyteLong",
            [] { return contact("FN:Ana\nBDAY:" + repeated("1", 1 << 20) + "\n"); },
            ImportError::Kind::BadBirthday, 4),
        fails(
            "CalendarLineAMegabyteLong",
            [] { return calendar("BEGIN:VEVENT\n" + repeated("x", 1 << 20) + "\nEND:VEVENT\n"); },
            ImportError::Kind::CalendarUnreadable, 4),
        fails(
            "NoiseInAContact", [] { return "BEGIN:VCARD\nx" + noise(1 << 20) + "\n"; },
            ImportError::Kind::NotAContentLine, 2),
        fails(
            "NoiseInACalendar", [] { return "BEGIN:VCALENDAR\nx" + noise(1 << 20) + "\n"; },
            ImportError::Kind::CalendarUnreadable, 2),
        // Neither kind of file, told from its first line alone.
        fails(
            "OneLineWithoutBreaks", [] { return repeated("a", 4 << 20); },
            ImportError::Kind::UnknownFormat, 1),
        fails(
            "ManyShortLines", [] { return repeated("a\n", 2 << 20); },
            ImportError::Kind::UnknownFormat, 1),
        fails(
            "BlankLinesFirst", [] { return repeated("\r\n", kTimes) + "a\n"; },
            ImportError::Kind::UnknownFormat, kTimes + 1),
        // Old Mac line breaks, a carriage return alone.
        imports(
            "CarriageReturnsOnly", [] { return calendar(kSamsEvent).replace('\n', '\r'); }, 1,
            u"Sam"_s),
        imports(
            "ManyEqualContacts",
            [] { return repeated(contact("FN:Ana\nBDAY:1980-01-01\n"), 20000); }, 20000, u"Ana"_s)),
    [](const testing::TestParamInfo<HostileCase> &info) { return info.param.name; });

} // namespace
} // namespace kestova
