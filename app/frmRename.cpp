#include "app/frmRename.h"

#include "core/PanelFiles.h"
#include "core/ToolsText.h"
#include "core/Workspace.h"
#include "platform/ui/MessageBox.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quirnel {

frmRename::frmRename(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , txtNewFileName(new QLineEdit(this))
    , cmdOK(new QPushButton(QStringLiteral("OK"), this))
    , cmdCancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("frmRename"));
    setWindowTitle(QStringLiteral("Rename"));
    txtNewFileName->setObjectName(QStringLiteral("txtNewFileName"));
    txtNewFileName->setText(workspace().rename.RenameOldName);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(txtNewFileName);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    lay->addLayout(buttons);
    cmdOK->setDefault(true);  // Enter in the text box acts as OK
    connect(cmdOK, &QPushButton::clicked, this, &frmRename::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmRename::reject);
    setFixedSize(sizeHint().expandedTo(QSize(320, 0)));
}

void frmRename::cmdOK_Click()
{
    const QString name = txtNewFileName->text();
    // A name that would leave the folder, or name nothing, is refused before anyone acts on it.
    if (!isUsableName(name)) {
        MsgBox(unusableNameMessage(name, QStringLiteral("a name")), vbExclamation | vbOKOnly,
               QStringLiteral("Rename"), this);
        txtNewFileName->setFocus();
        return;
    }
    workspace().rename.RenameNewName = name;
    accept();
}

void frmRename::reject()
{
    RenameHandover& r = workspace().rename;
    r.RenameOldName.clear();
    r.RenameCancelled = true;
    QDialog::reject();
}

bool showRenameDialog(QWidget* owner)
{
    frmRename dlg(owner);
    return dlg.exec() == QDialog::Accepted;
}

}  // namespace quirnel
