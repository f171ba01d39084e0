#pragma once
// The five-button save question of Close All: Yes, Yes to All, No, No to All, Cancel.

#include <QDialog>
#include <QString>

namespace quirnel {

QString saveAllText(const QString& path);

class frmMsgBox : public QDialog {
    Q_OBJECT
public:
    frmMsgBox(const QString& path, QWidget* owner);
    int answer() const { return answer_; }

private:
    void choose(int answer);
    int answer_;
};

}  // namespace quirnel
