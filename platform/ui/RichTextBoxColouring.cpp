// The editor: incremental colouring. The state of the colouring at every line start is kept, so
// an edit recolours only from its line until the colouring meets the one before again.
#include "platform/ui/RichTextBox.h"

#include "platform/MemoryPages.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <system_error>

namespace quirnel {

namespace {
constexpr qsizetype kColourAhead = 4096;         // bytes coloured at least when the editor asks
constexpr qsizetype kColourBlock = 256 * 1024;  // bytes coloured at a time
}  // namespace

struct RichTextBox::ColoursAhead {
    QByteArray text;  // CR LF line breaks only
    QByteArray slotBytes;
    std::vector<LineState> states;  // at the start of line 1, 2, ...
    // The bytes coloured so far, up to a line start whose state is known (the whole text once
    // done); -1 when the colouring failed.
    std::atomic<qint64> done{0};
    std::atomic<qint64> wanted{-1};  // what the editor waits for (-1: nothing), woken once there
    std::atomic<qint64> taken{0};    // the bytes the editor has styled
    qint64 released = 0;             // the pages before it are given back
    std::atomic<bool> stop{false};
    std::future<void> work;

    ColoursAhead(const QByteArray& t, const LineColouring& colouring) : text(t)
    {
        work = std::async(std::launch::async, [this, colouring] { run(colouring); });
    }
    ~ColoursAhead()
    {
        stop = true;
        taken.store(std::numeric_limits<qint64>::max());  // a thread waiting on it goes on, and stops
        taken.notify_all();
        work.wait();
    }
    void run(const LineColouring& colouring)
    {
        states.resize(size_t(text.count('\n')));
        slotBytes.resize(text.size());
        const qint64 window = kColourAheadWindow;
        const qint64 step = std::min<qint64>(64 * 1024, window / 2);  // how often it reports
        size_t line = 0;
        qint64 reported = 0;
        const auto atLineStart = [&](qsizetype offset, LineState state) {
            if (stop.load(std::memory_order_relaxed) || line >= states.size())
                return false;
            states[line++] = state;
            if (offset - reported < step)
                return true;
            reported = offset;
            done.store(offset, std::memory_order_release);
            const qint64 w = wanted.load(std::memory_order_acquire);
            if (w >= 0 && offset >= w)
                done.notify_all();
            // The colours wait in memory only a little ahead of the editor.
            for (qint64 t = taken.load(std::memory_order_acquire); offset - t > window && !stop.load();
                 t = taken.load(std::memory_order_acquire))
                taken.wait(t, std::memory_order_acquire);
            return true;
        };
        const qsizetype end = colouring.colour(text, colouring.startState, slotBytes.data(), atLineStart);
        done.store(end == text.size() && line == states.size() ? end : -1, std::memory_order_release);
        done.notify_all();
    }
    // Waits until more than `from` bytes are coloured (or at least `end`); gives how many are,
    // -1 when no more will be.
    qint64 waitBeyond(qint64 from, qint64 end)
    {
        qint64 d = done.load(std::memory_order_acquire);
        if (d >= 0 && d <= from && d < end) {
            wanted.store(from + 1, std::memory_order_release);
            for (d = done.load(std::memory_order_acquire); d >= 0 && d <= from && d < end;
                 d = done.load(std::memory_order_acquire))
                done.wait(d, std::memory_order_acquire);
            wanted.store(-1, std::memory_order_release);
        }
        return d;
    }
};

std::shared_ptr<RichTextBox::ColoursAhead> RichTextBox::startColoursAhead(const QByteArray& text,
                                                                          const LineColouring& colouring)
{
    try {
        return std::make_shared<ColoursAhead>(text, colouring);
    } catch (const std::system_error&) {  // no thread to be had: coloured as the editor asks
        return {};
    }
}

void RichTextBox::setColouredText(const QByteArray& utf8, const LineColouring& colouring)
{
    const QByteArray text = toCrLf(utf8);
    std::shared_ptr<ColoursAhead> ahead = setCrLfText(text, QByteArray(), &colouring);
    colourWhole(colouring);
    coloursAhead_ = std::move(ahead);
    setText_ = text;
}

bool RichTextBox::colourFromAhead(qint64 target)
{
    ColoursAhead& ahead = *coloursAhead_;
    const long length = SendScintilla(SCI_GETLENGTH);
    const qsizetype lineCount = SendScintilla(SCI_GETLINECOUNT);
    if (ahead.text.size() != length) {
        coloursAhead_.reset();
        return false;
    }
    // Whole lines, up to the start of the line after the one holding the target's last byte,
    // styled as the other thread colours them.
    const qsizetype next = target >= length
        ? lineCount
        : SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(std::max(target - 1, colouredTo_))) + 1;
    const qint64 end = next >= lineCount ? length : SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(next));
    while (colouredTo_ < end) {
        // What the other thread has published (its line states sized, for one) is in view now.
        const qint64 done = ahead.waitBeyond(colouredTo_, end);
        if (done < 0 || qsizetype(ahead.states.size()) != lineCount - 1) {
            coloursAhead_.reset();
            return false;  // what is coloured so far stays
        }
        const qint64 upTo = std::min(done, end);  // a line start, or the end of the text
        const qsizetype first = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(colouredTo_));
        const qsizetype last = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(upTo));
        for (qsizetype line = first + 1; line <= last; ++line)
            lineStates_[size_t(line)] = ahead.states[size_t(line - 1)];
        styleOwn(colouredTo_, QByteArray::fromRawData(ahead.slotBytes.constData() + colouredTo_, upTo - colouredTo_));
        colouredTo_ = upTo;
        if (colouredTo_ - ahead.released >= kColourAheadWindow && colouredTo_ < length) {
            releasePages(const_cast<char*>(ahead.slotBytes.constData()) + ahead.released, colouredTo_ - ahead.released);
            ahead.released = colouredTo_;
        }
        ahead.taken.store(colouredTo_, std::memory_order_release);
        ahead.taken.notify_all();
    }
    if (colouredTo_ >= length)
        coloursAhead_.reset();
    return true;
}

void RichTextBox::styleOwn(qint64 startByte, const QByteArray& slotBytes)
{
    ownStyling_ = true;
    styleRange(startByte, slotBytes);
    ownStyling_ = false;
}

void RichTextBox::colourWhole(const LineColouring& colouring)
{
    // An edit still held back by an enclosing batch (a key that sets the whole text, as Ctrl+Z
    // does) is already in the line count taken below; counting it again later would leave the
    // line states out of step with the lines, and nothing would be coloured any more.
    finishPendingEdit();
    coloursAhead_.reset();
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
    if (coloursAhead_ && colourFromAhead(target))
        return;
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
        styleOwn(colouredTo_, slotBytes.sliced(colouredTo_ - start));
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
    styleOwn(start, slotBytes);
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
    coloursAhead_.reset();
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
