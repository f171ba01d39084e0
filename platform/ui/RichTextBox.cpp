#include "platform/ui/RichTextBox.h"

#include "platform/HugePages.h"
#include "platform/RtfReader.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace quirnel {

namespace {

// Normalises line ends to CR LF, carrying the colour slotBytes along (an added LF takes the slot of
// the CR before it, an added CR the slot of the LF after it).
void normaliseLineEnds(QByteArray& text, QByteArray* slotBytes)
{
    qsizetype lone = 0;
    const qsizetype n = text.size();
    const char* p = text.constData();
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i] == '\r') {
            if (i + 1 < n && p[i + 1] == '\n')
                ++i;
            else
                ++lone;
        } else if (p[i] == '\n') {
            ++lone;
        }
    }
    if (lone == 0)
        return;
    QByteArray out;
    out.reserve(n + lone);
    QByteArray outSlots;
    const bool haveSlots = slotBytes && slotBytes->size() == n;
    if (haveSlots)
        outSlots.reserve(n + lone);
    for (qsizetype i = 0; i < n; ++i) {
        const char c = p[i];
        const char s = haveSlots ? slotBytes->at(i) : 0;
        if (c == '\r') {
            out += '\r';
            out += '\n';
            if (haveSlots) {
                outSlots += s;
                outSlots += (i + 1 < n && p[i + 1] == '\n') ? slotBytes->at(i + 1) : s;
            }
            if (i + 1 < n && p[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            out += '\r';
            out += '\n';
            if (haveSlots) {
                outSlots += s;
                outSlots += s;
            }
        } else {
            out += c;
            if (haveSlots)
                outSlots += s;
        }
    }
    text = out;
    if (haveSlots)
        *slotBytes = outSlots;
}

constexpr int kSlotCount = 5;
constexpr qsizetype kColourAhead = 4096;         // bytes coloured at least when the editor asks
constexpr qsizetype kColourBlock = 256 * 1024;  // bytes coloured at a time

// What the editor reports during a change batch: edits before they happen, no text.
constexpr unsigned long kQuietEvents = QsciScintillaBase::SC_MOD_BEFOREINSERT | QsciScintillaBase::SC_MOD_BEFOREDELETE
    | QsciScintillaBase::SC_MOD_CHANGESTYLE | QsciScintillaBase::SC_MOD_CHANGEFOLD
    | QsciScintillaBase::SC_MOD_CHANGEMARKER | QsciScintillaBase::SC_MOD_CHANGEINDICATOR
    | QsciScintillaBase::SC_MOD_CHANGEMARGIN | QsciScintillaBase::SC_MOD_CHANGEANNOTATION;
constexpr int kMaxStyle = 31;

// QScintilla's accessible editor counts the characters from the start of the text to the caret
// at every repaint and every edit, tens of milliseconds deep in a large document. Without a
// screen reader the editor is presented as a plain editable widget instead.
QAccessibleInterface* plainEditorAccessible(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (className != QLatin1String(RichTextBox::staticMetaObject.className()) || !widget || QAccessible::isActive())
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::EditableText);
}

}  // namespace

QByteArray toCrLf(const QByteArray& text)
{
    QByteArray t = text;
    normaliseLineEnds(t, nullptr);
    return t;
}

