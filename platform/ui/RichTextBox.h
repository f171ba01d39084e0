#pragma once
// The document editor: a QScintilla editor presented with the members the program expects of a
// rich-text box. Positions count UTF-16 units of the text with every line break as CR LF (two
// positions); the editor holds its text as UTF-8 with CR LF line ends, so conversions only have
// to account for non-ASCII characters.

#include "platform/LineColouring.h"
#include "platform/Utf16Lines.h"

#include <Qsci/qsciscintilla.h>
#include <QByteArray>
#include <QKeySequence>
#include <QList>
#include <QString>

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QKeyEvent;
class QMouseEvent;
class QPainter;
class QRect;

namespace quirnel {

class RichTextBox : public QsciScintilla {
    Q_OBJECT
public:
    static constexpr int kNoWrapMargin = 1000000;
    // The editor lays a line out whole at every change of it (seconds for a minified page of
    // megabytes), wrapped or not. So a line longer than kLongLine is shown in pieces of about
    // kPiece bytes, each ended by a line break of the editor's own (a soft break): the text,
    // positions, lines, selection and colours the editor gives out never include soft breaks.
    // (Tests lower them.)
    static inline qsizetype kLongLine = 256 * 1024;
    static inline qsizetype kPiece = 4096;
    // Texts from this size on are coloured on another thread while the editor takes them, which
    // keeps the colours of at most this many bytes beyond what the editor has taken.
    static inline qsizetype kColourAheadFrom = 256 * 1024;
    static inline qsizetype kColourAheadWindow = 1024 * 1024;

    explicit RichTextBox(QWidget* parent = nullptr);

    // Removes the editor's own bindings of these keys (the program handles them).
    void releaseKeys(const QList<QKeySequence>& keys);

    // Copies font, colours, margin and size of a template editor.
    void copySettingsFrom(const RichTextBox& other);

    // Whole content, line breaks as CR LF.
    QString Text() const;
    QByteArray textBytes() const;
    void setText(const QString& text) override;
    // Sets UTF-8 text (any line ends; normalised to CR LF) with one colour slot per byte.
    void setStyledText(const QByteArray& utf8, const QByteArray& slotBytes);
    qint64 textLength() const;  // in positions

    // Sets UTF-8 text (any line ends) in the colours the colouring gives it. Lines are coloured
    // as the editor comes to show them (or while idle, or when asked with slotAt or styleBytes),
    // and the editor keeps what recolour() needs to redo only what edits touch.
    void setColouredText(const QByteArray& utf8, const LineColouring& colouring);
    // Gives the whole text the colours the colouring gives it. After setColouredText with a
    // colouring of the same key only the lines from the first one changed or restyled since the
    // last colouring are redone, up to where the colouring meets the one before again.
    void recolour(const LineColouring& colouring);

    // Rich text of the subset the colouring writes.
    void setTextRTF(const QByteArray& rtf);
    void setSelRTF(const QByteArray& rtf);
    // Replaces the selection with UTF-8 text coloured by slotBytes (the snippet fast path).
    void replaceSelectionStyled(const QByteArray& utf8, const QByteArray& slotBytes);

    qint64 SelStart() const;
    void setSelStart(qint64 pos);
    qint64 SelLength() const;
    void setSelLength(qint64 length);
    QString SelText() const;
    void setSelText(const QString& text);
    void setSelColor(qint64 colour);

    // Wrapping keeps the layouts of the lines in view only (QScintilla would keep every line's).
    void setWrapMode(WrapMode mode) override;

    int RightMargin() const { return rightMargin_; }
    void setRightMargin(int margin);

    // Colour numbers (red in the low byte) of the five colour slots, and the background.
    void setSlotColours(const QList<qint64>& colours);
    QList<qint64> slotColours() const { return slotColours_; }
    void setBackColor(qint64 colour);
    qint64 backColor() const { return backColour_; }
    void setEditorFont(const QString& name, double pointSize);
    QString fontName() const { return fontName_; }
    double fontSize() const { return fontSize_; }

