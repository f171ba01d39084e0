// The editor: incremental colouring. The state of the colouring at every line start is kept, so
// an edit recolours only from its line until the colouring meets the one before again.
#include "platform/ui/RichTextBox.h"

#include <algorithm>

namespace quirnel {

namespace {
constexpr qsizetype kColourAhead = 4096;         // bytes coloured at least when the editor asks
constexpr qsizetype kColourBlock = 256 * 1024;  // bytes coloured at a time
}  // namespace

void RichTextBox::setColouredText(const QByteArray& utf8, const LineColouring& colouring)
{
    const QByteArray text = toCrLf(utf8);
    setCrLfText(text, QByteArray());
    colourWhole(colouring);
    setText_ = text;
}

void RichTextBox::colourWhole(const LineColouring& colouring)
{
    // An edit still held back by an enclosing batch (a key that sets the whole text, as Ctrl+Z
    // does) is already in the line count taken below; counting it again later would leave the
    // line states out of step with the lines, and nothing would be coloured any more.
    finishPendingEdit();
    colouredIn_ = colouring;
    lineStates_.assign(size_t(SendScintilla(SCI_GETLINECOUNT)), kUnknownLineState);
    lineStates_[0] = colouring.startState;
    colouredTo_ = 0;
    dirtyFrom_ = dirtyTo_ = -1;
    // The editor asks for the colours of what it shows (and of the rest while idle).
    SendScintilla(SCI_STARTSTYLING, 0UL, 0xffL);
}

void RichTextBox::colourUpTo(qint64 byte)
{
    if (!colouredIn_ || byte <= colouredTo_)
        return;
    finishPendingEdit();
    const long length = SendScintilla(SCI_GETLENGTH);
    if (qsizetype(lineStates_.size()) != SendScintilla(SCI_GETLINECOUNT))
        return;
    const qint64 target = std::min<qint64>(length, std::max(byte, colouredTo_ + kColourAhead));
    QByteArray slotBytes;
    while (colouredTo_ < target) {
        // On from the start of the line holding the end of the coloured part, a block of lines at
        // a time, each ending after a line break (the pass looks no further ahead).
        auto [line, start] = lineWithState(colouredTo_);
        if (!soft_.empty()) {
            // Whole lines, soft breaks left out.
            const qint64 blockEnd = realLineEnd(std::min(target, colouredTo_ + kColourBlock));
            colouredTo_ = colourAcrossSoft(line, start, blockEnd, *colouredIn_, [](qint64, bool) { return true; });
            continue;
        }
        const QByteArrayView text = textFrom(start);
        const qint64 blockEnd = std::min(target, colouredTo_ + kColourBlock) - start;
        const qsizetype lf = text.indexOf('\n', std::clamp<qint64>(blockEnd, 0, text.size()));
        const QByteArrayView block = text.first(lf < 0 ? text.size() : lf + 1);
        slotBytes.resize(block.size());
        colouredIn_->colour(block, lineStates_[line], slotBytes.data(), [&](qsizetype, LineState state) {
            lineStates_[++line] = state;
            return true;
        });
        // What is coloured already keeps its colours (typing shows in the text colour until the
        // next recolouring).
        ownStyling_ = true;
        styleRange(colouredTo_, slotBytes.sliced(colouredTo_ - start));
        ownStyling_ = false;
        colouredTo_ = start + block.size();
    }
}

std::pair<qsizetype, qint64> RichTextBox::lineWithState(qint64 byte)
{
    qsizetype line = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(byte));
    while (line > 0 && lineStates_[line] == kUnknownLineState)
        --line;
    return {line, SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line))};
}

QByteArrayView RichTextBox::textFrom(qint64 start)
{
    const long length = SendScintilla(SCI_GETLENGTH);
    return QByteArrayView(reinterpret_cast<const char*>(SendScintilla(SCI_GETRANGEPOINTER,
                                                                      static_cast<unsigned long>(start),
                                                                      static_cast<long>(length - start))),
                          length - start);
}