RichTextBox::RichTextBox(QWidget* parent)
    : QsciScintilla(parent)
{
    static const bool plainAccessible = [] {
        QAccessible::installFactory(plainEditorAccessible);
        return true;
    }();
    Q_UNUSED(plainAccessible);
    slotColours_ = {0, 16711680, 2231735, 32768, 8421504};
    setUtf8(true);
    setEolMode(EolWindows);
    setEolVisibility(false);
    for (int m = 0; m < 5; ++m)
        setMarginWidth(m, 0);
    // The program keeps its own undo history.
    SendScintilla(SCI_SETUNDOCOLLECTION, 0UL);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    // Keys the program handles itself.
    const int ctrl = SCMOD_CTRL << 16, shift = SCMOD_SHIFT << 16;
    const int alt = SCMOD_ALT << 16;
    for (int key : {int('Z') + ctrl, int('Y') + ctrl, int('Z') + ctrl + shift, int(SCK_BACK) + alt})
        SendScintilla(SCI_CLEARCMDKEY, static_cast<unsigned long>(key));
    SendScintilla(SCI_ALLOCATELINECHARACTERINDEX, static_cast<unsigned long>(SC_LINECHARACTERINDEX_UTF16));
    setWrapMode(WrapWord);
    // No annotations: while they are shown, every inserted line is laid out at once to find its
    // height (seconds for a large document with word wrap).
    setAnnotationDisplay(AnnotationHidden);
    setContextMenuPolicy(Qt::NoContextMenu);
    applyStyles();
    connect(this, &QsciScintilla::textChanged, this, &RichTextBox::textModified);
    // Text and style changes are what recolour() needs to know of.
    const long events = SendScintilla(SCI_GETMODEVENTMASK) | SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT | SC_MOD_CHANGESTYLE;
    SendScintilla(SCI_SETMODEVENTMASK, static_cast<unsigned long>(events));
    connect(this, &QsciScintillaBase::SCN_STYLENEEDED, this, [this](int position) { colourUpTo(position); });
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char*, int length, int linesAdded) {
                noteModified(position, type, length, linesAdded);
            });
}

RichTextBox::ChangeBatch::ChangeBatch(RichTextBox& box)
    : box_(box)
{
    if (box_.batchDepth_++ > 0)
        return;
    // Edits happen at the selection: the text there is coloured as it was before them.
    box_.colourUpTo(box_.SendScintilla(SCI_GETSELECTIONEND) + 1);
    if (QAccessible::isActive())
        return;
    box_.quiet_ = true;
    box_.quietEdits_ = false;
    box_.quietLineCount_ = box_.SendScintilla(SCI_GETLINECOUNT);
    box_.savedEventMask_ = box_.SendScintilla(SCI_GETMODEVENTMASK);
    box_.SendScintilla(SCI_SETMODEVENTMASK, kQuietEvents);
}

RichTextBox::ChangeBatch::~ChangeBatch()
{
    if (--box_.batchDepth_ > 0)
        return;
    if (box_.quiet_) {
        box_.finishPendingEdit();
        box_.SendScintilla(SCI_SETMODEVENTMASK, static_cast<unsigned long>(box_.savedEventMask_));
        box_.quiet_ = false;
        if (box_.quietEdits_) {
            emit box_.textChanged();
            if (box_.SendScintilla(SCI_GETLINECOUNT) != box_.quietLineCount_)
                emit box_.linesChanged();
        }
    }
    if (box_.changePending_) {
        box_.changePending_ = false;
        emit box_.Change();
    }
}

void RichTextBox::textModified()
{
    if (batchDepth_ > 0)
        changePending_ = true;
    else
        emit Change();
}

void RichTextBox::releaseKeys(const QList<QKeySequence>& keys)
{
    for (const QKeySequence& seq : keys) {
        if (seq.isEmpty())
            continue;
        const QKeyCombination combo = seq[0];
        const int key = combo.key();
        // Scintilla names letter and digit keys by their upper-case character.
        if (!((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)))
            continue;
        int mods = 0;
        if (combo.keyboardModifiers() & Qt::ControlModifier)
            mods |= SCMOD_CTRL;
        if (combo.keyboardModifiers() & Qt::ShiftModifier)
            mods |= SCMOD_SHIFT;
        if (combo.keyboardModifiers() & Qt::AltModifier)
            mods |= SCMOD_ALT;
        SendScintilla(SCI_CLEARCMDKEY, static_cast<unsigned long>(key + (mods << 16)));
    }
}

void RichTextBox::copySettingsFrom(const RichTextBox& other)
{
    slotColours_ = other.slotColours_;
    backColour_ = other.backColour_;
    fontName_ = other.fontName_;
    fontSize_ = other.fontSize_;
    setRightMargin(other.rightMargin_);
    applyStyles();
    setGeometry(other.geometry());
}

