/*
 * Runs a small modal prompt for one directory name, where OK closes the dialog only once the entry
 * passes acceptUsableName, and returns the accepted text.
 */
#include "core/ui/frmFtpInput.h"

#include "core/ui/NameInput.h"

#include <QLineEdit>
#include <QPushButton>

namespace quirnel {

frmFtpInput::frmFtpInput(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , txtDirectory(new QLineEdit(this))
    , cmdOK(new QPushButton(QStringLiteral("OK"), this))
    , cmdCancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("frmFtpInput"));
    setWindowTitle(QStringLiteral("Directory Input"));
    txtDirectory->setObjectName(QStringLiteral("txtDirectory"));
    layOutNameInput(*this, QStringLiteral("Enter a new Directory name:"), *txtDirectory, *cmdOK, *cmdCancel);
    connect(cmdOK, &QPushButton::clicked, this, &frmFtpInput::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmFtpInput::cmdOK_Click()
{
    // A refused entry leaves the dialog open and NewFolderName untouched, so the user can correct
    // the text or cancel.
    if (!acceptUsableName(*this, *txtDirectory, QStringLiteral("a folder name"), QStringLiteral("Directory Input")))
        return;
    NewFolderName = txtDirectory->text();
    accept();
}

QString showNewFolderDialog(QWidget* owner)
{
    frmFtpInput dlg(owner);
    // Esc and the close button end in a result other than Accepted, just as Cancel does.
    return dlg.exec() == QDialog::Accepted ? dlg.NewFolderName : QString();
}

}  // namespace quirnel
