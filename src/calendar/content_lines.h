// The content lines of a calendar or contacts file: physical lines joined where a
// folded line continues (a leading space or tab), each remembering the line of the
// file it started on, so that a fault can name the line a user sees in an editor.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace kestova {

struct ContentLine {
    QByteArray text; // unfolded, without the line break
    int line; // 1-based line of the file where it starts
};

enum class SoftBreaks {
    None,
    // Old contacts exporters fold quoted-printable values with a trailing "=" instead:
    // such a line continues on the next one whatever it starts with.
    QuotedPrintable,
};

// Lines end in CRLF, LF or CR; a UTF-8 byte-order mark is dropped; blank lines are kept
// (as empty texts) so that the reader decides what they mean.
QList<ContentLine> unfoldContentLines(QByteArrayView data, SoftBreaks softBreaks);

} // namespace kestova
