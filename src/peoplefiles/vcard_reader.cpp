// The contacts reader: content lines into properties, properties into cards.
#include "vcard_reader.h"

#include "peoplefiles/content_lines.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <optional>

namespace kestova {
namespace {

// A content line split into its parts, as views into the line: a line of a million
// parameters costs no more than reading it.
struct Property {
    QByteArrayView name; // without its group ("item1.")
    QByteArrayView parameters; // as written, e.g. "VALUE=date;CHARSET=UTF-8", may be empty
    QByteArrayView value; // still escaped and encoded

    // Matches in either letter case, so "bday" and "BDAY" name the same property.
    bool is(QByteArrayView upper) const { return name.compare(upper, Qt::CaseInsensitive) == 0; }
};

// Splits "group.NAME;PARAM=x;PARAM="a:b":value"; a colon inside quotes belongs to a
// parameter. Nothing when the line has no colon.
std::optional<Property> parseProperty(QByteArrayView line)
{
    // Stays -1 until a colon outside quotes turns up. A quote that is never closed hides every
    // colon after it, and the line then counts as having none.
    qsizetype colon = -1;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ':' && !quoted) {
            colon = i;
            break;
        }
    }
    // Zero is refused along with -1: a line that starts with its colon has no name.
    if (colon <= 0)
        return std::nullopt;

    const QByteArrayView head = line.first(colon);
    const qsizetype semicolon = head.indexOf(';');
    QByteArrayView name = (semicolon < 0 ? head : head.first(semicolon)).trimmed();
    // The group is whatever stands before the last dot, so "item1.BDAY" becomes "BDAY".
    if (const qsizetype dot = name.lastIndexOf('.'); dot >= 0)
        name = name.sliced(dot + 1);
    // Without a semicolon the parameters are a null view, which parameter() takes as its signal to
    // return at once.
    return Property {name, semicolon < 0 ? QByteArrayView() : head.sliced(semicolon + 1),
                     line.sliced(colon + 1)};
}

// The parameter's value for `key` ("ENCODING=x", or vCard 2.1's bare "QUOTED-PRINTABLE").
QByteArrayView parameter(const Property &property, QByteArrayView key)
{
    const QByteArrayView all = property.parameters;
    if (all.isNull())
        return {};
    // Each round handles one parameter and moves start past its semicolon. For "A=1;B=2" the stops
    // are 3 and 7; start then becomes 8, beyond the size of 7, and the loop ends.
    for (qsizetype start = 0; start <= all.size();) {
        qsizetype stop = all.indexOf(';', start);
        if (stop < 0)
            stop = all.size();
        const QByteArrayView written = all.sliced(start, stop - start);
        start = stop + 1;
        const qsizetype equals = written.indexOf('=');
        const QByteArrayView name = (equals < 0 ? written : written.first(equals)).trimmed();
        // The bare form has no key to match, so the word itself is returned as the encoding, and
        // decodedText() compares it just as it would the value of "ENCODING=QUOTED-PRINTABLE".
        if (equals < 0 && key == "ENCODING"
            && name.compare("QUOTED-PRINTABLE", Qt::CaseInsensitive) == 0)
            return name;
        if (name.compare(key, Qt::CaseInsensitive) == 0) {
            QByteArrayView value = written.sliced(equals + 1).trimmed();
            // The size check matters for a lone quote, which both starts and ends the value:
            // cutting two characters from one would ask for a negative length.
            if (value.startsWith('"') && value.endsWith('"') && value.size() >= 2)
                value = value.sliced(1, value.size() - 2);
            return value;
        }
    }
    return {};
}

// The value of one hexadecimal digit in either case, or -1 for any other character, which the
// decoder uses to spot a malformed escape.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

QByteArray decodeQuotedPrintable(QByteArrayView value)
{
    QByteArray bytes;
    bytes.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        // An escape needs two characters after the equals sign. "=C3" gives 12 * 16 + 3 = 195, one
        // byte. A cut-off "=C" or a malformed "=ZZ" is not an error: its characters are copied as
        // they stand.
        if (value[i] == '=' && i + 2 < value.size()) {
            const int high = hexDigit(value[i + 1]);
            const int low = hexDigit(value[i + 2]);
            if (high >= 0 && low >= 0) {
                bytes.append(static_cast<char>(high * 16 + low));
                // Skips the two digits; the loop's own step passes the equals sign.
                i += 2;
                continue;
            }
        }
        bytes.append(value[i]);
    }
    return bytes;
}

