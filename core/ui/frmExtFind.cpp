/*
 * Runs one replacement over a list of files from a modeless window, of which one at a time is kept
 * in instance(). The list box is the work list: the option buttons, the pickers and Remove fill or
 * trim it, and OK is enabled from its count and the two texts. A run takes each entry in turn,
 * changes it in its tab when it is open or on disk when the mode allows, and adds the outcome to
 * the log window. Search text, replacement and Match Case live in the shared searchState(), which
 * the simple find window uses too.
 */
#include "core/ui/frmExtFind.h"

#include "platform/ui/CommonDialog.h"
#include "core/AdvancedFind.h"
#include "core/FindReplace.h"
#include "core/ui/Editing.h"
#include "core/ui/RememberedPlace.h"
#include "core/ui/ToolHost.h"
#include "core/ui/frmFind.h"
#include "core/ui/frmLog.h"
#include "core/ui/FolderPicker.h"
#include "platform/Clock.h"
#include "platform/ProgramName.h"
#include "platform/SettingsStore.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PlainTextBox.h"
#include "platform/ui/Screen.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace quirnel {

namespace {

const QString kConfig = QStringLiteral("Config");
const QString kChkLog = QStringLiteral("chkLog");
const QString kAddFileFilter =
    QStringLiteral("Web Documents (*.htm;*.html;*.dhtml;*.shtml;*.asp;*.txt)|*.htm;*.html;*.dhtml;*.shtml;*.asp;*.txt|"
                   "Style Sheets(*.css)|*.css");
constexpr long kAddFileFlags = 2621952;  // several files, explorer style, long names

// The QPointer empties itself when the window is destroyed, for example along with its owner.
// closeEvent clears it sooner, because a window deleted on close lives on until the event loop
// gets to it.
QPointer<frmExtFind>& instance()
{
    static QPointer<frmExtFind> w;
    return w;
}

// The slot of the document among `open` that is this file; 0 when there is none.
int openDocumentHolding(const QList<ToolHost::OpenFile>& open, const QString& path)
{
    // Without this test an empty entry would equal any open document whose path is empty too.
    if (path.isEmpty())
        return 0;
    // Callers use the result as a condition, so this relies on slots being numbered from 1.
    for (const ToolHost::OpenFile& f : open)
        if (f.path == path || samePath(f.path, path))
            return f.index;
    return 0;
}

void setPictureButton(QPushButton* b, QStyle::StandardPixmap icon, const QString& caption)
{
    b->setIcon(b->style()->standardIcon(icon));
    b->setText(caption);
    b->setToolTip(caption);
}

}  // namespace

frmExtFind* advancedFindWindow()
{
    return instance().data();
}

void showAdvancedFindWindow(ToolHost& host)
{
    // Read before anything else: ticking Match Case below runs chkCase_Click, which moves the
    // caret to 0.
    const QString preset = findBoxPreset(host.selectedText());
    frmExtFind* w = advancedFindWindow();
    if (!w) {
        w = new frmExtFind(host);
        instance() = w;
    }
    w->txtFind->setPlainText(preset);
    searchState().NewSearch = true;
    if (searchState().FindMatchCase != 0)
        w->chkCase->setChecked(true);
    // Centred again at each opening, also when already loaded. With the owner's centre at 800, 500
    // and a window of 400 by 300, whose own centre is 199, 149, it moves to 601, 351.
    if (const QWidget* owner = host.hostWindow())
        w->move(owner->frameGeometry().center() - w->rect().center());
    w->show();
    w->raise();
    w->activateWindow();
}

void closeAdvancedFindAndLog()
{
    if (frmExtFind* w = advancedFindWindow()) {
        // Has to come before close(), which deletes the window; closeEvent itself saves only the
        // log option.
        w->keepSearchState();
        w->close();
    }
    unloadLogWindow();
}

