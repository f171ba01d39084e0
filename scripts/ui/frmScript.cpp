/*
 * Builds a dialog with one tab for each kind of web page script and turns the tab on show into a
 * new document. The constructor calls the page builders, which create the controls and store them
 * in members; handlers then keep dependent controls in step. On Add Script File, fields() copies
 * the controls into one ScriptFields value, scriptPage() makes the text for the current tab, and
 * the host is asked to open it as a document. Tab order, control array indexes and field array
 * indexes have to agree, since they are matched by number alone.
 */
#include "scripts/ui/frmScript.h"

#include "core/FileUrls.h"
#include "core/ui/EditableList.h"
#include "core/ui/ToolHost.h"
#include "core/ui/RememberedPlace.h"
#include "core/ui/ToolWindows.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Screen.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QTabWidget>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>

namespace quirnel {

namespace {

// The limit of a Text Scroller line for what the user types, pastes or drops: an edit may not
// leave the line longer than the limit unless it leaves it no longer than it was, so a line that
// was longer when the limit came keeps all of its text and can only lose characters until it fits.
// An Undo brings back what the line held, whatever its length. Within the limit, the box's own
// maximum length does the work (a paste is cut to fit); the validator only guards the lines that
// are longer than the limit.
class ScrollerLineLimit : public QValidator {
public:
    // `limit` is the window's, read at every edit.
    ScrollerLineLimit(QLineEdit* line, const int& limit)
        : QValidator(line), line_(line), limit_(limit), length_(int(line->text().size()))
    {
        // Emitted only for a change the box kept: the length an edit is measured against.
        connect(line, &QLineEdit::textChanged, this, [this](const QString& text) { length_ = int(text.size()); });
    }
    // QLineEdit drops an edit that is answered with Invalid. Take a limit of 40 and a line just
    // cut from 50 characters to 49: typing one more gives 50, which the box's maximum length may
    // still allow, but it is above both 40 and 49 and so is refused. Deleting another gives 48,
    // which passes and becomes the new length to measure against.
    State validate(QString& input, int&) const override
    {
        const int length = int(input.size());
        // While an Undo runs, the step it took back is there to be done again.
        if (length <= limit_ || length <= length_ || line_->isRedoAvailable())
            return Acceptable;
        return Invalid;
    }

private:
    // The line is also the validator's parent and deletes it, so this pointer does not outlive its
    // target.
    QLineEdit* line_;
    // Refers to the window's scrollerLimit_, so a new number counts from the next edit without the
    // validator being told.
    const int& limit_;
    // Starts from the text at construction and then follows textChanged, so text set by code
    // counts as well as typed text.
    int length_;
};

}  // namespace

// The limits are stored for stepBy and are not applied to the starting text, which is shown as
// given.
NumberTextBox::NumberTextBox(int minimum, int maximum, const QString& text, QWidget* parent)
    : QAbstractSpinBox(parent), minimum_(minimum), maximum_(maximum)
{
    setAlignment(Qt::AlignRight);
    setText(text);
    // Leaves room for five digits, plus twice the scroll bar width as an allowance for the arrows
    // and frame.
    setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 2 * style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

// Gives back the raw text, which may be empty, out of range or not a number; a caller that needs a
// number has to check it.
QString NumberTextBox::text() const
{
    return lineEdit()->text();
}

// Puts the text in unchanged. The range is kept by stepBy, not here.
void NumberTextBox::setText(const QString& text)
{
    lineEdit()->setText(text);
}

// Reads the number from the text at each step, as no separate value is stored, and clamps the
// result. In a box for 0 to 99, "98" stepped by 10 gives 108 and ends at 99, and "150" stepped by
// -1 gives 149 and also ends at 99. Text that is not a whole number goes to the minimum, whichever
// way the step goes.
void NumberTextBox::stepBy(int steps)
{
    bool ok = false;
    const int now = text().trimmed().toInt(&ok);
    setText(QString::number(std::clamp(ok ? now + steps : minimum_, minimum_, maximum_)));
}

// Both arrows stay on even at a limit, because typed text can lie outside the range or be no
// number, and a step is what brings it back. A step past a limit does no harm, as stepBy clamps
// it.
QAbstractSpinBox::StepEnabled NumberTextBox::stepEnabled() const
{
    return StepUpEnabled | StepDownEnabled;
}

namespace {

// Dynamic property that marks a box whose text came from the file picker. pickFile() sets it, a
// user's edit in box() clears it and address() reads it; the three have to use the same name.
const char* const kPickedProperty = "pickedFromDisk";

// The label has no parent yet; the layout it is added to gives it one. It is aligned to the top
// because the pages let it take the spare height, where the text would otherwise sit in the
// middle.
QLabel* description(const QString& text)
{
    auto* l = new QLabel(text);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    return l;
}

// Lists the numbers from `from` up to and including `to` when the step lands on it: 250 to 5000 by
// 250 gives 20 entries. The starting text goes into the edit part, so it need not be one of them,
// and the user can type a number that is not listed.
QComboBox* numberList(const QString& name, int from, int to, int step, const QString& text)
{
    QStringList numbers;
    for (int v = from; v <= to; v += step)
        numbers << QString::number(v);
    QComboBox* c = editableList(numbers);
    c->setObjectName(name);
    c->setEditText(text);
    return c;
}

// Makes the object name of a control in an array: indexed("txtScroller", 2) gives
// "txtScroller(2)".
QString indexed(const char* name, int i)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}

}  // namespace

// Builds the pages first and the buttons and clock after them, as Timer1_Timer() writes to a box
// that timePage() creates.
frmScript::frmScript(ToolHost& host) : QDialog(host.hostWindow(), kToolWindowFlags), host_(host)
{
    setObjectName(QStringLiteral("frmScript"));
    setWindowTitle(QStringLiteral("Quirnel Script Editor"));
    // Closing deletes the window and the values typed into it, so it has to be created with new,
    // as open() does.
    setAttribute(Qt::WA_DeleteOnClose);

    TabStrip = new QTabWidget;
    TabStrip->setObjectName(QStringLiteral("TabStrip"));
    // The position in this table becomes the tab index, which cmdAdd_Click() hands to scriptPage()
    // to choose the script. Moving a row therefore changes which script a tab makes, unless
    // scriptPage() is changed to match. The page builders run here, in table order, and fill the
    // control members as they go.
    const std::array<std::pair<const char*, QWidget*>, kScriptPageCount> pages = {{
        {"Auto Jump", autoJumpPage()},
        {"Browser Check", browserCheckPage()},
        {"Combo Script", comboPage()},
        {"Date", datePage()},
        {"Audio Play", audioPage()},
        {"Text Scroller", textScrollerPage()},
        {"New Window", newWindowPage()},
        {"Time", timePage()},
        {"Revised Date", revisedDatePage()},
        {"Search Engine", searchPage()},
        {"Auto Scroll", autoScrollPage()},
        {"Statusbar Text", statusTextPage()},
    }};
    for (int i = 0; i < kScriptPageCount; ++i) {
        fraScript[i] = pages[i].second;
        fraScript[i]->setObjectName(indexed("fraScript", i));
        TabStrip->addTab(fraScript[i], QString::fromLatin1(pages[i].first));
    }

    cmdClose = new QPushButton(QStringLiteral("Close"));
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdAdd = new QPushButton(QStringLiteral("Add Script File"));
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
    connect(cmdAdd, &QPushButton::clicked, this, &frmScript::cmdAdd_Click);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    buttons->addWidget(cmdAdd);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TabStrip);
    layout->addLayout(buttons);

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &frmScript::Timer1_Timer);
    Timer1->start();
    // The first timeout comes a full second after start(), so the clock is filled once by hand to
    // keep it from opening empty.
    Timer1_Timer();

    // Takes the larger of the fixed size and the layout's own wish, separately for width and
    // height, so that large fonts widen the window instead of squeezing the pages.
    resize(std::max(Screen::toPixels(6915), sizeHint().width()), std::max(Screen::toPixels(5235), sizeHint().height()));
    TabStrip->setCurrentIndex(0);
}

