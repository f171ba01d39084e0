/*
 * Builds a horizontal rule, a comment or a mail link from a small fixed-size form and inserts it
 * through the host. Each constructor lays out its widgets, fixes the size and only then chooses
 * the position, because centring depends on the final size. The OK handlers follow one pattern:
 * read the fields, make the markup, call InsertSnippet() and close with accept(). The dialogs keep
 * a reference to the host, which must outlive them.
 */
#include "elements/ui/frmSmallDialogs.h"

#include "core/ui/DialogButtons.h"
#include "core/ui/EditableList.h"
#include "core/ui/ToolHost.h"
#include "core/ui/ToolWindows.h"
#include "core/ui/RememberedPlace.h"
#include "elements/QuickMarkup.h"
#include "elements/ui/QuickWindows.h"
#include "platform/ui/PlainTextBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace quirnel {

namespace {

// A text box with a spinner that steps its whole number by 1 within [low, high].
QWidget* spinnerBox(QWidget* parent, QLineEdit*& box, QToolButton*& up, QToolButton*& down, const QString& start,
                    int low, int high)
{
    // The box and the two arrows are handed back through the caller's own member pointers. The
    // returned widget is their parent and deletes them with itself.
    auto* w = new QWidget(parent);
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    box = new QLineEdit(start, w);
    up = new QToolButton(w);
    up->setArrowType(Qt::UpArrow);
    down = new QToolButton(w);
    down->setArrowType(Qt::DownArrow);
    // The arrows are for the mouse: Tab goes on to the next field, and a click leaves the focus.
    for (QToolButton* arrow : {up, down})
        arrow->setFocusPolicy(Qt::NoFocus);
    row->addWidget(box);
    row->addWidget(up);
    row->addWidget(down);
    // The lambda outlives this call, so it captures the box pointer and the limits by value.
    auto step = [box, low, high](int by) {
        bool ok = false;
        const int v = box->text().trimmed().toInt(&ok);
        // Text that is not a whole number restarts at the low limit, whichever arrow was clicked.
        // With limits 0 and 99, stepping up from 99 stays at 99, stepping down from a typed 250
        // gives 99, and "abc" gives 0. Typed values are limited only when an arrow is clicked.
        box->setText(QString::number(std::clamp(ok ? v + by : low, low, high)));
    };
    // The box is the context object, so the connection ends with it and the lambda cannot run on a
    // deleted box.
    QObject::connect(up, &QToolButton::clicked, box, [step] { step(1); });
    QObject::connect(down, &QToolButton::clicked, box, [step] { step(-1); });
    return w;
}

}  // namespace

// ---------------------------------------------------------------- frmHR

frmHR::frmHR(ToolHost& host)
    : QDialog(host.hostWindow(), kToolWindowFlags), host_(host)
{
    setWindowTitle(QStringLiteral("Horizontal Rule"));
    // Made in reading order, which is the order Tab visits them.
    cboAlign = editableList({QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right")}, this);
    QWidget* size = spinnerBox(this, txtSize, UpDnSizeUp, UpDnSizeDown, QStringLiteral("3"), 0, 99);
    QWidget* width = spinnerBox(this, txtWidth, UpDnWidthUp, UpDnWidthDown, QStringLiteral("100"), 0, 100);
    chkShade = new QCheckBox(QStringLiteral("No shading"), this);
    // Right-to-left layout puts the check mark to the right of its caption.
    chkShade->setLayoutDirection(Qt::RightToLeft);
    QHBoxLayout* buttons = okCancelRow(*this, cmdOK, cmdCancel);  // no default button

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Align"), cboAlign);
    form->addRow(QStringLiteral("Size"), size);
    form->addRow(QStringLiteral("Width"), width);
    form->addRow(chkShade);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // The size hint is taken once the layout is filled, so that it covers all the rows.
    setFixedSize(sizeHint());
    centreOnOwner(*this, host.hostWindow());

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

void frmHR::cmdOK_Click()
{
    // The values are matched to the members of RuleFields by position, with width before size, the
    // reverse of the form. Both are strings, so a swap would still compile.
    const RuleFields f{cboAlign->currentText(), txtWidth->text(), txtSize->text(), chkShade->isChecked()};
    host_.InsertSnippet(ruleMarkup(f, host_.tagCase()), 0);
    accept();
}

// ---------------------------------------------------------------- frmComment

frmComment::frmComment(ToolHost& host)
    : QDialog(host.hostWindow(), kToolWindowFlags), host_(host)
{
    setWindowTitle(QStringLiteral("Quirnel Comment Editor"));
    // The selection is read once, when the dialog is built. Since the insertion replaces the
    // selection, starting from its text lets OK turn existing text into a comment instead of
    // losing it.
    txtComment = new PlainTextBox(boxText(host.selectedText()), this);
    txtComment->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QHBoxLayout* buttons = okCancelRow(*this, ComCmdOK, ComCmdCancel);  // no default button
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtComment);
    layout->addLayout(buttons);
    setFixedSize(420, 220);
    centreOnOwner(*this, host.hostWindow());

    connect(ComCmdOK, &QPushButton::clicked, this, [this] { ComCmdOK_Click(); });
}

void frmComment::ComCmdOK_Click()
{
    // A comment has no tag name, so the host's tag case is not needed here as it is in the other
    // two dialogs.
    host_.InsertSnippet(commentMarkup(txtComment->toPlainText()), 0);
    accept();
}

// ---------------------------------------------------------------- frmEmail

frmEmail::frmEmail(ToolHost& host)
    : QDialog(host.hostWindow(), kToolWindowFlags), host_(host)
{
    setWindowTitle(QStringLiteral("Email"));
    auto* addressFrame = new QGroupBox(QStringLiteral("Email address"), this);
    txtEmail = new QLineEdit(addressFrame);
    (new QVBoxLayout(addressFrame))->addWidget(txtEmail);
    auto* descriptionFrame = new QGroupBox(QStringLiteral("Link description"), this);
    txtDescription = new PlainTextBox(descriptionFrame);
    txtDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    (new QVBoxLayout(descriptionFrame))->addWidget(txtDescription);
    QHBoxLayout* buttons = okCancelRow(*this, cmdOK, cmdCancel);
    // Enter in the address line now confirms the dialog.
    cmdOK->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(addressFrame);
    layout->addWidget(descriptionFrame);
    layout->addLayout(buttons);
    setFixedSize(380, 260);
    // The centred position is only the fallback for when no place is remembered. It is worked out
    // after the size is fixed.
    rememberDialogPlace(*this, QStringLiteral("frmEmail"), centredOn(*this, host.hostWindow()));

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

void frmEmail::cmdOK_Click()
{
    // toPlainText() separates lines with a newline character, so a description of several lines
    // reaches the markup function with its breaks.
    host_.InsertSnippet(emailLinkMarkup(txtEmail->text(), txtDescription->toPlainText(), host_.tagCase()), 0);
    accept();
}

}  // namespace quirnel
