/*
 * Builds the side panel with its two pages, one for browsing the disk and one for named groups of
 * files, and carries out their commands. On the first page a choice flows downwards: the drive
 * sets the folder, the folder sets the file list, and dirList_Change stores both in the
 * preferences. Clicks leave the chosen name in the workspace's rename handover, which the rename
 * commands and their dialog share, so a folder has to be clicked before it can be renamed. On the
 * second page, selecting a group fills the shared open queue, and cmdOpen_Click walks through that
 * queue. Most handlers of the first page end by giving the keyboard back to the active document.
 */
#include "app/FilePanel.h"

#include "app/DocumentCommands.h"
#include "app/FilePanelLists.h"
#include "app/frmEditor.h"
#include "app/frmGroup.h"
#include "app/frmRename.h"
#include "core/FileGroups.h"
#include "core/FilePanelRules.h"
#include "core/ToolsText.h"
#include "core/Workspace.h"
#include "core/ui/frmFtpInput.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RichTextBox.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QStorageInfo>
#include <QTabBar>
#include <QVBoxLayout>
#include <filesystem>

namespace quirnel {

// One hook shared by all panels; while it is unset, double-clicking a picture only moves the
// focus.
std::function<void(frmEditor&, const QString&)> FilePanel::onOpenPicture;

namespace {

// Whether two names reach the same file (a change of letter case on a case-blind disk).
bool sameEntry(const QString& a, const QString& b)
{
    // The error_code form reports a name that is not on disk as false instead of throwing.
    std::error_code ec;
    return std::filesystem::equivalent(QFile::encodeName(a).toStdString(), QFile::encodeName(b).toStdString(), ec);
}

// A drive whose volume is mounted and readable; the root always is.
bool driveReady(const QString& root)
{
    if (root == u"/")
        return true;
    // A path with nothing mounted on it resolves to the volume that contains it: for an ejected
    // /media/disk, rootPath() may be "/", which differs from root, so the drive counts as not
    // ready.
    const QStorageInfo v(root);
    return v.isValid() && v.isReady() && v.rootPath() == root && QFileInfo(root).isReadable();
}

QMenu* popupMenu(QWidget* parent, const QString& title, const QStringList& items,
                 const std::function<void(int)>& onClick)
{
    // Menu entries are reported counting from 1, so "Rename", second in the file menu, calls
    // onClick(2). The parent is the context of the connections as well as the owner of the menu.
    auto* menu = new QMenu(title, parent);
    for (int i = 0; i < items.size(); ++i) {
        QAction* a = menu->addAction(items[i]);
        QObject::connect(a, &QAction::triggered, parent, [onClick, i] { onClick(i + 1); });
    }
    return menu;
}

QAction* popupItem(const QMenu* menu, int index)
{
    const QList<QAction*> items = menu->actions();
    // Takes the same count from 1 as popupMenu; a number outside the menu gives null.
    return index >= 1 && index <= items.size() ? items[index - 1] : nullptr;
}

}  // namespace

FilePanel::FilePanel(frmEditor& owner, QWidget* parent)
    : QWidget(parent)
    , w_(owner)
{
    setObjectName(QStringLiteral("FilePanel"));
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    TabStrip2 = new QTabBar(this);
    TabStrip2->setObjectName(QStringLiteral("TabStrip2"));
    TabStrip2->addTab(QStringLiteral("Individual"));
    TabStrip2->addTab(QStringLiteral("Group"));
    TabStrip2->setUsesScrollButtons(false);
    TabStrip2->setElideMode(Qt::ElideNone);
    lay->addWidget(TabStrip2);
    // Where this platform's font would clip a caption, the panel is widened instead.
    setMinimumWidth(TabStrip2->sizeHint().width());
    pages_ = new QStackedWidget(this);

    auto* individual = new QWidget(pages_);
    auto* il = new QVBoxLayout(individual);
    il->setContentsMargins(0, 0, 0, 0);
    drvList = new DriveListBox(individual);
    drvList->setObjectName(QStringLiteral("drvList"));
    dirList = new DirListBox(individual);
    dirList->setObjectName(QStringLiteral("dirList"));
    cboPat = new QComboBox(individual);
    cboPat->setObjectName(QStringLiteral("cboPat"));
    cboPat->addItems(panelFileTypes());
    for (int i = 0; i < cboPat->count(); ++i)
        cboPat->setItemData(i, i);
    filList = new FileListBox(individual);
    filList->setObjectName(QStringLiteral("filList"));
    // The combo box is not connected yet, so filling it did not run cboPat_Click and the first
    // pattern is set by hand. The dereference needs panelPattern to know the first entry of
    // panelFileTypes().
    filList->setPattern(*panelPattern(cboPat->itemText(0)));
    il->addWidget(drvList);
    il->addWidget(dirList, 1);
    il->addWidget(cboPat);
    il->addWidget(filList, 1);
    // The order of the captions must match the order of the methods in mnufilListItem_Click; the
    // folder menu below is bound to mnudirListItem_Click in the same way.
    mnufilList = popupMenu(this, QStringLiteral("filList menu"),
                           {QStringLiteral("Open / Insert"), QStringLiteral("Rename"), QStringLiteral("Delete")},
                           [this](int i) { mnufilListItem_Click(i); });
    mnufilList->setObjectName(QStringLiteral("mnufilList"));
    mnudirList = popupMenu(this, QStringLiteral("dirList menu"),
                           {QStringLiteral("Create Directory"), QStringLiteral("Rename Directory"),
                            QStringLiteral("Delete Directory")},
                           [this](int i) { mnudirListItem_Click(i); });
    mnudirList->setObjectName(QStringLiteral("mnudirList"));

    // QComboBox sends activated only when the user picks an entry, so the selectDriveOf call in
    // dirList_Change does not lead back into drvList_Change.
    connect(drvList, &QComboBox::activated, this, &FilePanel::drvList_Change);
    connect(dirList, &DirListBox::changed, this, &FilePanel::dirList_Change);
    connect(dirList, &DirListBox::entryClicked, this, &FilePanel::dirList_Click);
    connect(dirList, &DirListBox::rightPressed, this, [this](const QPoint& at) { mnudirList->popup(at); });
    connect(cboPat, &QComboBox::currentIndexChanged, this, &FilePanel::cboPat_Click);
    connect(filList, &FileListBox::fileClicked, this, &FilePanel::filList_Click);
    connect(filList, &FileListBox::fileDoubleClicked, this, &FilePanel::filList_DblClick);
    connect(filList, &FileListBox::rightPressed, this, [this](const QPoint& at) {
        // A right press with no file selected opens no menu, as its commands all need a file name.
        if (filList->currentRow() >= 0 && !filList->fileName().isEmpty())
            mnufilList->popup(at);
    });
    for (QWidget* c : {static_cast<QWidget*>(drvList), static_cast<QWidget*>(dirList), static_cast<QWidget*>(cboPat)})
        c->installEventFilter(this);

    auto* group = new QWidget(pages_);
    auto* gl = new QVBoxLayout(group);
    gl->setContentsMargins(0, 0, 0, 0);
    lstGroup = new QListWidget(group);
    lstGroup->setObjectName(QStringLiteral("lstGroup"));
    gl->addWidget(lstGroup, 1);
    cmdOpen = new QPushButton(QStringLiteral("Open Group"), group);
    cmdEdit = new QPushButton(QStringLiteral("Edit Group"), group);
    cmdDelete = new QPushButton(QStringLiteral("Delete Group"), group);
    cmdNew = new QPushButton(QStringLiteral("New Group"), group);
    cmdOpen->setObjectName(QStringLiteral("cmdOpen"));
    cmdEdit->setObjectName(QStringLiteral("cmdEdit"));
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    cmdNew->setObjectName(QStringLiteral("cmdNew"));
    for (QPushButton* b : {cmdOpen, cmdEdit, cmdDelete, cmdNew})
        gl->addWidget(b);
    // This signal also follows a selection made by code, so setting a row in LoadGroups or
    // cmdDelete_Click can refill the open queue without a click.
    connect(lstGroup, &QListWidget::currentRowChanged, this, &FilePanel::lstGroup_Click);
    connect(lstGroup, &QListWidget::itemDoubleClicked, this, &FilePanel::cmdOpen_Click);
    connect(cmdOpen, &QPushButton::clicked, this, &FilePanel::cmdOpen_Click);
    connect(cmdNew, &QPushButton::clicked, this, &FilePanel::cmdNew_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &FilePanel::cmdEdit_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &FilePanel::cmdDelete_Click);

    pages_->addWidget(individual);
    pages_->addWidget(group);
    lay->addWidget(pages_, 1);
    connect(TabStrip2, &QTabBar::currentChanged, this, &FilePanel::TabStrip2_Click);
}

QAction* FilePanel::mnufilListItem(int index) const
{
    return popupItem(mnufilList, index);
}

QAction* FilePanel::mnudirListItem(int index) const
{
    return popupItem(mnudirList, index);
}

void FilePanel::focusEditor()
{
    // The panel can be set up while the window is still hidden; there is no focus to hand over
    // then.
    if (!w_.isVisible())
        return;
    if (RichTextBox* e = w_.txtEdit(workspace().documents.ActiveDocIndex))
        e->setFocus();
}

bool FilePanel::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the drive list, the folder list or the file-type combo hands the keyboard back to
    // the document (not when a pop-up opens or another window takes over).
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason r = static_cast<QFocusEvent*>(event)->reason();
        if (r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::MouseFocusReason
            || r == Qt::ShortcutFocusReason)
            focusEditor();
    }
    // The event is only observed and goes on to the control as usual.
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- drive, folder and file lists

