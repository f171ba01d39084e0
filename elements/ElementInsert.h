#pragma once
// What the element windows write: the element insertion table (an element row and the pending
// text turned into the text to insert and the caret's place), the attribute entry with its
// quotes, and the colour an attribute takes in the document. Widget-free.

#include "core/Preferences.h"

#include <QString>
#include <optional>

namespace quirnel {

// Text to insert and how many characters before its end the caret ends up.
struct Insertion {
    QString text;
    qsizetype caretBack = 0;

    bool operator==(const Insertion&) const = default;
};

// Where the element goes: the document (Element List) writes two CR LF after a BR, the Element
// Editor's box one.
enum class InsertionTarget { Document, EditorBox };

// The element insertion table. `row` is a list row in either case ("<TD>", "<td>") or the comment
// row; `pending` is the text the element wraps, written unchanged. Tags follow `options`.
// nullopt when the row names no element (no row selected, an unknown text).
std::optional<Insertion> elementInsertion(const QString& row, const QString& pending, const TagCaseOptions& options,
                                          InsertionTarget target = InsertionTarget::Document);

// An attribute entry as written: "href=" gets a pair of double quotes with the caret between
// them; a bare switch ("nowrap") is written alone with the caret after it.
Insertion attributeInsertion(const QString& entry);

// Whether the caret (a position in text, line breaks counted as CR LF) stands inside a tag:
// scanning backwards from the character before it, a "<" comes before any ">". What follows the
// caret plays no part.
bool caretInsideTag(const QString& text, qint64 caret);

// The colour of an attribute written into the document: inside a tag the colour mode's (None:
// TextColor, Minimal: ElementColor, Full: AttributeColor), outside a tag TextColor.
qint64 attributeColor(bool insideTag, ColorMode mode, const ColorScheme& colors);

}  // namespace quirnel