// Returns the visible editor if there is one, otherwise a new one. `modal` is applied to a new
// window; one that is already open keeps the modality it was shown with.
frmScript* frmScript::open(ToolHost& host, bool modal)
{
    // One Script Editor at a time: opening it again brings the open one to the front.
    for (frmScript* open : host.hostWindow()->findChildren<frmScript*>(QString(), Qt::FindDirectChildrenOnly))
        if (open->isVisible()) {
            open->raise();
            open->activateWindow();
            return open;
        }
    auto* w = new frmScript(host);
    centreOnOwner(*w, nullptr);
    // Has to come before show(), since Qt does not apply a change of modality to a window that is
    // already visible.
    w->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    w->show();
    return w;
}

// Makes a named line edit that takes part in the picked-from-disk marking. textEdited is used
// because it reports the user's edits and not setText(), so filling a box from code leaves the
// mark as it is.
QLineEdit* frmScript::box(const QString& name, const QString& text)
{
    auto* b = new QLineEdit(text);
    b->setObjectName(name);
    // A name picked from disk stops being one as soon as the user edits it.
    connect(b, &QLineEdit::textEdited, b, [b] { b->setProperty(kPickedProperty, false); });
    return b;
}

// Makes a tool bar with one button that fills `target` from a file dialog. The target has to exist
// before the call, because its pointer is captured here and used at each click. `sound` chooses
// between the audio and the HTML file filter.
QToolBar* frmScript::pickerBar(const QString& name, QLineEdit* target, bool sound)
{
    auto* bar = new QToolBar;
    bar->setObjectName(name);
    QAction* a = bar->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QStringLiteral("Select File"));
    a->setObjectName(QStringLiteral("SysFile"));
    a->setToolTip(QStringLiteral("Select File"));
    connect(a, &QAction::triggered, this, [this, target, sound] { pickFile(target, sound); });
    return bar;
}

// Lets the user choose one file and puts its name, not its folder, into the target as a URL.
// Cancelling, or a dialog that returns no file title, leaves both the text and the mark as they
// were.
void frmScript::pickFile(QLineEdit* target, bool sound)
{
    CommonDialog& dlg = host_.commonDialog();
    // The dialog belongs to the host, so the filter is set on each call and does not depend on
    // what an earlier use left there.
    dlg.Filter = sound ? QStringLiteral("Web Files - (*.mid & *.wav)|*.mid;*.wav|All Files - (*.*)|*.*")
                       : QStringLiteral("Web Files - (*.html & *.htm)|*.html;*.htm|All Files - (*.*)|*.*");
    if (dlg.ShowOpen(FileSelection::One) != DialogResult::Accepted || dlg.FileTitle.isEmpty())
        return;
    // setText() does not emit textEdited, so the handler in box() stays quiet here and the mark
    // set next remains until the user types in the box.
    target->setText(fileNameUrl(dlg.FileTitle));
    target->setProperty(kPickedProperty, true);
}

// Pairs the text with the mark for a name picked from disk. A box that was neither picked for nor
// edited has no such property; the empty value reads as false, the same as for typed text.
PageAddress frmScript::address(QLineEdit* b) const
{
    return {b->text(), b->property(kPickedProperty).toBool()};
}

