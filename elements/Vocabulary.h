#pragma once
// The HTML 4.0 vocabulary of the element windows: the element rows (the comment row and the 91
// elements of HTML 4.0 Transitional and Frameset) and each element's attribute entries.
// Widget-free; the windows put these texts into their lists.

#include "core/Preferences.h"

#include <QString>
#include <QStringList>

namespace quirnel {

// The row that stands for an HTML comment.
const QString& commentRow();

// The 92 element rows as stored: the comment row, then "<A>" to "<VAR>" in upper case and
// ascending order.
const QStringList& elementRows();

// The element a row names ("TD" for "<TD>" or "<td>"); empty for the comment row, an unknown or
// mixed-case text.
QString elementOfRow(const QString& row);

// The attribute entries of the element a row names, in lower case and ascending order of the
// attribute name: "href=", or a bare switch such as "nowrap". Empty when the row names no element.
QStringList attributeEntries(const QString& row);

// What FillElementList adds: every row through ApplyElementCase.
QStringList elementListRows(const TagCaseOptions& options);
// What FillAttributeList adds for the selected row: every entry through ApplyAttributeCase.
QStringList attributeListEntries(const QString& row, const TagCaseOptions& options);

}  // namespace quirnel
