#pragma once
// The selector combo boxes: the Style toolbar page's cboStySelect and the selector combo of the
// class and ID rule dialog. Filling them and building the rule for the chosen selector.

#include "core/Preferences.h"

class QComboBox;

namespace quirnel {

class ToolHost;

// Appends the 91 selectors in the element case of the options to SelectorListTarget; the combo
// is not emptied first.
void FillSelectorList(QComboBox* SelectorListTarget, const TagCaseOptions& options);
// Empties SelectorListTarget and fills it again (after the element case changed).
void RefillSelectorList(QComboBox* SelectorListTarget, const TagCaseOptions& options);
// The empty rule for the text of SelectorListTarget (empty when the text is no selector).
QString BuildStyleRule(const QComboBox* SelectorListTarget, const TagCaseOptions& options);

// The user chose a selector in cboStySelect: its empty rule replaces the host document's
// selection with the caret on the line between the braces; the combo's text is emptied.
void cboStySelect_Click(QComboBox* cboStySelect, ToolHost& host);

}  // namespace quirnel
