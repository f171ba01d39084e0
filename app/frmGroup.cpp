/*
 * Lets the user name a group of files, collect its members in a list and store the result. A new
 * group has an editable name, while an existing one keeps its name and starts with its stored
 * files. Files picked singly or by folder both go through addFiles, which leaves out duplicates,
 * and followList then sets the buttons to match. The list widget itself holds the working state,
 * and nothing is stored until cmdSave_Click passes its contents to saveGroup.
 */
#include "app/frmGroup.h"

#include "app/FilePanel.h"
#include "app/FilePanelLists.h"
#include "app/frmEditor.h"
#include "core/FileGroups.h"
#include "core/Workspace.h"
#include "core/ui/FolderPicker.h"
#include "platform/ui/MessageBox.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace quirnel {

namespace {
// Descriptions and patterns alternate, separated by bars, and a semicolon joins the patterns of
// one entry. A new entry needs both halves, or the later pairs shift.
const QString kGroupFilter = QStringLiteral(
    "HTML Documents (*.htm;*.html)|*.htm;*.html|Other Web Documents (*.asp;*.dhtml;*.shtml)|*.asp;*.dhtml;*.shtml|"
    "Text Files (*.txt)|*.txt|Style Sheets(*.css)|*.css");
}  // namespace

// Mode 1 starts a new group and ignores groupName; another mode edits the group named by it. The
// widgets have Qt parents, which delete them, so the class needs no clean-up for them.
frmGroup::frmGroup(frmEditor& owner, int groupEditMode, const QString& groupName)
    : QDialog(&owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , fraGroupName(new QGroupBox(this))
    , txtGroup(new QLineEdit(fraGroupName))
    , FraEdit(new QGroupBox(QStringLiteral("Edit File Listing"), this))
    , lstGroupFiles(new QListWidget(FraEdit))
    , cmdAdd(new QPushButton(QStringLiteral("Add File"), FraEdit))
    , cmdDirectory(new QPushButton(QStringLiteral("Add Directory"), FraEdit))
    , cmdRemove(new QPushButton(QStringLiteral("Remove File"), FraEdit))
    , cmdCancel(new QPushButton(QStringLiteral("Cancel"), this))
    , cmdSave(new QPushButton(QStringLiteral("Save"), this))
    , GroupEditMode(groupEditMode)
    , owner_(owner)
{
    setObjectName(QStringLiteral("frmGroup"));
    txtGroup->setObjectName(QStringLiteral("txtGroup"));
    lstGroupFiles->setObjectName(QStringLiteral("lstGroupFiles"));
    const bool isNew = GroupEditMode == 1;
    setWindowTitle(isNew ? QStringLiteral("Quirnel - New Group") : QStringLiteral("Quirnel - Edit Group"));
    fraGroupName->setTitle(isNew ? QStringLiteral("New Group Name") : QStringLiteral("Group Name"));
    txtGroup->setEnabled(isNew);

    auto* nameLay = new QVBoxLayout(fraGroupName);
    nameLay->addWidget(txtGroup);
    auto* editLay = new QHBoxLayout(FraEdit);
    editLay->addWidget(lstGroupFiles, 1);
    auto* editButtons = new QVBoxLayout;
    for (QPushButton* b : {cmdAdd, cmdDirectory, cmdRemove})
        editButtons->addWidget(b);
    editButtons->addStretch();
    editLay->addLayout(editButtons);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdSave);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(fraGroupName);
    lay->addWidget(FraEdit, 1);
    lay->addLayout(buttons);
    resize(520, 380);
    // The size set just before becomes both minimum and maximum, so the dialog cannot be resized.
    setFixedSize(size());

    // Load.
    txtGroup->setText(isNew ? QString() : groupName);
    // The signals are connected further down, so filling the name and list does not run
    // followList. The buttons are therefore set by hand here, and Remove waits for a row or a
    // later change.
    cmdRemove->setEnabled(false);
    if (!txtGroup->text().isEmpty())
        FillGroupFileList(*lstGroupFiles, groupsApp(), txtGroup->text());
    else
        cmdSave->setEnabled(false);

    txtGroup->installEventFilter(this);
    connect(txtGroup, &QLineEdit::textChanged, this, &frmGroup::followList);
    connect(lstGroupFiles, &QListWidget::currentRowChanged, this, &frmGroup::lstGroupFiles_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &frmGroup::cmdAdd_Click);
    connect(cmdDirectory, &QPushButton::clicked, this, &frmGroup::cmdDirectory_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &frmGroup::cmdRemove_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmGroup::cmdCancel_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmGroup::cmdSave_Click);
}