    // Line of a position (-1: the selection start), first position of a line (-1: the caret's).
    qint64 lineFromChar(qint64 pos = -1) const;
    qint64 lineIndex(qint64 line = -1) const;
    qint64 firstVisibleLine() const;  // zero-based
    void lineScroll(int columns, qint64 lines);
    void setRedraw(bool on);

    // Colour slot shown at a position (tests and printing).
    int slotAt(qint64 pos) const;
    // Slot bytes of the whole document, one per UTF-8 byte.
    QByteArray styleBytes() const;

    // Conversions between positions and the editor's byte offsets.
    qint64 byteFromPos(qint64 pos) const;
    qint64 posFromByte(qint64 byte) const;

    // Soft breaks shown (long lines in pieces).
    qsizetype softBreakCount() const { return qsizetype(soft_.size()); }

signals:
    void Change();
    void KeyDown(QKeyEvent* event, bool* handled);
    void KeyPress(QKeyEvent* event, bool* handled);
    void KeyUp(QKeyEvent* event);
    void MouseDown(QMouseEvent* event);
    void MouseUp(QMouseEvent* event);
    void MouseMove(QMouseEvent* event);
    void Click();

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    // The editor's own copy, cut and drag: the selection without soft breaks.
    QMimeData* toMimeData(const QByteArray& text, bool rectangular) const override;
    // A drop: the text goes in whole, NULs too, as a paste puts it.
    void dropEvent(QDropEvent* e) override;

private:
    // Holds back Change until an edit is complete, so handlers see the caret where it ends up.
    // Meanwhile the editor reports edits before they happen instead of after: QScintilla hands
    // every edit it reports afterwards to accessibility, counting the characters from the start
    // of the text to the edit (tens of milliseconds deep in a large document). Without a screen
    // reader that is wasted, so the edits are reported once the batch ends.
    struct ChangeBatch {
        explicit ChangeBatch(RichTextBox& box);
        ~ChangeBatch();
        RichTextBox& box_;
    };
    void textModified();
    // Puts text whose line breaks are all CR LF in place of the editor's bytes [start, end).
    void replaceBytes(qint64 start, qint64 end, const QByteArray& crLfText);
    int batchDepth_ = 0;
    bool changePending_ = false;
    bool quiet_ = false;          // edits are reported before they happen
    long savedEventMask_ = 0;     // the editor's own while quiet
    bool quietEdits_ = false;     // text changed while quiet
    long quietLineCount_ = 0;     // lines when the batch began

    // setStyledText for text whose line breaks are all CR LF already. Given a colouring, a large
    // text without long lines is coloured on another thread meanwhile; that work is returned.
    struct ColoursAhead;
    std::shared_ptr<ColoursAhead> setCrLfText(const QByteArray& text, const QByteArray& slotBytes,
                                              const LineColouring* colourAhead = nullptr);

