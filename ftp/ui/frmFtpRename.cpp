/*
 * Asks for a new name in a modal box that starts with the old one. OK goes through cmdOK_Click,
 * which closes the box only when the name passes the check, so askNewName hands on checked names
 * only.
 */
#include "ftp/ui/frmFtpRename.h"

#include "core/ui/NameInput.h"

#include <QLineEdit>
#include <QPushButton>

namespace quirnel {

frmFtpRename::frmFtpRename(QWidget* owner, const QString& oldName)
    : QDialog(owner, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , txtNewFileName(new QLineEdit(oldName, this))
    , cmdOK(new QPushButton(QStringLiteral("OK"), this))
    , cmdCancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("frmFtpRename"));
    setWindowTitle(QStringLiteral("Rename"));
    txtNewFileName->setObjectName(QStringLiteral("txtNewFileName"));
    layOutNameInput(*this, QString(), *txtNewFileName, *cmdOK, *cmdCancel);
    connect(cmdOK, &QPushButton::clicked, this, &frmFtpRename::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// On refusal the dialog stays open with the typed text, ready to be corrected.
void frmFtpRename::cmdOK_Click()
{
    if (acceptUsableName(*this, *txtNewFileName, QStringLiteral("a name"), QStringLiteral("Rename")))
        accept();
}

std::optional<QString> askNewName(QWidget* owner, const QString& oldName)
{
    frmFtpRename dlg(owner, oldName);
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    // An unchanged name comes back like any other, so nothing here tells the caller that it equals
    // the old one.
    return dlg.txtNewFileName->text();
}

}  // namespace quirnel
