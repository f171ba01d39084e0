/*
 * Runs a wizard on a stack of six pages: direction, band count (page 1 rows, 2 columns), frames
 * per band (3 rows, 4 columns) and a preview shared by both. Next checks the current page's counts
 * before moving on, and Back undoes the same path. Paired widgets sit in arrays indexed by side(),
 * 0 for rows and 1 for columns. The widgets hold all the state: the radio button gives the
 * direction, the edit boxes the counts and the preview labels the frame names. Finish reads them
 * again, builds the markup and hands it to the host.
 */
#include "builders/ui/frmFrame.h"

#include "builders/FrameSets.h"
#include "builders/ui/BuilderDialog.h"
#include "core/ui/EditableList.h"
#include "core/ui/ToolWindows.h"
#include "core/ui/ToolHost.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>

namespace quirnel {

namespace {

const QString kTitle = QStringLiteral("Quirnel Frame Editor");
constexpr int kPreviewPage = 5;

QLabel* text(const QString& t, int left, int top, int width, QWidget* parent)
{
    auto* l = new QLabel(t, parent);
    l->setWordWrap(true);
    l->setGeometry(px(left), px(top), px(width), px(600));
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

QLineEdit* countBox(const QString& value, int left, int top, int width, int height, QWidget* parent)
{
    auto* box = new QLineEdit(value, parent);
    box->setGeometry(px(left), px(top), px(width), px(height));
    return box;
}

// The band index counts from 0 and the message from 1, so band 1 of a column set reads "column 2".
QString bandName(FrameDirection direction, int band)
{
    return (direction == FrameDirection::Rows ? QStringLiteral("row %1") : QStringLiteral("column %1")).arg(band + 1);
}

}  // namespace

UpDown::UpDown(QWidget* parent)
    : QWidget(parent)
    , up(new QToolButton(this))
    , down(new QToolButton(this))
{
    up->setArrowType(Qt::UpArrow);
    down->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up, down})
        b->setFocusPolicy(Qt::NoFocus);
}

void UpDown::resizeEvent(QResizeEvent*)
{
    up->setGeometry(0, 0, width(), height() / 2);
    // The lower button takes the remainder, so an odd height leaves no gap: 27 pixels split into
    // 13 and 14.
    down->setGeometry(0, height() / 2, width(), height() - height() / 2);
}

BandPicture::BandPicture(FrameDirection direction, QWidget* parent)
    : QWidget(parent)
    , direction_(direction)
{
    paintBackground(*this, Qt::white);
}

void BandPicture::setLit(bool lit)
{
    lit_ = lit;
    update();
}

void BandPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(QPen(lit_ ? QColor(0, 255, 255) : QColor(Qt::black), 3));
    // The inset leaves room for the 3 pixel pen. A 77 pixel square gives a rectangle from 6 to 69,
    // 64 wide, and its dividing lines fall at 6 + 64/3 = 27 and 6 + 128/3 = 48.
    const QRect r = rect().adjusted(6, 6, -7, -7);
    p.drawRect(r);
    for (int i = 1; i < 3; ++i) {
        if (direction_ == FrameDirection::Rows) {
            const int y = r.top() + r.height() * i / 3;
            p.drawLine(r.left(), y, r.right(), y);
        } else {
            const int x = r.left() + r.width() * i / 3;
            p.drawLine(x, r.top(), x, r.bottom());
        }
    }
}

PreviewBox::PreviewBox(int index, QWidget* parent)
    : QFrame(parent)
    , label(new QLabel(QStringLiteral("Frame %1").arg(index + 1), this))
    , index_(index)
{
    QFont f = label->font();
    f.setPointSizeF(8.25);
    f.setBold(true);
    label->setFont(f);
    label->setAlignment(Qt::AlignCenter);
    // Lets a click on the name fall through to the box, which would otherwise not see it.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->adjustSize();
    setSelected(false);
}

void PreviewBox::setSelected(bool selected)
{
    selected_ = selected;
    paintBackground(*this, selected ? QColor(255, 255, 0) : QColor(Qt::white));
}

void PreviewBox::centreLabel()
{
    // The label is fitted to its text first, because the centring uses its size. The box must
    // already have its final geometry, so callers resize it before this.
    label->adjustSize();
    label->move((width() - label->width()) / 2, (height() - label->height()) / 2);
}

void PreviewBox::mousePressEvent(QMouseEvent* event)
{
    // The box only reports its index and does not select itself; the dialog does that, since it
    // must also deselect the other boxes and load the name field.
    if (event->button() == Qt::LeftButton)
        emit clicked(index_);
}