void RichTextBox::applyStyles()
{
    const QByteArray face = fontName_.toUtf8();
    auto setStyle = [&](int style, qint64 fore) {
        SendScintilla(SCI_STYLESETFONT, static_cast<unsigned long>(style), face.constData());
        SendScintilla(SCI_STYLESETSIZEFRACTIONAL, static_cast<unsigned long>(style),
                      static_cast<long>(fontSize_ * 100 + 0.5));
        SendScintilla(SCI_STYLESETFORE, static_cast<unsigned long>(style), static_cast<long>(fore));
        SendScintilla(SCI_STYLESETBACK, static_cast<unsigned long>(style), static_cast<long>(backColour_));
    };
    setStyle(STYLE_DEFAULT, slotColours_.value(0));
    for (int s = 0; s < kSlotCount; ++s)
        setStyle(s, slotColours_.value(s));
    for (int i = 0; i < extraColours_.size(); ++i)
        setStyle(kSlotCount + i, extraColours_[i]);
    setPaper(QColor(backColour_ & 0xff, (backColour_ >> 8) & 0xff, (backColour_ >> 16) & 0xff));
}

void RichTextBox::setSlotColours(const QList<qint64>& colours)
{
    if (colours == slotColours_)
        return;
    slotColours_ = colours;
    while (slotColours_.size() < kSlotCount)
        slotColours_.append(0);
    applyStyles();
}

void RichTextBox::setBackColor(qint64 colour)
{
    if (colour == backColour_)
        return;
    backColour_ = colour;
    applyStyles();
}

void RichTextBox::setEditorFont(const QString& name, double pointSize)
{
    // Restyling relays every line out: only for a real change.
    const QString newName = name.isEmpty() ? fontName_ : name;
    const double newSize = pointSize > 0 ? pointSize : fontSize_;
    if (newName == fontName_ && newSize == fontSize_)
        return;
    fontName_ = newName;
    fontSize_ = newSize;
    applyStyles();
}

void RichTextBox::setWrapMode(WrapMode mode)
{
    QsciScintilla::setWrapMode(mode);
    // A layout kept for every line of a large wrapped document costs many times its size.
    SendScintilla(SCI_SETLAYOUTCACHE, static_cast<unsigned long>(SC_CACHE_PAGE));
}

void RichTextBox::setRightMargin(int margin)
{
    rightMargin_ = margin;
    setWrapMode(margin == 0 ? WrapWord : WrapNone);
}

QByteArray RichTextBox::textBytes() const
{
    // Read in the two parts around the editor's gap, which then stays where the typing is.
    auto* self = const_cast<RichTextBox*>(this);
    const long len = self->SendScintilla(SCI_GETLENGTH);
    const long gap = std::clamp<long>(self->SendScintilla(SCI_GETGAPPOSITION), 0, len);
    const auto part = [self](long from, long n) {
        return QByteArrayView(reinterpret_cast<const char*>(self->SendScintilla(
                                  SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), static_cast<long>(n))),
                              n);
    };
    const QByteArrayView before = part(0, gap);
    const QByteArrayView after = part(gap, len - gap);
    if (setText_.size() == len && setText_.startsWith(before) && setText_.endsWith(after))
        return setText_;
    setText_.clear();
    QByteArray text(len, Qt::Uninitialized);
    adviseHugePages(text.data(), len);  // a large copy faults in far fewer pages
    std::copy(before.begin(), before.end(), text.begin());
    std::copy(after.begin(), after.end(), text.begin() + gap);
    return text;
}

QString RichTextBox::Text() const
{
    return QString::fromUtf8(textBytes());
}

qint64 RichTextBox::textLength() const
{
    auto* self = const_cast<RichTextBox*>(this);
    const long lines = self->SendScintilla(SCI_GETLINECOUNT);
    return self->SendScintilla(SCI_INDEXPOSITIONFROMLINE, static_cast<unsigned long>(lines),
                               static_cast<long>(SC_LINECHARACTERINDEX_UTF16));
}

void RichTextBox::setText(const QString& text)
{
    setStyledText(text.toUtf8(), QByteArray());
}

void RichTextBox::setStyledText(const QByteArray& utf8, const QByteArray& slotBytes)
{
    QByteArray text = utf8;
    QByteArray styles = slotBytes;
    normaliseLineEnds(text, &styles);
    setCrLfText(text, styles);
}

