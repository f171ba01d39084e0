#pragma once
// Colour coding of documents as rich text: the colour table, the header, escaping, the three
// colouring transforms (None, Minimal, Full) and, for styling the editor directly, the colour
// slot every byte of a text shows in. All text is bytes (documents are handed over as UTF-8;
// multi-byte sequences never contain ASCII bytes, so they pass through unchanged).

#include "core/Preferences.h"
#include "platform/LineColouring.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <functional>

namespace quirnel {

// Indexes of the rich-text colour table.
enum ColourSlot : char {
    TextSlot = 0,
    ElementSlot = 1,
    AttributeSlot = 2,
    ValueSlot = 3,
    CommentSlot = 4,
};
inline constexpr int kColourSlotCount = 5;

// Components of a colour number (red in the low byte).
int Red(qint64 colour);
int Green(qint64 colour);
int Blue(qint64 colour);

// "\redR\greenG\blueB;" for a colour number given as decimal text (not a number: black).
QString colorTableEntry(const QString& colourNumber);
// Recomputes the five colour-table entries from the scheme's colours.
void BuildColorTable(ColorScheme& scheme);
// The scheme's colours in the order of the editor's colour slots: text, element, attribute,
// value, comment.
QList<qint64> slotColours(const ColorScheme& scheme);

// The RTF size field (half-points) for the editor font size; empty or not a positive number
// means 8 points.
int rtfSizeField(const QString& editorFontSize);

// The rich-text header: font table, colour table and the initial text format. An empty
// colour-table entry is computed from its colour.
QByteArray rtfHeader(const QString& fontName, const ColorScheme& scheme, int sizeField);

// "\" -> "\\", "{" -> "\{", "}" -> "\}".
QByteArray EscapeRtf(QByteArrayView text);

// The colouring transforms: escaped text in, the RTF body out.
QByteArray BuildRtfNone(QByteArrayView escaped, int sizeField);
QByteArray BuildRtfMinimal(QByteArrayView escaped, int sizeField);
QByteArray BuildRtfFull(QByteArrayView escaped, int sizeField);

// Header + transform(EscapeRtf(text)) + CR LF "\par }" (a whole document) or + "}" (a snippet).
QByteArray buildDocumentRtf(QByteArrayView text, ColorMode mode, const QString& fontName,
                            const QString& fontSize, const ColorScheme& scheme);
QByteArray buildSnippetRtf(QByteArrayView text, ColorMode mode, const QString& fontName,
                           const QString& fontSize, const ColorScheme& scheme);

// For each byte of text the colour slot it shows in once its rich text is read back. A CR LF
// pair gives two slot bytes, a lone CR or LF one (the editor widens it to CR LF in that slot).
QByteArray colourSlots(QByteArrayView text, ColorMode mode);

// Where the colouring pass stands between two bytes. At a line start this is all the pass
// needs to go on (the tests that look at earlier bytes never reach past the line break), so
// colouring can resume there.
struct ColourState {
    int commentDepth = 0;
    bool inTag = false;
    bool inQuotedValue = false;  // the attribute value in a tag opened with a quote
    char slot = TextSlot;        // the slot of the bytes that follow
};

// A state in 32 bits, kept for every line of a coloured editor. States that colour the rest
// alike pack alike. A comment nested too deeply to pack gives kUnknownColourState, which
// equals no packed state and unpacks as the start state.
using PackedColourState = LineState;
inline constexpr PackedColourState kUnknownColourState = kUnknownLineState;
inline constexpr int kMaxPackedCommentDepth = (1 << 27) - 1;
PackedColourState packColourState(const ColourState& state);
ColourState unpackColourState(PackedColourState packed);

// Resumes colouring at `from`, 0 or a line start whose state the pass had there, and writes the
// slot of byte i to out[i - from] (room for text.size() - from bytes). What lies before a line
// start never decides colours after it, so text may as well begin at that line. At every later
// line start (lines end at CR LF, a lone CR or a lone LF) atLineStart(offset, state) tells
// whether to go on. Returns where the pass stopped (text.size() when it reached the end); the
// slots up to there equal those of colourSlots.
qsizetype colourSlotsFrom(QByteArrayView text, ColorMode mode, qsizetype from, PackedColourState state, char* out,
                          const std::function<bool(qsizetype, PackedColourState)>& atLineStart);

// The colouring of a mode as the editor resumes it line by line.
LineColouring lineColouring(ColorMode mode);

}  // namespace quirnel
