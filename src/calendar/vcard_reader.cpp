// The contacts reader: content lines into properties, properties into cards.
#include "vcard_reader.h"

#include "calendar/content_lines.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <optional>

namespace kestova {
namespace {

// Turns vCard data into an import result: lines are split into properties, properties are gathered
// into a card, and each finished card is either passed to importing::addFound or counted as
// skipped. The optional Card in importVCards is the state of the reader: it is set exactly while
// the lines belong to an open contact. Names and birthday are only collected on the way and judged
// at END, so FN, N and BDAY may come in any order. A structural error or an unreadable birthday
// ends the whole import with its kind and line.
struct Property {
    QByteArray name; // upper case, without its group ("item1.")
    QList<QByteArray> parameters; // as written, e.g. "VALUE=date", "CHARSET=UTF-8"
    QByteArray value; // still escaped and encoded
};

// Splits "group.NAME;PARAM=x;PARAM="a:b":value"; a colon inside quotes belongs to a
// parameter. Nothing when the line has no colon.
std::optional<Property> parseProperty(const QByteArray &line)
{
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
    // A colon in first place is refused too, as the property would have no name.
    if (colon <= 0)
        return std::nullopt;

    QList<QByteArray> head = line.first(colon).split(';');
    QByteArray name = head.takeFirst().trimmed().toUpper();
    // Drops the group, so "item1.BDAY" is handled as "BDAY".
    if (const qsizetype dot = name.lastIndexOf('.'); dot >= 0)
        name = name.sliced(dot + 1);
    return Property {name, head, line.sliced(colon + 1)};
}

// The parameter's value for `key` ("ENCODING=x", or vCard 2.1's bare "QUOTED-PRINTABLE").
QByteArray parameter(const Property &property, QByteArrayView key)
{
    // The first match wins. An empty result stands for a missing parameter as well as for an empty
    // one.
    for (const QByteArray &written : property.parameters) {
        const qsizetype equals = written.indexOf('=');
        const QByteArray name = (equals < 0 ? written : written.first(equals)).trimmed().toUpper();
        // The bare form has no key to compare, so it is recognised by its value, and only when the
        // encoding is asked for.
        if (equals < 0 && key == "ENCODING" && name == "QUOTED-PRINTABLE")
            return name;
        if (name == key) {
            QByteArray value = written.sliced(equals + 1).trimmed();
            if (value.startsWith('"') && value.endsWith('"') && value.size() >= 2)
                value = value.sliced(1, value.size() - 2);
            return value;
        }
    }
    return {};
}

QByteArray decodeQuotedPrintable(QByteArrayView value)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // Two characters must follow the equals sign. A sequence that is cut short or not
        // hexadecimal is kept as written instead of failing the import.
        if (value[i] == '=' && i + 2 < value.size()) {
            bool ok = false;
            const int byte = value.sliced(i + 1, 2).toByteArray().toInt(&ok, 16);
            if (ok) {
                bytes.append(static_cast<char>(byte));
                // Together with the loop's own step this passes all three characters, so "=C3=A9"
                // yields the two bytes C3 A9.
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
    // The order matters: quoted-printable gives back the raw bytes, the character set turns them
    // into text, and only then are backslash escapes looked for.
    QByteArray plain = bytes.toByteArray();
    if (parameter(property, "ENCODING").toUpper() == "QUOTED-PRINTABLE")
        plain = decodeQuotedPrintable(plain);
    const QByteArray charset = parameter(property, "CHARSET");
    QStringDecoder decoder(charset.isEmpty() ? QByteArray("UTF-8") : charset);
    // A character set the decoder does not know falls back to UTF-8, so the property still yields
    // some text.
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    const QString decoded = decoder.decode(plain);

    QString text;
    for (qsizetype i = 0; i < decoded.size(); ++i) {
        if (decoded[i] == u'\\' && i + 1 < decoded.size()) {
            const QChar next = decoded[++i];
            // An escaped line break becomes a space, which keeps a name on one line; any other
            // escaped character stands for itself, so "\," becomes ",".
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
    QList<QByteArrayView> parts;
    // The split works on the raw value, before escapes are undone; afterwards an escaped semicolon
    // inside a part could not be told from a separator. The parts are views into the property's
    // value and must not outlive it.
    const QByteArrayView raw = property.value;
    qsizetype start = 0;
    // Runs one step past the last byte, because the final part has no semicolon to close it.
    for (qsizetype i = 0; i <= raw.size(); ++i) {
        if (i < raw.size() && raw[i] == '\\') {
            ++i;
        } else if (i == raw.size() || raw[i] == ';') {
            parts.append(raw.sliced(start, i - start));
            start = i + 1;
        }
    }
    QStringList ordered;
    // Prefixes, given, additional, family, suffixes. Trailing parts may be absent and empty ones
    // add no space: "Doe;Jane;;Dr.;" becomes "Dr. Jane Doe".
    for (const qsizetype index : {3, 1, 2, 0, 4}) {
        if (index < parts.size()) {
            const QString part = decodedText(property, parts[index]);
            if (!part.isEmpty())
                ordered.append(part);
        }
    }
    return ordered.join(u' ');
}

// Only Date can lead to a listed person. WithoutYear and Text count as skipped when the card ends,
// while Invalid fails the import at once.
enum class BirthdayForm { Date, WithoutYear, Text, Invalid };

struct Birthday {
    BirthdayForm form;
    QDate date;
};

Birthday parseBirthday(const Property &property)
{
    if (parameter(property, "VALUE").toLower() == "text")
        return {BirthdayForm::Text, {}};
    const QString value = QString::fromUtf8(property.value).trimmed();
    // Matches "--0504" and "--05-04". Month and day are not checked against the calendar, as such
    // a birthday is only counted.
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
    // The expression checks digits, not the calendar: 1990-02-31 gets this far, QDate makes an
    // invalid date of it, and the form becomes Invalid.
    const QDate day(match.captured(1).toInt(), match.captured(2).toInt(),
                    match.captured(3).toInt());
    // "1990-0504" mixes the two forms; the expression lets it through, the dash count not.
    const bool extended = value.mid(4, 1) == u"-";
    const bool consistent = extended == (value.mid(7, 1) == u"-");
    return {day.isValid() && consistent ? BirthdayForm::Date : BirthdayForm::Invalid, day};
}

struct Card {
    // Kept so that a contact which never ends can be reported at its BEGIN line.
    int beginLine = 0;
    QString formattedName;
    QString structuredName;
    // Empty until the card's first BDAY has been read.
    std::optional<Birthday> birthday;
};

ImportResult failure(ImportError::Kind kind, int line, QString detail = {})
{
    // Starts from a fresh result, so people found before the error are not returned with it.
    ImportResult result;
    result.error = ImportError {kind, line, std::move(detail)};
    return result;
}

} // namespace

ImportResult importVCards(QByteArrayView data, QDate today)
{
    ImportResult result;
    std::optional<Card> card;
    for (const ContentLine &line : unfoldContentLines(data, SoftBreaks::QuotedPrintable)) {
        // Blank lines have no colon and would otherwise be reported as malformed.
        if (line.text.trimmed().isEmpty())
            continue;
        const std::optional<Property> property = parseProperty(line.text);
        if (!property)
            return failure(ImportError::Kind::NotAContentLine, line.line);
        const QByteArray value = property->value.trimmed().toUpper();

        if (property->name == "BEGIN" && value == "VCARD") {
            // A second BEGIN before END is an error, so contacts cannot nest.
            if (card)
                return failure(ImportError::Kind::ContactInsideContact, line.line);
            card = Card {line.line, {}, {}, {}};
            continue;
        }
        // Outside a contact only BEGIN:VCARD is accepted. Past this point the card is set, which
        // the code below relies on.
        if (!card) {
            return failure(property->name == "END" && value == "VCARD"
                               ? ImportError::Kind::EndWithoutBegin
                               : ImportError::Kind::TextOutsideContact,
                           line.line);
        }
        if (property->name == "END" && value == "VCARD") {
            // FN is preferred; the name put together from N serves only when FN is missing or
            // empty.
            const QString name
                = card->formattedName.isEmpty() ? card->structuredName : card->formattedName;
            // Invalid needs no branch here, because its BDAY line has already ended the import.
            if (!card->birthday || card->birthday->form == BirthdayForm::Text)
                ++result.skipped.noBirthday;
            else if (card->birthday->form == BirthdayForm::WithoutYear)
                ++result.skipped.noBirthYear;
            else
                importing::addFound(result, name, card->birthday->date, today);
            // Back to the state outside a contact, so the next BEGIN is accepted.
            card.reset();
        } else if (property->name == "FN" && card->formattedName.isEmpty()) {
            // The first FN that decodes to some text wins; an empty one leaves room for a later
            // one. N is treated the same way.
            card->formattedName = decodedText(*property, property->value);
        } else if (property->name == "N" && card->structuredName.isEmpty()) {
            card->structuredName = nameFromStructuredName(*property);
        } else if (property->name == "BDAY" && !card->birthday) {
            // Later BDAY lines of the same card are not parsed, so even a malformed one has no
            // effect.
            const Birthday birthday = parseBirthday(*property);
            if (birthday.form == BirthdayForm::Invalid)
                return failure(ImportError::Kind::BadBirthday, line.line,
                               QString::fromUtf8(property->value.trimmed()));
            card->birthday = birthday;
        }
    }
    // The data ended while a contact was still open.
    if (card)
        return failure(ImportError::Kind::ContactNotEnded, card->beginLine);
    return result;
}

} // namespace kestova