void RichTextBox::setCrLfText(const QByteArray& text, const QByteArray& slotBytes)
{
    ChangeBatch batch(*this);
    colouredIn_.reset();
    lineStates_.clear();
    const bool wasReadOnly = isReadOnly();
    setReadOnly(false);
    SendScintilla(SCI_CLEARALL);
    // Room for the text and some editing: without it the first insertion copies the whole
    // buffer into a larger one.
    SendScintilla(SCI_ALLOCATE, static_cast<unsigned long>(text.size() + text.size() / 32 + 65536));
    if (!text.isEmpty())
        SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(text.size()), text.constData());
    if (slotBytes.size() == text.size())
        styleRange(0, slotBytes);  // otherwise the text stays in style 0
    SendScintilla(SCI_GOTOPOS, 0UL);
    setReadOnly(wasReadOnly);
}

void RichTextBox::setColouredText(const QByteArray& utf8, const LineColouring& colouring)
{
    const QByteArray text = toCrLf(utf8);
    setCrLfText(text, QByteArray());
    colourWhole(colouring);
    setText_ = text;
}

void RichTextBox::colourWhole(const LineColouring& colouring)
{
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

void RichTextBox::styleRange(qint64 startByte, const QByteArray& slotBytes)
{
    if (slotBytes.isEmpty())
        return;
    SendScintilla(SCI_STARTSTYLING, static_cast<unsigned long>(startByte), 0xffL);
    SendScintilla(SCI_SETSTYLINGEX, static_cast<unsigned long>(slotBytes.size()), slotBytes.constData());
}

void RichTextBox::applyRichText(const QByteArray& rtf, bool whole)
{
    const RichText rt = ReadRtf(rtf, whole);
    if (!rt.colours.isEmpty()) {
        QList<qint64> colours = rt.colours.mid(0, kSlotCount);
        while (colours.size() < kSlotCount)
            colours.append(0);
        setSlotColours(colours);
    }
    if (!rt.fontName.isEmpty() || rt.sizeField > 0)
        setEditorFont(rt.fontName, rt.sizeField > 0 ? rt.sizeField / 2.0 : fontSize_);
    if (whole)
        setStyledText(rt.text, rt.slotBytes);
    else
        replaceSelectionStyled(rt.text, rt.slotBytes);
}

void RichTextBox::setTextRTF(const QByteArray& rtf)
{
    applyRichText(rtf, true);
}

void RichTextBox::setSelRTF(const QByteArray& rtf)
{
    applyRichText(rtf, false);
}

void RichTextBox::replaceSelectionStyled(const QByteArray& utf8, const QByteArray& slotBytes)
{
    QByteArray text = utf8;
    QByteArray styles = slotBytes;
    normaliseLineEnds(text, &styles);
    if (styles.size() != text.size())
        styles = QByteArray(text.size(), '\0');
    ChangeBatch batch(*this);
    const long start = SendScintilla(SCI_GETSELECTIONSTART);
    const long end = SendScintilla(SCI_GETSELECTIONEND);
    SendScintilla(SCI_SETTARGETSTART, static_cast<unsigned long>(start));
    SendScintilla(SCI_SETTARGETEND, static_cast<unsigned long>(end));
    SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(text.size()), text.constData());
    styleRange(start, styles);
    SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(start + text.size()));
}

