#pragma once
// "Firewall properties": the firewall type, host, port, logon name and password of a host.

#include "ftp/FirewallFields.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace quirnel {

class frmFtpFirewall : public QDialog {
    Q_OBJECT
public:
    frmFtpFirewall(QWidget* owner, const FirewallFields& fields);
    // The fields as they stand.
    FirewallFields fields() const;
    void setFields(const FirewallFields& fields);

    QComboBox* Combo1;
    QLineEdit* Text1;  // host
    QLineEdit* Text2;  // port
    QLineEdit* Text3;  // logon name
    QLineEdit* Text4;  // password
    QPushButton* cmdOK;

    // Ok, Enter and Esc: the dialog closes with its values kept, unless the port is unusable.
    void reject() override { cmdOK_Click(); }

private:
    void cmdOK_Click();
};

}  // namespace quirnel
