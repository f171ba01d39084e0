#pragma once
// "Quirnel FTP - Host Setup": edits the stored host profiles. Passwords go to the password
// store; the settings only hold the rest. Modal over the FTP window, its boxes over itself; exec()
// tells OK (then chosenRow() names the host row the FTP window should choose, -1: none) from
// Cancel and from the close box.

#include "ftp/FirewallFields.h"

#include <QDialog>
#include <QPointer>

#include <memory>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace quirnel {

class PasswordStore;
class frmFtpFirewall;

class frmFtpSetup : public QDialog {
    Q_OBJECT
public:
    // What exec() returns: OK, Cancel, or the close box (and Esc).
    enum Outcome { ClosedByCloseBox = QDialog::Rejected, Confirmed = QDialog::Accepted, Cancelled = 2 };

    // `hostKey`: the key of the host the FTP window has chosen, loaded at once; empty (no host
    // chosen there): the first host; a key that is no longer stored: no host.
    frmFtpSetup(QWidget* owner, PasswordStore& passwords, const QString& hostKey);
    ~frmFtpSetup() override;

    int chosenRow() const { return m_chosenRow; }
    bool entriesChanged() const { return EntriesChanged; }

    QListWidget* List1;
    QLineEdit* remotehostname;
    QLineEdit* remotehostadress;
    QLineEdit* UserName;
    QLineEdit* Password;
    QLineEdit* MailAddr;
    QCheckBox* Anom;
    QRadioButton* optDisablePASV[2];
    QRadioButton* optType[2];
    QRadioButton* optFirewall[2];
    QPushButton* cmdAdvanced;
    QLineEdit* txtLocal;
    QPushButton* cmdSelect;
    QLineEdit* txtRemote;
    QPushButton* cmdSave;
    QPushButton* cmdNew;
    QPushButton* cmdRemove;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    // The firewall values as Advanced left them (or as the chosen profile stores them).
    FirewallFields firewall;
    frmFtpFirewall* firewallDialog() const { return m_firewallDialog.get(); }

    // The handlers, also run by the program.
    void chooseRow(int row);
    void cmdSave_Click();
    void cmdNew_Click();
    void cmdRemove_Click();
    void cmdOK_Click();
    void cmdAdvanced_Click();
    void cmdSelect_Click();
    void Anom_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillList();
    void selectRow(int row);
    int rowOfKey(const QString& key) const;
    QString keyOfRow(int row) const;
    void setPasswordShown(bool clear);
    void readSecret(const QString& key, const QString& which, QLineEdit* box, QString* field);

    PasswordStore& m_passwords;
    std::unique_ptr<frmFtpFirewall> m_firewallDialog;
    bool EntriesChanged = false;
    bool NewEntryPending = false;
    bool m_loading = false;
    int LastHostRow = 0;
    int m_chosenRow = -1;
    // Counts profile loads, so a password that answers late never lands in another profile.
    int m_loadNumber = 0;
};

}  // namespace quirnel
