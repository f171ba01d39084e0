#pragma once
// The main window. One class serves both variants: with the browser pane (frmEditor) and
// without it (frmEditor_nb, the same window built with withBrowser = false).

#include "core/Document.h"
#include "core/DocumentSlots.h"
#include "core/MainOptions.h"
#include "core/MenuTables.h"
#include "core/ui/DocumentHost.h"
#include "platform/ui/CommonDialog.h"

#include <QKeySequence>
#include <QMainWindow>
#include <QMap>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QScrollBar;
class QSplitter;
class QStackedWidget;
class QTabBar;
class QTimer;
class QToolBar;

namespace quirnel {

class RichTextBox;
class TabPicture;
class FilePanel;
class BrowserPreview;
class Toolbars;
class frmEditor;

// The main window chosen at start-up.
frmEditor* MainWindow();
void setMainWindow(frmEditor* window);

// One open document: its tab, caption, editor and document record.
struct DocumentSlot {
    TabPicture* picTabBox = nullptr;
    QLabel* tabCaption = nullptr;
    RichTextBox* txtEdit = nullptr;
    std::shared_ptr<Document> doc;
};

class frmEditor : public QMainWindow, public DocumentHost {
    Q_OBJECT
public:
    explicit frmEditor(bool withBrowser, QWidget* parent = nullptr);
    ~frmEditor() override;

    bool hasBrowserPane() const { return withBrowser_; }

    // The load sequence: stored options, first document, then the command-line file.
    void Form_Load(const QString& commandLine);

    // Document slots.
    // Creates the slot for a new document at index (renumbering the slots first when the index
    // is past the undo store's range) and makes it the active one.
    void CreateDocumentSlot(int index);
    void RemoveDocumentSlot();
    bool NewDocument();
    // Makes the document at index the active one and shows it.
    void ActivateDocument(int index);
    void PaintTabs();
    void FitTabCaption();
    void ActivateNextDocument();
    void ActivatePreviousDocument();
    void picTabBox_Click(int index);

    // Places the panes around the splitter; x (twips) is clamped and written back.
    void SizeControls(double& x);

    static int Red(qint64 colour);
    static int Green(qint64 colour);
    static int Blue(qint64 colour);

    // Controls reached by name.
    RichTextBox* txtEdit(int index) const;
    // The active document's editor; nullptr when there is none.
    RichTextBox* activeEditor() const;
    QLabel* tabCaption(int index) const;
    TabPicture* picTabBox(int index) const;
    QString tag(int index) const;
    void setTag(int index, const QString& tag);
    void setCaption(int index, const QString& caption);
    const SlotIndexSet& slotIndexes() const { return slots_; }
    int tabPictureCount() const { return slots_.count(); }
    QString panelText(int panel) const;
    void setPanelText(int panel, const QString& text);
    QAction* menuItem(const QString& itemArray, int index) const;
    QAction* menuItem(const MenuKey& item) const { return menuItem(item.itemArray, item.index); }
    // Toolbar1's button at a position (from 1; MainToolbarButton names the ones used by state).
    QAction* toolbarButton(int position) const;
    // Toolbar1, the HTML toolbar pages and their tab strip.
    Toolbars* toolbars() const { return toolbars_; }
    CommonDialog& CMDialog1() { return *dialog_; }
    const TabStripState& tabStrip() const { return strip_; }
    double tabWidth() const { return TabWidth; }
    double tabCaptionMaxWidth() const { return TabCaptionMaxWidth; }
    QSplitter* splitter() const { return splitter_; }
    bool filePanelVisible() const;
    // The drive, folder and file lists and the file groups.
    FilePanel* filePanel() const { return filePanel_; }
    double splitterPosition() const;  // twips
    QTabBar* viewTabStrip() const { return TabStrip; }
    const MainWindowOptions& options() const { return options_; }
    void showDocumentArea();
    // The browse view and the external browsers.
    BrowserPreview* preview() const { return preview_; }
    // Shows the edit view (0) or the browse view (1) of the window with the browser pane.
    void showView(int tab);
    // Hides the file panel, or shows it again at the splitter's last position.
    void toggleFilePanel();
    // All document editors, the template included.
    QList<RichTextBox*> allEditors() const;

    // DocumentHost
    RichTextBox* editor(int index) override { return txtEdit(index); }
    Document* document(int index) override;
    QList<int> documentIndexes() const override;
    void setChanged(int index, bool changed) override;
    void setUndoEnabled(bool enabled) override;
    void setCutCopyEnabled(bool enabled) override;
    void setLinePanel(const QString& text) override { setPanelText(3, text); }
    QWidget* hostWindow() override { return this; }
    void activateDocument(int index) override { picTabBox_Click(index); }
    CommonDialog& commonDialog() override { return *dialog_; }

    // Runs the one-second timer's work once.
    void Timer1_Timer();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void buildMenus();
    void buildFilePanel();
    void buildDocumentArea();
    void layoutTabs();
    void applyStrip();
    void refitTabStrip();
    void fitPageTabs();
    double stripAreaWidth() const;  // twips
    void showTabInfo(int index);
    void placeWindow();
    bool pointFilePanel(const QString& drive, const QString& folder);
    bool QueryUnload();

    bool withBrowser_;
    MainWindowOptions options_;
    SlotIndexSet slots_;
    QMap<int, DocumentSlot> slotMap_;
    TabStripState strip_;
    double TabWidth = 2255;
    double TabCaptionMaxWidth = 1950;
    QString ActiveTabColor = QStringLiteral("10612985");
    QString InactiveTabColor = QStringLiteral("7195111");
    bool shuttingDown_ = false;
    double lastSplitter_ = 0;  // twips, while the file panel is hidden

    std::unique_ptr<CommonDialog> dialog_;
    QMap<QString, QMap<int, QAction*>> menuItems_;
    Toolbars* toolbars_ = nullptr;
    QList<QKeySequence> programKeys_;  // menu shortcuts the editors must leave alone
    QLabel* panels_[5] = {};
    QToolBar* Toolbar1 = nullptr;
    QTabBar* TabStrip1 = nullptr;
    QStackedWidget* btnTabContainer = nullptr;
    QSplitter* splitter_ = nullptr;
    FilePanel* filePanel_ = nullptr;
    QTabBar* TabStrip = nullptr;          // "Edit" / "Browse", browser variant only
    QStackedWidget* viewStack_ = nullptr;
    QWidget* picTabContainer0 = nullptr;
    QWidget* picTabContainer1 = nullptr;
    QWidget* tabRow_ = nullptr;           // visible part of the strip
    QWidget* fraTab = nullptr;
    QScrollBar* HScroll1 = nullptr;
    QStackedWidget* editorStack_ = nullptr;
    RichTextBox* template_ = nullptr;     // txtEdit(0)
    BrowserPreview* preview_ = nullptr;
    QTimer* Timer1 = nullptr;
};

}  // namespace quirnel