// `bytes` of the property's value as text: quoted-printable decoded, in its declared
// character set (UTF-8 when none is given), with the backslash escapes of vCard 3.0
// and 4.0 undone.
QString decodedText(const Property &property, QByteArrayView bytes)
{
    // Declared outside the block because `bytes` becomes a view into it and is read again when the
    // character set is decoded.
    QByteArray quotedPrintable;
    if (parameter(property, "ENCODING").compare("QUOTED-PRINTABLE", Qt::CaseInsensitive) == 0) {
        quotedPrintable = decodeQuotedPrintable(bytes);
        bytes = quotedPrintable;
    }
    const QByteArray charset = parameter(property, "CHARSET").toByteArray();
    QStringDecoder decoder(charset.isEmpty() ? QByteArray("UTF-8") : charset);
    // A character set name that Qt does not know is no failure: the text is read as UTF-8.
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    const QString decoded = decoder.decode(bytes);

    QString text;
    text.reserve(decoded.size());
    // Escapes are undone after the character set is decoded, so a byte that merely equals a
    // backslash inside a multi-byte character is not taken for one.
    for (qsizetype i = 0; i < decoded.size(); ++i) {
        if (decoded[i] == u'\\' && i + 1 < decoded.size()) {
            // Stepping onto the escaped character consumes it, so a doubled backslash yields one
            // and cannot start another escape. An escaped n becomes a space, which keeps a name on
            // one line.
            const QChar next = decoded[++i];
            text.append(next == u'n' || next == u'N' ? QChar(u' ') : next);
        } else {
            text.append(decoded[i]);
        }
    }
    return text.trimmed();
}

// N is "Family;Given;Additional;Prefixes;Suffixes"; the name reads given name first.
QString nameFromStructuredName(const Property &property)
{
    // Only the first five parts name anyone; a value of a million more is not split.
    QList<QByteArrayView> parts;
    // Split while still encoded: a semicolon written as "=3B" or behind a backslash belongs to its
    // part and does not end it.
    const QByteArrayView raw = property.value;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= raw.size() && parts.size() < 5; ++i) {
        if (i < raw.size() && raw[i] == '\\') {
            ++i;
        } else if (i == raw.size() || raw[i] == ';') {
            parts.append(raw.sliced(start, i - start));
            start = i + 1;
        }
    }
    QStringList ordered;
    // Prefixes, given, additional, family, suffixes. "Smith;Ann;;Dr.;" reads "Dr. Ann Smith";
    // empty parts are left out, so no double spaces arise.
    for (const qsizetype index : {3, 1, 2, 0, 4}) {
        if (index < parts.size()) {
            const QString part = decodedText(property, parts[index]);
            if (!part.isEmpty())
                ordered.append(part);
        }
    }
    return ordered.join(u' ');
}

// The form decides the card's fate in importVCards(): Date is imported, WithoutYear and Text are
// counted as skipped, Invalid fails the whole file.
enum class BirthdayForm { Date, WithoutYear, Text, Invalid };

struct Birthday {
    BirthdayForm form;
    // Meaningful only when the form is Date.
    QDate date;
};