frmFrame::frmFrame(ToolHost& host)
    : QDialog(host.hostWindow(), kFixedToolWindowFlags)
    , host_(host)
{
    setObjectName(QStringLiteral("frmFrame"));
    setWindowTitle(kTitle);
    setFixedSize(px(6285), px(5625));

    pages = new QStackedWidget(this);
    pages->setGeometry(px(105), px(60), px(6015), px(4665));
    std::array<QWidget*, 6> page{};
    // Pages are added in array order, so an index in this array is also the page number used by
    // showPage and the click handlers.
    for (QWidget*& p : page) {
        p = new QWidget(pages);
        pages->addWidget(p);
    }

    // Page 0: rows or columns.
    text(QStringLiteral("Welcome to the Quirnel Frame Editor, which will guide you through the process of creating "
                        "frames for your web page."),
         240, 240, 5500, page[0]);
    text(QStringLiteral("The first step is to choose whether you would like the frames to divide your page by rows "
                        "or by columns."),
         240, 960, 5500, page[0]);
    picRows = new BandPicture(FrameDirection::Rows, page[0]);
    picRows->setGeometry(px(1590), px(1830), px(1155), px(1155));
    picCols = new BandPicture(FrameDirection::Columns, page[0]);
    picCols->setGeometry(px(1590), px(3090), px(1155), px(1155));
    optRows = new QRadioButton(QStringLiteral("Rows"), page[0]);
    optRows->move(px(3000), px(2280));
    optCols = new QRadioButton(QStringLiteral("Columns"), page[0]);
    optCols->move(px(3000), px(3540));
    optRows->setChecked(true);
    // Lit by hand because the toggled signal is connected further down, so the setChecked above
    // does not reach chooseDirection.
    picRows->setLit(true);

    // Pages 1 and 2: the band counts.
    text(QStringLiteral("How many rows would you like (2 - 3) ?"), 240, 1200, 5500, page[1]);
    txtRow[0] = countBox(QStringLiteral("2"), 4290, 2070, 345, 315, page[1]);
    UpDown1[0] = new UpDown(page[1]);
    UpDown1[0]->setGeometry(px(4680), px(2010), px(240), px(405));
    text(QStringLiteral("How many columns would you like (2 - 3) ?"), 240, 1200, 5500, page[2]);
    txtRow[1] = countBox(QStringLiteral("2"), 4500, 2070, 345, 315, page[2]);
    UpDown1[1] = new UpDown(page[2]);
    UpDown1[1]->setGeometry(px(4890), px(2040), px(240), px(405));

    // Pages 3 and 4: frames per band.
    const QString perBand[] = {
        QStringLiteral("Each of these rows may be divided into one to three frames.  How would you like them divided ?"),
        QStringLiteral("Each of these columns may be divided into one to three frames.  How would tou like them divided ?"),
    };
    // s follows side(): 0 builds page 3 for rows, 1 builds page 4 for columns.
    for (int s = 0; s < 2; ++s) {
        QWidget* p = page[3 + s];
        text(perBand[s], 240, 480, 5500, p);
        // The captions and count boxes are children of this widget and are clipped by it, which
        // lets cmdNext_Click hide the third line by making it shorter.
        countPicture[s] = new QWidget(p);
        countPicture[s]->setGeometry(px(1680), px(1500), px(2745), px(1125));
        for (int line = 0; line < 3; ++line) {
            auto* caption = new QLineEdit((s == 0 ? QStringLiteral("Row %1") : QStringLiteral("Column %1")).arg(line + 1),
                                          countPicture[s]);
            caption->setReadOnly(true);
            caption->setFocusPolicy(Qt::NoFocus);
            paintBackground(*caption, QColor(192, 192, 192));
            caption->setGeometry(0, px(360 * line), px(1365), px(375));
            // A reference to the array slot, so the assignment below stores the new box. Rows use
            // slots 0 to 2 and columns 3 to 5: the second column is 3 * 1 + 1 = 4.
            QLineEdit*& count = Text2[3 * s + line];
            count = countBox(QStringLiteral("1"), 1350, 360 * line, 1365, 375, countPicture[s]);
            count->setAlignment(Qt::AlignCenter);
            QFont f = count->font();
            f.setPointSize(12);
            count->setFont(f);
            // The arrows belong to the page, not to the clipped picture, so shortening the picture
            // does not hide them.
            UpDown2[3 * s + line] = new UpDown(p);
            UpDown2[3 * s + line]->setGeometry(px(4470), px(1530 + (line == 0 ? 0 : line == 1 ? 390 : 750)), px(240),
                                               px(315));
        }
        text(QStringLiteral("Tip :  Click Next to see a preview"), 1680, 3300, 4000, p);
    }

    // Page 5: the preview and the attributes.
    text(QStringLiteral("The last step in creating your frames is defining their individual attributes.    When "
                        "you're done, click Finish to insert the frame code into Quirnel's editor."),
         240, 60, 5600, page[5]);
    for (FrameDirection d : {FrameDirection::Rows, FrameDirection::Columns}) {
        const int s = side(d);
        const TwipsBox area = framePreviewArea(d);
        preview[s] = new QWidget(page[5]);
        preview[s]->setGeometry(px(1080), px(780), px(area.width), px(area.height));
        paintBackground(*preview[s], QColor(192, 192, 192));
        for (int i = 0; i < kMaxFrames; ++i) {
            boxes[s][i] = new PreviewBox(i, preview[s]);
            // The direction is captured by value, so a click tells selectBox which side the index
            // belongs to.
            connect(boxes[s][i], &PreviewBox::clicked, this, [this, d](int index) { selectBox(d, index); });
            boxes[s][i]->setVisible(i < 2);
        }
        preview[s]->hide();
    }
    // Where the first two boxes stand until a layout places them.
    boxes[0][0]->setGeometry(0, px(30), px(945), px(690));
    boxes[0][1]->setGeometry(px(1050), 0, px(1035), px(750));
    boxes[1][0]->setGeometry(px(60), 0, px(900), px(645));
    boxes[1][1]->setGeometry(px(1020), 0, px(870), px(705));
    (new QLabel(QStringLiteral("Name"), page[5]))->move(px(240), px(3735));
    Text3 = new QLineEdit(QStringLiteral("Frame 1"), page[5]);
    Text3->setGeometry(px(840), px(3690), px(1860), px(315));
    (new QLabel(QStringLiteral("Scrolling"), page[5]))->move(px(2880), px(3735));
    // The field is editable, so the scrolling value can be text outside these three choices;
    // Finish takes it as it stands.
    Combo1 = editableList({QStringLiteral("AUTO"), QStringLiteral("YES"), QStringLiteral("NO")}, page[5]);
    Combo1->setEditText(QStringLiteral("AUTO"));
    Combo1->setGeometry(px(3660), px(3690), px(1000), px(315));
    Check1 = new QCheckBox(QStringLiteral("No resize"), page[5]);
    Check1->move(px(4800), px(3720));

    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setGeometry(px(490), px(4830), px(1155), px(345));
    cmdBack = new QPushButton(QStringLiteral("< Back  "), this);
    cmdBack->setGeometry(px(3120), px(4830), px(1155), px(345));
    cmdNext = new QPushButton(QStringLiteral("  Next >"), this);
    cmdNext->setGeometry(px(4380), px(4830), px(1155), px(345));
    cmdFinish = new QPushButton(QStringLiteral(" Finish"), this);
    // Finish lies exactly over Next, so one of the two must be hidden at any time. openPreview and
    // cmdBack_Click swap them.
    cmdFinish->setGeometry(px(4380), px(4830), px(1155), px(345));
    cmdBack->setEnabled(false);
    cmdFinish->hide();

    connect(cmdNext, &QPushButton::clicked, this, &frmFrame::cmdNext_Click);
    connect(cmdBack, &QPushButton::clicked, this, &frmFrame::cmdBack_Click);
    connect(cmdFinish, &QPushButton::clicked, this, &frmFrame::cmdFinish_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The two radio buttons share a parent and exclude each other, so watching one of them covers
    // both choices.
    connect(optRows, &QRadioButton::toggled, this, &frmFrame::chooseDirection);
    for (int s = 0; s < 2; ++s) {
        connect(UpDown1[s]->up, &QToolButton::clicked, this, [this, s] { step(txtRow[s], kMinBands, kMaxBands, 1); });
        connect(UpDown1[s]->down, &QToolButton::clicked, this, [this, s] { step(txtRow[s], kMinBands, kMaxBands, -1); });
    }
    for (int i = 0; i < 6; ++i) {
        connect(UpDown2[i]->up, &QToolButton::clicked, this,
                [this, i] { step(Text2[i], kMinFramesPerBand, kMaxFramesPerBand, 1); });
        connect(UpDown2[i]->down, &QToolButton::clicked, this,
                [this, i] { step(Text2[i], kMinFramesPerBand, kMaxFramesPerBand, -1); });
    }
    connect(Text3, &QLineEdit::textChanged, this, &frmFrame::nameChanged);
    showPage(0);
}

int frmFrame::page() const
{
    return pages->currentIndex();
}

FrameDirection frmFrame::direction() const
{
    return optRows->isChecked() ? FrameDirection::Rows : FrameDirection::Columns;
}

void frmFrame::showPage(int page)
{
    pages->setCurrentIndex(page);
}

void frmFrame::chooseDirection()
{
    picRows->setLit(optRows->isChecked());
    picCols->setLit(!optRows->isChecked());
}

// An arrow writes the count one up or down within its range, counting from the number the box's
// text starts with (0 when it starts with none).
void frmFrame::step(QLineEdit* box, int lowest, int highest, int by)
{
    // Only the bound in the direction of the step is tested. With a highest count of 3, a box at 3
    // ignores the up arrow, while a typed 9 goes down to 8. Typed text is not limited here;
    // bandCount and framesPerBand check it.
    const int value = leadingNumber(box->text());
    if ((by > 0 && value < highest) || (by < 0 && value > lowest))
        box->setText(QString::number(value + by));
}

void frmFrame::refuse(const QString& message, QLineEdit* box)
{
    host_.MsgBox(message, vbExclamation | vbOKOnly, kTitle);
    // The refused box can be on a page that is not showing, for example a band count checked again
    // from a later page; focus moves only when the user can see the box.
    if (box->isVisible()) {
        box->setFocus();
        box->selectAll();
    }
}

std::optional<int> frmFrame::bandCount(FrameDirection d)
{
    QLineEdit* box = txtRow[side(d)];
    // Unreadable text and a number out of range end in the same message, and the empty result
    // tells the caller to stay where it is.
    const std::optional<int> n = readCount(box->text());
    if (n && *n >= kMinBands && *n <= kMaxBands)
        return n;
    refuse(QStringLiteral("The number of %1 must be a whole number from 2 to 3.")
               .arg(d == FrameDirection::Rows ? QStringLiteral("rows") : QStringLiteral("columns")),
           box);
    return std::nullopt;
}

std::optional<QList<int>> frmFrame::framesPerBand(FrameDirection d)
{
    // The band count is checked again here, so a caller gets either a complete list or nothing,
    // with the message already shown.
    const std::optional<int> bands = bandCount(d);
    if (!bands)
        return std::nullopt;
    QList<int> frames;
    for (int b = 0; b < *bands; ++b) {
        // Only the boxes of bands in use are read. With 2 bands the third box is skipped, so
        // whatever it holds cannot block the wizard or reach the markup.
        QLineEdit* box = Text2[3 * side(d) + b];
        const std::optional<int> f = readCount(box->text());
        if (!f || *f < kMinFramesPerBand || *f > kMaxFramesPerBand) {
            refuse(QStringLiteral("The number of frames in %1 must be a whole number from 1 to 3.").arg(bandName(d, b)),
                   box);
            return std::nullopt;
        }
        frames.append(*f);
    }
    return frames;
}

void frmFrame::cmdNext_Click()
{
    // Harmless when a count is refused below: that happens only from page 1 on, where Back is
    // already enabled.
    cmdBack->setEnabled(true);
    switch (page()) {
    case 0:
        showPage(optRows->isChecked() ? 1 : 2);
        break;
    case 1:
    case 2: {
        const FrameDirection d = page() == 1 ? FrameDirection::Rows : FrameDirection::Columns;
        const std::optional<int> bands = bandCount(d);
        if (!bands)
            return;
        // Two bands cut the third line off.
        const int s = side(d);
        countPicture[s]->resize(countPicture[s]->width(), px(*bands == 3 ? 1125 : 770));
        // The third pair of arrows has to follow the band count separately, in both directions, as
        // the user may come back and change 2 to 3.
        UpDown2[3 * s + 2]->setVisible(*bands == 3);
        // The band-count page and its frames page are two apart: 1 leads to 3 for rows, 2 to 4 for
        // columns.
        showPage(page() + 2);
        break;
    }
    case 3:
    case 4: {
        const FrameDirection d = page() == 3 ? FrameDirection::Rows : FrameDirection::Columns;
        // A refused count leaves the page as it is, so the user can correct it and click Next
        // again.
        if (const std::optional<QList<int>> frames = framesPerBand(d))
            openPreview(d, *frames);
        break;
    }
    default:
        break;
    }
}

// Lays the preview out for the shape; boxes that belong to no frame are hidden. Names stay on
// their box index.
void frmFrame::openPreview(FrameDirection d, const QList<int>& frames)
{
    const int s = side(d);
    showPage(kPreviewPage);
    // Both previews are children of the same page, so the other direction's one is hidden before
    // this one shows.
    preview[1 - s]->hide();
    preview[s]->show();
    preview[s]->raise();
    const QList<TwipsBox> layout = framePreviewLayout(d, frames);
    for (int i = 0; i < kMaxFrames; ++i) {
        PreviewBox* b = boxes[s][i];
        // The layout has one entry per frame and box i takes entry i. Frames of 2 and 1 make three
        // entries, so boxes 0 to 2 show and the rest are hidden.
        if (i < layout.size()) {
            const TwipsBox& t = layout[i];
            b->setGeometry(px(t.left), px(t.top), px(t.width), px(t.height));
            b->show();
            b->raise();
        } else {
            b->hide();
        }
        // Comes after setGeometry, since the label is centred by the box's new size.
        b->centreLabel();
    }
    cmdFinish->show();
    cmdNext->hide();
    // Starts with the first frame selected, so the name field has a box to write to.
    selectBox(d, 0);
}

void frmFrame::selectBox(FrameDirection d, int index)
{
    for (PreviewBox* b : boxes[side(d)])
        b->setSelected(false);
    // The selection must move before the name field is filled. setText fires nameChanged, which
    // writes into the selected box; were the old box still selected, it would be given the new
    // box's name.
    boxes[side(d)][index]->setSelected(true);
    Text3->setText(boxes[side(d)][index]->label->text());
}

// The name box names the selected frame; its label keeps its place and fits the new name.
void frmFrame::nameChanged(const QString& name)
{
    for (const auto& area : boxes)
        for (PreviewBox* b : area)
            if (b->selected()) {
                b->label->setText(name);
                b->label->adjustSize();
                // Leaves the inner loop only, so the other direction's boxes are searched too.
                // This relies on at most one box being selected over both sides, which selectBox
                // and the clearing in cmdBack_Click keep true.
                break;
            }
}

void frmFrame::cmdBack_Click()
{
    switch (page()) {
    case 1:
    case 2:
        showPage(0);
        cmdBack->setEnabled(false);
        break;
    case 3:
    case 4:
        showPage(page() - 2);
        break;
    case kPreviewPage: {
        // Asked before the page changes, because a preview on a hidden page no longer counts as
        // visible to the dialog. The preview still shown tells whether to return to page 3 or 4.
        const int s = preview[0]->isVisibleTo(this) ? 0 : 1;
        showPage(3 + s);
        preview[s]->hide();
        break;
    }
    default:
        break;
    }
    // Clears both sides, as selectBox clears only its own. Otherwise going back from a rows
    // preview and choosing columns would leave a rows box selected, and typing a name would rename
    // it as well.
    for (const auto& area : boxes)
        for (PreviewBox* b : area)
            b->setSelected(false);
    cmdFinish->hide();
    cmdNext->show();
}

void frmFrame::cmdFinish_Click()
{
    // The radio buttons are on page 0 only, so the direction still matches the preview on show.
    const FrameDirection d = direction();
    const std::optional<QList<int>> frames = framesPerBand(d);
    if (!frames)
        return;
    FrameSetSpec spec;
    spec.direction = d;
    spec.framesPerBand = *frames;
    // Names are taken from every box of this side, hidden ones included, so the list has
    // kMaxFrames entries however many frames there are; entry i is the name of frame i.
    for (PreviewBox* b : boxes[side(d)])
        spec.names.append(b->label->text());
    spec.scrolling = Combo1->currentText();
    spec.noResize = Check1->isChecked();
    // The snippet goes in before the dialog closes. The one scrolling value and the one no-resize
    // flag are given for the whole set.
    host_.InsertSnippet(frameSetMarkup(spec, host_.tagCase()), 0);
    accept();
}

frmFrame* showFrameEditor(ToolHost& host)
{
    // The window has the host's window as parent and deletes itself on closing, so the returned
    // pointer is good only while it is open.
    auto* w = new frmFrame(host);
    showBuilderWindow(*w, host);
    return w;
}

}  // namespace quirnel
