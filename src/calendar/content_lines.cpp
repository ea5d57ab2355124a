// Unfolding of content lines, shared by the calendar and contacts readers.
#include "content_lines.h"

namespace kestova {
namespace {

// Turns raw bytes into logical lines, each carrying the number of the physical line it began on.
// unfoldContentLines cuts at CR, LF or CRLF and joins continuations to the last entry;
// isQuotedPrintable looks only before the first colon, so a value that merely mentions the
// encoding does not turn soft breaks on.
bool isQuotedPrintable(const QByteArray &text)
{
    const qsizetype colon = text.indexOf(':');
    const QByteArrayView head = QByteArrayView(text).first(colon < 0 ? text.size() : colon);
    return head.toByteArray().toUpper().contains("QUOTED-PRINTABLE");
}

} // namespace

QList<ContentLine> unfoldContentLines(QByteArrayView data, SoftBreaks softBreaks)
{
    if (data.startsWith("\xEF\xBB\xBF"))
        data = data.sliced(3);

    QList<ContentLine> lines;
    bool continuesSoftly = false;
    int lineNumber = 0;
    qsizetype pos = 0;
    while (pos < data.size()) {
        qsizetype end = pos;
        while (end < data.size() && data[end] != '\n' && data[end] != '\r')
            ++end;
        const QByteArrayView physical = data.sliced(pos, end - pos);
        // Steps onto the LF of a CRLF pair, so the pair ends one line instead of two.
        if (end < data.size() && data[end] == '\r' && end + 1 < data.size()
            && data[end + 1] == '\n')
            ++end;
        pos = end + 1;
        ++lineNumber;

        const bool folded
            = !lines.isEmpty() && (physical.startsWith(' ') || physical.startsWith('\t'));
        // Tested before folding, so a leading space after a soft break stays in the text. The flag
        // is set only after an entry exists, so last() is valid.
        if (continuesSoftly) {
            ContentLine &last = lines.last();
            last.text.chop(1); // the "=" of the soft break
            last.text.append(physical);
        } else if (folded) {
            lines.last().text.append(physical.sliced(1));
        } else {
            lines.append({physical.toByteArray(), lineNumber});
        }
        const QByteArray &text = lines.last().text;
        continuesSoftly = softBreaks == SoftBreaks::QuotedPrintable && text.endsWith('=')
            && isQuotedPrintable(text);
    }
    return lines;
}

} // namespace kestova
