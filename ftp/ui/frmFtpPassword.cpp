/*
 * Asks for a login password in a small modal box and hands it back to the caller. askFtpPassword
 * builds the box on the stack, so the box and its text are gone once the function has returned.
 */
#include "ftp/ui/frmFtpPassword.h"

#include "core/ui/DialogButtons.h"
#include "platform/ui/EnterOnFocusedButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quirnel {

frmFtpPassword::frmFtpPassword(QWidget* owner, const QString& user, const QString& host)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , lblPrompt(new QLabel(this))
    , txtPassword(new QLineEdit(this))
{
    setObjectName(QStringLiteral("frmFtpPassword"));
    setWindowTitle(QStringLiteral("Quirnel FTP"));
    // The user and host names come from the profile: shown as they are, never as markup.
    lblPrompt->setTextFormat(Qt::PlainText);
    lblPrompt->setText(QStringLiteral("Password for ") + user + QStringLiteral(" on ") + host + u':');
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(lblPrompt);
    lay->addWidget(txtPassword);
    // okCancelRow fills in both button pointers, so it has to run before the two lines that use
    // cmdOK.
    lay->addLayout(okCancelRow(*this, cmdOK, cmdCancel));
    pressOnEnter(txtPassword, cmdOK);  // no default button; Enter in the box acts as OK
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    // Measured last, when the prompt is in place. A hint of 250 by 110 becomes 320 by 110, while
    // one 400 wide stays 400.
    setFixedSize(sizeHint().expandedTo(QSize(320, 0)));
}

std::optional<QString> askFtpPassword(QWidget* owner, const QString& user, const QString& host)
{
    frmFtpPassword box(owner, user, host);
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.txtPassword->text();
}

}  // namespace quirnel