// Builds the page whose address and pause fields() reads into autoJump. The description takes the
// stretch, so the inputs stay together at the top.
QWidget* frmScript::autoJumpPage()
{
    auto* page = new QWidget;
    txtHref = box(QStringLiteral("txtHref"));
    JumpToolBar = pickerBar(QStringLiteral("JumpToolBar"), txtHref, false);
    // The arrows keep the pause between 0 and 99, but a typed value is not clamped and reaches
    // fields() as it stands.
    txtTime = new NumberTextBox(0, 99, QStringLiteral("0"));
    txtTime->setObjectName(QStringLiteral("txtTime"));
    auto* url = new QHBoxLayout;
    url->addWidget(new QLabel(QStringLiteral("http://")));
    url->addWidget(txtHref);
    url->addWidget(JumpToolBar);
    auto* time = new QHBoxLayout;
    time->addWidget(new QLabel(QStringLiteral("Time to pause before Auto Jump activates")));
    time->addWidget(txtTime);
    time->addStretch();
    auto* l = new QVBoxLayout(page);
    l->addWidget(new QLabel(QStringLiteral("Jump to URL:")));
    l->addLayout(url);
    l->addLayout(time);
    auto* lab = description(QStringLiteral(
        "This script is used to make an automatic jump to another site in x seconds. The script is executed when "
        "the document is done loading. This means that if you insert an image on the page, the seconds will start "
        "counting after the image has finished loading. This way the viewer will always see the image before being "
        "sent to the next page.\r\nThis will work with all browsers 2.0 or later."));
    lab->setObjectName(QStringLiteral("labJump"));
    l->addWidget(lab, 1);
    return page;
}

// Builds two browser rows and two outcome frames. The version lists, options and text boxes start
// disabled, matching the unticked browser boxes; browserChecked() turns them on.
QWidget* frmScript::browserCheckPage()
{
    auto* page = new QWidget;
    const QStringList versions = {QStringLiteral(">=  \"2.0\""), QStringLiteral(">=  \"3.0\""),
                                  QStringLiteral(">=  \"4.0\""), QStringLiteral(">=  \"5.0\"")};
    // Starts disabled because its browser is not ticked yet. The versions carry their own ">=" and
    // quotes, and fields() passes the whole string on.
    const auto versionList = [&](const QString& name) {
        QComboBox* c = editableList(versions);
        c->setObjectName(name);
        c->setEditText(versions.first());
        c->setEnabled(false);
        return c;
    };
    chkNetscape = new QCheckBox(QStringLiteral("Netscape"));
    chkNetscape->setObjectName(QStringLiteral("chkNetscape"));
    chkIE = new QCheckBox(QStringLiteral("Internet Explorer"));
    chkIE->setObjectName(QStringLiteral("chkIE"));
    cboNetscape = versionList(QStringLiteral("cboNetscape"));
    cboIE = versionList(QStringLiteral("cboIE"));
    connect(chkNetscape, &QCheckBox::clicked, this, &frmScript::browserChecked);
    connect(chkIE, &QCheckBox::clicked, this, &frmScript::browserChecked);

    // Holds the addresses of the member pointers for one outcome, so that a single loop can create
    // the controls of both frames. The members themselves are filled in by the loop and must not
    // be used before it.
    struct Group {
        QRadioButton **text, **mess, **url, **nothing;
        QLineEdit **textBox, **urlBox;
        QToolBar** bar;
        const char* prefix;
        const char* caption;
        QString message;
    };
    const BrowserCheckFields defaults;
    const Group groups[] = {
        {&optOKtext, &optOKmess, &optOKurl, &optOKdo, &txtOKtext, &txtOKurl, &BrwOKtoolbar, "OK", "If OK then:",
         defaults.ok.text},
        {&optNotOKtext, &optNotOKmess, &optNotOKurl, &optNotOKdo, &txtNotOKtext, &txtNotOKurl, &BrwNotOKtoolbar,
         "NotOK", "If Not OK then:", defaults.notOk.text},
    };
    auto* l = new QGridLayout(page);
    l->addWidget(chkNetscape, 0, 0);
    l->addWidget(cboNetscape, 0, 1);
    l->addWidget(chkIE, 1, 0);
    l->addWidget(cboIE, 1, 1);
    int row = 2;
    for (const Group& g : groups) {
        const QString p = QString::fromLatin1(g.prefix);
        auto* frame = new QGroupBox(QString::fromLatin1(g.caption));
        auto* gl = new QGridLayout(frame);
        // Creates one option, stores it in its member and names it from three parts: "opt", "OK"
        // and "text" give "optOKtext". Adding it to the frame's layout makes the frame its parent,
        // and radio buttons exclude one another within a parent, so the two outcomes are chosen
        // independently.
        const auto option = [&](QRadioButton** slot, const char* name, const char* caption, int r, int c) {
            *slot = new QRadioButton(QString::fromLatin1(caption));
            (*slot)->setObjectName(QStringLiteral("opt") + p + QString::fromLatin1(name));
            (*slot)->setEnabled(false);
            gl->addWidget(*slot, r, c);
        };
        option(g.text, "text", "Display text", 0, 0);
        option(g.mess, "mess", "Display Alert", 0, 1);
        option(g.url, "url", "goto URL", 0, 2);
        option(g.nothing, "do", "Do nothing", 0, 3);
        (*g.text)->setChecked(true);
        *g.textBox = box(QStringLiteral("txt") + p + QStringLiteral("text"), g.message);
        (*g.textBox)->setReadOnly(true);
        (*g.textBox)->setEnabled(false);
        *g.urlBox = box(QStringLiteral("txt") + p + QStringLiteral("url"));
        (*g.urlBox)->setEnabled(false);
        *g.bar = pickerBar(QStringLiteral("Brw") + p + QStringLiteral("toolbar"), *g.urlBox, false);
        gl->addWidget(*g.textBox, 1, 0, 1, 4);
        auto* url = new QHBoxLayout;
        url->addWidget(new QLabel(QStringLiteral("URL  http://")));
        url->addWidget(*g.urlBox);
        url->addWidget(*g.bar);
        gl->addLayout(url, 2, 0, 1, 4);
        // Rows 0 and 1 hold the browsers, so the frames land in rows 2 and 3. Afterwards `row` is
        // 4, the empty row that takes the spare height.
        l->addWidget(frame, row++, 0, 1, 2);
    }
    // A change of option emits toggled twice, once for the button going off and once for the one
    // going on; the test on `on` lets the handler run once. The connection is made after the first
    // option was checked, so building the page does not trigger it.
    for (QRadioButton* o : {optOKtext, optOKmess, optOKurl, optOKdo})
        connect(o, &QRadioButton::toggled, this, [this](bool on) { if (on) okOptionChanged(); });
    l->setRowStretch(row, 1);
    return page;
}

