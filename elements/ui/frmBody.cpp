/*
 * Edits the picture and the five colours of the BODY tag, with a preview. openBodyEditor refuses a
 * tag that cannot be read; otherwise the constructor builds the rows from kColours, reads the
 * document and fills fields and preview. The pickers write to a field and the preview, not to the
 * document. On OK the document is read again, rewritten from the fields and handed back in one
 * step; a failed rewrite leaves both the document and the dialog as they are.
 */
#include "elements/ui/frmBody.h"

#include "core/FileUrls.h"
#include "core/ToolsText.h"
#include "core/ui/ToolHost.h"
#include "core/ui/ToolWindows.h"
#include "core/ui/RememberedPlace.h"
#include "elements/ui/QuickWindows.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Screen.h"

#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace quirnel {

namespace {

// One row ties together a field, its picker button and its preview label. The row's index is used
// throughout: row i belongs to Toolbar[i + 1] and to the preview index i in showColour.
struct ColourRow {
    const char* label;
    const char* tip;
    // Pointers to members, because the table is built before a dialog exists; the constructor
    // stores the new widgets through them.
    QLineEdit* frmBody::*field;
    QLabel* frmBody::*sample;  // nullptr: the preview box's background
    const char* sampleText;
    // Red is in the lowest byte, the reverse of "#RRGGBB", so 0xFF0000 is blue here.
    qint64 initial;            // the colour the picker starts from; -1: the system's menu colour
};

// Toolbar1 to Toolbar5.
const ColourRow kColours[] = {
    {"Background Color", "Set Background Color", &frmBody::bdyTextBkgrndClr, nullptr, "", -1},
    {"Text Color", "Set Text Color", &frmBody::bdyTextClr, &frmBody::bdyLabelClr2, "Text Color", 0},
    {"Link Color", "Set Link Color", &frmBody::bdyTextLnkClr, &frmBody::bdyLabelLnkClr2, "Link Color", 0xFF0000},
    {"Visited Link Color", "Set Visited Link Color", &frmBody::bdyTextVisLnk, &frmBody::bdyLabelVisLnk2,
     "Visited Link Color", 0x800080},
    {"Active Link Color", "Set Active Link Color", &frmBody::bdyTextActLnk, &frmBody::bdyLabelActLnk2,
     "Active Link Color", 0x0000FF},
};

const QString kTitle = QStringLiteral("Quirnel Body Editor");
const QString kErrorTitle = QStringLiteral("Quirnel Body Error");
const QString kUnreadable = QStringLiteral(
    "The BODY start tag of this document has no closing \">\", so it cannot be read.\r\n"
    "Close the tag and open the Body Editor again; the document was not changed.");
const QString kTagLost = QStringLiteral(
    "With these values the BODY start tag would no longer read as one tag (check the values for\r\n"
    "quotation marks); the document was not changed.");
const QString kNoEndTagPlace = QStringLiteral(
    "The document ends inside a tag, a comment, a script or an element such as TITLE or TEXTAREA,\r\n"
    "so \"</BODY>\" cannot be added at its end. Close it and press OK again; the document was not\r\n"
    "changed.");

// Takes the number apart from the low end: 0xFF0000 gives red 0, green 0 and blue 255. Bits above
// the lowest 24 are ignored.
QColor fromColourNumber(qint64 c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }
// The opposite of fromColourNumber: red 200, green 100 and blue 50 give 200 + 25600 + 3276800 =
// 3302600.
qint64 toColourNumber(const QColor& c) { return c.red() | (c.green() << 8) | (qint64(c.blue()) << 16); }

// The preview colour of a field: "#RRGGBB" or its digits alone, else a colour name.
QColor previewColour(const QString& value)
{
    if (const std::optional<qint64> c = bodyColour(value))
        return fromColourNumber(*c);
    // Text that is neither a number form nor a known name gives an invalid colour, which
    // showColour takes as a sign to change nothing.
    return QColor::isValidColorName(value) ? QColor::fromString(value) : QColor();
}

}  // namespace