QStringList frmGroup::files() const
{
    QStringList out;
    for (int i = 0; i < lstGroupFiles->count(); ++i)
        out.append(lstGroupFiles->item(i)->text());
    return out;
}

bool frmGroup::eventFilter(QObject* watched, QEvent* event)
{
    // A group name never begins with a space typed into the empty box.
    if (watched == txtGroup && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Returning true swallows the key before the box sees it. Once there is text a space
        // passes, so "My Files" can be typed.
        if (key->key() == Qt::Key_Space && txtGroup->text().isEmpty())
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Save follows the name and the list; Remove follows the list.
void frmGroup::followList()
{
    const bool hasFiles = lstGroupFiles->count() > 0;
    cmdSave->setEnabled(hasFiles && !txtGroup->text().isEmpty());
    cmdRemove->setEnabled(hasFiles);
}

void frmGroup::lstGroupFiles_Click()
{
    if (lstGroupFiles->count() > 0)
        cmdRemove->setEnabled(true);
}

// Each path is checked against the list as it grows, so a path repeated within one call is also
// added once. Case counts: "A.htm" and "a.htm" are two entries. The first row is then selected to
// give Remove a target.
void frmGroup::addFiles(const QStringList& paths)
{
    for (const QString& p : paths)
        if (lstGroupFiles->findItems(p, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty())
            addSorted(*lstGroupFiles, p);
    if (lstGroupFiles->count() > 0)
        lstGroupFiles->setCurrentRow(0);
    followList();
}

void frmGroup::cmdAdd_Click()
{
    // The dialog object belongs to the main window, so the filter, name and flags are set anew
    // before each use.
    CommonDialog& dlg = owner_.CMDialog1();
    dlg.Filter = kGroupFilter;
    dlg.FileName.clear();
    dlg.Flags = 2621952;
    if (dlg.ShowOpen(FileSelection::Several) == DialogResult::Accepted)
        addFiles(pickedFilePaths(dlg.FileName));
    else
        followList();
}

void frmGroup::cmdDirectory_Click()
{
    const QString folder = pickFolderFor(&owner_);
    if (!folder.isEmpty())
        addFiles(groupFolderFiles(folder));
}

void frmGroup::cmdRemove_Click()
{
    const int at = lstGroupFiles->currentRow();
    if (at < 0)
        return;
    // takeItem hands the item over to the caller, so it must be deleted here.
    delete lstGroupFiles->takeItem(at);
    // The selection moves to the row above: removing row 2 selects row 1, and removing row 0
    // selects the new top row.
    if (at > 0)
        lstGroupFiles->setCurrentRow(at - 1);
    else if (lstGroupFiles->count() > 0)
        lstGroupFiles->setCurrentRow(0);
    // Done last, because a change of the current row can run lstGroupFiles_Click, which switches
    // Remove on.
    if (lstGroupFiles->count() == 0) {
        cmdRemove->setEnabled(false);
        cmdSave->setEnabled(false);
    }
}

void frmGroup::cmdCancel_Click()
{
    done(Cancelled);
}

void frmGroup::cmdSave_Click()
{
    const QString name = txtGroup->text();
    const QString problem = groupNameProblem(name);
    // An empty text means the name is accepted. Otherwise the dialog stays open with the list
    // intact, and the cursor returns to the name.
    if (!problem.isEmpty()) {
        MsgBox(problem, vbExclamation | vbOKOnly, QString(), this);
        txtGroup->setFocus();
        return;
    }
    // The last argument is true in mode 0, where the name box was disabled and the name is that of
    // the group being edited.
    saveGroup(name, files(), GroupEditMode == 0);
    done(Saved);
}

}  // namespace quirnel