// Gives the options and boxes of both outcomes the same state, whichever option is chosen.
// okOptionChanged() narrows the OK boxes to the chosen option when that option next changes.
void frmScript::setOutcomesEnabled(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{optOKtext, optOKmess, optOKurl, optOKdo, txtOKtext, txtOKurl,
                                                      optNotOKtext, optNotOKmess, optNotOKurl, optNotOKdo,
                                                      txtNotOKtext, txtNotOKurl})
        w->setEnabled(on);
}

// Has to be reached through a signal from one of the two browser boxes: it finds its box with
// sender(), which is null in a direct call. The outcomes stay on while at least one browser is
// ticked. With both ticked, clearing Netscape disables its version list alone; clearing Internet
// Explorer as well disables the outcomes too.
void frmScript::browserChecked()
{
    auto* box = qobject_cast<QCheckBox*>(sender());
    QComboBox* versions = box == chkNetscape ? cboNetscape : cboIE;
    versions->setEnabled(box->isChecked());
    if (box->isChecked())
        setOutcomesEnabled(true);
    else if (!chkNetscape->isChecked() && !chkIE->isChecked())
        setOutcomesEnabled(false);
}

// The message box serves both the text and the alert option, the address box and its picker serve
// the URL option, and "Do nothing" leaves them all disabled.
void frmScript::okOptionChanged()
{
    const bool url = optOKurl->isChecked();
    const bool text = optOKtext->isChecked() || optOKmess->isChecked();
    txtOKtext->setEnabled(text);
    txtOKurl->setEnabled(url);
    BrwOKtoolbar->setEnabled(url);
}

// Builds the list editor. The names are kept in lstCombo and the addresses in comboUrls_, matched
// by row, so code that adds, removes or moves a row in one has to do the same in the other.
QWidget* frmScript::comboPage()
{
    auto* page = new QWidget;
    lstCombo = new QListWidget;
    lstCombo->setObjectName(QStringLiteral("lstCombo"));
    txtComboName = box(QStringLiteral("txtComboName"));
    txtComboURL = box(QStringLiteral("txtComboURL"));
    txtButCaption = box(QStringLiteral("txtButCaption"), ComboFields().caption);
    cmdComboAdd = new QPushButton(QStringLiteral("Add"));
    cmdComboAdd->setObjectName(QStringLiteral("cmdComboAdd"));
    cmdComboAdd->setEnabled(false);
    cmdComboRemove = new QPushButton(QStringLiteral("Remove"));
    cmdComboRemove->setObjectName(QStringLiteral("cmdComboRemove"));
    cmdComboRemove->setEnabled(false);
    cmdComboNew = new QPushButton(QStringLiteral("New"));
    cmdComboNew->setObjectName(QStringLiteral("cmdComboNew"));
    // Turns Add on at the first non-empty name and leaves it alone when the name is cleared.
    // Turning it off again is done by cmdComboRemove_Click() when the list becomes empty.
    connect(txtComboName, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!t.isEmpty())
            cmdComboAdd->setEnabled(true);
    });
    connect(cmdComboNew, &QPushButton::clicked, this, &frmScript::cmdComboNew_Click);
    connect(cmdComboAdd, &QPushButton::clicked, this, &frmScript::cmdComboAdd_Click);
    connect(cmdComboRemove, &QPushButton::clicked, this, &frmScript::cmdComboRemove_Click);
    // Choosing an entry by keyboard, or clicking any entry, the chosen one included, shows its name.
    connect(lstCombo, &QListWidget::currentRowChanged, this, &frmScript::lstCombo_Click);
    connect(lstCombo, &QListWidget::itemClicked, this, &frmScript::lstCombo_Click);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Name"), txtComboName);
    auto* url = new QHBoxLayout;
    url->addWidget(new QLabel(QStringLiteral("http://")));
    url->addWidget(txtComboURL);
    form->addRow(QStringLiteral("URL"), url);
    form->addRow(QStringLiteral("Button Caption"), txtButCaption);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdComboAdd);
    buttons->addWidget(cmdComboRemove);
    buttons->addWidget(cmdComboNew);
    auto* right = new QVBoxLayout;
    right->addLayout(form);
    right->addLayout(buttons);
    auto* lab = description(QStringLiteral(
        "This script is used to add a dropdown combo box to your web page for a list of URL's you would like to go "
        "visit. Just fill in the Name and the URL and add it to the list. When your list is complete, select Add "
        "Script File."));
    lab->setObjectName(QStringLiteral("labCombo"));
    right->addWidget(lab, 1);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Combo List")));
    left->addWidget(lstCombo);
    auto* l = new QHBoxLayout(page);
    l->addLayout(left, 1);
    l->addLayout(right, 2);
    return page;
}

// Shows the chosen name in the edit box, at most its first 59 characters and without spaces at the
// ends; the list entry keeps its full text. The URL box is left as it is. There may be no current
// item, as when the last row goes and the row changes to -1, hence the test.
void frmScript::lstCombo_Click()
{
    if (const QListWidgetItem* item = lstCombo->currentItem())
        txtComboName->setText(item->text().left(59).trimmed());
}

// Clears the two boxes for a fresh entry and puts the caret in the name. The list and its
// selection do not change.
void frmScript::cmdComboNew_Click()
{
    txtComboName->clear();
    txtComboURL->clear();
    txtComboName->setFocus();
}

// Appends the name and the address in the same step, which keeps the two lists the same length.
// Names are not compared, so adding the same one twice gives two rows. The new row is then
// selected, so Remove has a row to act on.
void frmScript::cmdComboAdd_Click()
{
    lstCombo->addItem(txtComboName->text());
    comboUrls_.append(txtComboURL->text());
    lstCombo->setCurrentRow(lstCombo->count() - 1);
    lstCombo_Click();
    cmdComboRemove->setEnabled(true);
}

