/*
 * Shows the active document as a web page, either in the window's own browse pane or in an
 * external program. TabStrip_Click leads to showBrowseView, which picks the saved file or a
 * temporary copy by the browse mode and passes it to navigate; the view's loadFinished signal
 * comes back through NavigateComplete to refill the address box. The external route runs from
 * ViewInExternalBrowser through the selection window's browserChosen signal to browseExternal and
 * StartBrowser. Both routes share the one preview copy in copy_, so a new preview replaces what
 * the other route wrote. The pane's widgets stay null until buildPane has run, which is why the
 * methods test them first.
 */
#include "app/BrowserPreview.h"

#include "core/FileUrls.h"
#include "app/DocumentCommands.h"
#include "app/MainToolHost.h"
#include "app/frmSettings.h"
#include "app/FilePanel.h"
#include "app/FilePanelLists.h"
#include "app/Startup.h"
#include "app/Toolbars.h"
#include "app/frmBrowse.h"
#include "app/frmEditor.h"
#include "core/Document.h"
#include "core/SettingsValues.h"
#include "core/TextFile.h"
#include "core/ToolbarTables.h"
#include "core/UndoStore.h"
#include "core/Workspace.h"
#include "core/ui/EditableList.h"
#include "core/ui/ToolWindows.h"
#include "platform/SettingsStore.h"
#include "platform/Shell.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RichTextBox.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#ifdef QUIRNEL_HAVE_WEBENGINE
#include <QLibrary>
#include <QOpenGLContext>

// Declared by hand because Qt exports this function without a public header for it. The signature
// must match Qt's own, or the program will not link.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
QT_END_NAMESPACE
#endif

