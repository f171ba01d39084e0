#pragma once
// The About window: the version, a short text and the maker's web and e-mail links.

#include <QDialog>

class QLabel;
class QPushButton;

namespace quirnel {

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* owner);
    QLabel* lblVersion;
    QLabel* lblAbout;
    QLabel* Label1;  // e-mail link
    QLabel* Label2;  // web link
    QPushButton* cmdAbout;

    static QString versionText();
    static QString aboutText();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

void showAbout(QWidget* owner);

}  // namespace quirnel
