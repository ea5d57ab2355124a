// Unfolding of content lines, shared by the calendar and contacts readers.
#include "content_lines.h"

namespace kestova {
namespace {

constexpr char kQuotedPrintable[] = "QUOTED-PRINTABLE";
constexpr qsizetype kQuotedPrintableLength = sizeof kQuotedPrintable - 1;

bool isAsciiSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Whether a content line's head (what comes before its first colon) names the
// quoted-printable encoding. The line only grows at its end while it is read, so the
// bytes already looked at are never looked at again: a line continued a million times
// costs what reading it once does.
class HeadScan {
public:
    // `text` ends with "=", which a soft break takes off again: everything before it is
    // looked at, that last byte not yet (it can neither end the head nor the word).
    void update(const QByteArray &text)
    {
        while (!headEnded_ && scanned_ < text.size() - 1) {
            const char c = text[scanned_];
            if (c == ':') {
                headEnded_ = true;
                break;
            }
            ++scanned_;
            // The word ends with "E": only there can it have just been completed.
            if (!quotedPrintable_ && (c | 0x20) == 'e' && scanned_ >= kQuotedPrintableLength
                && qstrnicmp(text.constData() + scanned_ - kQuotedPrintableLength, kQuotedPrintable,
                             kQuotedPrintableLength)
                    == 0)
                quotedPrintable_ = true;
        }
    }
    bool quotedPrintable() const { return quotedPrintable_; }

private:
    qsizetype scanned_ = 0;
    bool headEnded_ = false;
    bool quotedPrintable_ = false;
};

} // namespace

bool isBlank(QByteArrayView text)
{
    for (const char c : text) {
        if (!isAsciiSpace(c))
            return false;
    }
    return true;
}

ContentLineReader::ContentLineReader(QByteArrayView data, SoftBreaks softBreaks)
    : data_(data.startsWith("\xEF\xBB\xBF") ? data.sliced(3) : data)
    , softBreaks_(softBreaks)
{
    if (pos_ < data_.size()) {
        held_ = nextPhysicalLine();
        heldLine_ = lineNumber_;
    }
}

QByteArrayView ContentLineReader::nextPhysicalLine()
{
    const char *begin = data_.data() + pos_;
    const qsizetype left = data_.size() - pos_;
    qsizetype length = 0;
    while (length < left && begin[length] != '\n' && begin[length] != '\r')
        ++length;
    qsizetype end = pos_ + length;
    if (end < data_.size() && data_[end] == '\r' && end + 1 < data_.size()
        && data_[end + 1] == '\n')
        ++end;
    pos_ = end + 1;
    ++lineNumber_;
    return QByteArrayView(begin, length);
}

bool ContentLineReader::next(ContentLine &line)
{
    if (!held_)
        return false;
    line.text.resize(0);
    line.text.append(*held_);
    line.line = heldLine_;
    held_.reset();

    HeadScan head;
    const auto continuesSoftly = [&] {
        if (softBreaks_ != SoftBreaks::QuotedPrintable || !line.text.endsWith('='))
            return false;
        head.update(line.text);
        return head.quotedPrintable();
    };
    bool soft = continuesSoftly();
    while (pos_ < data_.size()) {
        const QByteArrayView physical = nextPhysicalLine();
        if (soft) {
            line.text.chop(1); // the "=" of the soft break
            line.text.append(physical);
        } else if (physical.startsWith(' ') || physical.startsWith('\t')) {
            line.text.append(physical.sliced(1));
        } else {
            held_ = physical;
            heldLine_ = lineNumber_;
            return true;
        }
        soft = continuesSoftly();
    }
    return true;
}

} // namespace kestova