bool FilePanel::pointAt(const QString& drive, const QString& folder)
{
    // The drive is tested only for being empty: if either argument is empty, the home folder is
    // used. The drive list itself is set from the folder, in dirList_Change.
    QString target = folder;
    if (drive.isEmpty() || folder.isEmpty())
        target = QDir::homePath();
    // On false the panel still shows its previous folder.
    if (!isFolderOnDisk(target))
        return false;
    const QString path = QDir::cleanPath(target);
    {
        // Holds back the changed signal so that dirList_Change does not run twice; the direct call
        // below does the work, even if the path is the one already shown.
        const QSignalBlocker block(dirList);
        dirList->setPath(path);
    }
    dirList_Change();
    return true;
}

void FilePanel::TabStrip2_Click()
{
    pages_->setCurrentIndex(TabStrip2->currentIndex());
}

void FilePanel::drvList_Change()
{
    QString root = drvList->root();
    // Ends only with a drive that is ready, or with the root. Retry tests the same drive again,
    // while Cancel falls back to the drive of the home folder and, if that is not ready either, to
    // "/".
    while (!driveReady(root)) {
        const int answer = MsgBox(QStringLiteral("There is no disk in the specified drive."),
                                  vbExclamation | vbRetryCancel, QString(), &w_);
        if (answer == vbRetry) {
            drvList->refresh();
            continue;
        }
        // Back to the drive holding the user's home folder.
        drvList->selectDriveOf(QDir::homePath());
        root = drvList->root();
        if (!driveReady(root))
            root = QStringLiteral("/");
        break;
    }
    // A drive that is ready may still refuse to be listed; the root is shown then.
    if (!dirList->setPath(root))
        dirList->setPath(QStringLiteral("/"));
    workspace().preferences.PanelDrive = drvList->drive();
    focusEditor();
}

