#pragma once
// The main window's file panel: the drive, folder, file-type and file lists with their pop-up
// menus (page "Individual"), and the file groups with their four buttons (page "Group").

#include <QString>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <optional>

class QAction;
class QComboBox;
class QListWidget;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTabBar;

namespace quirnel {

class frmEditor;
class DriveListBox;
class DirListBox;
class FileListBox;
struct OpenQueue;

class FilePanel : public QWidget {
    Q_OBJECT
public:
    FilePanel(frmEditor& owner, QWidget* parent);

    QTabBar* TabStrip2;
    DriveListBox* drvList;
    DirListBox* dirList;
    QComboBox* cboPat;
    FileListBox* filList;
    QMenu* mnufilList;
    QMenu* mnudirList;
    QListWidget* lstGroup;
    QPushButton* cmdOpen;
    QPushButton* cmdEdit;
    QPushButton* cmdDelete;
    QPushButton* cmdNew;

    // Pop-up items 1 to 3.
    QAction* mnufilListItem(int index) const;
    QAction* mnudirListItem(int index) const;

    // The folder entry last clicked in the folder list; Delete Directory removes it.
    QString HighlightedFolder;

    // Shows a folder (the user's home folder when drive or folder is empty); false when it is
    // not a folder.
    bool pointAt(const QString& drive, const QString& folder);
    // Re-reads the folder and file lists (what other programs changed shows); the highlighted
    // folder stays highlighted.
    void refreshLists();
    // Fills the group list from the store, selects the first group and enables Edit, Open and
    // Delete when there is one.
    void LoadGroups();

    void TabStrip2_Click();
    void drvList_Change();
    void dirList_Change();
    void dirList_Click(const QString& entry);
    void cboPat_Click();
    void filList_Click();
    void filList_DblClick();
    void mnufilListItem_Click(int index);
    void mnudirListItem_Click(int index);
    void lstGroup_Click();
    void cmdOpen_Click();
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();

    // Pictures double-clicked in the file list go here (the image dialog); unset, they are ignored.
    static std::function<void(frmEditor&, const QString&)> onOpenPicture;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void focusEditor();
    // Runs pop-up item index (from 1) of the given commands.
    void runPopupItem(int index, std::initializer_list<void (FilePanel::*)()> items);
    bool renameEntry(const QString& from, const QString& to);
    // A name inside a folder, joined as text; a name that would not stay inside it is refused
    // with a message under the title (empty: the program's).
    std::optional<QString> entryInFolder(const QString& folder, const QString& name, const QString& title);
    // The full path of the file selected in the file list; nullopt when none is selected.
    std::optional<QString> listedFile();
    void renameFile();
    void deleteFile();
    void createFolder();
    void renameFolder();
    void deleteFolder();
    void showGroupDialog(int groupEditMode);

    frmEditor& w_;
    QStackedWidget* pages_;
};

// The group store read into the panel's lists.
void LoadGroupNames(QListWidget& list, const QString& application, const QString& section);
void FillGroupFileList(QListWidget& list, const QString& application, const QString& section);
void QueueGroupFiles(OpenQueue& queue, const QString& application, const QString& section);

}  // namespace quirnel
