/*
 * Shows one host's firewall fields in a small dialog and hands back the edited values. The
 * constructor builds the form and fills it through setFields; fields() reads the widgets again, so
 * the dialog keeps no copy of its own. Ok checks the port before it accepts, and the header sends
 * reject() through the same check, so Esc keeps the values too.
 */
#include "ftp/ui/frmFtpFirewall.h"

#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quirnel {

frmFtpFirewall::frmFtpFirewall(QWidget* owner, const FirewallFields& f)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , Combo1(new QComboBox(this))
    , Text1(new QLineEdit(this))
    , Text2(new QLineEdit(this))
    , Text3(new QLineEdit(this))
    , Text4(new QLineEdit(this))
    , cmdOK(new QPushButton(QStringLiteral("Ok"), this))
{
    setObjectName(QStringLiteral("frmFtpFirewall"));
    setWindowTitle(QStringLiteral("Firewall properties"));
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->addItems(firewallTypeNames());
    Text4->setEchoMode(QLineEdit::Password);
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Firewall Type:"), Combo1);
    form->addRow(QStringLiteral("Firewall Host:"), Text1);
    form->addRow(QStringLiteral("Firewall Port:"), Text2);
    form->addRow(QStringLiteral("Firewall LogonName:"), Text3);
    form->addRow(QStringLiteral("Firewall Password:"), Text4);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(cmdOK);
    form->addRow(row);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmFtpFirewall::cmdOK_Click);
    // The combo must have its items by now: setFields checks the type against their count, and an
    // empty combo would turn any type into no choice.
    setFields(f);
    setFixedSize(sizeHint());
}

void frmFtpFirewall::setFields(const FirewallFields& f)
{
    // A type outside the list leaves nothing chosen, and fields() then returns -1 for it. With
    // four entries, 3 is kept and 4 becomes -1.
    Combo1->setCurrentIndex(f.type >= 0 && f.type < Combo1->count() ? f.type : -1);
    Text1->setText(f.host);
    Text2->setText(f.port);
    Text3->setText(f.logon);
    Text4->setText(f.password);
}

FirewallFields frmFtpFirewall::fields() const
{
    return {Combo1->currentIndex(), Text1->text(), Text2->text(), Text3->text(), Text4->text()};
}

void frmFtpFirewall::cmdOK_Click()
{
    // A port the connection could not use is refused here rather than silently replaced.
    if (!firewallPortValue(Text2->text())) {
        MsgBox(QStringLiteral("The firewall port must be a number from 1 to 65535, or empty for the usual port."),
               vbExclamation | vbOKOnly, QStringLiteral("Quirnel FTP Warning!"), this);
        // The dialog stays open with the cursor in the port box, ready for another try.
        Text2->setFocus();
        return;
    }
    accept();
}

}  // namespace quirnel