void FilePanel::dirList_Change()
{
    Workspace& ws = workspace();
    const QString path = dirList->path();
    filList->setPath(path);
    // Must come before PanelDrive is stored below, because drive() reports the entry selected
    // here.
    drvList->selectDriveOf(path);
    ws.preferences.PanelFolder = path;
    ws.preferences.PanelDrive = drvList->drive();
    focusEditor();
}

void FilePanel::dirList_Click(const QString& entry)
{
    // A click highlights the folder (Rename and Delete Directory act on it); a double-click
    // opens it.
    Workspace& ws = workspace();
    ws.preferences.PanelFolder = dirList->path();
    focusEditor();
    // The name is kept twice. RenameOldName is shared and the next click on a file overwrites it,
    // whereas HighlightedFolder belongs to the panel and still names the folder after that.
    ws.handovers.rename.RenameOldName = entry;
    HighlightedFolder = entry;
}

void FilePanel::refreshLists()
{
    dirList->refresh();
    filList->refresh();
}

void FilePanel::cboPat_Click()
{
    // A caption without a pattern leaves the file list filtered as it was.
    if (const std::optional<QString> pattern = panelPattern(cboPat->currentText()))
        filList->setPattern(*pattern);
    focusEditor();
}

void FilePanel::filList_Click()
{
    focusEditor();
    RenameHandover& r = workspace().handovers.rename;
    // Replaces any folder path left by dirList_Click with a bare file name, which renameFolder
    // then declines.
    r.RenameOldName = filList->fileName();
    r.SelectedFileName = r.RenameOldName;
}