// Removes the selected name with its address and selects a neighbour. With no row selected it does
// nothing.
void frmScript::cmdComboRemove_Click()
{
    const int j = lstCombo->currentRow();
    if (j < 0 || j >= lstCombo->count())
        return;
    // takeItem() hands the item over to the caller, so it has to be deleted here. It can also
    // change the current row and run lstCombo_Click() while the address is still in comboUrls_;
    // that handler reads names alone, so the brief mismatch does not matter to it.
    delete lstCombo->takeItem(j);
    comboUrls_.removeAt(j);
    if (lstCombo->count() == 0) {
        cmdComboRemove->setEnabled(false);
        txtComboName->clear();
        cmdComboAdd->setEnabled(false);
        return;
    }
    // Goes to the row above, or stays at the top: removing row 3 selects row 2, and removing row 0
    // selects the new row 0. The list may already have moved there by itself, in which case no
    // signal follows, so the name is refreshed by a direct call.
    lstCombo->setCurrentRow(j >= 1 ? j - 1 : 0);
    lstCombo_Click();
}

// The index of a caption is the format number that fields() reports, so the captions have to stay
// in this order. They fill two columns of four: index 5 goes to row 1, column 1.
QWidget* frmScript::datePage()
{
    static const char* const captions[] = {"Day", "Month", "Month : Date", "Date : Month", "Date : Month : Year",
                                           "Month : Date :  Year", "Day : Month : Date : Year",
                                           "Day : Date : Month : Year"};
    auto* page = new QWidget;
    auto* frame = new QGroupBox(QStringLiteral("Date format"));
    auto* fl = new QGridLayout(frame);
    for (int i = 0; i < 8; ++i) {
        Option1[i] = new QRadioButton(QString::fromLatin1(captions[i]));
        Option1[i]->setObjectName(indexed("Option1", i));
        fl->addWidget(Option1[i], i % 4, i / 4);
    }
    // The default format is used directly as an index and has to lie between 0 and 7.
    Option1[DateFields().format]->setChecked(true);
    auto* l = new QVBoxLayout(page);
    l->addWidget(frame);
    auto* lab = description(QStringLiteral(
        "This script is used to add the Day, Date, Month and Year, in various combinations, to your documents."));
    lab->setObjectName(QStringLiteral("labDate"));
    l->addWidget(lab, 1);
    return page;
}

// The picker uses the sound filter here. fields() takes just the text of this box, so the
// picked-from-disk mark plays no part in the audio script.
QWidget* frmScript::audioPage()
{
    auto* page = new QWidget;
    txtAudio = box(QStringLiteral("txtAudio"));
    AudioToolBar = pickerBar(QStringLiteral("AudioToolBar"), txtAudio, true);
    auto* file = new QHBoxLayout;
    file->addWidget(txtAudio);
    file->addWidget(AudioToolBar);
    auto* l = new QVBoxLayout(page);
    l->addWidget(new QLabel(QStringLiteral("Audio file name to Play:")));
    l->addLayout(file);
    auto* lab = description(QStringLiteral(
        "This script is used to play an audio file as a background sound while the web page is being viewed.\r\n"
        "This will work with Internet Explorer, Netscape or Opera.\r\n\r\n"
        "Note!  The sound file must be located in the directory shown on the left for preview within Quirnel."));
    lab->setObjectName(QStringLiteral("labAudio"));
    l->addWidget(lab, 1);
    return page;
}

// Creates the six lines before the length list, since applyScrollerLength() goes through the lines
// and reads the list.
QWidget* frmScript::textScrollerPage()
{
    auto* page = new QWidget;
    const TextScrollerFields defaults;
    auto* l = new QGridLayout(page);
    for (int i = 0; i < 6; ++i) {
        txtScroller[i] = box(indexed("txtScroller", i), defaults.lines[i]);
        // scrollerLimit_ is passed by reference, so the six validators share one limit that
        // applyScrollerLength() can change.
        txtScroller[i]->setValidator(new ScrollerLineLimit(txtScroller[i], scrollerLimit_));
        l->addWidget(txtScroller[i], i, 0, 1, 3);
    }
    cboScrollerDelay = numberList(QStringLiteral("cboScrollerDelay"), 10, 1000, 10, defaults.delay);
    cboScrollerPause = numberList(QStringLiteral("cboScrollerPause"), 250, 5000, 250, defaults.pause);
    cboScrollerLength = numberList(QStringLiteral("cboScrollerLength"), 10, 200, 1, defaults.length);
    // numberList() has already set the starting length by now, so no signal reports it. The call
    // at the end of this method applies it.
    connect(cboScrollerLength, &QComboBox::currentTextChanged, this, &frmScript::applyScrollerLength);
    const std::pair<const char*, QComboBox*> lists[] = {
        {"Write delay", cboScrollerDelay}, {"Pause between lines", cboScrollerPause}, {"Characters per line", cboScrollerLength}};
    for (int i = 0; i < 3; ++i) {
        l->addWidget(new QLabel(QString::fromLatin1(lists[i].first)), 6, i);
        l->addWidget(lists[i].second, 7, i);
    }
    auto* lab = description(QStringLiteral(
        "This script is used to add a form text box to your document which will type in the lines of texts that are "
        "typed below."));
    lab->setObjectName(QStringLiteral("labScroller"));
    l->addWidget(lab, 8, 0, 1, 3);
    l->setRowStretch(8, 1);
    applyScrollerLength();
    return page;
}

// The six limits follow the number. A line's own change leaves its limit as it was (the line's
// validator keeps a longer line from growing), so only a change of the number does anything here.
// Qt's setMaxLength sets the text again (the caret to its end, the undo steps gone), so a box's
// maximum length is set only when it changes, and the caret and selection are put back.
void frmScript::applyScrollerLength()
{
    bool ok = false;
    const int limit = cboScrollerLength->currentText().trimmed().toInt(&ok);
    // While the number is being retyped it may be empty or unreadable for a moment; the last good
    // limit then stays in force.
    if (!ok || limit < 1)
        return;
    // Set before the loop so that the validators already know the new limit when a line's text is
    // set again.
    scrollerLimit_ = limit;
    for (QLineEdit* line : txtScroller) {
        // A limit below what a line already holds blocks further typing but never cuts the line.
        const int length = std::max<int>(limit, int(line->text().size()));
        if (line->maxLength() == length)
            continue;
        const int cursor = line->cursorPosition();
        const int start = line->selectionStart();
        const int selected = int(line->selectedText().size());
        line->setMaxLength(length);
        // A caret at the start of the selection means that it was made from right to left. With a
        // start of 4 and 3 characters selected, setSelection(7, -3) selects the same text and
        // leaves the caret at 4, so extending it with the keyboard goes on in the same direction.
        if (selected > 0 && cursor == start)
            line->setSelection(start + selected, -selected);
        else if (selected > 0)
            line->setSelection(start, selected);
        else
            line->setCursorPosition(cursor);
    }
}

