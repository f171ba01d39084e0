// The editor: conversions between positions (UTF-16 units, line breaks as CR LF) and the
// editor's UTF-8 byte offsets, and the selection and lines in positions.
#include "platform/ui/RichTextBox.h"

#include <algorithm>

namespace quirnel {

qint64 RichTextBox::byteFromPos(qint64 pos) const
{
    if (soft_.empty() || pos <= 0)
        return editorByteFromPos(pos);
    const_cast<RichTextBox*>(this)->finishPendingEdit();
    // Every soft break standing before the position moves it on by two.
    qsizetype lo = 0, hi = qsizetype(soft_.size());
    while (lo < hi) {
        const qsizetype mid = (lo + hi) / 2;
        if (softPos(mid) < pos)
            lo = mid + 1;
        else
            hi = mid;
    }
    return editorByteFromPos(pos + 2 * qint64(lo));
}

qint64 RichTextBox::posFromByte(qint64 byte) const
{
    if (soft_.empty())
        return editorPosFromByte(byte);
    const_cast<RichTextBox*>(this)->finishPendingEdit();
    // A byte inside a soft break counts as its start.
    const qsizetype before = softBefore(byte);
    if (before > 0 && soft_[size_t(before - 1)] + 2 > byte)
        byte = soft_[size_t(before - 1)];
    return editorPosFromByte(byte) - 2 * qint64(softBefore(byte));
}

qint64 RichTextBox::editorByteFromPos(qint64 pos) const
{
    auto* self = const_cast<RichTextBox*>(this);
    const long length = self->SendScintilla(SCI_GETLENGTH);
    if (pos <= 0)
        return 0;
    if (pos >= editorTextLength())
        return length;
    const long idx = static_cast<long>(SC_LINECHARACTERINDEX_UTF16);
    const long line = self->SendScintilla(SCI_LINEFROMINDEXPOSITION, static_cast<unsigned long>(pos), idx);
    const long lineCount = self->SendScintilla(SCI_GETLINECOUNT);
    const long startByte = self->SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long startPos = self->SendScintilla(SCI_INDEXPOSITIONFROMLINE, static_cast<unsigned long>(line), idx);
    const long endByte = line + 1 < lineCount
        ? self->SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line + 1)) : length;
    const long endPos = self->SendScintilla(SCI_INDEXPOSITIONFROMLINE, static_cast<unsigned long>(line + 1), idx);
    qint64 byte;
    if (endByte - startByte == endPos - startPos)
        byte = startByte + (pos - startPos);
    else
        byte = self->SendScintilla(SCI_POSITIONRELATIVECODEUNITS, static_cast<unsigned long>(startByte),
                                   static_cast<long>(pos - startPos));
    // A position between CR and LF moves to just before the CR.
    if (byte > 0 && byte < length && self->SendScintilla(SCI_GETCHARAT, static_cast<unsigned long>(byte)) == '\n'
        && self->SendScintilla(SCI_GETCHARAT, static_cast<unsigned long>(byte - 1)) == '\r')
        --byte;
    return byte;
}

qint64 RichTextBox::editorPosFromByte(qint64 byte) const
{
    auto* self = const_cast<RichTextBox*>(this);
    if (byte <= 0)
        return 0;
    const long idx = static_cast<long>(SC_LINECHARACTERINDEX_UTF16);
    const long line = self->SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(byte));
    const long startByte = self->SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long startPos = self->SendScintilla(SCI_INDEXPOSITIONFROMLINE, static_cast<unsigned long>(line), idx);
    return startPos + self->SendScintilla(SCI_COUNTCODEUNITS, static_cast<unsigned long>(startByte),
                                          static_cast<long>(byte));
}

qint64 RichTextBox::SelStart() const
{
    auto* self = const_cast<RichTextBox*>(this);
    return posFromByte(self->SendScintilla(SCI_GETSELECTIONSTART));
}

void RichTextBox::setSelStart(qint64 pos)
{
    const qint64 b = byteFromPos(pos);
    SendScintilla(SCI_SETSEL, static_cast<unsigned long>(b), static_cast<long>(b));
}

qint64 RichTextBox::SelLength() const
{
    auto* self = const_cast<RichTextBox*>(this);
    const long s = self->SendScintilla(SCI_GETSELECTIONSTART);
    const long e = self->SendScintilla(SCI_GETSELECTIONEND);
    return posFromByte(e) - posFromByte(s);
}

void RichTextBox::setSelLength(qint64 length)
{
    const long s = SendScintilla(SCI_GETSELECTIONSTART);
    const qint64 e = byteFromPos(posFromByte(s) + qMax<qint64>(0, length));
    SendScintilla(SCI_SETSEL, static_cast<unsigned long>(s), static_cast<long>(e));
}

qint64 RichTextBox::lineFromChar(qint64 pos) const
{
    auto* self = const_cast<RichTextBox*>(this);
    long b = pos < 0 ? self->SendScintilla(SCI_GETSELECTIONSTART) : static_cast<long>(byteFromPos(pos));
    // Lines ended by soft breaks are pieces of the one line they belong to.
    if (const qsizetype k = softBefore(b); k > 0 && soft_[size_t(k - 1)] + 2 > b)
        b = static_cast<long>(soft_[size_t(k - 1)]);
    return self->SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(b)) - softBefore(b);
}

qint64 RichTextBox::lineIndex(qint64 line) const
{
    auto* self = const_cast<RichTextBox*>(this);
    if (line < 0)
        line = lineFromChar(-1);
    if (line >= self->SendScintilla(SCI_GETLINECOUNT) - qint64(soft_.size()))
        return -1;
    // The line's first piece: after the pieces of the lines before it.
    qsizetype lo = 0, hi = qsizetype(soft_.size());
    while (lo < hi) {
        const qsizetype mid = (lo + hi) / 2;
        if (softLine(mid) < line)
            lo = mid + 1;
        else
            hi = mid;
    }
    return posFromByte(self->SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line + lo)));
}

}  // namespace quirnel
