#include "platform/ui/RichTextBox.h"

#include "platform/MemoryPages.h"
#include "platform/LineBreaks.h"
#include "platform/RtfReader.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

#include <algorithm>
#include <cstring>
#include <system_error>

namespace quirnel {

namespace {

// Normalises line ends to CR LF, carrying the colour slotBytes along (an added LF takes the slot of
// the CR before it, an added CR the slot of the LF after it).
void normaliseLineEnds(QByteArray& text, QByteArray* slotBytes)
{
    qsizetype lone = 0;
    const qsizetype n = text.size();
    const char* p = text.constData();
    const char* const end = p + n;
    for (const char* b = findBreak(p, end); b < end; b = findBreak(b, end)) {
        if (*b == '\r' && b + 1 < end && b[1] == '\n') {
            b += 2;
        } else {
            ++lone;
            ++b;
        }
    }
    if (lone == 0)
        return;
    const bool haveSlots = slotBytes && slotBytes->size() == n;
    if (!haveSlots) {
        // Runs between breaks are copied whole.
        QByteArray out(n + lone, Qt::Uninitialized);
        adviseHugePages(out.data(), out.size());
        char* o = out.data();
        const char* run = p;
        for (const char* b = findBreak(p, end); b < end; b = findBreak(b, end)) {
            std::memcpy(o, run, size_t(b - run));
            o += b - run;
            *o++ = '\r';
            *o++ = '\n';
            b += (*b == '\r' && b + 1 < end && b[1] == '\n') ? 2 : 1;
            run = b;
        }
        std::memcpy(o, run, size_t(end - run));
        text = out;
        return;
    }
    QByteArray out;
    out.reserve(n + lone);
    QByteArray outSlots;
    outSlots.reserve(n + lone);
    for (qsizetype i = 0; i < n; ++i) {
        const char c = p[i];
        const char s = slotBytes->at(i);
        if (c == '\r') {
            out += '\r';
            out += '\n';
            outSlots += s;
            outSlots += (i + 1 < n && p[i + 1] == '\n') ? slotBytes->at(i + 1) : s;
            if (i + 1 < n && p[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            out += '\r';
            out += '\n';
            outSlots += s;
            outSlots += s;
        } else {
            out += c;
            outSlots += s;
        }
    }
    text = out;
    *slotBytes = outSlots;
}

constexpr int kSlotCount = 5;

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
    // A key bound to one of the editor's commands is claimed by the editor before any shortcut
    // of the window sees it (Ctrl+C, Ctrl+U): unbinding it leaves the key to the window.
    QsciCommandSet& commands = *standardCommands();
    for (const QKeySequence& seq : keys) {
        if (seq.isEmpty())
            continue;
        const int key = seq[0].toCombined();
        while (QsciCommand* cmd = commands.boundTo(key)) {
            if (cmd->key() == key)
                cmd->setKey(0);
            else
                cmd->setAlternateKey(0);
        }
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
    // The text set or read last is shared while the editor holds it unchanged (every change
    // clears it): the snapshot an insertion stores first is then the one the last edit stored.
    if (!setText_.isEmpty())
        return setText_;
    auto* self = const_cast<RichTextBox*>(this);
    self->finishPendingEdit();
    setText_ = editorBytes(0, self->SendScintilla(SCI_GETLENGTH), true);
    return setText_;
}

QString RichTextBox::Text() const
{
    return QString::fromUtf8(textBytes());
}

qint64 RichTextBox::textLength() const
{
    return editorTextLength() - 2 * qint64(soft_.size());
}

qint64 RichTextBox::editorTextLength() const
{
    const Utf16LineStarts& lines = lines16();
    return lines.start(lines.lineCount());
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

std::shared_ptr<RichTextBox::ColoursAhead> RichTextBox::setCrLfText(const QByteArray& text, const QByteArray& slotBytes,
                                                                    const LineColouring* colourAhead)
{
    ChangeBatch batch(*this);
    colouredIn_.reset();
    lineStates_.clear();
    const bool wasReadOnly = isReadOnly();
    setReadOnly(false);
    soft_.clear();
    QByteArray shownSlots = slotBytes;
    std::vector<qint64> soft;
    const QByteArray shown = withSoftBreaks(text, &shownSlots, soft);
    // The lines are counted, and the text coloured, on other threads while the editor takes it.
    const auto countLines = [shown = shown]() mutable {
        Utf16LineStarts lines = Utf16LineStarts::of(shown);
        shown = QByteArray();  // not kept as long as the result waits
        return lines;
    };
    try {
        lines16Ahead_ = std::async(std::launch::async, countLines);
    } catch (const std::system_error&) {  // no thread to be had: counted when first needed
        lines16Ahead_ = std::async(std::launch::deferred, countLines);
    }
    std::shared_ptr<ColoursAhead> ahead;
    if (colourAhead && soft.empty() && text.size() >= kColourAheadFrom)
        ahead = startColoursAhead(text, *colourAhead);
    settingText_ = true;
    SendScintilla(SCI_CLEARALL);
    // Room for the text and some editing: without it the first insertion copies the whole
    // buffer into a larger one.
    SendScintilla(SCI_ALLOCATE, static_cast<unsigned long>(shown.size() + shown.size() / 32 + 65536));
    if (!shown.isEmpty())
        SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(shown.size()), shown.constData());
    finishPendingEdit();  // the soft breaks are those of the text now in place
    settingText_ = false;
    soft_ = std::move(soft);
    if (shownSlots.size() == shown.size())
        styleRange(0, shownSlots);  // otherwise the text stays in style 0
    SendScintilla(SCI_GOTOPOS, 0UL);
    setReadOnly(wasReadOnly);
    return ahead;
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
    replaceBytes(start, end, text);
    styleRange(start, styles);
    SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(start + text.size()));
}

void RichTextBox::replaceBytes(qint64 start, qint64 end, const QByteArray& crLfText)
{
    // Given its length, the editor takes every byte, NULs too.
    SendScintilla(SCI_SETTARGETSTART, static_cast<unsigned long>(start));
    SendScintilla(SCI_SETTARGETEND, static_cast<unsigned long>(end));
    SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(crLfText.size()), crLfText.constData());
}

void RichTextBox::dropEvent(QDropEvent* e)
{
    // The editor's own drop converts the line ends through a C string, which ends the text at its
    // first NUL, while a move takes all of it from its source. The text goes in as a paste puts
    // it, every byte of it; the rest is done as the editor does it. (A rectangle, dragged from
    // an editor of this kind with Alt, is still the editor's to place.)
    const QMimeData* data = e->mimeData();
    bool rectangular = false;
    if (isReadOnly() || !data || !canInsertFromMimeData(data)) {
        e->ignore();
        return;
    }
    QByteArray text = fromMimeData(data, rectangular);
    if (rectangular) {
        ChangeBatch batch(*this);
        QsciScintilla::dropEvent(e);
        return;
    }
    e->acceptProposedAction();
    normaliseLineEnds(text, nullptr);
    const QPoint point = e->position().toPoint();
    const long at =
        SendScintilla(SCI_POSITIONFROMPOINT, static_cast<unsigned long>(point.x()), static_cast<long>(point.y()));
    const long start = SendScintilla(SCI_GETSELECTIONSTART);
    const long end = SendScintilla(SCI_GETSELECTIONEND);
    // The editor's own drag drags its selection: moved, the selection goes from where it was.
    // Dropped onto the selection (or copied into its inside), nothing changes but the caret, which
    // goes there.
    const bool ownDrag = e->source() == this;
    const bool moving = ownDrag && e->dropAction() == Qt::MoveAction;
    const bool ontoItself = ownDrag && at >= start && at <= end && (moving || (at > start && at < end));
    if (!ontoItself)
        colourUpTo(qint64(at) + 1);  // the text is coloured where the edit is, as at the selection
    {
        ChangeBatch batch(*this);
        if (ontoItself) {
            SendScintilla(SCI_SETEMPTYSELECTION, static_cast<unsigned long>(at));
        } else {
            qint64 to = at;
            if (moving) {
                replaceBytes(start, end, QByteArray());
                if (at > start)
                    to -= end - start;
            }
            replaceBytes(to, to, text);
            // The text dropped is selected, the caret after it.
            SendScintilla(SCI_SETSELECTION, static_cast<unsigned long>(to + text.size()), static_cast<long>(to));
        }
    }
    // The drag is over: its caret goes.
    QDragLeaveEvent over;
    QsciScintilla::dragLeaveEvent(&over);
    viewport()->update();
}

QString RichTextBox::SelText() const
{
    auto* self = const_cast<RichTextBox*>(this);
    const long s = self->SendScintilla(SCI_GETSELECTIONSTART);
    const long e = self->SendScintilla(SCI_GETSELECTIONEND);
    return QString::fromUtf8(editorBytes(s, e, true));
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
    // A chord with Alt types nothing, though the key event carries the letter; the editor's own
    // Alt keys still work. AltGr, which types characters such as @, comes without Alt.
    const Qt::KeyboardModifiers mods = e->modifiers();
    const bool altChord = (mods & Qt::AltModifier) && !(mods & Qt::GroupSwitchModifier);
    if (!handled && !altChord && !e->text().isEmpty())
        emit KeyPress(e, &handled);
    if (handled) {
        e->accept();
        return;
    }
    ChangeBatch batch(*this);
    if (!altChord) {
        QsciScintilla::keyPressEvent(e);
        return;
    }
    QKeyEvent untyped(e->type(), e->key(), mods, e->nativeScanCode(), e->nativeVirtualKey(), e->nativeModifiers(),
                      QString(), e->isAutoRepeat(), quint16(e->count()));
    QsciScintilla::keyPressEvent(&untyped);
    e->setAccepted(untyped.isAccepted());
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
