#include "core/ui/frmFind.h"

#include "core/Document.h"
#include "core/FindReplace.h"
#include "core/Workspace.h"
#include "core/ui/DocumentHost.h"
#include "core/ui/Editing.h"
#include "core/ui/WindowPlacement.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/Screen.h"

#include <QCheckBox>
#include <algorithm>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace quirnel {

namespace {

QPointer<frmFind>& instance()
{
    static QPointer<frmFind> w;
    return w;
}

// The host, editor and document of the active slot; all set, or the host is nullptr.
struct ActiveSlot {
    DocumentHost* host = nullptr;
    RichTextBox* editor = nullptr;
    Document* doc = nullptr;
};

ActiveSlot activeSlot()
{
    DocumentHost* h = documentHost();
    const int i = workspace().ActiveDocIndex;
    if (!h || !h->editor(i) || !h->document(i))
        return {};
    return {h, h->editor(i), h->document(i)};
}

bool matchCase() { return searchState().FindMatchCase != 0; }

void reportEndOfSearch(qint64 replaced)
{
    QWidget* owner = findWindow();
    if (!owner)
        owner = mainWindowWidget();
    MsgBox(searchEndMessage(searchState().FindText, replaced), vbInformation, applicationTitle(), owner);
}

// Lines kept visible above and below a found hit.
constexpr int kHitContextLines = 3;

// Scrolls the selection into view with a few lines around it, not on the window's edge.
void showWithContext(RichTextBox& editor)
{
    const long rows = editor.SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN);
    const long context = std::clamp<long>((rows - 1) / 2, 0, kHitContextLines);
    editor.SendScintilla(QsciScintillaBase::SCI_SETYCARETPOLICY,
                         static_cast<unsigned long>(QsciScintillaBase::CARET_SLOP | QsciScintillaBase::CARET_STRICT),
                         context);
    editor.SendScintilla(QsciScintillaBase::SCI_SCROLLCARET);
    editor.SendScintilla(QsciScintillaBase::SCI_SETYCARETPOLICY,
                         static_cast<unsigned long>(QsciScintillaBase::CARET_EVEN), 0L);
}

// Selects the first hit of FindText at or after `start`, or reports the end of the search.
void findFrom(RichTextBox& editor, qint64 start)
{
    SearchState& s = searchState();
    const qint64 hit = findInText(editor.Text(), s.FindText, start, matchCase());
    if (hit >= 0) {
        editor.setSelStart(hit);
        editor.setSelLength(s.FindText.size());
        showWithContext(editor);
        RecordCaretAndLine();  // the status bar follows the caret as after a move by the user
    } else {
        reportEndOfSearch(s.ReplaceCount);
        s.ReplaceCount = 0;
    }
    workspace().view.LastCaret = editor.SelStart();
    s.NewSearch = false;
}

// Stores the active editor's text as an undo snapshot carrying the given caret.
void pushSnapshot(Document& doc, qint64 caret)
{
    PushUndoSnapshot();
    doc.history.setCaret(workspace().undo.UndoLevel, caret);
}

}  // namespace

frmFind* findWindow()
{
    return instance().data();
}

QString findBoxPreset()
{
    RichTextBox* e = activeDocumentEditor();
    return findBoxPreset(e && e->SelLength() > 0 ? e->SelText() : QString());
}

QString findBoxPreset(const QString& selectedText)
{
    return selectedText.isEmpty() ? searchState().FindText : selectedText;
}

void FindNext()
{
    RichTextBox* e = activeDocumentEditor();
    if (!e)
        return;
    findFrom(*e, searchStart(e->SelStart(), workspace().view.LastCaret, searchState().NewSearch));
}

void showFindWindow()
{
    const QString preset = findBoxPreset();
    frmFind* w = findWindow();
    if (!w) {
        w = new frmFind(mainWindowWidget());
        instance() = w;
    }
    w->txtFind->setText(preset);
    searchState().NewSearch = true;
    if (matchCase())
        w->chkCase->setChecked(true);
    w->show();
    w->raise();
    w->activateWindow();
}