qint64 RichTextBox::byteFromPos(qint64 pos) const
{
    auto* self = const_cast<RichTextBox*>(this);
    const long length = self->SendScintilla(SCI_GETLENGTH);
    if (pos <= 0)
        return 0;
    if (pos >= textLength())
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

qint64 RichTextBox::posFromByte(qint64 byte) const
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

QString RichTextBox::SelText() const
{
    auto* self = const_cast<RichTextBox*>(this);
    const long s = self->SendScintilla(SCI_GETSELECTIONSTART);
    const long e = self->SendScintilla(SCI_GETSELECTIONEND);
    const char* p = reinterpret_cast<const char*>(self->SendScintilla(SCI_GETRANGEPOINTER,
                                                                       static_cast<unsigned long>(s),
                                                                       static_cast<long>(e - s)));
    return QString::fromUtf8(p, e - s);
}

void RichTextBox::setSelText(const QString& text)
{
    replaceSelectionStyled(text.toUtf8(), QByteArray());
}

int RichTextBox::styleForColour(qint64 colour)
{
    const int slot = static_cast<int>(slotColours_.indexOf(colour));
    if (slot >= 0)
        return slot;
    const int extra = static_cast<int>(extraColours_.indexOf(colour));
    if (extra >= 0)
        return kSlotCount + extra;
    if (kSlotCount + extraColours_.size() > kMaxStyle)
        extraColours_.removeFirst();
    extraColours_.append(colour);
    applyStyles();
    return kSlotCount + static_cast<int>(extraColours_.size()) - 1;
}

void RichTextBox::setSelColor(qint64 colour)
{
    const int style = styleForColour(colour);
    const long s = SendScintilla(SCI_GETSELECTIONSTART);
    const long e = SendScintilla(SCI_GETSELECTIONEND);
    if (e > s)
        styleRange(s, QByteArray(e - s, static_cast<char>(style)));
}

void RichTextBox::Span(const QString& characters, bool forward, bool negate)
{
    const QByteArray bytes = textBytes();
    const QString set = characters;
    auto inSet = [&](qsizetype i) {
        const char c = bytes[i];
        const bool member = (static_cast<unsigned char>(c) < 0x80) && set.contains(QLatin1Char(c));
        return member;
    };
    long s = SendScintilla(SCI_GETSELECTIONSTART);
    long e = SendScintilla(SCI_GETSELECTIONEND);
    if (forward) {
        qsizetype i = e;
        while (i < bytes.size() && inSet(i) != negate)
            ++i;
        e = static_cast<long>(i);
    } else {
        qsizetype i = s;
        while (i > 0 && inSet(i - 1) != negate)
            --i;
        s = static_cast<long>(i);
    }
    SendScintilla(SCI_SETSEL, static_cast<unsigned long>(s), static_cast<long>(e));
}

qint64 RichTextBox::lineFromChar(qint64 pos) const
{
    auto* self = const_cast<RichTextBox*>(this);
    const long b = pos < 0 ? self->SendScintilla(SCI_GETSELECTIONSTART) : static_cast<long>(byteFromPos(pos));
    return self->SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(b));
}

qint64 RichTextBox::lineIndex(qint64 line) const
{
    auto* self = const_cast<RichTextBox*>(this);
    if (line < 0)
        line = lineFromChar(-1);
    if (line >= self->SendScintilla(SCI_GETLINECOUNT))
        return -1;
    return posFromByte(self->SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)));
}

qint64 RichTextBox::firstVisibleLine() const
{
    return const_cast<RichTextBox*>(this)->SendScintilla(SCI_GETFIRSTVISIBLELINE);
}

void RichTextBox::lineScroll(int columns, qint64 lines)
{
    SendScintilla(SCI_LINESCROLL, static_cast<unsigned long>(columns), static_cast<long>(lines));
}

void RichTextBox::setRedraw(bool on)
{
    viewport()->setUpdatesEnabled(on);
    if (on)
        viewport()->update();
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
    return out;
}

bool RichTextBox::event(QEvent* e)
{
    // Whatever one of these events does to the text (typing, input methods, dropping, pasting
    // with the middle button) is one edit.
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::Drop:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        ChangeBatch batch(*this);
        return QsciScintilla::event(e);
    }
    default:
        return QsciScintilla::event(e);
    }
}

void RichTextBox::keyPressEvent(QKeyEvent* e)
{
    bool handled = false;
    emit KeyDown(e, &handled);
    if (!handled && !e->text().isEmpty())
        emit KeyPress(e, &handled);
    if (handled) {
        e->accept();
        return;
    }
    ChangeBatch batch(*this);
    QsciScintilla::keyPressEvent(e);
}

void RichTextBox::keyReleaseEvent(QKeyEvent* e)
{
    QsciScintilla::keyReleaseEvent(e);
    emit KeyUp(e);
}

void RichTextBox::mousePressEvent(QMouseEvent* e)
{
    pressed_ = true;
    emit MouseDown(e);
    QsciScintilla::mousePressEvent(e);
}

void RichTextBox::mouseReleaseEvent(QMouseEvent* e)
{
    QsciScintilla::mouseReleaseEvent(e);
    emit MouseUp(e);
    if (pressed_) {
        pressed_ = false;
        emit Click();
    }
}

void RichTextBox::mouseMoveEvent(QMouseEvent* e)
{
    emit MouseMove(e);
    QsciScintilla::mouseMoveEvent(e);
}

void RichTextBox::contextMenuEvent(QContextMenuEvent* e)
{
    // No menu of the editor's own; the main window shows its pop-up from MouseUp.
    e->accept();
}

}  // namespace quirnel
