/*
 * Builds one IMG element from text boxes, option buttons and a picture file, and shows the picture
 * in a pane that widens the window. The constructor lays everything out in twips, restores the
 * stored path option and folder, and leaves the window compact. LoadPicture() fills names, pixel
 * size and preview together, then hands the size to LayoutImagePreview(), which sets up the scroll
 * bars and the frame width. OK collects the input through fields(), turns it into markup and gives
 * it to the anchor callback if there is one, otherwise to the host.
 */
#include "elements/ui/frmQImage.h"

#include "core/ui/EditableList.h"
#include "core/ui/RememberedPlace.h"
#include "core/ui/ToolHost.h"
#include "core/ui/ToolWindows.h"
#include "core/ui/TwipsGeometry.h"
#include "elements/QuickOptions.h"
#include "elements/ui/QuickWindows.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace quirnel {

namespace {

constexpr double kHeight = 5490;
constexpr double kFrameHeight = 4800;
// The pane starts 30 twips beyond the right edge of the compact frame. It is a child of that
// frame, so at compact width it is clipped away without having to be hidden.
constexpr double kPreviewLeft = kCompactFrameWidth + 30;
constexpr double kPreviewTop = 150;

const QString kImageError = QStringLiteral("Quirnel Image Error");

}  // namespace

