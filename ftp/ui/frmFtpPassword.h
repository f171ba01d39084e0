#pragma once
// The small box Connect shows when no password is stored for the host. What is typed is masked
// and used for that login only; it is never stored.

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace quirnel {

class frmFtpPassword : public QDialog {
    Q_OBJECT
public:
    frmFtpPassword(QWidget* owner, const QString& user, const QString& host);
    QLabel* lblPrompt;
    QLineEdit* txtPassword;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};

// Shows the box modally; the password after OK, nullopt after Cancel or the close box.
std::optional<QString> askFtpPassword(QWidget* owner, const QString& user, const QString& host);

}  // namespace quirnel
