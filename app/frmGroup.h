#pragma once
// The file group dialog: a group's name and its sorted list of files, added one by one or a
// folder at a time. New Group (GroupEditMode 1) takes a name; Edit Group (0) keeps it.

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace quirnel {

class frmEditor;

class frmGroup : public QDialog {
    Q_OBJECT
public:
    // How the dialog ended: closed by its window, Save or Cancel.
    enum Outcome { Closed = QDialog::Rejected, Saved = QDialog::Accepted, Cancelled = 2 };

    frmGroup(frmEditor& owner, int groupEditMode, const QString& groupName);

    QGroupBox* fraGroupName;
    QLineEdit* txtGroup;
    QGroupBox* FraEdit;
    QListWidget* lstGroupFiles;
    QPushButton* cmdAdd;
    QPushButton* cmdDirectory;
    QPushButton* cmdRemove;
    QPushButton* cmdCancel;
    QPushButton* cmdSave;

    int GroupEditMode;
    QStringList files() const;

    void lstGroupFiles_Click();
    void cmdAdd_Click();
    void cmdDirectory_Click();
    void cmdRemove_Click();
    void cmdCancel_Click();
    void cmdSave_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addFiles(const QStringList& paths);
    void followList();
    frmEditor& owner_;
};

}  // namespace quirnel
