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
    return editorByteFromPos(pos + 2 * qint64(softCountWhere([&](qsizetype i) { return softPos(i) < pos; })));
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
    const Utf16LineStarts& lines = lines16();
    const qsizetype line = lines.lineAt(pos);
    const long startByte = self->SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const qint64 startPos = lines.start(line);
    const long endByte = line + 1 < lines.lineCount()
        ? self->SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line + 1)) : length;
    const qint64 endPos = lines.start(line + 1);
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
    const Utf16LineStarts& lines = lines16();
    const long line = self->SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(byte));
    const long startByte = self->SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const qint64 startPos = lines.start(line);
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
    const qsizetype before = softCountWhere([&](qsizetype i) { return softLine(i) < line; });
    return posFromByte(self->SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line + before)));
}

const Utf16LineStarts& RichTextBox::lines16() const
{
    auto* self = const_cast<RichTextBox*>(this);
    self->finishPendingEdit();
    return self->joinLines16();
}

Utf16LineStarts& RichTextBox::joinLines16()
{
    if (lines16Ahead_.valid())
        lines16_ = lines16Ahead_.get();
    return lines16_;
}

void RichTextBox::noteLines16(qint64 position, qint64 insertedLength)
{
    if (settingText_)
        return;  // counted afresh for the new text
    Utf16LineStarts& lines = joinLines16();
    const auto lineOf = [this](qint64 byte) {
        return qsizetype(SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(byte)));
    };
    // Lines before the one ahead of the edit keep their starts (an edit at a line start may join
    // a CR to an LF before it); lines after the one holding its end are old lines moved.
    const qsizetype first = lineOf(std::max<qint64>(0, position - 1));
    const qsizetype unchanged = lineOf(position + insertedLength) + 1;
    const qsizetype lineCount = SendScintilla(SCI_GETLINECOUNT);
    const long length = SendScintilla(SCI_GETLENGTH);
    const auto lineStart = [&](qsizetype line) -> long {
        return line >= lineCount ? length : SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    };
    const bool fits = lines.edited(first, unchanged, lineCount - lines.lineCount(), [&](qsizetype line) {
        return qint64(SendScintilla(SCI_COUNTCODEUNITS, static_cast<unsigned long>(lineStart(line)),
                                    static_cast<long>(lineStart(line + 1))));
    });
    if (!fits) {  // never expected: counted afresh rather than wrong
        const auto* text = reinterpret_cast<const char*>(SendScintilla(SCI_GETCHARACTERPOINTER));
        lines = Utf16LineStarts::of(QByteArrayView(text, length));
    }
}

}  // namespace quirnel