void FilePanel::filList_DblClick()
{
    // Also runs as the first entry of the file menu. No chosen file, or a name that cannot be
    // used, ends it here; listedFile has already told the user about the latter.
    const std::optional<QString> chosen = listedFile();
    if (!chosen)
        return;
    const QString& path = *chosen;
    switch (panelFileKind(path)) {
    case PanelFileKind::Ignored:
        focusEditor();
        return;
    case PanelFileKind::Picture:
        // The focus moves before the hook runs, so a window that the hook opens can take it
        // afterwards.
        focusEditor();
        if (onOpenPicture)
            onOpenPicture(w_, path);
        return;
    case PanelFileKind::Document:
        OpenDocumentFile(w_, path);
        // Comes after the opening, because focusEditor looks up the active document at the time of
        // the call.
        focusEditor();
        return;
    }
}

std::optional<QString> FilePanel::entryInFolder(const QString& folder, const QString& name, const QString& title)
{
    // Every name, typed or listed, passes through here before it becomes a path for a disk
    // operation. A refused name is reported here, so callers just stop when they get nothing back.
    std::optional<QString> path = nameInFolder(folder, name);
    if (!path)
        MsgBox(unusableNameMessage(name, QStringLiteral("a name")), vbExclamation | vbOKOnly, title, &w_);
    return path;
}

std::optional<QString> FilePanel::listedFile()
{
    const QString name = filList->fileName();
    if (name.isEmpty())
        return std::nullopt;
    return entryInFolder(filList->path(), name, QString());
}

void FilePanel::mnufilListItem_Click(int index)
{
    runPopupItem(index, {&FilePanel::filList_DblClick, &FilePanel::renameFile, &FilePanel::deleteFile});
}

void FilePanel::mnudirListItem_Click(int index)
{
    runPopupItem(index, {&FilePanel::createFolder, &FilePanel::renameFolder, &FilePanel::deleteFolder});
}

void FilePanel::runPopupItem(int index, std::initializer_list<void (FilePanel::*)()> items)
{
    // The menus count from 1 and the list from 0, so entry 2 runs items.begin()[1]; other numbers
    // do nothing.
    if (index >= 1 && index <= int(items.size()))
        (this->*items.begin()[index - 1])();
}

// Moves a file or folder to a new name in the same folder. An existing file is replaced only
// when the user agrees; an existing folder is never replaced.
bool FilePanel::renameEntry(const QString& from, const QString& to)
{
    // Tested first: on a case-blind disk, changing "Notes.txt" to "notes.txt" finds the target
    // already there, and the checks below would ask whether to replace the file with itself.
    if (sameEntry(from, to))
        return QDir().rename(from, to);
    // A document showing that name would write its text over the renamed file at its next save,
    // also when the file is no longer on disk.
    if (slotHolding(w_, to)) {
        MsgBox(openInDocumentMessage(to), vbExclamation | vbOKOnly, QStringLiteral("Rename"), &w_);
        return false;
    }
    const QFileInfo target(to);
    if (target.exists()) {
        // A folder on either side is enough to refuse, so neither a file nor a folder takes the
        // place of an existing folder, and a folder does not replace a file.
        if (target.isDir() || QFileInfo(from).isDir()) {
            MsgBox(to + QStringLiteral(" already exists.\r\nPlease choose a different name."), vbExclamation | vbOKOnly,
                   QStringLiteral("Rename"), &w_);
            return false;
        }
        if (!askToReplace(w_, to, QStringLiteral("Rename")))
            return false;
        // One step: the old file stays whole until the new one takes its name.
        std::error_code ec;
        // Unlike QDir::rename, this call may replace an existing file, which is why it is reached
        // only after the user has agreed. A failure comes back in ec and turns into false.
        std::filesystem::rename(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(), ec);
        return !ec;
    }
    // Never replaces: fails when the name was taken meanwhile.
    return QDir().rename(from, to);
}

void FilePanel::renameFile()
{
    RenameHandover& r = workspace().handovers.rename;
    const std::optional<QString> from = listedFile();
    if (!from)
        return;
    // Read before the dialog, so that the old and the new path lie in the same folder.
    const QString folder = filList->path();
    r.RenameOldName = filList->fileName();
    // The whole handover is filled in before the dialog runs; RenameNewName is read only once the
    // dialog has returned true.
    r.RenameOldPath = *from;
    r.RenameCancelled = false;
    if (!showRenameDialog(&w_))
        return;
    const std::optional<QString> to = entryInFolder(folder, r.RenameNewName, QStringLiteral("Rename"));
    if (!to)
        return;
    r.RenameNewPath = *to;
    // An unchanged name skips the disk and just refreshes the lists. If renameEntry declines or
    // fails, the refresh shows the old name again.
    if (r.RenameNewPath != r.RenameOldPath)
        renameEntry(r.RenameOldPath, r.RenameNewPath);
    refreshLists();
}