frmQImage::frmQImage(ToolHost& host, QWidget* owner, AnchorTarget anchor)
    : QDialog(owner ? owner : host.hostWindow(), kToolWindowFlags),
      host_(host), anchor_(std::move(anchor))
{
    setWindowTitle(QStringLiteral("Quirnel Quick Image"));
    fraContents = placeTwips(new QFrame(this), 90, 60, kCompactFrameWidth, kFrameHeight);
    fraContents->setFrameShape(QFrame::Box);
    QFrame* f = fraContents;

    twipsLabel(QStringLiteral("Image Name:"), f, 120, 120);
    txtSource = placeTwips(new QLineEdit(f), 120, 360, 3800, 315);
    cmdFindImg = placeTwips(new QPushButton(f), 4000, 330, 480, 375);
    cmdFindImg->setIcon(quickIcon(QuickIcon::Image));
    cmdFindImg->setToolTip(QStringLiteral("Select Image"));
    twipsLabel(QStringLiteral("Local Path/Image Name:"), f, 120, 780);
    txtPath = placeTwips(new QLineEdit(f), 120, 1020, 4360, 315);
    const char* options[] = {"Use Name Only", "Use Local Path/Name",
                             "Use Relative Path/Name  (i.e. IMG SRC=\"images/img.gif\")"};
    // The rows are 270 twips apart, at 1420, 1690 and 1960. The third is 480 high and so ends at
    // 2440, just above the folder row at 2500. The loop index is also the ImagePath value that
    // optImage_Click() stores.
    for (int i = 0; i < 3; ++i) {
        // The long third caption takes two lines.
        QRadioButton* option = i < 2 ? new QRadioButton(QString::fromLatin1(options[i]), f)
                                     : new WrappingRadioButton(QString::fromLatin1(options[i]), f);
        optImage[i] = placeTwips(option, 120, 1420 + i * 270, 4450, i < 2 ? 270 : 480);
        connect(optImage[i], &QRadioButton::clicked, this, [this, i] { optImage_Click(i); });
    }
    lblRelPath = twipsLabel(QStringLiteral("Relative Path"), f, 120, 2540);
    txtRelPath = placeTwips(new QLineEdit(f), 1440, 2500, 3040, 315);
    twipsLabel(QStringLiteral("Alt Text"), f, 120, 2920);
    txtAltText = placeTwips(new QLineEdit(f), 1440, 2880, 3040, 315);
    twipsLabel(QStringLiteral("Use Map"), f, 120, 3300);
    txtUseMap = placeTwips(new QLineEdit(f), 1440, 3260, 1700, 315);
    chkIsmap = placeTwips(new QCheckBox(QStringLiteral("ISMAP"), f), 3300, 3280, 1150, 270);
    twipsLabel(QStringLiteral("Width"), f, 120, 3680);
    txtWidth = placeTwips(new QLineEdit(f), 900, 3640, 650, 315);
    twipsLabel(QStringLiteral("Height"), f, 1650, 3680);
    txtHeight = placeTwips(new QLineEdit(f), 2400, 3640, 650, 315);
    twipsLabel(QStringLiteral("Border"), f, 3130, 3680);
    QStringList borders;
    for (int i = 0; i <= 20; ++i)
        borders << QString::number(i);
    cmbBorder = placeTwips(editableList(borders, f), 3830, 3640, 650, 315);
    cmbBorder->setEditText(QStringLiteral("0"));
    twipsLabel(QStringLiteral("HSpace"), f, 120, 4060);
    txtHSpace = placeTwips(new QLineEdit(f), 900, 4020, 650, 315);
    twipsLabel(QStringLiteral("VSpace"), f, 1650, 4060);
    txtVSpace = placeTwips(new QLineEdit(f), 2400, 4020, 650, 315);
    twipsLabel(QStringLiteral("Align"), f, 120, 4440);
    cmbAlign = placeTwips(new QComboBox(f), 900, 4400, 1600, 315);
    cmbAlign->addItems({QStringLiteral("top"), QStringLiteral("middle"), QStringLiteral("bottom"),
                        QStringLiteral("right"), QStringLiteral("left"), QStringLiteral("texttop"),
                        QStringLiteral("baseline"), QStringLiteral("absmiddle"), QStringLiteral("absbottom")});
    // Filling an empty combo box selects its first entry. Index -1 undoes that, so the alignment
    // stays an empty string until the user chooses one.
    cmbAlign->setCurrentIndex(-1);

    // The pane is 3420 by 3705 twips with both bars inside it: 3225 + 195 across and 3510 + 195
    // down. The remaining 195 by 195 corner, where the bars meet, belongs to fraDummy.
    picPreview = placeTwips(new QWidget(f), kPreviewLeft, kPreviewTop, 3420, 3705);
    imgPreview = new QLabel(picPreview);
    imgPreview->move(0, 0);
    hsbPreview = placeTwips(new QScrollBar(Qt::Horizontal, picPreview), 0, 3510, 3225, 195);
    vsbPreview = placeTwips(new QScrollBar(Qt::Vertical, picPreview), 3225, 0, 195, 3510);
    fraDummy = placeTwips(new QFrame(picPreview), 3225, 3510, 195, 195);
    fraDummy->setAutoFillBackground(true);
    for (QWidget* w : std::initializer_list<QWidget*>{hsbPreview, vsbPreview, fraDummy})
        w->hide();
    // The bars count in twips, like the layout that sets their ranges, so the value goes through
    // px() before it moves the label. The minus sign slides the picture left as the bar goes
    // right, while the other coordinate is kept.
    connect(hsbPreview, &QScrollBar::valueChanged, this, [this](int v) { imgPreview->move(-px(v), imgPreview->y()); });
    connect(vsbPreview, &QScrollBar::valueChanged, this, [this](int v) { imgPreview->move(imgPreview->x(), -px(v)); });

    cmdClear = placeTwips(new QPushButton(QStringLiteral("Clear"), this), 210, 4970, 1100, 375);
    cmdCancel = placeTwips(new QPushButton(QStringLiteral("Cancel"), this), 2370, 4970, 1100, 375);
    cmdOK = placeTwips(new QPushButton(QStringLiteral("OK"), this), 3570, 4970, 1100, 375);
    cmdOK->setDefault(true);
    // What the user types over a picked name or path is written as typed.
    connect(txtSource, &QLineEdit::textEdited, this, [this] { sourcePicked_ = false; });
    // textEdited is emitted for the user's typing but not for setText(), so filling the boxes from
    // a file does not drop the picked marks. Each box loses its mark on its own.
    connect(txtPath, &QLineEdit::textEdited, this, [this] { pathPicked_ = false; });
    connect(cmdFindImg, &QPushButton::clicked, this, [this] { cmdFindImg_Click(); });
    connect(cmdClear, &QPushButton::clicked, this, [this] { cmdClear_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });

    // Load: the remembered options; every change of the folder box is stored as typed.
    const QuickImageOptions stored = readQuickImageOptions();
    optImage[int(stored.pathOption)]->setChecked(true);
    // setChecked() does not emit clicked, so the handler is called by hand. Without it the folder
    // row would not match the restored option.
    optImage_Click(int(stored.pathOption));
    txtRelPath->setText(stored.relPath);
    // The box is filled before its signal is connected, so the starting folder is stored
    // explicitly here.
    writeQuickImageRelPath(stored.relPath);
    // Unlike textEdited, textChanged also reports changes made by code. Clear therefore empties
    // the stored folder along with the box.
    connect(txtRelPath, &QLineEdit::textChanged, this, [](const QString& t) { writeQuickImageRelPath(t); });

    // Width and height are settled before centring, which depends on the final size.
    applyFrameWidth(kCompactFrameWidth);
    setFixedHeight(px(kHeight));
    centreOnScreen(*this);
}

