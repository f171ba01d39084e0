#include "core/ui/frmFind.h"

#include "core/FindReplace.h"
#include "core/ui/ToolHost.h"
#include "core/ui/RememberedPlace.h"
#include "platform/ProgramName.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Screen.h"

#include <QCheckBox>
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

bool matchCase() { return searchState().FindMatchCase != 0; }

void reportEndOfSearch(ToolHost& host, qint64 replaced)
{
    QWidget* owner = findWindow();
    if (!owner)
        owner = host.hostWindow();
    MsgBox(searchEndMessage(searchState().FindText, replaced), vbInformation, applicationTitle(), owner);
}

// Selects the first hit of FindText at or after `start`, or reports the end of the search;
// whether there was a hit.
bool findFrom(ToolHost& host, qint64 start)
{
    SearchState& s = searchState();
    const qint64 hit = findInText(host.documentText(), s.FindText, start, matchCase());
    if (hit >= 0) {
        host.selectFound(hit, s.FindText.size());
    } else {
        reportEndOfSearch(host, s.ReplaceCount);
        s.ReplaceCount = 0;
        host.recordCaret();
    }
    s.NewSearch = false;
    return hit >= 0;
}

}  // namespace

frmFind* findWindow()
{
    return instance().data();
}

QString findBoxPreset(const QString& selectedText)
{
    return selectedText.isEmpty() ? searchState().FindText : selectedText;
}

void FindNext(ToolHost& host)
{
    findFrom(host, searchStart(host.caret(), host.recordedCaret(), searchState().NewSearch));
}

void showFindWindow(ToolHost& host)
{
    const QString preset = findBoxPreset(host.selectedText());
    frmFind* w = findWindow();
    if (!w) {
        w = new frmFind(host);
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

frmFind::frmFind(ToolHost& host)
    : QDialog(host.hostWindow(), Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                         | Qt::CustomizeWindowHint)
    , host_(host)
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
    const TwipsRect o = ownerPlacement(host.hostWindow());
    const double h = Screen::toTwips(height());
    const double w = Screen::toTwips(width());
    placeWindow(*this, QStringLiteral("frmFind"), {o.top + o.height / 3 - h / 2, o.left + o.width / 2 - w / 2});
    for (QPushButton* b : {cmdFind, cmdReplace, cmdReplaceAll})
        b->setEnabled(false);
}

void frmFind::cmdFind_Click()
{
    searchState().FindText = txtFind->text();
    FindNext(host_);
}

void frmFind::cmdReplace_Click()
{
    // Whatever is selected is replaced, a hit or not; nothing selected, nothing happens.
    if (host_.selectedText().isEmpty())
        return;
    host_.replaceSelection(txtReplace->text());
    SearchState& s = searchState();
    s.FindText = txtFind->text();
    ++s.ReplaceCount;
    // Go on after the inserted text, so a hit right behind it is not skipped.
    findFrom(host_, host_.caret());
}

void frmFind::cmdReplaceAll_Click()
{
    SearchState& s = searchState();
    s.FindText = txtFind->text();
    // A first search over the whole document, wherever the caret stands: it selects the first hit
    // (the caret comes back there), and when it finds nothing its message is all there is to say.
    if (!findFrom(host_, 0))
        return;
    QString text = host_.documentText();
    // Always case exact: Match Case governs finding only.
    const qint64 count = ReplaceAllInText(text, s.FindText, txtReplace->text());
    if (count > 0)
        host_.ReplaceDocumentText(text);  // one undo step, the view and caret kept
    reportEndOfSearch(host_, count);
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
    host_.setCaret(0);
}

void frmFind::txtFind_Change()
{
    searchState().NewSearch = true;
    host_.setCaret(0);
    const bool any = !txtFind->text().isEmpty();
    for (QPushButton* b : {cmdFind, cmdReplace, cmdReplaceAll})
        b->setEnabled(any);
}

void frmFind::closeEvent(QCloseEvent* event)
{
    saveWindowPlace(*this, QStringLiteral("frmFind"));
    event->accept();
    instance() = nullptr;  // unloaded: the next opening loads afresh
    showOwnerAgain(host_.hostWindow());
}

void frmFind::reject()
{
    cmdCancel_Click();
}

}  // namespace quirnel
