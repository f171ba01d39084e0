/*
 * Shows a grid of squares, reports the table size under the mouse and inserts an empty table when
 * a square is clicked. The grid's mouse handlers turn a position into a square through squareAt
 * and emit row and column; the dialog writes them into its two count labels and, on a pick, sends
 * the markup to the host and closes. Inside the grid a square travels as a QPoint with the column
 * in x and the row in y, both from 1, so a y of 0 means no square.
 */
#include "builders/ui/frmQTable.h"

#include "builders/TableMarkup.h"
#include "builders/ui/BuilderDialog.h"
#include "core/ui/ToolHost.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <utility>

namespace quirnel {

namespace {

QLabel* label(const QString& text, int left, int top, bool bold, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setPointSizeF(9.75);
    f.setBold(bold);
    l->setFont(f);
    l->move(px(left), px(top));
    l->adjustSize();
    return l;
}

}  // namespace

QuickTableGrid::QuickTableGrid(QWidget* parent)
    : QWidget(parent)
{
    // Without tracking, move events come only while a button is held, and the counts would not
    // follow a hovering pointer.
    setMouseTracking(true);
    setFixedSize(px(30 + 300 * kQuickTableColumns), px(300 * kQuickTableRows));
}

QRect QuickTableGrid::squareRect(int row, int column) const
{
    // Squares repeat every 300 twips but are 285 wide, which leaves a gap of 15. Row 2, column 3
    // starts at left 630, top 300.
    return QRect(px(30 + 300 * (column - 1)), px(300 * (row - 1)), px(285), px(285));
}

QPoint QuickTableGrid::squareCentre(int row, int column) const
{
    return squareRect(row, column).center();
}

QPoint QuickTableGrid::squareAt(const QPoint& p) const
{
    for (int r = 1; r <= kQuickTableRows; ++r)
        for (int c = 1; c <= kQuickTableColumns; ++c)
            if (squareRect(r, c).contains(p))
                return {c, r};
    // The null point cannot be mistaken for a square, since rows and columns start at 1; callers
    // test y for it.
    return {};
}

void QuickTableGrid::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    for (int r = 1; r <= kQuickTableRows; ++r)
        for (int c = 1; c <= kQuickTableColumns; ++c) {
            const QRect box = squareRect(r, c);
            p.fillRect(box, Qt::white);
            p.setPen(palette().color(QPalette::Mid));
            // A one-pixel pen draws the right and bottom edges just outside the rectangle, so it
            // is shrunk by one pixel to keep the outline inside the square.
            p.drawRect(box.adjusted(0, 0, -1, -1));
        }
}

void QuickTableGrid::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint s = squareAt(event->position().toPoint());
    // In a gap nothing is emitted, so the last size pointed at stays on display.
    if (s.y() > 0)
        emit pointed(s.y(), s.x());
}

void QuickTableGrid::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        pressed_ = squareAt(event->position().toPoint());
}

// A click picks a square only when the button goes down and up on that same square.
void QuickTableGrid::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The press is forgotten as it is read, so it can serve one release at most.
    const QPoint pressed = std::exchange(pressed_, QPoint());
    const QPoint s = squareAt(event->position().toPoint());
    // The row test is needed as well: a press and a release that both fall in gaps give equal null
    // points.
    if (s.y() > 0 && s == pressed)
        emit picked(s.y(), s.x());
}

frmQTable::frmQTable(ToolHost& host)
    : QDialog(host.hostWindow(), Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                                     | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , host_(host)
{
    setObjectName(QStringLiteral("frmQTable"));
    // No title text: an empty title would show the program's name instead.
    setWindowTitle(QStringLiteral(" "));
    setFixedSize(px(1560), px(4185));
    label(QStringLiteral("Quick Table"), 150, 0, true, this);

    Picture1 = new QuickTableGrid(this);
    Picture1->move(0, px(270));

    auto* display = new QFrame(this);
    display->setFrameShape(QFrame::Box);
    display->setGeometry(px(30), px(3270), px(1485), px(855));
    labRows = label(QString(), 120, 210, true, display);
    label(QStringLiteral("Rows(s)"), 390, 210, false, display);
    labCols = label(QString(), 120, 510, true, display);
    label(QStringLiteral("Column(s)"), 390, 510, false, display);
    // The count labels start empty, so sizing them to their text leaves no room for digits. A
    // width of 270 from left 120 reaches exactly to the words at 390.
    for (QLabel* l : {labRows, labCols})
        l->setFixedWidth(px(270));

    connect(Picture1, &QuickTableGrid::pointed, this, [this](int row, int column) {
        labRows->setText(QString::number(row));
        labCols->setText(QString::number(column));
    });
    connect(Picture1, &QuickTableGrid::picked, this, &frmQTable::Picture1_Click);
}

void frmQTable::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first show records the place. Until then moveEvent lets moves through, so the
    // window can be positioned beforehand.
    if (!place_)
        place_ = pos();
}

// The window stays where it was shown: a move by the window manager is undone.
void frmQTable::moveEvent(QMoveEvent* event)
{
    QDialog::moveEvent(event);
    // The move back waits for the event loop instead of running inside the move event. It raises a
    // move event of its own, which ends the cycle because the position then matches.
    if (place_ && pos() != *place_)
        QTimer::singleShot(0, this, [this] {
            if (pos() != *place_)
                move(*place_);
        });
}

void frmQTable::Picture1_Click(int row, int column)
{
    // The labels are set here too, so they agree with the inserted size even when no move event
    // came before the click.
    labRows->setText(QString::number(row));
    labCols->setText(QString::number(column));
    host_.InsertSnippet(quickTableMarkup(row, column, host_.tagCase()), 0);
    accept();
}

frmQTable* showQuickTable(ToolHost& host)
{
    auto* w = new frmQTable(host);
    showBuilderWindow(*w, host);
    return w;
}

}  // namespace quirnel