    // Soft breaks: the editor offsets of their CRs, ascending. An edit moves them with the text;
    // one the edit removes is gone (the pieces around it join).
    std::vector<qint64> soft_;
    // The text with soft breaks in its long lines (slotBytes, when given, carried along: a soft
    // break takes the slot of the byte before it); soft gets their offsets. The text itself
    // when no line is long.
    static QByteArray withSoftBreaks(const QByteArray& text, QByteArray* slotBytes, std::vector<qint64>& soft);
    void moveSoftBreaks(bool insertion, qint64 pos, qint64 length);
    // Soft breaks starting before the byte (a byte inside one counts as its start).
    qsizetype softBefore(qint64 byte) const;
    // How many soft breaks, from the first, the condition holds for (it holds for a leading run).
    qsizetype softCountWhere(const std::function<bool(qsizetype)>& holds) const;
    // The real position and line of soft break i.
    qint64 softPos(qsizetype i) const;
    qint64 softLine(qsizetype i) const;
    // The editor's bytes [from, to) as they stand, or without the soft breaks among them; and
    // the same for bytes read from the editor at `from`.
    QByteArray editorBytes(qint64 from, qint64 to, bool withoutSoft = false) const;
    QByteArray stripSoft(const QByteArray& bytes, qint64 from) const;
    // Where the editor's lines start in UTF-16 units, soft breaks included. Counted while the
    // editor takes a new text, and then kept in step with every edit.
    const Utf16LineStarts& lines16() const;
    Utf16LineStarts& joinLines16();
    void noteLines16(qint64 position, qint64 insertedLength);
    Utf16LineStarts lines16_;
    std::future<Utf16LineStarts> lines16Ahead_;  // the count for the text being set
    bool settingText_ = false;
    // Positions and lines counted over the editor's text, soft breaks included.
    qint64 editorByteFromPos(qint64 pos) const;
    qint64 editorPosFromByte(qint64 byte) const;
    qint64 editorTextLength() const;
    // The editor offset just after the real line break ending the line that holds the byte.
    qint64 realLineEnd(qint64 byte);
    // Colours the editor's bytes [start, ...) from the line start `line` (state known) through
    // the colouring without the soft breaks; returns where it stopped (an editor offset).
    qint64 colourAcrossSoft(qsizetype line, qint64 start, qint64 end, const LineColouring& colouring,
                            const std::function<bool(qint64 at, bool same)>& goOn);
    void applyStyles();
    void applyRichText(const QByteArray& rtf, bool whole);
    int styleForColour(qint64 colour);
    void styleRange(qint64 startByte, const QByteArray& slotBytes);
    // styleRange for the colouring's own slots (not taken for someone else's restyling).
    void styleOwn(qint64 startByte, const QByteArray& slotBytes);

    // The colouring recolour() builds on: the colouring (none while the styles are not the ones
    // it gives), the state of the colouring pass at every line start up to where the
    // text is coloured, and the bytes changed or restyled since, in today's offsets (from < 0:
    // none).
    void noteModified(int position, int type, int length, int linesAdded);
    // An edit of `length` bytes at `position` whose first line is `line`, done.
    void noteEdit(bool insertion, qint64 position, qint64 length, qint64 line, long linesAdded);
    // Completes the edit reported before it happened (quiet), now that it is done.
    void finishPendingEdit();
    void markDirty(qint64 from, qint64 to);
    // Starts colouring the whole text afresh.
    void colourWhole(const LineColouring& colouring);
    // Colours the text at least up to the byte, on from where it is coloured.
    void colourUpTo(qint64 byte);
    // The line holding the byte, or the nearest one above with a known state, and its start.
    std::pair<qsizetype, qint64> lineWithState(qint64 byte);
    QByteArrayView textFrom(qint64 start);  // the text from the byte on, valid until an edit
    // The colours of a text being set, worked out on another thread while the editor takes it,
    // and given to the editor as it asks for them; dropped at the first edit.
    std::shared_ptr<ColoursAhead> coloursAhead_;
    static std::shared_ptr<ColoursAhead> startColoursAhead(const QByteArray& text, const LineColouring& colouring);
    // Colours up to the byte from what was worked out ahead (false: nothing usable there).
    bool colourFromAhead(qint64 byte);
    std::optional<LineColouring> colouredIn_;
    std::vector<LineState> lineStates_;
    qint64 colouredTo_ = 0;  // the text before is coloured
    qint64 dirtyFrom_ = -1;
    qint64 dirtyTo_ = -1;
    bool ownStyling_ = false;  // styles being set are the colouring's own
    // The text setColouredText set or textBytes() read, while the editor still holds exactly
    // that: textBytes() shares it instead of copying (a document's undo base right after opening,
    // for one).
    mutable QByteArray setText_;
    struct PendingEdit {
        bool insertion = false;
        qint64 position = -1;  // < 0: none
        qint64 length = 0;
        qint64 line = 0;
        long lineCount = 0;  // before the edit
    } pending_;

    QList<qint64> slotColours_;
    qint64 backColour_ = 16777215;
    QString fontName_ = QStringLiteral("MS Sans Serif");
    double fontSize_ = 8;
    int rightMargin_ = 0;
    bool pressed_ = false;
    QList<qint64> extraColours_;  // colours of styles 5.. given by setSelColor
};

// Normalises line ends to CR LF (lone CR or LF become CR LF).
QByteArray toCrLf(const QByteArray& text);

}  // namespace quirnel
