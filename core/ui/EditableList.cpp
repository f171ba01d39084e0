#include "core/ui/EditableList.h"

#include <QComboBox>
#include <QLineEdit>

namespace quirnel {

QComboBox* editableList(const QStringList& entries, QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setCompleter(nullptr);
    // Qt's list chooses the entry that the typed text spells when the typing ends (Enter or leaving
    // the box), and reports it as activated: that is its own link from the box to the list.
    QObject::disconnect(c->lineEdit(), &QLineEdit::editingFinished, c, nullptr);
    c->addItems(entries);
    c->setCurrentIndex(-1);
    c->setEditText(QString());
    return c;
}

}  // namespace quirnel
