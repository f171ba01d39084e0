/*
 * Opens, saves and closes documents in the window's tabs and reports failures to the user. Opening
 * reads and decodes the file, finds a slot, fills it in bindFile and then activates it; saving
 * goes from SaveDocument or WriteDocumentAs through writeActive, which encodes and writes the
 * text. Nearly all of this works on the slot named by ActiveDocIndex, so the right document must
 * be active before a call. ProceedFlag carries the outcome to other code: saving from SaveDocument
 * and closing set it to -1 at the start and to 0 when the user cancels.
 */
#include "app/DocumentCommands.h"

#include "app/FilePanel.h"
#include "app/MainToolHost.h"
#include "app/FilePanelLists.h"
#include "app/Startup.h"
#include "app/frmEditor.h"
#include "core/FilePanelRules.h"
#include "core/Document.h"
#include "core/TextFile.h"
#include "core/Workspace.h"
#include "core/ui/Editing.h"
#include "core/ui/ToolWindows.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RichTextBox.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>

namespace quirnel {

// Gives the slot whose document is this file, or 0 for none, so callers can use the result as a
// condition. Untitled documents are skipped because their path names no file; a copy opened as
// untitled therefore does not count as holding the file.
int slotHolding(frmEditor& w, const QString& path)
{
    for (int i : w.documentIndexes())
        if (Document* d = w.document(i); d && !d->untitled() && samePath(d->path, path))
            return i;
    return 0;
}

namespace {

// Descriptions and patterns alternate, separated by a bar, and a semicolon separates patterns
// within one entry. An entry added without its partner would shift the pairs after it.
const QString kSaveFilter = QStringLiteral(
    "HTML Documents (*.htm;*.html)|*.htm;*.html|Other Web Documents (*.asp;*.dhtml;*.shtml)|*.asp;*.dhtml;*.shtml|"
    "Text Files (*.txt)|*.txt|Style Sheets(*.css)|*.css|All Files(*.*)|*.*");
// Has no entry for all files, unlike the save filter.
const QString kOpenFilter = QStringLiteral(
    "HTML Documents (*.htm;*.html)|*.htm;*.html|Other Web Documents (*.asp;*.dhtml;*.shtml)|*.asp;*.dhtml;*.shtml|"
    "Text Files (*.txt)|*.txt|Style Sheets(*.css)|*.css");

QString cannotOpenMessage(const QString& path)
{
    return QStringLiteral("Can't open file: ") + path
        + QStringLiteral("\r\n\r\nFile is invalid type, corrupted or currently unavailable.");
}

// The file name of a path: the text after the last separator.
QString fileTitle(const QString& path)
{
    // Empty for a path that ends in a separator; SaveDocument then shows the whole path in its
    // message.
    return QFileInfo(path).fileName();
}

QString lowerFirst(QString s)
{
    // Lowers a drive letter, so "C:/site/a.htm" becomes "c:/site/a.htm". A path that starts with a
    // slash comes back as it was.
    if (!s.isEmpty())
        s[0] = s[0].toLower();
    return s;
}

// Files and folders written, renamed or created by other programs while documents were open
// show at once.
void refreshFileList(frmEditor& w)
{
    if (FilePanel* panel = w.filePanel())
        panel->refreshLists();
}

// Shows the text in the active document, coloured, with the view at the top.
void showLoadedText(frmEditor& w, const QByteArray& text, bool changed)
{
    Workspace& ws = workspace();
    ws.documents.view.FirstVisibleLine = 1;
    ColorDocumentText(text);
    w.setChanged(ws.documents.ActiveDocIndex, changed);
}

// Fills the active slot with a decoded file and makes its text the undo base.
void bindFile(frmEditor& w, const QString& path, const DecodedText& decoded, bool asUntitledCopy)
{
    // Expects the target slot to be active already. An untitled copy takes the text and encoding
    // of the file but not its path or its original line breaks, so saving it asks for a name.
    Workspace& ws = workspace();
    const int A = ws.documents.ActiveDocIndex;
    Document* d = w.document(A);
    d->encoding = decoded.encoding;
    d->lineEnds = decoded.lineEnds;
    d->originalBreaks = asUntitledCopy ? OriginalLineBreaks() : decoded.originalBreaks;
    if (QAction* close = w.menuItem(FileItem::Close))
        close->setEnabled(true);
    if (asUntitledCopy) {
        w.setTag(A, QStringLiteral("Untitled"));
        w.setCaption(A, QStringLiteral("Untitled"));
    } else {
        w.setTag(A, canonicalDocumentPath(path));
        w.setCaption(A, fileTitle(path));
        w.FitTabCaption();
    }
    // The copy counts as changed from the start because its text is in no file of its own; closing
    // it therefore asks to save.
    showLoadedText(w, decoded.editorText, asUntitledCopy);
    ws.documents.undo.UndoDocIndex = A;
    // Cleared after the text is in place, so loading cannot be undone back to an empty editor. The
    // base is read back from the editor and not taken from the decoded text, so later comparisons
    // are made with what the control really holds.
    d->history.clear();
    const QByteArray shown = w.txtEdit(A)->textBytes();
    d->history.setBase(shown, 0);
    // A copy has no file text to compare with. For a real file, the text now shown is noted as the
    // text on disk.
    if (asUntitledCopy)
        d->forgetFileText();
    else
        d->noteFileText(shown);
    w.setUndoEnabled(false);
}

// Reads and decodes a file, reporting a failure; nullopt when it cannot be read.
std::optional<DecodedText> readDocumentFile(frmEditor& w, const QString& path)
{
    // A file that has been read ahead of time is used as it is, which skips both the disk and the
    // error message.
    if (std::optional<DecodedText> preloaded = takePreloadedFile(path))
        return preloaded;
    const LoadResult r = loadTextFile(path);
    if (!r.ok()) {
        MsgBox(cannotOpenMessage(path), vbCritical | vbOKOnly, QString(), &w);
        return std::nullopt;
    }
    return decodeText(r.bytes);
}

// Makes the slot the file goes into: the untouched first "Untitled" or a new one.
bool prepareSlot(frmEditor& w)
{
    // Leaves the slot to fill as the active one, which is what bindFile writes to. False means the
    // limit was reached and the user has been told.
    Workspace& ws = workspace();
    if (w.slotIndexes().full()) {
        MsgBox(maximumFilesMessage(), vbExclamation | vbOKOnly, QString(), &w);
        return false;
    }
    const int A = ws.documents.ActiveDocIndex;
    RichTextBox* e = w.txtEdit(A);
    Document* d = w.document(A);
    // Slot 1 is reused when it is still the empty start document. If it has a name, any text or a
    // change mark, the file gets a slot of its own.
    if (A == 1 && e && d && e->textLength() == 0 && d->untitled() && !d->changed)
        return true;
    w.CreateDocumentSlot(w.slotIndexes().nextIndex());
    w.PaintTabs();
    return true;
}

// Returns true when a document was opened and is active. The file is read before a slot is made,
// so an unreadable file leaves no empty tab behind.
bool openFile(frmEditor& w, const QString& path)
{
    Workspace& ws = workspace();
    const std::optional<DecodedText> decoded = readDocumentFile(w, path);
    if (!decoded)
        return false;
    // Tested here because the branch for a file that is already open creates its slot without
    // going through prepareSlot.
    if (w.slotIndexes().full()) {
        MsgBox(maximumFilesMessage(), vbExclamation | vbOKOnly, QString(), &w);
        return false;
    }
    if (const int open = slotHolding(w, path)) {
        const int answer = MsgBox(path + QStringLiteral(" is already open.  Would you like to open it as a new untitled document?"),
                                  vbExclamation | vbYesNo, QString(), &w);
        // Any answer but Yes switches to the tab that has the file. The result is false because
        // nothing new was opened.
        if (answer != vbYes) {
            w.ActivateDocument(open);
            return false;
        }
        w.CreateDocumentSlot(w.slotIndexes().nextIndex());
        w.PaintTabs();
        // The wait cursor lasts until the end of the block, and it is created after the question
        // so that it does not show over the message box.
        BusyCursor busy;
        bindFile(w, path, *decoded, true);
        w.ActivateDocument(ws.documents.ActiveDocIndex);
        return true;
    }
    if (!prepareSlot(w))
        return false;
    BusyCursor busy;
    bindFile(w, path, *decoded, false);
    w.ActivateDocument(ws.documents.ActiveDocIndex);
    return true;
}

// The parts of each text are separated by an empty line, with the question last. WriteDocumentAs
// cuts at the first empty line to drop the question, so a new message must keep that shape.
QString saveErrorMessage(const SaveResult& r, const QString& name)
{
    const QString n = QStringLiteral("[") + name + u']';
    switch (r.error) {
    case SaveError::PermissionDenied:
        return n + QStringLiteral(" cannot be saved, permission denied. Check that\r\ndisk is not read-only, or store to another "
                                  "drive.\r\n\r\nWould you like to save the file to a different location?");
    case SaveError::AccessError:
        return n + QStringLiteral(" cannot be saved! Check file properties for\r\nread only status or save the file with a "
                                  "different name.\r\n\r\nWould you like to save the file under a different name?");
    case SaveError::PathNotFound:
        return n + QStringLiteral(" cannot be saved! File path has been renamed,\r\nmoved or deleted.\r\n\r\nWould you like to "
                                  "save the file under a different path?\r\n");
    // Takes in the errors without wording of their own and shows the text that came with the
    // result.
    default:
        return n + QStringLiteral(" cannot be saved!\r\n") + r.message
            + QStringLiteral("\r\n\r\nWould you like to save the file to a different location?");
    }
}

// Encodes the active document for writing; asks to switch a Latin-1 document to UTF-8 when it
// holds characters Latin-1 cannot store. nullopt when the user declined.
std::optional<QByteArray> encodeActive(frmEditor& w, Document& d, const QByteArray& text, OriginalLineBreaks* written)
{
    QString problem;
    // Fills problem when a character cannot be stored in the document's encoding, and written with
    // the line breaks as they go to the file. The caller keeps those once the write has succeeded.
    QByteArray bytes = encodeForSave(text, d.encoding, d.lineEnds, &problem, &d.originalBreaks, written);
    if (problem.isEmpty())
        return bytes;
    const int answer = MsgBox(problem + QStringLiteral("\r\n\r\nSave the file as UTF-8 instead?"),
                              vbExclamation | vbYesNo, QStringLiteral("Quirnel Save Error"), &w);
    if (answer != vbYes)
        return std::nullopt;
    // Changes the document itself and not just this save, so later saves use UTF-8 without asking
    // again.
    d.encoding = TextEncoding::Utf8;
    return encodeForSave(text, d.encoding, d.lineEnds, nullptr, &d.originalBreaks, written);
}

// Writes the active document to path. On success the document takes the path (absolute) and
// is marked unchanged.
SaveResult writeActive(frmEditor& w, const QString& path, bool* declined)
{
    // Touches the document's state just after a successful write, so a failed or declined save
    // leaves its path, line breaks and changed mark as they were.
    Workspace& ws = workspace();
    const int A = ws.documents.ActiveDocIndex;
    Document* d = w.document(A);
    RichTextBox* e = w.txtEdit(A);
    *declined = false;
    // Read once, so that the bytes written and the text noted as the file's contents are the same.
    const QByteArray text = e->textBytes();
    OriginalLineBreaks written;
    const std::optional<QByteArray> bytes = encodeActive(w, *d, text, &written);
    if (!bytes) {
        *declined = true;
        // A declined conversion looks like a failure without an error code. Callers tell it apart
        // by the declined flag and show no further message.
        return {SaveOutcome::Failed, SaveError::None, QString()};
    }
    BusyCursor busy;
    const SaveResult r = saveTextFile(path, *bytes);
    if (r.ok()) {
        d->originalBreaks = written;
        d->noteFileText(text);
        w.setTag(A, canonicalDocumentPath(path));
        w.setChanged(A, false);
        w.setPanelText(2, w.tag(A));
        // Done after the write, so a new file appears in the panel.
        refreshFileList(w);
    }
    return r;
}

// A chosen name may not replace another file without asking, nor a file open in another tab.
bool confirmTarget(frmEditor& w, const QString& path)
{
    const int A = workspace().documents.ActiveDocIndex;
    const int other = slotHolding(w, path);
    // Slot A itself is allowed, as saving a document over its own file is normal. Two tabs on one
    // file would overwrite each other's changes.
    if (other && other != A) {
        MsgBox(path + QStringLiteral(" is open in another tab.\r\nPlease choose a different name."),
               vbExclamation | vbOKOnly, QStringLiteral("Quirnel Save Error"), &w);
        return false;
    }
    Document* d = w.document(A);
    // With a.htm open, saving to a.htm asks nothing, while saving to an existing b.htm asks before
    // replacing it. An untitled document owns no file, so an existing target leads to the
    // question.
    if (QFileInfo::exists(path) && !(d && !d->untitled() && samePath(d->path, path)))
        return askToReplace(w, path, QStringLiteral("Save As"));
    return true;
}

}  // namespace

void OpenQueue::add(const QString& path)
{
    // Drops exact duplicates, with case counting: "A.htm" and "a.htm" both stay. The sort after
    // each addition ignores case, so files open in alphabetical order and not in the order they
    // were picked.
    if (lstGroup1.contains(path))
        return;
    lstGroup1.append(path);
    lstGroup1.sort(Qt::CaseInsensitive);
}

OpenQueue& openQueue()
{
    // One queue for the whole program, made at the first call. Its contents outlast a run, so
    // OpenFilesFromDialog clears it before filling it.
    static OpenQueue q;
    return q;
}

bool OpenFileIntoTab(frmEditor& w, const QString& path)
{
    return openFile(w, path);
}

bool OpenDocumentFile(frmEditor& w, const QString& path)
{
    // Resolves a relative path against the process's current folder, which OpenFileIntoTab leaves
    // to its caller.
    return openFile(w, QFileInfo(path).absoluteFilePath());
}

// Open and Save start in the active document's folder, else the file panel's, never in the
// process's current folder.
static QString pickerStartFolder(frmEditor& w)
{
    const QString folder = MainToolHost(w).documentFolder();
    // The home folder serves when neither the document nor the panel gives one.
    return folder.isEmpty() ? QDir::homePath() : folder;
}

void OpenFilesFromDialog(frmEditor& w)
{
    // The window's one dialog object also serves ShowSaveDialog, so the folder, name and filter
    // are set again for each use.
    CommonDialog& dlg = w.CMDialog1();
    dlg.InitDir = pickerStartFolder(w);
    dlg.FileName.clear();
    dlg.Filter = kOpenFilter;
    dlg.Flags = 2621952;
    if (dlg.ShowOpen(FileSelection::Several) != DialogResult::Accepted) {
        dlg.FileName.clear();
        return;
    }
    // Applied to the whole selection text before it is split, so it changes the first character of
    // that text and not of each path.
    const QString name = lowerFirst(dlg.FileName);
    OpenQueue& q = openQueue();
    q.clear();
    for (const QString& path : pickedFilePaths(name))
        q.add(path);
    // The position is kept in the queue object, where other code can read it during the run.
    for (q.OpenQueueIndex = 0; q.OpenQueueIndex < q.lstGroup1.size(); ++q.OpenQueueIndex) {
        // The result is ignored on purpose of the loop: a file that fails has been reported by
        // then, and the next one still opens.
        OpenFileIntoTab(w, q.lstGroup1[q.OpenQueueIndex]);
        // Lets each new tab paint before the next file is read. User input is held back, so a
        // click cannot start another command in the middle of the loop.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    dlg.FileName.clear();
}

void OpenPictureFile(const QString& path)
{
    ToolOpenRequest request;
    request.file = path;
    openToolWindow(QStringLiteral("frmQImage"), mainToolHost(), request);
}

void OpenCommandLineFile(frmEditor& w, const QString& commandLine)
{
    const QString path = commandLineFilePath(commandLine);
    if (path.isEmpty())
        return;
    // Noted before anything changes, to know whether there was an editor to give the focus back to
    // if the file does not open.
    RichTextBox* active = w.activeEditor();
    // The file panel shows the file's folder; a folder it cannot show opens nothing.
    if (FilePanel* panel = w.filePanel()) {
        const QFileInfo info(path);
        // The panel moves to the folder before the file's kind is looked at, so it ends up there
        // even for a file that is not opened.
        if (!panel->pointAt(QStringLiteral("/"), info.absolutePath())) {
            MsgBox(cannotOpenMessage(path), vbCritical | vbOKOnly, QString(), &w);
            return;
        }
    }
    // Documents go on to a tab and pictures to the image dialog. A file of another kind opens
    // nothing and just leaves the focus in the editor.
    if (panelFileKind(path) != PanelFileKind::Document) {
        if (active)
            active->setFocus();
        // Pictures go to the image dialog.
        if (panelFileKind(path) == PanelFileKind::Picture)
            OpenPictureFile(path);
        return;
    }
    if (openFile(w, path)) {
        w.setPanelText(2, w.tag(workspace().documents.ActiveDocIndex));
        if (RichTextBox* e = w.activeEditor())
            e->setFocus();
    } else if (active && w.activeEditor()) {
        // The editor is fetched again and not taken from active, because the failed attempt may
        // have left another tab active.
        w.activeEditor()->setFocus();
    }
}

// Returns the chosen path, or an empty string on cancel, when ProceedFlag is also 0. The file name
// in the dialog is just the suggestion; nothing is written here.
QString ShowSaveDialog(frmEditor& w, const QString& defaultName)
{
    Workspace& ws = workspace();
    ws.handovers.ProceedFlag = -1;
    CommonDialog& dlg = w.CMDialog1();
    dlg.CancelError = true;
    dlg.Filter = kSaveFilter;
    dlg.InitDir = pickerStartFolder(w);
    dlg.FileName = defaultName;
    if (dlg.ShowSave() != DialogResult::Accepted) {
        ws.handovers.ProceedFlag = 0;
        return QString();
    }
    return lowerFirst(dlg.FileName);
}

SaveStatus SaveDocument(frmEditor& w)
{
    Workspace& ws = workspace();
    ws.handovers.ProceedFlag = -1;
    const int A = ws.documents.ActiveDocIndex;
    Document* d = w.document(A);
    // Returns with ProceedFlag still at -1, so callers must go by the returned status here.
    if (!d)
        return SaveStatus::NotSaved;
    QString path = d->path;
    if (d->untitled()) {
        // A document without a name needs one first. The chosen name is checked by confirmTarget,
        // while a document that already has a path is written straight over its own file.
        path = ShowSaveDialog(w, QStringLiteral("untitled.html"));
        if (path.isEmpty())
            return SaveStatus::Cancelled;
        if (!confirmTarget(w, path)) {
            ws.handovers.ProceedFlag = 0;
            return SaveStatus::Cancelled;
        }
    }
    bool declined = false;
    const SaveResult r = writeActive(w, path, &declined);
    if (r.ok()) {
        // writeActive has already set the tag, so the document may no longer count as untitled.
        // The caption still reads "Untitled" at that point and marks the first save, when the tab
        // needs its new name.
        if (d->untitled() || w.tabCaption(A)->text() == QLatin1String("Untitled")) {
            w.setCaption(A, fileTitle(path));
            w.FitTabCaption();
        }
        w.setTag(A, canonicalDocumentPath(path));
        return SaveStatus::Saved;
    }
    // The user has just answered the encoding question, so no error box follows.
    if (declined) {
        ws.handovers.ProceedFlag = 0;
        return SaveStatus::Cancelled;
    }
    const QString name = fileTitle(path).isEmpty() ? path : fileTitle(path);
    const int answer = MsgBox(saveErrorMessage(r, name), vbExclamation | vbYesNoCancel,
                              QStringLiteral("Quirnel Save Error"), &w);
    // Yes leads to a new name and one more try through WriteDocumentAs, which reports its own
    // failure without offering another, so this cannot go round in circles.
    if (answer == vbYes) {
        const QString other = ShowSaveDialog(w, name);
        if (other.isEmpty())
            return SaveStatus::Cancelled;
        return WriteDocumentAs(w, other);
    }
    if (answer == vbCancel) {
        ws.handovers.ProceedFlag = 0;
        return SaveStatus::Cancelled;
    }
    // No: nothing was written; the document stays open and changed.
    return SaveStatus::NotSaved;
}

// Saves the active document under the given path and makes that its file. It also runs as the
// second try of SaveDocument, after a failed write.
SaveStatus WriteDocumentAs(frmEditor& w, const QString& path)
{
    Workspace& ws = workspace();
    const int A = ws.documents.ActiveDocIndex;
    Document* d = w.document(A);
    RichTextBox* e = w.txtEdit(A);
    if (!d || !e)
        return SaveStatus::NotSaved;
    if (!confirmTarget(w, path)) {
        ws.handovers.ProceedFlag = 0;
        return SaveStatus::Cancelled;
    }
    bool declined = false;
    const SaveResult r = writeActive(w, path, &declined);
    if (declined) {
        ws.handovers.ProceedFlag = 0;
        return SaveStatus::Cancelled;
    }
    if (!r.ok()) {
        // Keeps the part before the first empty line: "[a.htm] cannot be saved! File path has been
        // renamed, moved or deleted." stays, and the question after it goes, since this box has
        // just an OK button.
        MsgBox(saveErrorMessage(r, fileTitle(path)).section(QStringLiteral("\r\n\r\n"), 0, 0), vbExclamation | vbOKOnly,
               QStringLiteral("Quirnel Save Error"), &w);
        return SaveStatus::NotSaved;
    }
    // Recolour as one undo step, then the written text becomes the base.
    ReplaceDocumentTextKeepingView(e->Text());
    // Read from the editor after the recolouring, so the base matches what is now shown.
    d->history.setBase(e->textBytes(), 0);
    w.setCaption(A, fileTitle(path));
    w.FitTabCaption();
    w.setPanelText(2, w.tag(A));
    // writeActive has already cleared the mark; it is cleared again because replacing the text may
    // have set it.
    w.setChanged(A, false);
    return SaveStatus::Saved;
}

void CloseActiveDocument(frmEditor& w)
{
    Workspace& ws = workspace();
    ws.handovers.ProceedFlag = -1;
    Document* d = w.document(ws.documents.ActiveDocIndex);
    if (!d)
        return;
    refreshFileList(w);
    // A document without changes closes without a question.
    if (!d->changed) {
        w.RemoveDocumentSlot();
        return;
    }
    const int answer = MsgBox(QStringLiteral("The text in [") + d->path
                                  + QStringLiteral("] has changed.\r\nDo you want to save the changes?"),
                              vbExclamation | vbYesNoCancel, QString(), &w);
    if (answer == vbYes) {
        // Only a completed save lets the document close.
        if (SaveDocument(w) != SaveStatus::Saved) {
            ws.handovers.ProceedFlag = 0;
            return;
        }
        w.RemoveDocumentSlot();
    } else if (answer == vbNo) {
        w.RemoveDocumentSlot();
    } else {
        // Cancel, or closing the box, keeps the document and tells the caller through the flag to
        // stop whatever it was doing.
        ws.handovers.ProceedFlag = 0;
    }
}

// Closes the documents one after another, asking for each changed one until an answer settles the
// rest. It relies on RemoveDocumentSlot leaving another document active for the next round.
void CloseAllDocuments(frmEditor& w)
{
    Workspace& ws = workspace();
    refreshFileList(w);
    const int first = w.slotIndexes().lowestDocument();
    if (first > 0)
        w.picTabBox_Click(first);
    ws.handovers.ProceedFlag = -1;
    // Taken once at the start as an upper bound, because the count shrinks as tabs close; the loop
    // ends earlier when no document is left.
    const int rounds = w.tabPictureCount();
    bool noToAll = false;
    for (int round = 0; round < rounds && w.slotIndexes().documentCount() > 0; ++round) {
        Document* d = w.document(ws.documents.ActiveDocIndex);
        if (!d)
            break;
        // After "No to all" the remaining documents close here without a question, changed or not.
        if (!d->changed || noToAll) {
            w.RemoveDocumentSlot();
            continue;
        }
        // The box stays open (asks again, naming the document now asked about) until an answer
        // that closes it.
        for (;;) {
            // Fetched again at each pass: a "Yes to all" that stopped halfway has closed some
            // documents and left a different one active.
            Document* cur = w.document(ws.documents.ActiveDocIndex);
            const int answer = askToSaveAll(&w, cur->path);
            if (answer == vbYes) {
                // A failed or cancelled save shows the question again for the same document, so
                // nothing is closed unsaved without a No.
                if (SaveDocument(w) != SaveStatus::Saved)
                    continue;
                w.RemoveDocumentSlot();
                break;
            }
            if (answer == answerYesToAll) {
                bool stopped = false;
                // Saves and closes from the active document on, skipping the save for unchanged
                // ones. With three changed documents and a failure at the second, the first is
                // closed, the loop stops and the box comes back naming the second.
                for (int remaining = w.slotIndexes().documentCount(); remaining > 0; --remaining) {
                    Document* doc = w.document(ws.documents.ActiveDocIndex);
                    if (doc->changed && SaveDocument(w) != SaveStatus::Saved) {
                        stopped = true;
                        break;
                    }
                    w.RemoveDocumentSlot();
                }
                if (stopped)
                    continue;
                // Makes the outer loop end after the break, as there is nothing left to close.
                round = rounds;
                break;
            }
            if (answer == vbNo) {
                w.RemoveDocumentSlot();
                break;
            }
            if (answer == answerNoToAll) {
                noToAll = true;
                w.RemoveDocumentSlot();
                break;
            }
            // Any other answer, such as Cancel, stops here. Documents closed in earlier rounds
            // stay closed; the rest remain open.
            ws.handovers.ProceedFlag = 0;
            return;
        }
    }
}

void CloseAllOrActiveDocument(frmEditor& w)
{
    // With two tab pictures or fewer the plain close is used, whose question has no answers for
    // all documents.
    if (w.tabPictureCount() > 2)
        CloseAllDocuments(w);
    else
        CloseActiveDocument(w);
}

}  // namespace quirnel