namespace quirnel {

namespace {

// The keys and tips run in parallel, and buildPane walks both with a fixed count of six.
// toolBrowse_ButtonClick compares against the key texts, so a renamed key must change there too.
const char* const kBrowseKeys[] = {"Back", "Stop", "Forward", "Refresh", "Home", "Quirnel"};
const char* const kBrowseTips[] = {"Back", "Stop", "Forward", "Refresh", "Home (IE settings)", "Quirnel Home Page"};

QString savePromptText(const QString& path)
{
    return QStringLiteral("[") + path + QStringLiteral("] needs to be saved.\r\nWould you like to save it now?\r\n");
}

#ifdef QUIRNEL_HAVE_WEBENGINE
// Stays null when the program already had a share context; dropShareContext is registered just for
// a context made here.
QOpenGLContext* g_shareContext = nullptr;

void dropShareContext()
{
    // Qt's global pointer is cleared before the delete, so it is not left pointing at a destroyed
    // context. A context that someone else has set in the meantime is left alone.
    if (QOpenGLContext::globalShareContext() == g_shareContext)
        qt_gl_set_global_share_context(nullptr);
    delete g_shareContext;
    g_shareContext = nullptr;
}

// The browser engine shares its drawing with the window through one OpenGL context for the
// whole program; it is made here, when the engine first starts, unless the program made it.
void ensureShareContext()
{
    // Returning here also skips the clean-up routine below, so a context owned by other code is
    // not deleted by this one.
    if (QOpenGLContext::globalShareContext())
        return;
    g_shareContext = new QOpenGLContext;
    // The format has to be set before create(), which is when it takes effect.
    g_shareContext->setFormat(QSurfaceFormat::defaultFormat());
    g_shareContext->create();
    qt_gl_set_global_share_context(g_shareContext);
    // Runs while the application object is being destroyed, so the context outlives the event loop
    // but not the application.
    qAddPostRoutine(dropShareContext);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

// A new browser from the browser module, or nullptr when the module cannot be loaded.
QWidget* createWebView(QWidget* parent)
{
    // Made on the first call and kept for the life of the process, because the views run code from
    // this library. A failed load is not reported here; it shows as a null result from resolve.
    static QLibrary* module = [] {
        auto* lib = new QLibrary(webViewModulePath());
        lib->load();
        return lib;
    }();
    using Create = QWidget* (*)(QWidget*);
    // The module is found by this exact exported name, and the compiler cannot check the cast: a
    // changed signature on either side would go wrong at run time.
    const auto create = reinterpret_cast<Create>(module->resolve("quirnelCreateWebView"));
    if (!create)
        return nullptr;
    // Comes after the null test, so no OpenGL context is made when the module is missing, and
    // before the view is created, since the engine needs the context when it starts.
    ensureShareContext();
    return create(parent);
}
#endif

}  // namespace

// The window is the QObject parent and so destroys this object; the reference w_ relies on that.
BrowserPreview::BrowserPreview(frmEditor& window) : QObject(&window), w_(window)
{
    handedCopyTimer_ = new QTimer(this);
    handedCopyTimer_->setObjectName(QStringLiteral("handedCopyTimer"));
    handedCopyTimer_->setSingleShot(true);
    handedCopyTimer_->setInterval(37000);
    connect(handedCopyTimer_, &QTimer::timeout, this, [this] {
        // Only the exact copy that was handed over; a newer one belongs to its own viewer.
        if (!handedCopy_.isEmpty() && copy_.path() == handedCopy_)
            copy_.remove();
        // Cleared whether or not the copy was removed, so a path that has had its time is not
        // compared again.
        handedCopy_.clear();
    });
    // The copy goes at shutdown even when the window outlives the event loop.
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { copy_.remove(); });
}

BrowserPreview::~BrowserPreview() = default;

QString BrowserPreview::productHomePage()
{
    // Read at each call, so a changed setting works at the next button press. The built-in address
    // serves when nothing is stored.
    return SettingsStore::GetSetting(settingsApp(), QStringLiteral("Config"), QStringLiteral("ProductHomePage"),
                                     QStringLiteral(QUIRNEL_WEB_ADDRESS));
}

QString BrowserPreview::browserHomePage()
{
    return SettingsStore::GetSetting(settingsApp(), QStringLiteral("Config"), QStringLiteral("BrowserHomePage"),
                                     QStringLiteral("about:blank"));
}

// Until this has run, toolBrowse, cboAddress, WebBrowser and paneLayout_ are null, and the rest of
// the class treats that as a window without a browse pane.
void BrowserPreview::buildPane(QWidget* container)
{
    auto* bl = new QVBoxLayout(container);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->setSpacing(0);
    auto* tools = new QWidget(container);
    tools->setObjectName(QStringLiteral("picBrowseTools"));
    auto* tl = new QHBoxLayout(tools);
    tl->setContentsMargins(2, 0, 2, 0);
    toolBrowse = new QToolBar(tools);
    toolBrowse->setObjectName(QStringLiteral("toolBrowse"));
    // The tag "empty" marks buttons without pictures. showBrowseView loads the pictures when it
    // sees the tag, and showEditView drops them and sets it again.
    toolBrowse->setProperty("tag", QStringLiteral("empty"));
    toolBrowse->setIconSize(QSize(16, 16));
    for (int i = 0; i < 6; ++i) {
        QAction* a = toolBrowse->addAction(QString::fromLatin1(kBrowseKeys[i]));
        setButtonKey(a, QString::fromLatin1(kBrowseKeys[i]));
        a->setToolTip(QString::fromLatin1(kBrowseTips[i]));
        // Captured by value, because the lambda runs long after the loop has ended. For i = 4 the
        // key is "Home" while the tip reads "Home (IE settings)".
        const QString key = QString::fromLatin1(kBrowseKeys[i]);
        connect(a, &QAction::triggered, this, [this, key] { toolBrowse_ButtonClick(key); });
    }
    auto* location = new QLabel(QStringLiteral("Location:"), tools);
    cboAddress = editableList({}, tools);
    cboAddress->setObjectName(QStringLiteral("cboAddress"));
    tl->addWidget(toolBrowse);
    tl->addWidget(location);
    tl->addWidget(cboAddress, 1);
    bl->addWidget(tools);
    // A choice from the list and Return in the text field share one handler, which reads the box's
    // current text and not the index.
    connect(cboAddress, &QComboBox::activated, this, [this](int) { cboAddress_Click(); });
    connect(cboAddress->lineEdit(), &QLineEdit::returnPressed, this, [this] { cboAddress_Click(); });
    // The browser itself starts after the window's first frame (starting its engine takes a
    // while), or at once when it is wanted earlier; an empty pane stands in for it until then.
    WebBrowser = new QWidget(container);
    WebBrowser->setObjectName(QStringLiteral("WebBrowser"));
    bl->addWidget(WebBrowser, 1);
    // Kept so that ensureBrowser can swap the empty pane for the browser; while it is null,
    // ensureBrowser does nothing.
    paneLayout_ = bl;
    w_.installEventFilter(this);
}

// Removes itself at the first paint, so the start is scheduled once. The zero timer delays it
// until the event loop runs again, after this paint has been handled. The event itself goes on to
// the window as usual.
bool BrowserPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &w_ && event->type() == QEvent::Paint) {
        w_.removeEventFilter(this);
        QTimer::singleShot(0, this, &BrowserPreview::ensureBrowser);
    }
    return QObject::eventFilter(watched, event);
}

