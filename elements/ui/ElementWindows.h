#pragma once
// The element windows' shared pieces: filling the element and attribute lists, opening and
// closing the Element List (frmAttr) and the Element Editor (frmTag), and the placement both
// remember.

#include "core/ui/RememberedPlace.h"

#include <QString>

class QListWidget;
class QWidget;

namespace quirnel {

class ToolHost;
struct TagCaseOptions;

// Adds the 92 element rows, each through ApplyElementCase under the options, at the end of
// ElementListTarget; the list is not cleared first.
void FillElementList(QListWidget* ElementListTarget, const TagCaseOptions& options);
// Adds the attribute entries of the row selected in ElementListSource, each through
// ApplyAttributeCase, at the end of AttributeListTarget; nothing for the comment row or when no
// row is selected. The target is not cleared first.
void FillAttributeList(QListWidget* ElementListSource, QListWidget* AttributeListTarget,
                       const TagCaseOptions& options);

// The text of the row selected in a list; empty when no row is selected.
QString selectedRowText(const QListWidget* list);

// Open the Element List or the Element Editor: one instance each, modeless, owned by the host's
// window. An open window is brought to the front.
void showElementList(ToolHost& host);
void showElementEditor(ToolHost& host);
// Closes both windows. The main window calls it when a tag-case option changes, so that the
// next opening fills the lists in the new case.
void closeElementWindows();

}  // namespace quirnel