frmExtFind::frmExtFind(ToolHost& host)
    : QDialog(host.hostWindow(), Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
    , host_(host)
{
    setObjectName(QStringLiteral("frmExtFind"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(QStringLiteral("Quirnel Advanced Find & Replace"));

    auto multiLine = [this](const char* name) {
        auto* box = new PlainTextBox(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // 900 twips are 60 pixels at 96 dpi.
        box->setFixedHeight(Screen::toPixels(900));
        return box;
    };
    Label1[0] = new QLabel(QStringLiteral("Find What:"), this);
    txtFind = multiLine("txtFind");
    Label1[1] = new QLabel(QStringLiteral("Replace With:"), this);
    txtReplace = multiLine("txtReplace");
    Label1[0]->setBuddy(txtFind);
    Label1[1]->setBuddy(txtReplace);

    fraOptions = new QGroupBox(QStringLiteral("Options"), this);
    chkCase = new QCheckBox(QStringLiteral("Match Case"), fraOptions);
    OptRepAll = new QRadioButton(QStringLiteral("Replace in all open files   (Untitled files excluded)"), fraOptions);
    OptRepSel = new QRadioButton(QStringLiteral("Replace in selected files"), fraOptions);
    labFileList = new QLabel(QStringLiteral("List of replacement files:"), fraOptions);
    lstFiles = new QListWidget(fraOptions);
    lstFiles->setObjectName(QStringLiteral("lstFiles"));
    lstFiles->setMinimumWidth(Screen::toPixels(6000));
    labFileList->setBuddy(lstFiles);
    cmdFindFile = new QPushButton(fraOptions);
    cmdDirectory = new QPushButton(fraOptions);
    cmdRemove = new QPushButton(fraOptions);
    setPictureButton(cmdFindFile, QStyle::SP_FileIcon, QStringLiteral("Add File"));
    setPictureButton(cmdDirectory, QStyle::SP_DirIcon, QStringLiteral("Add Directory"));
    setPictureButton(cmdRemove, QStyle::SP_TrashIcon, QStringLiteral("Remove File"));
    chkLog = new QCheckBox(QStringLiteral("Display log during search"), fraOptions);
    chkLog->setChecked(true);
    // Set before the signals are connected, so no handler runs while the window is half built.
    OptRepAll->setChecked(true);

    cmdClear = new QPushButton(QStringLiteral("Clear"), this);
    cmdLog = new QPushButton(QStringLiteral("View Log"), this);
    cmdCancel = new QPushButton(QStringLiteral("Close"), this);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);

    auto* options = new QGridLayout(fraOptions);
    options->addWidget(chkCase, 0, 0, 1, 2);
    options->addWidget(OptRepAll, 1, 0, 1, 2);
    options->addWidget(OptRepSel, 2, 0, 1, 2);
    options->addWidget(labFileList, 3, 0, 1, 2);
    options->addWidget(lstFiles, 4, 0);
    auto* fileButtons = new QVBoxLayout;
    for (QPushButton* b : {cmdFindFile, cmdDirectory, cmdRemove})
        fileButtons->addWidget(b);
    fileButtons->addStretch();
    options->addLayout(fileButtons, 4, 1);
    options->addWidget(chkLog, 5, 0, 1, 2);

    auto* lay = new QVBoxLayout(this);
    for (QWidget* wdg : {static_cast<QWidget*>(Label1[0]), static_cast<QWidget*>(txtFind),
                         static_cast<QWidget*>(Label1[1]), static_cast<QWidget*>(txtReplace),
                         static_cast<QWidget*>(fraOptions)})
        lay->addWidget(wdg);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {cmdClear, cmdLog, cmdCancel, cmdOK})
        buttons->addWidget(b);
    lay->addLayout(buttons);

    // The option buttons use clicked, which setChecked does not emit, so only a real click
    // rebuilds the list. Match Case uses toggled, so ticking it from code runs its handler as
    // well.
    connect(OptRepAll, &QRadioButton::clicked, this, &frmExtFind::OptRepAll_Click);
    connect(OptRepSel, &QRadioButton::clicked, this, &frmExtFind::OptRepSel_Click);
    connect(chkCase, &QCheckBox::toggled, this, &frmExtFind::chkCase_Click);
    connect(txtFind, &QPlainTextEdit::textChanged, this, &frmExtFind::txtFind_Change);
    connect(txtReplace, &QPlainTextEdit::textChanged, this, &frmExtFind::txtReplace_Change);
    connect(cmdFindFile, &QPushButton::clicked, this, &frmExtFind::cmdFindFile_Click);
    connect(cmdDirectory, &QPushButton::clicked, this, &frmExtFind::cmdDirectory_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &frmExtFind::cmdRemove_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmExtFind::cmdClear_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmExtFind::cmdOK_Click);
    connect(cmdLog, &QPushButton::clicked, this, &frmExtFind::cmdLog_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmExtFind::cmdCancel_Click);

    // Load: the remembered log option, an empty log box, the open documents listed.
    chkLog->setChecked(SettingsStore::GetSetting(settingsApp(), kConfig, kChkLog, QStringLiteral("1"))
                       != QLatin1String("0"));
    loadLogWindow(host_).txtLog->clear();
    // Add File and Add Directory belong to the selected-files mode, and the window opens in the
    // other one. View Log waits for the first run; OK is decided again by setFileList just below.
    for (QPushButton* b : {cmdFindFile, cmdDirectory, cmdOK, cmdLog})
        b->setEnabled(false);
    setFileList(openFilePaths());
    // Setting the text runs txtReplace_Change, which stores it again and updates OK. With nothing
    // listed the box stays empty and the stored ReplaceText is left as it is.
    if (lstFiles->count() > 0)
        txtReplace->setPlainText(searchState().ReplaceText);
    adjustSize();
}

QStringList frmExtFind::fileList() const
{
    QStringList paths;
    for (int i = 0; i < lstFiles->count(); ++i)
        paths << lstFiles->item(i)->text();
    return paths;
}

// Qt returns the box's text with bare LF breaks. Typed lines "a" and "b" must become "a" CR LF "b"
// to match across the line end of a text that uses CR LF.
QString frmExtFind::findText() const
{
    return withEditorLineBreaks(txtFind->toPlainText());
}

QString frmExtFind::replacementText() const
{
    return withEditorLineBreaks(txtReplace->toPlainText());
}

// Replaces the whole list, so a caller that wants to add must pass the old entries too. An empty
// list turns off both Remove and OK.
void frmExtFind::setFileList(const QStringList& paths)
{
    lstFiles->clear();
    lstFiles->addItems(paths);
    if (lstFiles->count() > 0)
        lstFiles->setCurrentRow(0);  // highlight the first entry
    cmdRemove->setEnabled(lstFiles->count() > 0);
    updateOk();
}

// OK runs only with both texts and at least one listed file.
void frmExtFind::updateOk()
{
    // An empty replacement counts as missing, so this window does not delete text by replacing it
    // with nothing.
    cmdOK->setEnabled(!txtFind->toPlainText().isEmpty() && !txtReplace->toPlainText().isEmpty()
                      && lstFiles->count() > 0);
}

void frmExtFind::OptRepAll_Click()
{
    cmdFindFile->setEnabled(false);
    cmdDirectory->setEnabled(false);
    // Drops any files chosen in the other mode and lists the documents open at this moment.
    setFileList(openFilePaths());
}

void frmExtFind::OptRepSel_Click()
{
    cmdFindFile->setEnabled(true);
    cmdDirectory->setEnabled(true);
    // The selected-files mode starts from nothing, which keeps OK off until a file is added.
    setFileList({});
}

void frmExtFind::chkCase_Click()
{
    SearchState& s = searchState();
    s.FindMatchCase = chkCase->isChecked() ? 1 : 0;
    // The next FindNext starts a new search, with the caret back at the beginning of the document.
    s.NewSearch = true;
    host_.setCaret(0);
}

void frmExtFind::txtFind_Change()
{
    updateOk();
}

void frmExtFind::txtReplace_Change()
{
    // Stored at each change, which is why keepSearchState has no need to save the replacement.
    searchState().ReplaceText = replacementText();
    updateOk();
}

void frmExtFind::cmdFindFile_Click()
{
    CommonDialog& dlg = host_.commonDialog();
    dlg.Filter = kAddFileFilter;
    dlg.FileName.clear();
    dlg.Flags = kAddFileFlags;
    if (dlg.ShowOpen(FileSelection::Several) == DialogResult::Accepted) {
        // The picks are merged into the paths already listed, since setFileList would otherwise
        // discard those. A cancelled dialog leaves the list alone.
        QStringList paths = fileList();
        addUniquePaths(paths, pickedFilePaths(dlg.FileName));
        setFileList(paths);
    }
    dlg.FileName.clear();  // a list of several names is no start for the next picker
}

void frmExtFind::cmdDirectory_Click()
{
    // Emptied before the picker opens: a folder's files take the place of the list instead of
    // joining it, and a cancelled picker leaves it empty.
    setFileList({});
    const QString folder = pickFolderFor(host_.hostWindow());
    if (!folder.isEmpty())
        setFileList(webFilesInFolder(folder));
}

void frmExtFind::cmdRemove_Click()
{
    // The current row is -1 when nothing is selected.
    const int row = lstFiles->currentRow();
    if (row < 0)
        return;
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete lstFiles->takeItem(row);
    // The entry above becomes current: after removing row 2 that is row 1, and after removing row
    // 0 it is the new row 0.
    if (lstFiles->count() > 0)
        lstFiles->setCurrentRow(std::max(row - 1, 0));
    cmdRemove->setEnabled(lstFiles->count() > 0);
    updateOk();
}

void frmExtFind::cmdClear_Click()
{
    txtFind->clear();
    // Runs txtReplace_Change, so the stored ReplaceText is emptied too.
    txtReplace->clear();
    // Empties the list in the open-files mode as well; clicking that option lists the documents
    // again.
    setFileList({});
}

qint64 frmExtFind::replaceInOpenDocument(int index, const QString& find, const QString& replacement)
{
    // Only a document with hits is made active to be rewritten.
    QString text = host_.documentText(index);
    // Works on the local copy and returns the number of hits. Match Case is not passed on, here or
    // to replaceInFile.
    const qint64 count = ReplaceAllInText(text, find, replacement);
    if (count == 0)
        return 0;
    // ReplaceDocumentText takes no index, so the document has to be active before the call.
    host_.activateDocument(index);
    host_.ReplaceDocumentText(text);  // one undo step, marked changed
    host_.setCaret(0);
    return count;
}

// Asks the host afresh on each call. The list box does not follow documents opened or closed
// later, which cmdOK_Click allows for.
QStringList frmExtFind::openFilePaths()
{
    QStringList paths;
    for (const ToolHost::OpenFile& f : host_.openFiles())
        paths << f.path;
    return paths;
}

void frmExtFind::cmdOK_Click()
{
    const QString find = findText();
    const QString replacement = replacementText();
    // The button state is tested as well because Esc gets here through reject() even while OK is
    // disabled.
    if (!cmdOK->isEnabled() || find.isEmpty() || replacement.isEmpty())
        return;
    cmdLog->setEnabled(true);
    // Only this mode writes to files on disk, where there is no undo, so only this mode asks. Any
    // answer but Yes ends the run before anything is changed.
    if (OptRepSel->isChecked()) {
        const QString question =
            QStringLiteral("This action could change files that are not open and you\r\n"
                           "will NOT have an opportunity to undo these changes.\r\n\r\n"
                           "                  Do you want to contine?");
        if (MsgBoxOver(*this, question, vbYesNo | vbExclamation, applicationTitle()) != vbYes)
            return;
    }

    // Held in an optional so that the busy cursor can be ended before the message boxes, not only
    // at the end of the method.
    std::optional<BusyCursor> busy(std::in_place);
    SearchState& s = searchState();
    // Noted now because replaceInOpenDocument switches documents and moves the caret to 0.
    const int active = host_.activeDocument();
    const qint64 activeCaret = host_.caret();
    const QStringList files = fileList();
    // The documents open now: the list may be older than the last close.
    const QList<ToolHost::OpenFile> open = host_.openFiles();
    const bool openOnly = OptRepAll->isChecked();
    s.ReplaceLog.clear();
    QPointer<frmLog> log = &loadLogWindow(host_);
    QStringList failures;

    // With a.htm open and holding 3 hits, and b.htm only on disk, the selected-files mode changes
    // a.htm in its tab, logs 3 and rewrites b.htm on disk. The open-files mode treats a.htm the
    // same but gives b.htm a failure line.
    for (const QString& entry : files) {
        QString lines;
        // The tab is tried first in both modes, so a listed file that is open is changed in the
        // editor's text and its disk copy is left for saving.
        if (const int index = openDocumentHolding(open, entry)) {
            lines = logFileLine(entry, replaceInOpenDocument(index, find, replacement));
        } else if (entry.isEmpty() || entry == QLatin1String("Untitled")) {
            continue;  // never a file on disk
        } else if (openOnly) {
            // Closed since the list was made: its file is not this mode's to rewrite.
            lines = logFailureLine(entry, QStringLiteral("The document is no longer open."));
        } else {
            s.FindText = find;
            const FileReplacement r = replaceInFile(entry, find, replacement);
            lines = r.ok ? logFileLine(entry, r.replaced) : logFailureLine(entry, r.message);
            // A failed file is collected and the run goes on with the next one.
            if (!r.ok)
                failures << r.message;
        }
        // The pointer goes null if the log window is destroyed while events are handled below; it
        // is then loaded again.
        if (!log)
            log = &loadLogWindow(host_);
        if (chkLog->isChecked())
            showLogWindow(host_);
        log->appendLog(logEntry(log->logText(), lines, Clock::now(), QLocale::system()));
        // Takes the log box's whole text after each entry, so it is up to date even between files.
        s.ReplaceLog = log->logText();
        // Lets the windows repaint between files. Clicks and keys are held back, so they cannot
        // start a second run or alter the list during this one.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

    // Back to the document that was active, its caret where it stood, also when the run
    // rewrote that document and put its caret at the start.
    if (host_.activeDocument() != active)
        host_.activateDocument(active);
    host_.setCaret(activeCaret);
    // Ends the busy cursor before a message box waits for the user.
    busy.reset();
    // Holds disk failures only; a document closed since the list was made is just logged.
    if (!failures.isEmpty())
        MsgBoxOver(*this,
                   QStringLiteral("These files could not be changed and were left as they were:\r\n\r\n")
                       + failures.join(QStringLiteral("\r\n")),
                   vbExclamation, applicationTitle());
    // With the box ticked the log window is on show already, so no closing message is needed.
    if (!chkLog->isChecked())
        MsgBoxOver(*this, QStringLiteral("Find and Replace completed, see Log for details."), vbInformation,
                   applicationTitle());
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmExtFind::cmdLog_Click()
{
    showLogWindow(host_);
}

void frmExtFind::keepSearchState()
{
    searchState().FindText = findText();
    searchState().FindMatchCase = chkCase->isChecked() ? 1 : 0;
}

void frmExtFind::cmdCancel_Click()
{
    host_.activateDocument(host_.activeDocument());
    // Reads the boxes, so it comes before close().
    keepSearchState();
    close();
}

void frmExtFind::closeEvent(QCloseEvent* event)
{
    // Stored as "1" or "0"; the constructor takes anything but "0" as ticked.
    SettingsStore::SaveSetting(settingsApp(), kConfig, kChkLog,
                               chkLog->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    // QDialog's own closeEvent is not called: it would call reject(), which in this window starts
    // a replace run.
    event->accept();
    instance() = nullptr;  // unloaded: the next opening loads afresh
    showOwnerAgain(host_.hostWindow());
}

// OK is also the window's cancel button: Esc presses it. A run in the open documents writes
// nothing on disk, and one over chosen files asks first.
void frmExtFind::reject()
{
    // The base reject() is not called, so Esc leaves the window open; while OK is disabled it does
    // nothing.
    cmdOK_Click();
}

}  // namespace quirnel