void BrowserPreview::ensureBrowser()
{
#ifdef QUIRNEL_HAVE_WEBENGINE
    // Makes repeated calls harmless. When the module fails to load, engine_ stays null, the empty
    // pane remains and the next call tries again.
    if (!paneLayout_ || engine_)
        return;
    QWidget* view = createWebView(WebBrowser->parentWidget());
    if (!view)
        return;
    engine_ = view;
    // Connected by signature text because the view is known here just as a QWidget. A mismatch
    // with the module's signals would show at run time, not when compiling.
    connect(view, SIGNAL(urlChanged(QUrl)), this, SLOT(browserUrlChanged(QUrl)));
    connect(view, SIGNAL(loadFinished(bool)), this, SLOT(browserLoadFinished()));
    // Takes over the name of the empty pane, so a lookup by object name works before and after the
    // swap.
    view->setObjectName(QStringLiteral("WebBrowser"));
    // Has to be read before the swap, since the old widget loses the focus when it is deleted.
    const bool focused = WebBrowser->hasFocus();
    // replaceWidget hands back the layout item of the old widget, which the caller must delete. It
    // does not delete the widget itself, hence the second delete.
    delete paneLayout_->replaceWidget(WebBrowser, view);
    delete WebBrowser;
    WebBrowser = view;
    if (focused)
        view->setFocus();
#endif
}

// Covers the time until the load finishes, when NavigateComplete sets the box again. Ordinary
// addresses are left for NavigateComplete to enter.
void BrowserPreview::browserUrlChanged(const QUrl& url)
{
    // A preview copy is never shown as an address.
    if (PreviewCopy::isPreviewLocation(url.toString()) && cboAddress)
        cboAddress->setEditText(QStringLiteral("Temporary File"));
}

// The signal's success flag is dropped by the connection, so a failed load also reaches the
// address list. The address is read as a property because the view's real class is not known here.
void BrowserPreview::browserLoadFinished()
{
    if (engine_)
        NavigateComplete(engine_->property("url").toUrl());
}

// The slot is looked up by name at run time, so a misspelled name compiles and simply does nothing
// useful. Without a started browser the call is ignored.
void BrowserPreview::browserCall(const char* slot)
{
    if (engine_)
        QMetaObject::invokeMethod(engine_, slot);
}

// ---------------------------------------------------------------- the view switch

void BrowserPreview::TabStrip_Click(int tab)
{
    // Any tab number other than 1 counts as Edit.
    if (tab == 1)
        showBrowseView();
    else
        showEditView();
}

