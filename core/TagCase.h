#pragma once
// Tag case: the element and attribute literals of every generator pass through
// ApplyElementCase / ApplyAttributeCase, and ConvertTagCase re-cases the names already in a
// document. Widget-free; the menu and the editor hand-over live in the main window.

#include "core/Preferences.h"

#include <QByteArray>
#include <QString>

namespace quirnel {

// An element literal written in upper case ("<TABLE", "</TD>"): unchanged while
// ElementsUpperCase is set, else in lower case.
QString ApplyElementCase(const QString& literal, const TagCaseOptions& options);

// An attribute literal written in lower case (" border="): unchanged while AttributesLowerCase
// is set, else in upper case.
QString ApplyAttributeCase(const QString& literal, const TagCaseOptions& options);

// The three Convert commands of the Tag Settings menu.
enum class TagCaseConversion { Elements, Attributes, Both };

// Re-cases the element names (Elements), attribute names (Attributes) or both in an HTML text,
// in place, to the case the options ask for: elements upper case while ElementsUpperCase is
// set, attributes lower case while AttributesLowerCase is set. Returns whether the text changed.
//
// A tag starts at "<" or "</" followed by a letter. "<!" declarations, the content of SCRIPT and
// STYLE elements, attribute values (quoted with " or ', or unquoted) and text are never touched;
// comments neither, except that Elements re-cases the element names of tags written inside them.
// Only ASCII letters change, so the length and every position stay the same.
bool ConvertTagCase(QString& text, TagCaseConversion which, const TagCaseOptions& options);
bool ConvertTagCase(QByteArray& utf8Text, TagCaseConversion which, const TagCaseOptions& options);

// The two options as the settings hold them ("Quirnel 2.x", "Config"): "TagInfo1" is "True" for
// upper-case elements, "TagInfo2" is "True" for upper-case attributes. A missing or unreadable
// value gives the default (upper-case elements, lower-case attributes).
TagCaseOptions loadTagCaseOptions();
void saveTagCaseOptions(const TagCaseOptions& options);
void writeTagCaseOptions(const TagCaseOptions& options, const ConfigWriter& write);

}  // namespace quirnel