void FilePanel::deleteFile()
{
    RenameHandover& r = workspace().handovers.rename;
    // The path is fixed before the question is asked, and the removal uses that same path.
    // QFile::remove deletes for good rather than moving the file to a trash folder.
    const std::optional<QString> path = listedFile();
    if (!path)
        return;
    const QString name = filList->fileName();
    r.SelectedFileName = name;
    const QString question =
        QStringLiteral(" Deleting  \" ") + name + QStringLiteral(" \"\r\n Do you want to continue ?");
    if (MsgBox(question, vbExclamation | vbYesNo, QString(), &w_) == vbYes)
        QFile::remove(*path);
    // Cleared after either answer, so the handover does not go on naming a file that may be gone.
    r.SelectedFileName.clear();
    filList->refresh();
}

void FilePanel::createFolder()
{
    // An empty result means there is nothing to create, and the lists stay as they are.
    const QString NewFolderName = showNewFolderDialog(&w_);
    if (NewFolderName.isEmpty())
        return;
    // mkdir makes one level only and fails without harm when the name is taken; the refresh then
    // shows the folder as it was.
    if (const std::optional<QString> folder =
            entryInFolder(dirList->path(), NewFolderName, QStringLiteral("Create Directory")))
        QDir().mkdir(*folder);
    refreshLists();
}

void FilePanel::renameFolder()
{
    RenameHandover& r = workspace().handovers.rename;
    r.RenameCancelled = false;
    if (r.RenameOldName.isEmpty())
        return;
    // Only a folder entry carries a full path; a name from the file list ends here.
    const QString full = r.RenameOldName;
    const std::optional<QString> name = lastPathPart(full);
    if (!name || name->isEmpty())
        return;
    // The dialog gets the last part only: for "/data/work" that is "work". The full path stays in
    // the local copy, which the steps below need for the parent folder.
    r.RenameOldName = *name;
    if (!showRenameDialog(&w_))
        return;
    // The parent comes from the old path and not from the folder shown, because the renamed folder
    // can be the shown one or lie above it.
    const std::optional<QString> renamed =
        entryInFolder(QFileInfo(full).path(), r.RenameNewName, QStringLiteral("Rename"));
    if (!renamed)
        return;
    const QString& target = *renamed;
    // If "/data/work" becomes "/data/job" while "/data/work/src" is shown, the panel has to move
    // to "/data/job/src". This happens before refreshLists, which would otherwise reread a path
    // that no longer exists.
    if (target != full && renameEntry(full, target)) {
        // The folder shown, or one above it, was renamed: follow it.
        if (const std::optional<QString> moved = movedPath(dirList->path(), full, target))
            dirList->setPath(*moved);
        if (HighlightedFolder == full)
            HighlightedFolder = target;
    }
    refreshLists();
    // Set again after the refresh has reread the list, using the new path if the rename succeeded.
    dirList->highlight(HighlightedFolder);
}

void FilePanel::deleteFolder()
{
    if (dirList->listCount() > 0) {
        MsgBox(QStringLiteral("Directory is not empty!\nPlease delete files first."), vbExclamation | vbOKOnly,
               QStringLiteral("Quirnel FTP info"), &w_);
        return;
    }
    if (HighlightedFolder.isEmpty())
        return;
    const QString question =
        QStringLiteral(" Removing  \" ") + HighlightedFolder + QStringLiteral(" \"\r\n Do you want to continue ?");
    // The second button, No, is the default, so pressing Enter at once removes nothing.
    const int style = vbExclamation | vbYesNo | vbDefaultButton2;
    if (MsgBox(question, style, QStringLiteral("Delete Selected File"), &w_) != vbYes)
        return;
    const QString removed = HighlightedFolder;
    // Only an empty folder can go.
    if (QDir().rmdir(removed)) {
        // If the panel stands in the removed folder it moves to the parent, for example from
        // "/data/old" to "/data", before the lists are read again.
        if (isInsideFolder(dirList->path(), removed))
            dirList->setPath(QFileInfo(removed).path());
        // Forgotten only when the removal worked; a further Delete Directory then stops at the
        // empty check until another folder is clicked.
        HighlightedFolder.clear();
    }
    refreshLists();
    workspace().handovers.rename.SelectedFileName.clear();
}