// Turns the editing commands off, settles which file to show, starts loading it and then switches
// the view. A failure to write the copy returns to tab 0, whose handler undoes the first steps.
void BrowserPreview::showBrowseView()
{
    if (!toolBrowse)
        return;
    Toolbars* bars = w_.toolbars();
    if (bars && toolBrowse->property("tag").toString() == QLatin1String("empty"))
        bars->LoadToolbarImages(QStringLiteral("toolBrowse"));
    if (bars)
        bars->DisableEditorUi();
    // Has to follow DisableEditorUi, so that the Browse button ends up usable whatever that call
    // did to it.
    if (QAction* b = w_.toolbarButton(MainToolbarButton::Browse))
        b->setEnabled(true);
    // Set before anything can fail: showEditView turns the editing commands back on just when it
    // finds this true.
    browsing_ = true;

    const SettingsValues settings = storedSettingsValues(workspace().preferences.colors);
    QString target;
    // True covers the temporary copy mode, the prompt mode whatever the answer, and an automatic
    // save that did not succeed. A completed automatic save is the one case that shows the
    // document's own file.
    bool showsCopy = true;
    if (settings.browseMode == BrowseMode::SaveAutomatically) {
        // A save that fails or is cancelled shows the temporary copy, never a stale file.
        if (saveActive()) {
            // Read after the save, when the tag holds the path just written, even for a document
            // that was untitled before.
            target = w_.tag(workspace().documents.ActiveDocIndex);
            showsCopy = false;
        }
    } else if (settings.browseMode == BrowseMode::PromptToSave) {
        // The result is not needed: the answer decides whether the file is saved, and the pane
        // shows a copy of the editor's text either way.
        promptAndSave();
    }
    QUrl url;
    if (showsCopy) {
        showImageNote();
        const QString copy = writePreviewCopy();
        if (copy.isEmpty()) {
            w_.showView(0);  // the tab's signal turns editing back on
            return;
        }
        url = QUrl::fromLocalFile(copy);
        // showImageNote tests this flag but does not set it; it is set here once a copy exists, so
        // the note is not repeated for later previews.
        ImageNoteShown = true;
    } else {
        url = QUrl::fromLocalFile(target);
    }
    navigate(url);
    if (cboAddress) {
        if (showsCopy) {
            cboAddress->setEditText(QStringLiteral("Temporary File"));
        } else {
            // The document's path joins the list (once) and shows in the box.
            if (cboAddress->findText(target, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
                cboAddress->addItem(target);
            cboAddress->setEditText(target);
        }
    }
    w_.showView(1);
    if (WebBrowser)
        WebBrowser->setFocus();
}

void BrowserPreview::showEditView()
{
    if (toolBrowse) {
        // Dropping the pictures and setting the tag go together; with just one of them done, the
        // next showBrowseView would leave the buttons bare or load pictures again for nothing.
        toolBrowse->setProperty("tag", QStringLiteral("empty"));
        for (QAction* a : toolBrowse->actions())
            a->setIcon(QIcon());
    }
    // Removed before the file list is refreshed below. The copy is written to the panel's folder,
    // and an earlier refresh could still list it.
    copy_.remove();
    browserCall("stop");
    // The old state is kept because the editing commands are turned on just when a browse view had
    // turned them off.
    const bool was = browsing_;
    browsing_ = false;
    if (was) {
        if (Toolbars* bars = w_.toolbars())
            bars->EnableEditorUi();
    }
    if (FilePanel* p = w_.filePanel())
        p->filList->refresh();
    if (RichTextBox* e = w_.activeEditor())
        e->setFocus();
}

void BrowserPreview::navigate(const QUrl& url)
{
    ensureBrowser();
    // Emitted even when no browser could be started, so listeners learn of the request in a build
    // without the engine too.
    emit navigating(url);
    if (engine_)
        engine_->setProperty("url", url);
}

// Rebuilds the address list from its own contents plus the loaded page. Local files are listed as
// plain paths, a form that cboAddress_Click can turn back into a file URL.
void BrowserPreview::NavigateComplete(const QUrl& location)
{
    if (!cboAddress)
        return;
    const QString where = location.isLocalFile() ? location.toLocalFile() : location.toString();
    QStringList history = addressHistory();
    // While this is set, cboAddress_Click returns at once, so rebuilding the list cannot start
    // another load.
    AddressUpdating = true;
    // Changes history in place. A false result means the page did not go into the list, and the
    // box then shows the "Temporary File" label; otherwise the first entry is selected as the
    // current page.
    const bool listed = updateAddressHistory(history, where);
    cboAddress->clear();
    cboAddress->addItems(history);
    if (listed)
        cboAddress->setCurrentIndex(0);
    else
        cboAddress->setEditText(QStringLiteral("Temporary File"));
    AddressUpdating = false;
}

QStringList BrowserPreview::addressHistory() const
{
    // The combo box is itself the store of the history, so this reads the entries back in their
    // shown order.
    QStringList list;
    if (cboAddress)
        for (int i = 0; i < cboAddress->count(); ++i)
            list.append(cboAddress->itemText(i));
    return list;
}

void BrowserPreview::cboAddress_Click()
{
    if (AddressUpdating || !cboAddress)
        return;
    const QString text = cboAddress->currentText().trimmed();
    // "Temporary File" is a label, not an address. Without this test fromUserInput would try to
    // make a web address of it.
    if (text.isEmpty() || text == QLatin1String("Temporary File"))
        return;
    // An absolute path becomes a file URL. Other text goes through fromUserInput, which completes
    // a bare host name with a scheme.
    const QUrl url = QFileInfo(text).isAbsolute() ? QUrl::fromLocalFile(text) : QUrl::fromUserInput(text);
    navigate(url);
    if (WebBrowser)
        WebBrowser->setFocus();
}

void BrowserPreview::toolBrowse_ButtonClick(const QString& key)
{
    // A button may be pressed before the first frame has started the browser, so it is started
    // here. If that fails, the calls below have no effect.
    ensureBrowser();
    if (key == QLatin1String("Back"))
        browserCall("back");
    else if (key == QLatin1String("Stop"))
        browserCall("stop");
    else if (key == QLatin1String("Forward"))
        browserCall("forward");
    else if (key == QLatin1String("Refresh"))
        browserCall("reload");
    if (key == QLatin1String("Home"))
        navigate(QUrl(browserHomePage()));
    else if (key == QLatin1String("Quirnel"))
        navigate(QUrl(productHomePage()));
    if (WebBrowser)
        WebBrowser->setFocus();
}

// ---------------------------------------------------------------- saving and the copy

void BrowserPreview::showImageNote()
{
    // The flag is tested first, so the settings are not read again once the note has been dealt
    // with.
    if (ImageNoteShown || storedSettingsValues(workspace().preferences.colors).noImageMessage)
        return;
    MsgBox(QStringLiteral("To view images in browser, the image file must be located in the directory highlighted "
                          "at left.  You may disable this message in the Options/Settings Menu"),
           vbInformation, QString(), &w_);
}

// Takes the text from the editor and not from the disk, so unsaved changes show in the preview.
// The document's own state is left as it is.
QString BrowserPreview::writePreviewCopy()
{
    RichTextBox* e = w_.activeEditor();
    const Document* d = w_.document(workspace().documents.ActiveDocIndex);
    // Returns empty without a message, unlike a failed write below; callers cannot tell the two
    // apart and just stop.
    if (!e || !d)
        return QString();
    const QByteArray text = e->textBytes();
    QString unencodable;
    QByteArray bytes = encodeForSave(text, d->encoding, d->lineEnds, &unencodable);
    // When the document's encoding cannot store a character, such as a Greek letter in Latin-1
    // text, the copy alone is written as UTF-8. No question is asked, because the document keeps
    // its own encoding.
    if (!unencodable.isEmpty())
        bytes = encodeForSave(text, TextEncoding::Utf8, d->lineEnds);
    QString folder;
    // The copy goes into the folder shown in the file panel, so relative links and images resolve
    // against that folder. The stored panel folder stands in when the panel is absent or has no
    // path.
    if (FilePanel* p = w_.filePanel())
        folder = p->filList->path();
    if (folder.isEmpty())
        folder = workspace().preferences.PanelFolder;
    const QString path = copy_.write(folder, bytes);
    if (path.isEmpty())
        MsgBox(copy_.error(), vbExclamation, QStringLiteral("Quirnel Browse Error"), &w_);
    return path;
}

bool BrowserPreview::saveActive()
{
    // Both NotSaved and Cancelled count as false, which sends the callers to the temporary copy.
    return SaveDocument(w_) == SaveStatus::Saved;
}

bool BrowserPreview::promptAndSave()
{
    const int index = workspace().documents.ActiveDocIndex;
    const Document* d = w_.document(index);
    if (!d || !d->changed)
        return false;
    const int answer = MsgBox(savePromptText(w_.tag(index)), vbExclamation | vbYesNo,
                              QStringLiteral("Quirnel Save Prompt"), &w_);
    // On No the save is not attempted, as the right-hand side is evaluated after a Yes alone.
    return answer == vbYes && saveActive();
}

void BrowserPreview::clearUndoAfterSave()
{
    // The saved text stays as the base; the steps above it go.
    if (Document* d = w_.document(workspace().documents.ActiveDocIndex))
        d->history.clearAbove(0);
    w_.setUndoEnabled(false);
}

// ---------------------------------------------------------------- external browsers

void BrowserPreview::ViewInExternalBrowser()
{
    const Workspace& ws = workspace();
    // One non-empty path is enough to go on. Whether it names a runnable program is checked later,
    // in StartBrowser.
    if (ws.preferences.ExternalBrowserPath0.isEmpty() && ws.preferences.ExternalBrowserPath1.isEmpty() && ws.preferences.ExternalBrowserPath2.isEmpty()) {
        MsgBox(QStringLiteral("You must provide a path to the browser in Options Settings."), vbInformation | vbOKOnly,
               QString(), &w_);
        return;
    }
    // The window is opened by its registered name, so installBrowseCommands must have run first;
    // its handler then calls showBrowserSelection.
    openToolWindow(QStringLiteral("frmBrowse"), mainToolHost(), ToolOpenRequest{false, QString(), QString()});
}

void installBrowseCommands()
{
    // Both handlers look up the main window when they run, so they can be registered before a
    // window exists and do nothing while there is none.
    registerToolWindow(QStringLiteral("frmBrowse"), [](ToolHost&, const ToolOpenRequest&) {
        if (frmEditor* w = MainWindow())
            w->preview()->showBrowserSelection();
    });
    settingsServices().browserPathsChanged = [] {
        if (frmEditor* w = MainWindow())
            w->preview()->refreshBrowserSelection();
    };
}

frmBrowse* BrowserPreview::browserSelection() const
{
    return frmBrowse_.data();
}

void BrowserPreview::showBrowserSelection()
{
    if (!frmBrowse_) {
        frmBrowse_ = new frmBrowse(&w_);
        // Queued because StartBrowser closes the very window that sends this signal and schedules
        // its deletion. The button's own handler can return before that begins.
        connect(frmBrowse_, &frmBrowse::browserChosen, this, &BrowserPreview::browseExternal, Qt::QueuedConnection);
    }
    // Done for a reused window as well, whose buttons may date from before a change of the paths.
    refreshBrowserSelection();
    frmBrowse_->show();
    frmBrowse_->raise();
    frmBrowse_->activateWindow();
}

void BrowserPreview::refreshBrowserSelection()
{
    if (frmBrowse_) {
        const Workspace& ws = workspace();
        frmBrowse_->setBrowserPaths({ws.preferences.ExternalBrowserPath0, ws.preferences.ExternalBrowserPath1, ws.preferences.ExternalBrowserPath2});
    }
}

void BrowserPreview::browseExternal(int n)
{
    // Stored in a member because StartBrowser receives just the URL and finds the program through
    // this number.
    ChosenBrowser = n;
    const SettingsValues settings = storedSettingsValues(workspace().preferences.colors);
    const int index = workspace().documents.ActiveDocIndex;
    const Document* d = w_.document(index);
    if (!d)
        return;
    // Called after a completed save, so d->path is read when an untitled document already has its
    // chosen name.
    const auto givePath = [&] {
        clearUndoAfterSave();
        StartBrowser(localFileUrl(d->path));
    };
    const auto giveCopy = [&] {
        showImageNote();
        const QString copy = writePreviewCopy();
        if (!copy.isEmpty())
            StartBrowser(localFileUrl(copy));
    };
    switch (settings.browseMode) {
    case BrowseMode::PromptToSave: {
        // The file on disk already matches the editor, so it is handed over without a question and
        // the undo steps stay. An untitled document without changes goes on: promptAndSave returns
        // false for it and it is handed over as a copy.
        if (!d->changed && !d->untitled()) {
            StartBrowser(localFileUrl(d->path));
            return;
        }
        if (promptAndSave())
            givePath();
        else
            giveCopy();
        return;
    }
    case BrowseMode::SaveAutomatically:
        // A save that fails or is cancelled keeps the history and hands over the copy.
        if (saveActive())
            givePath();
        else
            giveCopy();
        return;
    case BrowseMode::TemporaryCopy: giveCopy(); return;
    }
}

void BrowserPreview::StartBrowser(const QString& url)
{
    // The selection window goes first, whether or not the program then starts. The pointer is
    // cleared at once because deleteLater leaves the object alive for a while, and the next
    // request must build a new window.
    if (frmBrowse_) {
        frmBrowse_->close();
        frmBrowse_->deleteLater();
        frmBrowse_ = nullptr;
    }
    ImageNoteShown = true;
    const Workspace& ws = workspace();
    const QString paths[] = {ws.preferences.ExternalBrowserPath0, ws.preferences.ExternalBrowserPath1, ws.preferences.ExternalBrowserPath2};
    // Button numbers start at 1 and the array at 0, so button 2 takes paths[1], which is
    // ExternalBrowserPath1. A number outside 1 to 3, such as the initial 0, gives an empty path
    // and the message below.
    const QString program = ChosenBrowser >= 1 && ChosenBrowser <= 3 ? paths[ChosenBrowser - 1] : QString();
    const QFileInfo info(program);
    if (program.isEmpty() || !info.isFile() || !info.isExecutable()) {
        MsgBox(QStringLiteral("You must correct path to browser!"), vbExclamation, QString(), &w_);
        // No program will read the copy now, so it is not kept for the timer.
        copy_.remove();
        return;
    }
    // A copy from the browse pane may exist while the document's own file is being handed over.
    // Comparing the paths keeps that copy from being removed or timed on behalf of another file.
    const bool handsCopy = !copy_.path().isEmpty() && QUrl(url).toLocalFile() == copy_.path();
    QString error;
    if (!startProgram(info.absoluteFilePath(), {url}, &error)) {
        MsgBox(QStringLiteral("The browser \"%1\" could not be started: %2").arg(program, error), vbExclamation,
               QString(), &w_);
        if (handsCopy)
            copy_.remove();
        return;
    }
    // A copy handed over goes once the browser has had time to read it.
    if (handsCopy) {
        // Remembered apart from copy_, which may hold a newer preview by the time the timer fires.
        handedCopy_ = copy_.path();
        // Starting a running timer restarts it, so a second hand-over gets the full delay.
        handedCopyTimer_->start();
    }
}

}  // namespace quirnel