// The sizes and positions are plain text boxes, so whatever is typed there reaches scriptPage() as
// text.
QWidget* frmScript::newWindowPage()
{
    auto* page = new QWidget;
    const NewWindowFields defaults;
    txtWindowUrl = box(QStringLiteral("txtWindowUrl"));
    Toolbar1 = pickerBar(QStringLiteral("Toolbar1"), txtWindowUrl, false);
    txtWindowWidth = box(QStringLiteral("txtWindowWidth"), defaults.width);
    txtWindowHeight = box(QStringLiteral("txtWindowHeight"), defaults.height);
    txtWindowLeft = box(QStringLiteral("txtWindowLeft"), defaults.left);
    txtWindowTop = box(QStringLiteral("txtWindowTop"), defaults.top);
    auto* l = new QGridLayout(page);
    auto* url = new QHBoxLayout;
    url->addWidget(new QLabel(QStringLiteral("URL")));
    url->addWidget(new QLabel(QStringLiteral("http://")));
    url->addWidget(txtWindowUrl);
    url->addWidget(Toolbar1);
    l->addLayout(url, 0, 0, 1, 2);
    auto* sizes = new QFormLayout;
    sizes->addRow(QStringLiteral("Width"), txtWindowWidth);
    sizes->addRow(QStringLiteral("Height"), txtWindowHeight);
    sizes->addRow(QStringLiteral("Left"), txtWindowLeft);
    sizes->addRow(QStringLiteral("Top"), txtWindowTop);
    l->addLayout(sizes, 1, 0);
    // The position of a caption is its index in NewWindowFields::features, so a reordering has to
    // be made on both sides. The boxes fill two columns of three: index 4 goes to row 1, column 1.
    static const char* const captions[] = {"Toolbar", "Location", "Resizable", "Status", "Scrollbars", "Menu"};
    auto* frame = new QGroupBox(QStringLiteral("New Window Options"));
    auto* fl = new QGridLayout(frame);
    for (int i = 0; i < 6; ++i) {
        Check1[i] = new QCheckBox(QString::fromLatin1(captions[i]));
        Check1[i]->setObjectName(indexed("Check1", i));
        fl->addWidget(Check1[i], i % 3, i / 3);
    }
    l->addWidget(frame, 1, 1);
    auto* lab = description(QStringLiteral(
        "This script opens a new window on the users page. Uses include Logo's, Menus or anything you want to view "
        "in a separate window."));
    lab->setObjectName(QStringLiteral("labNewWindow"));
    l->addWidget(lab, 2, 0, 1, 2);
    l->setRowStretch(2, 1);
    return page;
}

// Shows a sample clock. Its box is written by Timer1_Timer() and is not read by fields(), as the
// page has nothing to set.
QWidget* frmScript::timePage()
{
    auto* page = new QWidget;
    txtSysTime = box(QStringLiteral("txtSysTime"));
    txtSysTime->setAlignment(Qt::AlignCenter);
    txtSysTime->setReadOnly(true);
    auto* l = new QVBoxLayout(page);
    auto* clock = new QHBoxLayout;
    clock->addStretch();
    clock->addWidget(txtSysTime);
    clock->addStretch();
    l->addLayout(clock);
    auto* lab = description(QStringLiteral(
        "This script is used to show the system time in a small text box as shown below. No settings or options to "
        "select."));
    lab->setObjectName(QStringLiteral("labTime"));
    // Placed at index 0 so that the text stands above the clock, which was added first.
    l->insertWidget(0, lab);
    l->addStretch(1);
    return page;
}

// Runs once from the constructor and then every second. With AP in the format, h counts in twelve
// hours, so 15:04:09 reads 3:04:09 followed by the system locale's afternoon mark.
void frmScript::Timer1_Timer()
{
    txtSysTime->setText(QLocale::system().toString(QTime::currentTime(), QStringLiteral("h:mm:ss AP")));
}

// The starting texts come straight from RevisedDateFields; chkTimeUsed_Click() does not run until
// the user clicks the box.
QWidget* frmScript::revisedDatePage()
{
    auto* page = new QWidget;
    const RevisedDateFields defaults;
    chkTimeUsed = new QCheckBox(QStringLiteral("Include time in revision date"));
    chkTimeUsed->setObjectName(QStringLiteral("chkTimeUsed"));
    chkTimeUsed->setChecked(defaults.withTime);
    connect(chkTimeUsed, &QCheckBox::clicked, this, &frmScript::chkTimeUsed_Click);
    txtDateRev[0] = box(indexed("txtDateRev", 0), defaults.at);
    txtDateRev[1] = box(indexed("txtDateRev", 1), defaults.on);
    txtDateRev[2] = box(indexed("txtDateRev", 2), defaults.using_);
    labRevisedTime = new QLabel(QStringLiteral("Hours : Min : Secs"));
    labRevisedTime->setObjectName(QStringLiteral("labRevisedTime"));
    auto* l = new QGridLayout(page);
    l->addWidget(chkTimeUsed, 0, 0, 1, 2);
    l->addWidget(txtDateRev[0], 1, 0);
    l->addWidget(labRevisedTime, 1, 1);
    l->addWidget(txtDateRev[1], 2, 0);
    l->addWidget(new QLabel(QStringLiteral("Date : Month : Year")), 2, 1);
    l->addWidget(txtDateRev[2], 3, 0);
    auto* lab = description(QStringLiteral(
        "This script is used to add a revision date to your web page that updates the Date Revised automatically "
        "when the page is Saved. Select if you want to include the Time and if you want to change the statements."));
    lab->setObjectName(QStringLiteral("labRevisedDate"));
    l->addWidget(lab, 4, 0, 1, 2);
    l->setRowStretch(4, 1);
    return page;
}