// The recorded caret is kept from the moment of opening, and OK passes it to the rewrite. The
// widgets must exist before the document is read near the end, since the reading fills them.
frmBody::frmBody(ToolHost& host, QWidget* owner)
    : QDialog(owner), OpenCaret(host.recordedCaret()), host_(host)
{
    setWindowTitle(kTitle);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* frame = new QGroupBox(QStringLiteral("General Body options"), this);
    auto* grid = new QGridLayout(frame);

    bdyTextImg = new QLineEdit(frame);
    Toolbar[0] = pickerButton(frame, QStringLiteral("imgBrowse"), QStringLiteral("Browse System For Image"),
                              QuickIcon::Folder);
    grid->addWidget(new QLabel(QStringLiteral("Background Image"), frame), 0, 0);
    grid->addWidget(bdyTextImg, 0, 1);
    grid->addWidget(Toolbar[0], 0, 2);

    PicContainer = new QFrame(frame);
    PicContainer->setFrameShape(QFrame::StyledPanel);
    PicContainer->setAutoFillBackground(true);
    PicContainer->setMinimumSize(Screen::toPixels(2600), Screen::toPixels(2200));
    bdyImage = new QLabel(PicContainer);
    bdyImage->setScaledContents(true);
    Label1 = new QLabel(QStringLiteral("UNABLE TO DISPLAY\r\n\r\n    SELECTED IMAGE"), PicContainer);
    Label1->setAlignment(Qt::AlignCenter);
    // The notice has a row of its own above the samples, kept while it is hidden so that the
    // samples do not move when it shows.
    QSizePolicy keep = Label1->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    Label1->setSizePolicy(keep);
    Label1->hide();
    auto* preview = new QGridLayout(PicContainer);
    // The picture covers all five rows of the preview grid and is added first, so the notice and
    // samples in the same cells lie on top of it.
    preview->addWidget(bdyImage, 0, 0, 5, 1);
    // Row 0 is free for the notice because the background, colour row 0, has no sample label.
    preview->addWidget(Label1, 0, 0);

    for (int i = 0; i < 5; ++i) {
        const ColourRow& row = kColours[i];
        QLineEdit* field = new QLineEdit(frame);
        // Sets the member the row names, for example bdyTextClr for row 1. Code that uses these
        // members, such as fields(), depends on this loop having run.
        this->*row.field = field;
        // Toolbar[0] is the image button, hence the shift by one; the grid rows shift likewise
        // because the image field takes row 0.
        Toolbar[i + 1] = pickerButton(frame, QStringLiteral("color"), QString::fromLatin1(row.tip), QuickIcon::Colour);
        grid->addWidget(new QLabel(QString::fromLatin1(row.label), frame), i + 1, 0);
        grid->addWidget(field, i + 1, 1);
        grid->addWidget(Toolbar[i + 1], i + 1, 2);
        if (row.sample) {
            QLabel* sample = new QLabel(QString::fromLatin1(row.sampleText), PicContainer);
            sample->setAlignment(Qt::AlignCenter);
            this->*row.sample = sample;
            preview->addWidget(sample, i, 0);
        }
    }
    grid->addWidget(PicContainer, 0, 3, 6, 1);
    // Has to follow the loop above, which creates these labels; before it there would be no label
    // to underline.
    for (QLabel* link : {bdyLabelLnkClr2, bdyLabelVisLnk2, bdyLabelActLnk2}) {
        QFont f = link->font();
        f.setUnderline(true);
        link->setFont(f);
    }
    // Starting colours for link, visited link and active link, the same as the pickers' starting
    // colours in kColours. They go to the preview alone: the fields stay empty, so an unset colour
    // is not taken for one the user chose.
    showColour(2, QStringLiteral("#0000FF"));
    showColour(3, QStringLiteral("#800080"));
    showColour(4, QStringLiteral("#FF0000"));

    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    for (int i = 0; i < 6; ++i)
        connect(Toolbar[i], &QToolButton::clicked, this, [this, i] { Toolbar_ButtonClick(i); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    const BodyReading reading = readBodyFields(host_.documentText());
    bdyTextImg->setText(reading.fields.image);
    // An empty name is skipped because showPicture would treat it as a missing file and show the
    // notice in a document without a picture.
    if (!reading.fields.image.isEmpty())
        showPicture(fileOfUrl(reading.fields.image, host_.documentFolder()));
    // The order must match the rows of kColours, as the loop below pairs them by index. A swap
    // would put one colour into another's field without an error.
    const QString values[] = {reading.fields.background, reading.fields.text, reading.fields.link,
                              reading.fields.vlink, reading.fields.alink};
    for (int i = 0; i < 5; ++i) {
        (this->*kColours[i].field)->setText(values[i]);
        // Without a value the starting colour stays in the preview.
        if (!values[i].isEmpty())
            showColour(i, values[i]);
    }

    // The final size is needed before centring, which would otherwise work with the size before
    // layout.
    adjustSize();
    centreOnOwner(*this, owner);
}

BodyFields frmBody::fields() const
{
    // Filled by position: image, background, text, link, visited link, active link. The order of
    // the members in BodyFields must stay the same, since six texts in a wrong order would still
    // compile.
    return {bdyTextImg->text(), bdyTextBkgrndClr->text(), bdyTextClr->text(),
            bdyTextLnkClr->text(), bdyTextVisLnk->text(), bdyTextActLnk->text()};
}

void frmBody::showPicture(const QString& file)
{
    // A name that is no existing file, or a file that cannot be decoded, ends as a null pixmap.
    // That clears the earlier picture and brings up the notice, so an old picture does not stay
    // beside a new name.
    const QPixmap picture = QFileInfo(file).isFile() ? QPixmap(file) : QPixmap();
    bdyImage->setPixmap(picture);
    Label1->setVisible(picture.isNull());
}

// Colour row index (0 the background) shown in the preview; an unreadable value leaves it.
void frmBody::showColour(int index, const QString& value)
{
    const QColor c = previewColour(value);
    if (!c.isValid())
        return;
    // The background row has no label of its own, so it colours the container's Window role; the
    // other rows colour their label's text.
    QWidget* target = kColours[index].sample ? static_cast<QWidget*>(this->*kColours[index].sample) : PicContainer;
    QPalette p = target->palette();
    p.setColor(kColours[index].sample ? QPalette::WindowText : QPalette::Window, c);
    target->setPalette(p);
}

void frmBody::Toolbar_ButtonClick(int index)
{
    CommonDialog& dlg = host_.commonDialog();
    if (index == 0) {
        dlg.Filter = QStringLiteral("Background Images - (*.jpg & *.gif & *.png)|*.jpg;*.gif;*.png");
        // Cancelling or an empty name leaves both the field and the preview untouched.
        if (dlg.ShowOpen(FileSelection::One) != DialogResult::Accepted || dlg.FileName.isEmpty())
            return;
        // The field gets an address relative to the document's folder, while the preview loads the
        // chosen file by its full name.
        bdyTextImg->setText(relativeFileUrl(dlg.FileName, host_.documentFolder()));
        showPicture(dlg.FileName);
        return;
    }
    const ColourRow& row = kColours[index - 1];
    // A negative number marks a row without a fixed starting colour, as a real colour number is 0
    // or more. The picker then starts from the application's button colour.
    dlg.Color = row.initial >= 0 ? row.initial : toColourNumber(QApplication::palette().color(QPalette::Button));
    dlg.Flags = 1;
    if (dlg.ShowColor() != DialogResult::Accepted)
        return;
    const QString value = htmlColourValue(dlg.Color);
    (this->*row.field)->setText(value);
    // The preview gets the very text placed in the field, so both pass through the same reading of
    // the value.
    showColour(index - 1, value);
}

void frmBody::cmdOk_Click()
{
    // The text is fetched now and not taken from the opening, so edits made in between are kept.
    // The same copy serves as the comparison in applyDocumentRewrite.
    const QString before = host_.documentText();
    const BodyRewrite after = rewriteBodyTag(before, fields(), host_.tagCase(), OpenCaret);
    // After the message the dialog stays open with its values, so the user can correct them and
    // press OK again.
    if (!after.ok()) {
        host_.MsgBox(after.error == BodyRewriteError::TagLost        ? kTagLost
                     : after.error == BodyRewriteError::NoEndTagPlace ? kNoEndTagPlace
                                                                       : kUnreadable,
                     vbExclamation, kErrorTitle);
        return;
    }
    applyDocumentRewrite(host_, before, after.document, after.caret);
    accept();
}

void frmBody::cmdCancel_Click()
{
    reject();
}

void openBodyEditor(ToolHost& host)
{
    // Checked before the dialog is built, since its fields could not be filled from such a tag. A
    // document with no BODY tag is not refused unless it reads as Unreadable.
    if (readBodyFields(host.documentText()).state == BodyTagState::Unreadable) {
        host.MsgBox(kUnreadable, vbExclamation, kErrorTitle);
        return;
    }
    auto* dlg = new frmBody(host, host.hostWindow());
    showToolWindow(*dlg);
}

}  // namespace quirnel