// ---------------------------------------------------------------- groups

void LoadGroupNames(QListWidget& list, const QString& application, const QString& section)
{
    for (const QString& name : readGroupNames(application, section))
        addSorted(list, name);
}

void FillGroupFileList(QListWidget& list, const QString& application, const QString& section)
{
    for (const QString& file : readGroupFiles(application, section))
        addSorted(list, file);
}

void QueueGroupFiles(OpenQueue& queue, const QString& application, const QString& section)
{
    // Adds to what the queue already holds, so a caller that wants just this group clears it
    // first, as lstGroup_Click does.
    for (const QString& file : readGroupFiles(application, section))
        queue.add(file);
}

void FilePanel::LoadGroups()
{
    lstGroup->clear();
    LoadGroupNames(*lstGroup, groupsApp(), groupListSection());
    // Open, Edit and Delete need a group to act on; New stays available with an empty list, so a
    // first group can be made.
    const bool any = lstGroup->count() > 0;
    cmdEdit->setEnabled(any);
    cmdOpen->setEnabled(any);
    cmdDelete->setEnabled(any);
    cmdNew->setEnabled(true);
    if (any)
        lstGroup->setCurrentRow(0);
}

void FilePanel::lstGroup_Click()
{
    OpenQueue& q = openQueue();
    // Cleared even when no group is selected, so files of an earlier group do not stay queued.
    q.clear();
    if (const QListWidgetItem* item = lstGroup->currentItem())
        QueueGroupFiles(q, groupsApp(), item->text());
}

void FilePanel::cmdOpen_Click()
{
    if (!lstGroup->currentItem())
        return;
    // The queue is shared with code outside the panel, so it is rebuilt from the selected group
    // instead of being used as found.
    lstGroup_Click();
    OpenQueue& q = openQueue();
    // The queue's own index is the loop counter. After a full run over three files it is 3; when
    // the limit stops the loop, it stays on the file that did not fit. A file refused for another
    // reason is passed over.
    for (q.OpenQueueIndex = 0; q.OpenQueueIndex < q.lstGroup1.size(); ++q.OpenQueueIndex) {
        // Once no further document fits, the rest of the group would only repeat that message.
        if (!OpenFileIntoTab(w_, q.lstGroup1[q.OpenQueueIndex]) && w_.slotIndexes().full())
            break;
        // Repaints between files but holds back clicks, since selecting another group here would
        // clear the queue this loop is walking.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

void FilePanel::showGroupDialog(int groupEditMode)
{
    // Mode 1 is a new group and mode 0 an edit; the name of the selected group is passed in both,
    // or an empty one when nothing is selected.
    const QListWidgetItem* item = lstGroup->currentItem();
    frmGroup dlg(w_, groupEditMode, item ? item->text() : QString());
    const int outcome = dlg.exec();
    // This outcome leaves the window and the list untouched. Any other shows the window again and
    // reselects the active document's tab; only Saved rereads the groups, which also moves the
    // selection to the first one.
    if (outcome == frmGroup::Closed)
        return;
    w_.show();
    w_.picTabBox_Click(workspace().documents.ActiveDocIndex);
    if (outcome == frmGroup::Saved)
        LoadGroups();
}

void FilePanel::cmdNew_Click()
{
    showGroupDialog(1);
}

void FilePanel::cmdEdit_Click()
{
    if (lstGroup->currentItem())
        showGroupDialog(0);
}

void FilePanel::cmdDelete_Click()
{
    const QListWidgetItem* item = lstGroup->currentItem();
    if (!item)
        return;
    // Copied, because the list item is destroyed further down.
    const QString name = item->text();
    if (MsgBox(QStringLiteral("Do you really want to delete group \"") + name + u'"', vbYesNo, QString(), &w_) != vbYes)
        return;
    const int at = lstGroup->currentRow();
    deleteGroup(name);
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete lstGroup->takeItem(at);
    if (lstGroup->count() == 0) {
        cmdEdit->setEnabled(false);
        cmdOpen->setEnabled(false);
        cmdDelete->setEnabled(false);
        return;
    }
    // Moves to the group above: deleting row 2 selects row 1, and deleting row 0 selects the one
    // that moved up into its place.
    lstGroup->setCurrentRow(at > 0 ? at - 1 : 0);
}

}  // namespace quirnel
