#pragma once
// The rename dialog of the FTP window: offers the old name, answers the new one.

#include <QDialog>

#include <optional>

class QLineEdit;
class QPushButton;

namespace quirnel {

class frmFtpRename : public QDialog {
    Q_OBJECT
public:
    frmFtpRename(QWidget* owner, const QString& oldName);
    QLineEdit* txtNewFileName;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

private:
    void cmdOK_Click();
};

// Shows the dialog modally; the typed name after OK, nullopt after Cancel or the close box.
// Names that cannot be used ("", ".", "..", "/" or NUL in them) are refused with a message.
std::optional<QString> askNewName(QWidget* owner, const QString& oldName);

}  // namespace quirnel
