#pragma once
// Looking at the active document as a web page: the Edit/Browse view of the window with the
// browser pane, and handing the document to one of three external browsers (frmBrowse,
// StartBrowser). Both honour the browse mode of the settings: ask to save, save automatically,
// or show a temporary copy of the editor's text.

#include "core/Preview.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

class QComboBox;
class QVBoxLayout;
class QTabBar;
class QTimer;
class QToolBar;
class QUrl;
class QWidget;

namespace quirnel {

class frmEditor;
class frmBrowse;

// Registers frmBrowse and the settings hook that keeps its buttons current.
void installBrowseCommands();

class BrowserPreview : public QObject {
    Q_OBJECT
public:
    explicit BrowserPreview(frmEditor& window);
    ~BrowserPreview() override;

    // Builds the browse pane into container: picBrowseTools (toolBrowse, "Location:", cboAddress)
    // above the browser WebBrowser. Only the window with the browser pane calls it. The browser
    // starts once the main window has shown its first frame, or when it is first needed.
    void buildPane(QWidget* container);
    // Starts the browser now if it has not started yet.
    void ensureBrowser();

    // The Edit (0) or Browse (1) tab was chosen. A failure while switching is reported and
    // leaves the Edit view with the editing commands on.
    void TabStrip_Click(int tab);
    bool browsing() const { return browsing_; }

    void toolBrowse_ButtonClick(const QString& key);
    void cboAddress_Click();
    // The browser finished loading a page.
    void NavigateComplete(const QUrl& location);
    QStringList addressHistory() const;

    // The toolbar's "Browse" and View's "View in External Browser": frmBrowse when a browser
    // path is set, else a message asking for one.
    void ViewInExternalBrowser();
    // frmBrowse, modeless, owned by the main window; buttons for the configured browsers.
    void showBrowserSelection();
    frmBrowse* browserSelection() const;
    // Browser button n (1 to 3) of frmBrowse was pressed.
    void browseExternal(int n);
    // Starts external browser ChosenBrowser with url as its one argument.
    void StartBrowser(const QString& url);
    // Settings changed: frmBrowse's buttons follow the browser paths.
    void refreshBrowserSelection();

    // The preview copy in use (its exact path), deleted at the next preview, at Edit, 37
    // seconds after it was handed to an external browser, and at shutdown.
    const PreviewCopy& previewCopy() const { return copy_; }

    QToolBar* toolBrowse = nullptr;
    QComboBox* cboAddress = nullptr;
    QWidget* WebBrowser = nullptr;
    int ChosenBrowser = 0;
    bool ImageNoteShown = false;

    // The home page behind the "Quirnel" button and the browser's own home page.
    static QString productHomePage();
    static QString browserHomePage();

signals:
    // The embedded browser is about to load url (tests watch it).
    void navigating(const QUrl& url);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void browserUrlChanged(const QUrl& url);
    void browserLoadFinished();

private:
    void showBrowseView();
    void showEditView();
    void navigate(const QUrl& url);
    void showImageNote();
    // Writes the active editor's text into a new preview copy; its path, or empty after a
    // message saying why.
    QString writePreviewCopy();
    // Asks to save a changed document; true when it was saved (false: not changed, No,
    // cancelled or failed).
    bool promptAndSave();
    bool saveActive();
    void clearUndoAfterSave();

    frmEditor& w_;
    PreviewCopy copy_;
    // Deletes the copy handed to an external browser 37 seconds after the browser started,
    // while it is still the copy in use.
    QTimer* handedCopyTimer_ = nullptr;
    QString handedCopy_;
    QPointer<frmBrowse> frmBrowse_;
    bool browsing_ = false;
    bool AddressUpdating = false;
    QVBoxLayout* paneLayout_ = nullptr;
    QPointer<QWidget> engine_;  // the browser, once started
    // Calls one of the browser's slots (back, forward, reload, stop) when it has started.
    void browserCall(const char* slot);
};

}  // namespace quirnel