// Writes the standard wording into the first two boxes at each click, replacing what the user
// typed there; the third box is not touched. Without the time, the first box is hidden and also
// emptied, because fields() reads it whether it is visible or not, and "Last revised" moves to the
// second box.
void frmScript::chkTimeUsed_Click()
{
    const bool on = chkTimeUsed->isChecked();
    txtDateRev[0]->setVisible(on);
    labRevisedTime->setVisible(on);
    txtDateRev[0]->setText(on ? QStringLiteral("Last revised at") : QString());
    txtDateRev[1]->setText(on ? QStringLiteral("on") : QStringLiteral("Last revised on"));
}

// The check boxes follow the order of searchEngines(), and fields() stores them under the same
// index, so that table needs at least nine entries.
QWidget* frmScript::searchPage()
{
    auto* page = new QWidget;
    auto* frame = new QGroupBox(QStringLiteral("Search Engines"));
    auto* fl = new QGridLayout(frame);
    for (int k = 0; k < 9; ++k) {
        chkSearch[k] = new QCheckBox(QString::fromLatin1(searchEngines()[k].caption));
        chkSearch[k]->setObjectName(indexed("chkSearch", k));
        fl->addWidget(chkSearch[k], k % 3, k / 3);
    }
    cmdAll = new QPushButton(QStringLiteral("Check All"));
    cmdAll->setObjectName(QStringLiteral("cmdAll"));
    cmdUncheck = new QPushButton(QStringLiteral("Clear"));
    cmdUncheck->setObjectName(QStringLiteral("cmdUncheck"));
    for (QPushButton* b : {cmdAll, cmdUncheck}) {
        // Both buttons share this handler: the comparison gives true for Check All and false for
        // Clear.
        connect(b, &QPushButton::clicked, this, [this, b] {
            for (QCheckBox* c : chkSearch)
                c->setChecked(b == cmdAll);
        });
    }
    optSearchWindow = new QRadioButton(QStringLiteral("Search in a new window"));
    optSearchWindow->setObjectName(QStringLiteral("optSearchWindow"));
    optSearchWindow->setChecked(true);
    optSearchFrame = new QRadioButton(QStringLiteral("Search in Frame"));
    optSearchFrame->setObjectName(QStringLiteral("optSearchFrame"));
    auto* l = new QGridLayout(page);
    l->addWidget(frame, 0, 0, 3, 1);
    l->addWidget(cmdAll, 0, 1);
    l->addWidget(cmdUncheck, 1, 1);
    l->addWidget(optSearchWindow, 3, 0);
    l->addWidget(optSearchFrame, 4, 0);
    auto* lab = description(QStringLiteral(
        "This script add a search function on your web page to several different search engines without the need "
        "to re-type the search phrase.."));
    lab->setObjectName(QStringLiteral("labSearch"));
    l->addWidget(lab, 5, 0, 1, 2);
    l->setRowStretch(5, 1);
    return page;
}

// The slider runs from 1, labelled slow, to 20, labelled fast. The arrows of the pause box keep to
// 0 to 10, but a typed value passes unchanged.
QWidget* frmScript::autoScrollPage()
{
    auto* page = new QWidget;
    const AutoScrollFields defaults;
    Slider1 = new QSlider(Qt::Horizontal);
    Slider1->setObjectName(QStringLiteral("Slider1"));
    Slider1->setRange(1, 20);
    Slider1->setValue(defaults.speed);
    txtAutoScroll = new NumberTextBox(0, 10, defaults.seconds);
    txtAutoScroll->setObjectName(QStringLiteral("txtAutoScroll"));
    auto* l = new QGridLayout(page);
    l->addWidget(new QLabel(QStringLiteral("Scroll Speed")), 0, 0, 1, 3);
    l->addWidget(new QLabel(QStringLiteral("Slow")), 1, 0);
    l->addWidget(Slider1, 1, 1);
    l->addWidget(new QLabel(QStringLiteral("Fast")), 1, 2);
    auto* seconds = new QHBoxLayout;
    seconds->addWidget(new QLabel(QStringLiteral("Seconds to pause before Auto Scroll activates")));
    seconds->addWidget(txtAutoScroll);
    seconds->addStretch();
    l->addLayout(seconds, 2, 0, 1, 3);
    auto* lab = description(QStringLiteral(
        "This script is used to add an automatic scroll function to your document upon load. It will pause the "
        "specified amount of time and scroll at the speed you select."));
    lab->setObjectName(QStringLiteral("labAutoScroll"));
    l->addWidget(lab, 3, 0, 1, 3);
    l->setRowStretch(3, 1);
    return page;
}

