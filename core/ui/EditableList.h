#pragma once
// The lists that also take typing (editable drop-downs), made the one way every window uses: what
// is typed stays exactly as typed. Nothing is completed from the entries, Enter adds no entry,
// and typed text that spells an entry does not choose it; only the drop-down and the arrow keys
// choose an entry. The value is the list's currentText().

#include <QStringList>

class QComboBox;
class QWidget;

namespace quirnel {

// A new list with these entries, none of them chosen, and an empty text.
QComboBox* editableList(const QStringList& entries = {}, QWidget* parent = nullptr);

}  // namespace quirnel