frmFind::frmFind(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                         | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("frmFind"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(QStringLiteral("Find & Replace"));

    auto* grid = new QGridLayout(this);
    Label1[0] = new QLabel(QStringLiteral("Find What:"), this);
    txtFind = new QLineEdit(this);
    txtFind->setObjectName(QStringLiteral("txtFind"));
    Label1[0]->setBuddy(txtFind);
    Label1[1] = new QLabel(QStringLiteral("Replace With:"), this);
    txtReplace = new QLineEdit(this);
    txtReplace->setObjectName(QStringLiteral("txtReplace"));
    Label1[1]->setBuddy(txtReplace);
    chkCase = new QCheckBox(QStringLiteral("Match Case"), this);
    chkCase->setObjectName(QStringLiteral("chkCase"));
    cmdFind = new QPushButton(QStringLiteral("Find"), this);
    cmdReplace = new QPushButton(QStringLiteral("Replace"), this);
    cmdReplaceAll = new QPushButton(QStringLiteral("Replace All"), this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setDefault(true);  // Enter and Esc both press Cancel

    grid->addWidget(Label1[0], 0, 0);
    grid->addWidget(txtFind, 0, 1);
    grid->addWidget(Label1[1], 1, 0);
    grid->addWidget(txtReplace, 1, 1);
    grid->addWidget(chkCase, 2, 1);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {cmdFind, cmdReplace, cmdReplaceAll, cmdCancel})
        buttons->addWidget(b);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 2, 4, 1);
    txtFind->setMinimumWidth(Screen::toPixels(3000));

    connect(cmdFind, &QPushButton::clicked, this, &frmFind::cmdFind_Click);
    connect(cmdReplace, &QPushButton::clicked, this, &frmFind::cmdReplace_Click);
    connect(cmdReplaceAll, &QPushButton::clicked, this, &frmFind::cmdReplaceAll_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmFind::cmdCancel_Click);
    connect(chkCase, &QCheckBox::toggled, this, &frmFind::chkCase_Click);
    connect(txtFind, &QLineEdit::textChanged, this, &frmFind::txtFind_Change);

    // Load: fixed size, the remembered place (default: centred across the owner, on its upper
    // third), the three commands off until there is a search text.
    setFixedSize(sizeHint());
    const TwipsRect o = ownerPlacement();
    const double h = Screen::toTwips(height());
    const double w = Screen::toTwips(width());
    placeWindow(*this, QStringLiteral("frmFind"), {o.top + o.height / 3 - h / 2, o.left + o.width / 2 - w / 2});
    for (QPushButton* b : {cmdFind, cmdReplace, cmdReplaceAll})
        b->setEnabled(false);
}

void frmFind::cmdFind_Click()
{
    searchState().FindText = txtFind->text();
    FindNext();
}

void frmFind::cmdReplace_Click()
{
    const auto [host, e, d] = activeSlot();
    if (!host)
        return;
    SearchState& s = searchState();
    s.FindText = txtFind->text();
    // Only a selected hit is replaced; anything else first finds the next hit.
    if (!isSearchMatch(e->SelText(), s.FindText, matchCase())) {
        FindNext();
        return;
    }
    const qint64 noted = e->SelStart();
    pushSnapshot(*d, noted);  // the text with the hit, unless that is the snapshot on top already
    e->setSelText(txtReplace->text());
    host->setChanged(workspace().ActiveDocIndex, true);
    ++s.ReplaceCount;
    // Go on after the inserted text, so a hit right behind it is not skipped.
    findFrom(*e, e->SelStart());
    pushSnapshot(*d, noted);
    host->setUndoEnabled(true);
}

void frmFind::cmdReplaceAll_Click()
{
    const auto [host, e, d] = activeSlot();
    if (!host)
        return;
    Workspace& ws = workspace();
    SearchState& s = searchState();
    s.FindText = txtFind->text();
    QString text = e->Text();
    const qint64 count = ReplaceAllInText(text, s.FindText, txtReplace->text(), matchCase());
    if (count > 0) {
        RecordCaretAndLine();
        const qint64 firstLine = ws.view.FirstVisibleLine;
        const qint64 caret = ws.view.SavedCaret;
        e->setRedraw(false);
        ws.snippet.TextBuffer = text;
        ReplaceDocumentText();  // snapshots the text before, then shows the new text coloured
        d->history.setCaret(ws.undo.UndoLevel, caret);
        pushSnapshot(*d, caret);
        host->setChanged(ws.ActiveDocIndex, true);
        e->lineScroll(0, firstLine - 1 - e->firstVisibleLine());
        e->setSelStart(caret);
        RecordCaretAndLine();
        e->setRedraw(true);
        host->setUndoEnabled(true);
    }
    reportEndOfSearch(count);
}

void frmFind::cmdCancel_Click()
{
    SearchState& s = searchState();
    s.FindText = txtFind->text();
    s.FindMatchCase = chkCase->isChecked() ? 1 : 0;
    close();
}

void frmFind::chkCase_Click()
{
    SearchState& s = searchState();
    s.FindMatchCase = chkCase->isChecked() ? 1 : 0;
    s.NewSearch = true;
    if (RichTextBox* e = activeDocumentEditor())
        e->setSelStart(0);
}

void frmFind::txtFind_Change()
{
    searchState().NewSearch = true;
    if (RichTextBox* e = activeDocumentEditor())
        e->setSelStart(0);
    const bool any = !txtFind->text().isEmpty();
    for (QPushButton* b : {cmdFind, cmdReplace, cmdReplaceAll})
        b->setEnabled(any);
}

void frmFind::closeEvent(QCloseEvent* event)
{
    saveWindowPlace(*this, QStringLiteral("frmFind"));
    event->accept();
    instance() = nullptr;  // unloaded: the next opening loads afresh
    if (QWidget* owner = mainWindowWidget()) {
        owner->show();
        owner->activateWindow();
    }
}

void frmFind::reject()
{
    cmdCancel_Click();
}

}  // namespace quirnel