// Builds the message lines and the two delay lists, then lets statusModeChanged() enable the ones
// that suit the starting mode.
QWidget* frmScript::statusTextPage()
{
    auto* page = new QWidget;
    const StatusTextFields defaults;
    optStatusWrite = new QRadioButton(QStringLiteral("Write text"));
    optStatusWrite->setObjectName(QStringLiteral("optStatusWrite"));
    optStatusWrite->setChecked(true);
    optStatusFlash = new QRadioButton(QStringLiteral("Flash text"));
    optStatusFlash->setObjectName(QStringLiteral("optStatusFlash"));
    // The two options exclude each other, so a change of either one toggles this button, and one
    // connection covers both. It is made after the first setChecked(), because the handler uses
    // boxes that do not exist until further down.
    connect(optStatusWrite, &QRadioButton::toggled, this, &frmScript::statusModeChanged);
    auto* l = new QGridLayout(page);
    l->addWidget(optStatusWrite, 0, 0);
    l->addWidget(optStatusFlash, 0, 1);
    for (int i = 0; i < 6; ++i) {
        txtStatus[i] = box(indexed("txtStatus", i), defaults.messages[i]);
        l->addWidget(txtStatus[i], 1 + i, 0, 1, 2);
    }
    cboStatusDelay = numberList(QStringLiteral("cboStatusDelay"), 10, 1000, 10, defaults.writeDelay);
    // This is the list labelled "Flash delay", and fields() reads it into flashDelay.
    cboStatusPause = numberList(QStringLiteral("cboStatusPause"), 250, 5000, 250, defaults.flashDelay);
    l->addWidget(new QLabel(QStringLiteral("Write delay")), 7, 0);
    l->addWidget(new QLabel(QStringLiteral("Flash delay")), 7, 1);
    l->addWidget(cboStatusDelay, 8, 0);
    l->addWidget(cboStatusPause, 8, 1);
    auto* lab = description(QStringLiteral(
        "This script is used to add text to the status bar which will type in pre-defined lines of text or flash a "
        "single line of text."));
    lab->setObjectName(QStringLiteral("labStatus"));
    l->addWidget(lab, 9, 0, 1, 2);
    l->setRowStretch(9, 1);
    statusModeChanged();
    return page;
}

void frmScript::statusModeChanged()
{
    const bool write = optStatusWrite->isChecked();
    for (int i = 1; i < 6; ++i)
        txtStatus[i]->setEnabled(write);
    cboStatusDelay->setEnabled(write);
    cboStatusPause->setEnabled(!write);
}

// The number of the tab on show, counted from 0 in the order of the constructor's page table.
int frmScript::pageIndex() const
{
    return TabStrip->currentIndex();
}

// Takes a snapshot of the settings on all the pages, not just the one on show, and reads disabled
// boxes too. Nothing is checked or converted to a number here; texts go on as typed, and problems
// come back as the error of scriptPage().
ScriptFields frmScript::fields() const
{
    ScriptFields f;
    f.autoJump = {address(txtHref), txtTime->text()};

    BrowserCheckFields& b = f.browserCheck;
    b.netscape = chkNetscape->isChecked();
    b.netscapeVersion = cboNetscape->currentText();
    b.ie = chkIE->isChecked();
    b.ieVersion = cboIE->currentText();
    // Reads one outcome. Display text is the fallback when none of the other three options is
    // checked, so its own button need not be passed in.
    const auto outcome = [&](QRadioButton* mess, QRadioButton* url, QRadioButton* nothing, QLineEdit* text,
                             QLineEdit* urlBox) {
        const auto action = mess->isChecked() ? BrowserOutcome::DisplayAlert
                            : url->isChecked() ? BrowserOutcome::GotoUrl
                            : nothing->isChecked() ? BrowserOutcome::DoNothing
                                                   : BrowserOutcome::DisplayText;
        return BrowserOutcome{action, text->text(), address(urlBox)};
    };
    b.ok = outcome(optOKmess, optOKurl, optOKdo, txtOKtext, txtOKurl);
    b.notOk = outcome(optNotOKmess, optNotOKurl, optNotOKdo, txtNotOKtext, txtNotOKurl);

    // Joins names and addresses by row. The name is the full list text, not the shortened one
    // shown in the edit box, and value() gives an empty address if there is none for the row.
    for (int i = 0; i < lstCombo->count(); ++i)
        f.combo.entries.append({lstCombo->item(i)->text(), comboUrls_.value(i)});
    f.combo.caption = txtButCaption->text();

    // The index of the checked option is the format number. If none were checked, the default from
    // DateFields would stay.
    for (int i = 0; i < 8; ++i)
        if (Option1[i]->isChecked()) {
            f.date.format = i;
            break;
        }

    f.audio.file = txtAudio->text();

    for (int i = 0; i < 6; ++i)
        f.textScroller.lines[i] = txtScroller[i]->text();
    f.textScroller.delay = cboScrollerDelay->currentText();
    f.textScroller.pause = cboScrollerPause->currentText();
    f.textScroller.length = cboScrollerLength->currentText();

    NewWindowFields& w = f.newWindow;
    w.url = address(txtWindowUrl);
    w.width = txtWindowWidth->text();
    w.height = txtWindowHeight->text();
    w.left = txtWindowLeft->text();
    w.top = txtWindowTop->text();
    for (int i = 0; i < 6; ++i)
        w.features[i] = Check1[i]->isChecked();

    // The values are matched by position, so their order has to follow the members of
    // RevisedDateFields: the flag, then the three texts.
    f.revisedDate = {chkTimeUsed->isChecked(), txtDateRev[0]->text(), txtDateRev[1]->text(), txtDateRev[2]->text()};

    for (int k = 0; k < 9; ++k)
        f.search.engines[k] = chkSearch[k]->isChecked();
    // Taken from the frame option, so a new window is the result unless the frame is chosen.
    f.search.newWindow = !optSearchFrame->isChecked();

    f.autoScroll = {Slider1->value(), txtAutoScroll->text()};

    StatusTextFields& s = f.statusText;
    s.flash = optStatusFlash->isChecked();
    for (int i = 0; i < 6; ++i)
        s.messages[i] = txtStatus[i]->text();
    s.writeDelay = cboStatusDelay->currentText();
    s.flashDelay = cboStatusPause->currentText();
    return f;
}

// Makes the script of the current tab and asks the host to open it as a document. If scriptPage()
// reports an error, its message is shown and the editor stays open with the fields as they were,
// so the user can complete them and try again. After a document has been made the editor closes,
// which also deletes it, so nothing that uses its members should be added after close().
void frmScript::cmdAdd_Click()
{
    const ScriptPage page = scriptPage(pageIndex(), fields(), host_.tagCase());
    if (!page.ok()) {
        host_.MsgBox(page.error, vbExclamation, QStringLiteral("Incomplete Field Error"));
        return;
    }
    // At the document limit the host tells the user; the editor stays open with its fields.
    if (host_.NewDocument(page.text))
        close();
}

}  // namespace quirnel