Birthday parseBirthday(const Property &property)
{
    // Must come before the patterns: free text such as "circa 1800" would otherwise be Invalid and
    // fail the file.
    if (parameter(property, "VALUE").compare("text", Qt::CaseInsensitive) == 0)
        return {BirthdayForm::Text, {}};
    const QString value = QString::fromUtf8(property.value).trimmed();
    static const QRegularExpression withoutYear(QStringLiteral("^--(\\d\\d)-?(\\d\\d)$"));
    if (withoutYear.match(value).hasMatch())
        return {BirthdayForm::WithoutYear, {}};
    // A date, or a date-time whose time (and zone) the birthday does not need.
    static const QRegularExpression date(
        QStringLiteral("^(\\d{4})-?(\\d\\d)-?(\\d\\d)(?:T\\d\\d:?\\d\\d(?::?\\d\\d(?:[.,]\\d+)?)?(?"
                       ":Z|[+-]\\d\\d(?::?\\d\\d)?)?)?$"));
    const QRegularExpressionMatch match = date.match(value);
    if (!match.hasMatch())
        return {BirthdayForm::Invalid, {}};
    // The pattern checks only digits and separators; QDate rejects days the calendar lacks, such
    // as 1990-02-30.
    const QDate day(match.captured(1).toInt(), match.captured(2).toInt(),
                    match.captured(3).toInt());
    // "1990-0504" mixes the two forms; the expression lets it through, the dash count not.
    const bool extended = value.mid(4, 1) == u"-";
    const bool consistent = extended == (value.mid(7, 1) == u"-");
    return {day.isValid() && consistent ? BirthdayForm::Date : BirthdayForm::Invalid, day};
}

// What has been gathered since the last BEGIN; beginLine is kept so that a card left open can be
// reported where it started.
struct Card {
    qsizetype beginLine = 0;
    QString formattedName;
    QString structuredName;
    std::optional<Birthday> birthday;
};

// Builds a fresh result, so the people and skip counts gathered before the error are not returned
// with it.
ImportResult failure(ImportError::Kind kind, qsizetype line, QString detail = {})
{
    ImportResult result;
    result.error = ImportError {kind, line, std::move(detail)};
    return result;
}

} // namespace

ImportResult importVCards(QByteArrayView data, QDate today)
{
    ImportResult result;
    // Holds a value exactly while a card is open; the nesting and stray-line checks below all rest
    // on this.
    std::optional<Card> card;
    ContentLineReader reader(data, SoftBreaks::QuotedPrintable);
    ContentLine line;
    while (reader.next(line)) {
        if (isBlank(line.text))
            continue;
        const std::optional<Property> property = parseProperty(line.text);
        if (!property)
            return failure(ImportError::Kind::NotAContentLine, line.line);
        const auto valueIs = [&](QByteArrayView upper) {
            return property->value.trimmed().compare(upper, Qt::CaseInsensitive) == 0;
        };

        if (property->is("BEGIN") && valueIs("VCARD")) {
            if (card)
                return failure(ImportError::Kind::ContactInsideContact, line.line);
            card = Card {line.line, {}, {}, {}};
            continue;
        }
        if (!card) {
            return failure(property->is("END") && valueIs("VCARD")
                               ? ImportError::Kind::EndWithoutBegin
                               : ImportError::Kind::TextOutsideContact,
                           line.line);
        }
        if (property->is("END") && valueIs("VCARD")) {
            // FN wins wherever it stands in the card, which is why the choice waits until END.
            const QString name
                = card->formattedName.isEmpty() ? card->structuredName : card->formattedName;
            // Only the Date form reaches the last branch, since an Invalid birthday has already
            // ended the import at its BDAY line.
            if (!card->birthday || card->birthday->form == BirthdayForm::Text)
                ++result.skipped.noBirthday;
            else if (card->birthday->form == BirthdayForm::WithoutYear)
                ++result.skipped.noBirthYear;
            else
                importing::addFound(result, name, card->birthday->date, today);
            card.reset();
        } else if (property->is("FN") && card->formattedName.isEmpty()) {
            // The first FN with any text counts; a blank one leaves the field empty for a later
            // one to fill.
            card->formattedName = decodedText(*property, property->value);
        } else if (property->is("N") && card->structuredName.isEmpty()) {
            card->structuredName = nameFromStructuredName(*property);
        } else if (property->is("BDAY") && !card->birthday) {
            // Only the first BDAY is parsed; later ones in the same card are ignored, even
            // malformed ones.
            const Birthday birthday = parseBirthday(*property);
            if (birthday.form == BirthdayForm::Invalid)
                return failure(ImportError::Kind::BadBirthday, line.line,
                               importing::excerpt(property->value.trimmed()));
            card->birthday = birthday;
        }
    }
    if (card)
        return failure(ImportError::Kind::ContactNotEnded, card->beginLine);
    return result;
}

} // namespace kestova
