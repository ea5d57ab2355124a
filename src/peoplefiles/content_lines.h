// The content lines of a calendar or contacts file: physical lines joined where a
// folded line continues (a leading space or tab), each remembering the line of the
// file it started on, so that a fault can name the line a user sees in an editor.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace kestova {

struct ContentLine {
    QByteArray text; // unfolded, without the line break
    qsizetype line = 0; // 1-based line of the file where it starts
};

enum class SoftBreaks {
    None,
    // Old contacts exporters fold quoted-printable values with a trailing "=" instead:
    // such a line continues on the next one whatever it starts with.
    QuotedPrintable,
};

// Reads the content lines one at a time, so that a reader holds the line it is at and
// never the whole file split up. Lines end in CRLF, LF or CR; a UTF-8 byte-order mark
// is dropped; blank lines are kept (as empty texts) so that the reader decides what
// they mean. Each physical line is looked at once, however long the content line it
// belongs to grows.
class ContentLineReader {
public:
    ContentLineReader(QByteArrayView data, SoftBreaks softBreaks);

    // The next content line into `line`, whose buffer is reused; false at the end.
    bool next(ContentLine &line);

private:
    QByteArrayView nextPhysicalLine();

    QByteArrayView data_;
    SoftBreaks softBreaks_;
    qsizetype pos_ = 0;
    qsizetype lineNumber_ = 0;
    // The physical line that starts the next content line, once read.
    std::optional<QByteArrayView> held_;
    qsizetype heldLine_ = 0;
};

// True when the text holds nothing but ASCII white space (what QByteArray::trimmed()
// takes away), without copying it.
bool isBlank(QByteArrayView text);

} // namespace kestova
