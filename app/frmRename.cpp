/*
 * Asks for one name in a modal dialog and passes the answer through the rename handover in the
 * shared workspace. The constructor reads the old name from it, cmdOK_Click writes the new one,
 * and reject marks the cancel, so a caller has to fill in RenameOldName before the dialog is made.
 */
#include "app/frmRename.h"

#include "core/Workspace.h"
#include "core/ui/NameInput.h"

#include <QLineEdit>
#include <QPushButton>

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
    txtNewFileName->setText(workspace().handovers.rename.RenameOldName);
    layOutNameInput(*this, QString(), *txtNewFileName, *cmdOK, *cmdCancel);
    connect(cmdOK, &QPushButton::clicked, this, &frmRename::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmRename::reject);
}

void frmRename::cmdOK_Click()
{
    // A refused name returns before accept(), so the dialog stays open and the handover is
    // unchanged.
    if (!acceptUsableName(*this, *txtNewFileName, QStringLiteral("a name"), QStringLiteral("Rename")))
        return;
    workspace().handovers.rename.RenameNewName = txtNewFileName->text();
    accept();
}

// Escape and the window's close button end here too, as QDialog routes both through reject().
void frmRename::reject()
{
    RenameHandover& r = workspace().handovers.rename;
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