void frmQImage::applyFrameWidth(double frameTwips)
{
    // The window is kept 180 twips wider than the frame: 90 to its left, where the frame was
    // placed, and 90 to its right.
    fraContents->resize(px(frameTwips), fraContents->height());
    setFixedWidth(px(frameTwips + 180));
}

QuickImageFields frmQImage::fields() const
{
    QuickImageFields f;
    f.source = txtSource->text();
    f.path = txtPath->text();
    f.sourcePicked = sourcePicked_;
    f.pathPicked = pathPicked_;
    // The button's index is the enum value. If no button were checked, the default of
    // QuickImageFields would stand.
    for (int i = 0; i < 3; ++i)
        if (optImage[i]->isChecked())
            f.pathOption = static_cast<ImagePath>(i);
    f.relPath = txtRelPath->text();
    f.width = txtWidth->text();
    f.height = txtHeight->text();
    f.hspace = txtHSpace->text();
    f.vspace = txtVSpace->text();
    f.border = cmbBorder->currentText();
    f.align = cmbAlign->currentText();
    f.alt = txtAltText->text();
    f.useMap = txtUseMap->text();
    f.isMap = chkIsmap->isChecked();
    return f;
}

void frmQImage::optImage_Click(int index)
{
    // The choice is stored at the click, not at OK, so it is remembered even when the dialog is
    // cancelled. Only option 2 uses the relative folder, so its label and box are disabled for the
    // other two.
    writeQuickImagePathOption(static_cast<ImagePath>(index));
    lblRelPath->setEnabled(index == 2);
    txtRelPath->setEnabled(index == 2);
}

bool frmQImage::LoadPicture(const QString& path)
{
    // The file is decoded before any field is touched, so a failed load leaves the previous
    // picture and texts in place. A file that cannot be read gives a null image and hence a null
    // pixmap, which the one test below catches.
    const QPixmap picture = QPixmap::fromImage(QImageReader(path).read());
    if (picture.isNull()) {
        host_.MsgBox(QStringLiteral("The file \"%1\" is not a picture that can be shown.").arg(path), vbExclamation,
                     kImageError);
        return false;
    }
    txtSource->setText(QFileInfo(path).fileName());
    txtPath->setText(QFileInfo(path).absoluteFilePath());
    sourcePicked_ = pathPicked_ = true;
    imgPreview->setPixmap(picture);
    // The label takes the full pixel size of the picture, and the pane around it clips what does
    // not fit. Scrolling then only has to move the label.
    imgPreview->resize(picture.size());
    txtWidth->setText(QString::number(picture.width()));
    txtHeight->setText(QString::number(picture.height()));
    LayoutImagePreview(picture.size());
    return true;
}

