/*
 * Edits a set of page details and writes them to the document as a block of META elements. Stored
 * settings fill the window when it is built; fields() and setFields() are the two directions
 * between the widgets and a MetaFields value, and saving, clearing and OK all go through them. OK
 * either inserts a new block or rewrites the whole document text with the block replaced,
 * depending on the tick box. Saving and OK are independent: OK does not store the entries, and
 * saving does not touch the document.
 */
#include "elements/ui/frmMeta.h"

#include "core/ui/ToolHost.h"
#include "core/ui/ToolWindows.h"
#include "core/ui/RememberedPlace.h"
#include "elements/ui/QuickWindows.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PlainTextBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace quirnel {

namespace {

// The boxes show line breaks as LF; documents and settings hold CR LF.
QString boxText(const QPlainTextEdit* box)
{
    // The text a\nb becomes a\r\nb. Together with setBoxText() this makes a round trip, so loading
    // and saving unchanged text does not alter its line breaks.
    return box->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
}

void setBoxText(QPlainTextEdit* box, QString text)
{
    // The text is taken by value because replace() works in place; the caller's string stays as it
    // was.
    box->setPlainText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

QPushButton* button(const char* caption, QWidget* parent)
{
    return new QPushButton(QString::fromLatin1(caption), parent);
}

}  // namespace

frmMeta::frmMeta(ToolHost& host, QWidget* owner)
    : QDialog(owner), host_(host)
{
    setWindowTitle(QStringLiteral("Quirnel Meta Editor"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    txtAuthor = new QLineEdit(this);
    txtEmail = new QLineEdit(this);
    txtExpire = new QLineEdit(this);
    txtBase = new QLineEdit(this);
    txtRefresh = new QLineEdit(this);
    txtTime = new QSpinBox(this);
    txtTime->setRange(0, 60);
    txtTime->setAlignment(Qt::AlignRight);
    txtTime->findChild<QLineEdit*>()->setReadOnly(true);  // only the spinner changes it
    txtDesc = new PlainTextBox(this);
    txtKeywords = new PlainTextBox(this);
    for (QPlainTextEdit* box : {txtDesc, txtKeywords}) {
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Four text lines high: a line spacing of 15 pixels gives a height of 60.
        box->setFixedHeight(box->fontMetrics().lineSpacing() * 4);
    }
    // Made after the boxes above it, so Tab reaches it in its place.
    auto* robots = new QGroupBox(QStringLiteral("Search robots index?"), this);
    Option1 = new QRadioButton(QStringLiteral("Yes"), robots);
    Option2 = new QRadioButton(QStringLiteral("No"), robots);
    Option1->setChecked(true);
    auto* robotsLayout = new QHBoxLayout(robots);
    robotsLayout->addWidget(Option1);
    robotsLayout->addWidget(Option2);
    ChkMeta = new QCheckBox(QStringLiteral("Replace existing Meta Statements"), this);

    auto* grid = new QGridLayout;
    const std::pair<const char*, QWidget*> rows[] = {
        {"Author", txtAuthor}, {"Email", txtEmail}, {"Expiration Date", txtExpire}, {"Base URL", txtBase},
        {"URL Refresh", txtRefresh}, {"Refresh Time", txtTime}, {"Description", txtDesc},
        {"Keywords", txtKeywords},
    };
    int r = 0;
    // Each entry takes one row, so the eight fields fill rows 0 to 7 and leave r at 8 for the
    // robots frame and 9 for the tick box.
    for (const auto& [label, field] : rows) {
        grid->addWidget(new QLabel(QString::fromLatin1(label), this), r, 0, Qt::AlignTop);
        grid->addWidget(field, r++, 1);
    }
    grid->addWidget(robots, r++, 0, 1, 2);
    grid->addWidget(ChkMeta, r++, 0, 1, 2);

    cmdSave = button("Save Info", this);
    cmdClear = button("Clear", this);
    cmdCancel = button("Cancel", this);
    cmdOK = button("OK", this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdSave, cmdClear})
        buttons->addWidget(b);
    buttons->addStretch();
    for (QPushButton* b : {cmdCancel, cmdOK})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdClear, &QPushButton::clicked, this, [this] { cmdClear_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });

    // Needs all the field widgets to exist. The replace box is not part of the settings, so it
    // starts unticked and OK inserts by default.
    setFields(MetaFields::load());
    adjustSize();
    centreOnOwner(*this, owner);
}

MetaFields frmMeta::fields() const
{
    MetaFields f;
    f.author = txtAuthor->text();
    f.email = txtEmail->text();
    f.expire = txtExpire->text();
    f.base = txtBase->text();
    f.refresh = txtRefresh->text();
    f.time = QString::number(txtTime->value());
    f.description = boxText(txtDesc);
    f.keywords = boxText(txtKeywords);
    f.index = Option1->isChecked();
    return f;
}

// The counterpart of fields(). Checking one of the two option buttons clears the other, since they
// share a parent. The replace box is left alone, here and therefore also when the user clears the
// window.
void frmMeta::setFields(const MetaFields& f)
{
    txtAuthor->setText(f.author);
    txtEmail->setText(f.email);
    txtExpire->setText(f.expire);
    txtBase->setText(f.base);
    txtRefresh->setText(f.refresh);
    txtTime->setValue(f.time.trimmed().toInt());  // kept within 0 to 60; not a number: 0
    setBoxText(txtDesc, f.description);
    setBoxText(txtKeywords, f.keywords);
    (f.index ? Option1 : Option2)->setChecked(true);
}

void frmMeta::cmdSave_Click()
{
    fields().save();
}

// Plain Escape presses Save Info and leaves the window open, instead of rejecting the dialog as
// QDialog would. Escape with a modifier, and all other keys, go on to the base class.
void frmMeta::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdSave->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmMeta::cmdClear_Click()
{
    // Empties the window only; the stored settings stay until Save Info is pressed.
    setFields(MetaFields{});
}

void frmMeta::cmdCancel_Click()
{
    reject();
}

void frmMeta::cmdOK_Click()
{
    const MetaFields f = fields();
    if (!ChkMeta->isChecked()) {
        host_.InsertSnippet(metaInsertBlock(f, host_.tagCase()), 0);
        accept();
        return;
    }
    // The text is read once and passed on with its replacement, so blockEnd, the new text and the
    // old text all belong to the same state of the document.
    const QString before = host_.documentText();
    qsizetype blockEnd = 0;
    const std::optional<QString> after = replaceMetaBlock(before, f, host_.tagCase(), &blockEnd);
    // An empty result means no replacement could be made. The window stays open with its entries,
    // so the user can mend the document or untick the box and insert instead.
    if (!after) {
        host_.MsgBox(QStringLiteral("A META element of this document has no closing \">\", so the META "
                                    "elements cannot be replaced.\r\nThe document was not changed."),
                     vbExclamation, QStringLiteral("Quirnel Meta Error"));
        return;
    }
    // The caret goes to the start of the line after the block.
    applyDocumentRewrite(host_, before, *after, blockEnd);
    accept();
}

void openMetaEditor(ToolHost& host)
{
    // Each call builds a new dialog, so entries that were not saved do not come back. The host's
    // window is its parent and destroys it at the latest when it goes itself.
    auto* dlg = new frmMeta(host, host.hostWindow());
    showToolWindow(*dlg);
}

}  // namespace quirnel