void RichTextBox::recolour(const LineColouring& colouring)
{
    finishPendingEdit();
    const long lineCount = SendScintilla(SCI_GETLINECOUNT);
    if (!colouredIn_ || colouredIn_->key != colouring.key || qsizetype(lineStates_.size()) != lineCount) {
        colourWhole(colouring);
        return;
    }
    const qint64 from = dirtyFrom_, to = dirtyTo_;
    dirtyFrom_ = dirtyTo_ = -1;
    if (from < 0 || from >= colouredTo_)
        return;  // what lies beyond is coloured once it is shown
    // From the line before the first change: a change at a line start may join it to the line
    // break before it. Line states of lines above a change stay as they were.
    auto [line, start] = lineWithState(std::max<qint64>(0, from - 1));
    if (!soft_.empty()) {
        const qint64 end = colourAcrossSoft(line, start, SendScintilla(SCI_GETLENGTH), colouring,
                                            [&](qint64 at, bool same) { return at < colouredTo_ && !(at >= to + 2 && same); });
        colouredTo_ = std::max(colouredTo_, end);
        return;
    }
    // The text from that line on; what lies before a line start never changes its colours.
    const QByteArrayView text = textFrom(start);
    QByteArray slotBytes(text.size(), Qt::Uninitialized);
    // Lines whose line break lies wholly after the changed bytes are the lines they were, each
    // with its stored state; where the new state equals that, the rest is coloured as before.
    // The colouring also ends at the first line beyond the coloured part.
    const auto atLineStart = [&](qsizetype offset, LineState state) {
        const qint64 at = start + offset;
        const bool same = lineStates_[++line] == state;
        lineStates_[line] = state;
        return at < colouredTo_ && !(at >= to + 2 && same);
    };
    const qsizetype stop = colouring.colour(text, lineStates_[line], slotBytes.data(), atLineStart);
    slotBytes.truncate(stop);
    ownStyling_ = true;
    styleRange(start, slotBytes);
    ownStyling_ = false;
    colouredTo_ = std::max<qint64>(colouredTo_, start + stop);
}

void RichTextBox::markDirty(qint64 from, qint64 to)
{
    if (dirtyFrom_ < 0) {
        dirtyFrom_ = from;
        dirtyTo_ = to;
    } else {
        dirtyFrom_ = std::min(dirtyFrom_, from);
        dirtyTo_ = std::max(dirtyTo_, to);
    }
}

void RichTextBox::noteModified(int position, int type, int length, int linesAdded)
{
    if (type & (SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE | SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT))
        setText_.clear();
    if (type & (SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE)) {
        if (!quiet_)
            return;  // reported again once done
        finishPendingEdit();
        quietEdits_ = true;
        pending_ = {bool(type & SC_MOD_BEFOREINSERT), position, length,
                    SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(position)),
                    SendScintilla(SCI_GETLINECOUNT)};
    } else if (type & (SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT)) {
        noteEdit(type & SC_MOD_INSERTTEXT, position, length,
                 SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(position)), linesAdded);
    } else if ((type & SC_MOD_CHANGESTYLE) && !ownStyling_) {
        finishPendingEdit();  // the styled positions are those after it
        if (colouredIn_)
            markDirty(position, qint64(position) + length);
    }
}

void RichTextBox::finishPendingEdit()
{
    if (pending_.position < 0)
        return;
    const PendingEdit edit = pending_;
    pending_.position = -1;
    noteEdit(edit.insertion, edit.position, edit.length, edit.line, SendScintilla(SCI_GETLINECOUNT) - edit.lineCount);
}

void RichTextBox::noteEdit(bool insertion, qint64 pos, qint64 length, qint64 line, long linesAdded)
{
    moveSoftBreaks(insertion, pos, length);
    noteLines16(pos, insertion ? length : 0);
    if (!colouredIn_)
        return;
    // Line states follow their lines: the lines added or removed are the ones after the line
    // holding the edit.
    const auto after = lineStates_.begin() + std::min<qsizetype>(qsizetype(lineStates_.size()), line + 1);
    if (linesAdded > 0)
        lineStates_.insert(after, size_t(linesAdded), kUnknownLineState);
    else if (linesAdded < 0)
        lineStates_.erase(after, after + std::min<qsizetype>(-linesAdded, lineStates_.end() - after));
    // Text inserted at or before the end of the coloured part belongs to it.
    if (insertion) {
        if (dirtyTo_ >= pos)
            dirtyTo_ += length;
        if (colouredTo_ >= pos)
            colouredTo_ += length;
        markDirty(pos, pos + length);
    } else {
        if (dirtyTo_ >= pos + length)
            dirtyTo_ -= length;
        else if (dirtyTo_ > pos)
            dirtyTo_ = pos;
        colouredTo_ = colouredTo_ >= pos + length ? colouredTo_ - length : std::min(colouredTo_, pos);
        markDirty(pos, pos);
    }
}

int RichTextBox::slotAt(qint64 pos) const
{
    auto* self = const_cast<RichTextBox*>(this);
    const qint64 byte = byteFromPos(pos);
    self->colourUpTo(byte + 1);
    return static_cast<int>(self->SendScintilla(SCI_GETSTYLEAT, static_cast<unsigned long>(byte)));
}

QByteArray RichTextBox::styleBytes() const
{
    auto* self = const_cast<RichTextBox*>(this);
    const long len = self->SendScintilla(SCI_GETLENGTH);
    self->colourUpTo(len);
    QByteArray out(len, '\0');
    for (qsizetype i = 0; i < len; ++i)
        out[i] = static_cast<char>(self->SendScintilla(SCI_GETSTYLEAT, static_cast<unsigned long>(i)));
    return stripSoft(out, 0);
}

}  // namespace quirnel
