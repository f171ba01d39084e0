#include "core/ui/NameInput.h"

#include "core/FilePanelRules.h"
#include "core/ToolsText.h"
#include "platform/ui/EnterOnFocusedButton.h"
#include "platform/ui/MessageBox.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quirnel {

void layOutNameInput(QDialog& dialog, const QString& prompt, QLineEdit& box, QPushButton& ok, QPushButton& cancel)
{
    auto* lay = new QVBoxLayout(&dialog);
    if (!prompt.isEmpty())
        lay->addWidget(new QLabel(prompt, &dialog));
    lay->addWidget(&box);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(&ok);
    buttons->addWidget(&cancel);
    lay->addLayout(buttons);
    // Enter in the text box acts as OK; neither button is the default.
    pressOnEnter(&box, &ok);
    dialog.setFixedSize(dialog.sizeHint().expandedTo(QSize(320, 0)));
}

bool acceptUsableName(QDialog& dialog, QLineEdit& box, const QString& kind, const QString& title)
{
    const QString name = box.text();
    // A name that would leave the folder, or name nothing, is refused before anyone acts on it.
    if (isUsableName(name))
        return true;
    MsgBox(unusableNameMessage(name, kind), vbExclamation | vbOKOnly, title, &dialog);
    box.setFocus();
    return false;
}

}  // namespace quirnel