void frmQImage::LayoutImagePreview(const QSize& pictureSize)
{
    // Reset.
    placeTwips(picPreview, kPreviewLeft, kPreviewTop, 3420, 3705);
    placeTwips(hsbPreview, 0, 3510, 3225, 195);
    placeTwips(vsbPreview, 3225, 0, 195, 3510);
    for (QWidget* w : std::initializer_list<QWidget*>{fraDummy, vsbPreview, hsbPreview})
        w->hide();
    imgPreview->move(0, 0);
    // A bar left at its old value would disagree with the label, which has just gone back to the
    // corner.
    hsbPreview->setValue(0);
    vsbPreview->setValue(0);

    // The layout is computed in twips, the picture is measured in pixels. At 15 twips to the
    // pixel, a picture 200 pixels wide enters as 3000.
    layout_ = layoutImagePreview(Screen::toTwips(pictureSize.width()), Screen::toTwips(pictureSize.height()));
    const PreviewLayout& l = layout_;
    placeTwips(picPreview, kPreviewLeft, kPreviewTop, l.previewWidth, l.previewHeight);
    // A bar is placed, given its range and shown only when the layout asks for it. Otherwise it
    // stays hidden from the reset above.
    if (l.hBar) {
        placeTwips(hsbPreview, 0, l.hBarTop, l.hBarWidth, 195);
        hsbPreview->setRange(0, l.hMax);
        hsbPreview->setPageStep(l.hLarge);
        hsbPreview->setSingleStep(l.hSmall);
        hsbPreview->show();
    }
    if (l.vBar) {
        placeTwips(vsbPreview, l.vBarLeft, 0, 195, l.vBarHeight);
        vsbPreview->setRange(0, l.vMax);
        vsbPreview->setPageStep(l.vLarge);
        vsbPreview->setSingleStep(l.vSmall);
        vsbPreview->show();
    }
    fraDummy->setVisible(l.corner);
    fraDummy->raise();
    // Widening the frame is what brings the pane into view, so it comes after the pane and its
    // bars are in place.
    applyFrameWidth(l.frameWidth);
}

void frmQImage::cmdFindImg_Click()
{
    const QString picture = pickPicture(host_);
    // With no path, or with a file LoadPicture() has already reported, the dialog stays as it was.
    if (picture.isEmpty() || !LoadPicture(picture))
        return;
    txtAltText->setFocus();
    // The preview may have changed the window's width, so it is centred again.
    centreOnScreen(*this, false);
}

void frmQImage::cmdClear_Click()
{
    // Border, alignment and the path option keep their values. The picture stays in its label and
    // goes out of sight when the frame shrinks to compact width at the end.
    for (QLineEdit* box : {txtSource, txtPath, txtAltText, txtUseMap, txtWidth, txtHeight, txtHSpace, txtVSpace, txtRelPath})
        box->clear();
    sourcePicked_ = pathPicked_ = false;
    chkIsmap->setChecked(false);
    for (QWidget* w : std::initializer_list<QWidget*>{fraDummy, vsbPreview, hsbPreview})
        w->hide();
    layout_ = PreviewLayout();
    applyFrameWidth(kCompactFrameWidth);
}

void frmQImage::cmdOK_Click()
{
    // Only the name is required. The message leaves the dialog open with everything the user has
    // entered.
    if (txtSource->text().isEmpty()) {
        host_.MsgBox(QStringLiteral("Please select an image to insert."), vbExclamation, kImageError);
        return;
    }
    const QString element = quickImageMarkup(fields(), host_.tagCase());
    // An empty std::function tests false, which selects insertion into the document. In both cases
    // the element is delivered before accept() closes the dialog.
    if (anchor_)
        anchor_(element);
    else
        host_.InsertSnippet(element, 0);
    accept();
}

void showQuickImageFor(ToolHost& host, const QString& path)
{
    auto* dialog = new frmQImage(host);
    // Loading comes before showing, so no window appears for an unreadable file. The dialog was
    // made with new and has not been handed on yet, so it is deleted here.
    if (!dialog->LoadPicture(path)) {
        delete dialog;
        return;
    }
    // The picture is chosen already: the alt text comes next after the name in the tab order.
    QWidget::setTabOrder(dialog->txtSource, dialog->txtAltText);
    showToolWindow(*dialog);
}

}  // namespace quirnel
