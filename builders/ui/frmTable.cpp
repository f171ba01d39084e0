/*
 * Edits a small table in a form and inserts its markup through the host. The two spin boxes drive
 * layOutGrid, which shows the matching part of a fixed set of cell boxes; table() reads the same
 * counts, so what is inserted is what is visible. The boxes are created once and merely shown or
 * hidden, so changing a count never loses typed text. OK collects the fields, inserts the markup
 * and closes; Cancel closes without inserting.
 */
#include "builders/ui/frmTable.h"

#include "builders/ui/BuilderDialog.h"
#include "core/ui/ToolWindows.h"
#include "core/ui/ToolHost.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace quirnel {

namespace {

const QString kTitle = QStringLiteral("Quirnel Table Editor");

}  // namespace

frmTable::frmTable(ToolHost& host)
    : QDialog(host.hostWindow(), kFixedToolWindowFlags)
    , host_(host)
{
    setObjectName(QStringLiteral("frmTable"));
    setWindowTitle(kTitle);
    // The inputs in two rows laid out by their text widths, so that no label is cut off.
    auto* strip = new QWidget(this);
    auto* rowsOfInputs = new QVBoxLayout(strip);
    rowsOfInputs->setContentsMargins(px(60), px(90), px(60), 0);
    auto* captionRow = new QHBoxLayout;
    captionRow->addWidget(new QLabel(QStringLiteral("Caption"), strip));
    Text1 = new QLineEdit(strip);
    captionRow->addWidget(Text1, 1);
    rowsOfInputs->addLayout(captionRow);
    auto* countsRow = new QHBoxLayout;
    txtColumns = countSpinBox(kTableMaxColumns, strip);
    txtColumns->setObjectName(QStringLiteral("txtTable(0)"));
    txtRows = countSpinBox(kTableMaxRows, strip);
    txtRows->setObjectName(QStringLiteral("txtTable(1)"));
    txtBorder = new QLineEdit(strip);
    txtCellpadding = new QLineEdit(strip);
    txtCellspacing = new QLineEdit(strip);
    const std::pair<const char*, QWidget*> inputs[] = {
        {"Columns", txtColumns}, {"Rows", txtRows}, {"Border Width", txtBorder},
        {"Cellpadding", txtCellpadding}, {"Cellspacing", txtCellspacing},
    };
    for (const auto& [text, box] : inputs) {
        countsRow->addWidget(new QLabel(QString::fromLatin1(text), strip));
        // The cast tells the spin boxes, which get 690 twips, from the plain attribute boxes,
        // which get 450.
        box->setFixedWidth(qobject_cast<QSpinBox*>(box) ? px(690) : px(450));
        countsRow->addWidget(box);
        countsRow->addSpacing(px(120));
    }
    countsRow->addStretch();
    rowsOfInputs->addLayout(countsRow);
    strip->adjustSize();
    // The window is at least 7665 twips wide and grows when the input strip needs more. The white
    // area and the two right-hand buttons are placed from this width, so they move along with it.
    const int width = std::max(px(7665), strip->sizeHint().width());
    strip->setGeometry(0, 0, width, px(1125));
    setFixedSize(width, px(4950));
    // Only the three attribute boxes are watched; the caption and the cells keep the normal focus
    // behaviour.
    for (QLineEdit* box : {txtBorder, txtCellpadding, txtCellspacing})
        box->installEventFilter(this);

    TWPicture = new QWidget(this);
    TWPicture->setGeometry(px(60), px(1200), width - px(60), px(4950 - 1960));
    paintBackground(*TWPicture, Qt::white);
    Picture1 = new QWidget(TWPicture);
    // The holder is larger than the white area at its minimum width; as its child it is clipped to
    // that area.
    Picture1->setGeometry(0, 0, px(8000), px(4000));
    // Creation order is also Qt's default tab order. As cell (r, c) is Text2[10 * c + r], Tab runs
    // down the first column, Text2[0] to Text2[9], before it enters the second at Text2[10].
    for (int i = 0; i < int(Text2.size()); ++i) {
        Text2[i] = new QLineEdit(Picture1);
        Text2[i]->setObjectName(QStringLiteral("Text2(%1)").arg(i));
    }

    TWCmdClear = new QPushButton(QStringLiteral("Clear"), this);
    TWCmdClear->setGeometry(px(135), px(4485), px(1035), px(375));
    TWCmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    TWCmdCancel->setGeometry(width - px(2490), px(4485), px(1035), px(375));
    TWCmdOK = new QPushButton(QStringLiteral("OK"), this);
    TWCmdOK->setGeometry(width - px(1170), px(4485), px(1035), px(375));

    // Both counts lead to the same slot, which drops the signal's value and reads the two spin
    // boxes itself.
    connect(txtColumns, &QSpinBox::valueChanged, this, &frmTable::layOutGrid);
    connect(txtRows, &QSpinBox::valueChanged, this, &frmTable::layOutGrid);
    connect(TWCmdClear, &QPushButton::clicked, this, &frmTable::TWCmdClear_Click);
    connect(TWCmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(TWCmdOK, &QPushButton::clicked, this, &frmTable::TWCmdOK_Click);

    // The spin boxes signal only changes, so the first layout has to be asked for here.
    layOutGrid();
    Text1->setFocus();
}

// Exactly the cells inside the counts are shown; hidden cells keep their text.
void frmTable::layOutGrid()
{
    const int columns = txtColumns->value();
    const int rows = txtRows->value();
    // Three columns take 2516 each, 7548 in all, and two take 3770 each, 7540 in all, so either
    // fits the white area's minimum width of 7605. A single column keeps the 3770 width.
    const int width = columns == 3 ? 2516 : 3770;
    for (int c = 0; c < kTableMaxColumns; ++c)
        for (int r = 0; r < kTableMaxRows; ++r) {
            QLineEdit* box = cell(r, c);
            // Boxes are 315 high but 300 apart, so neighbours overlap by 15 twips.
            box->setGeometry(px(c * width), px(300 * r), px(width), px(315));
            box->setVisible(r < rows && c < columns);
        }
}

// Reads only the cells inside the counts, row by row, so text left in hidden cells does not reach
// the markup. With 2 columns and 3 rows the result has three lists of two texts, the second being
// Text2[1] and Text2[11].
TableSpec frmTable::table() const
{
    TableSpec t;
    t.caption = Text1->text();
    t.border = txtBorder->text();
    t.cellpadding = txtCellpadding->text();
    t.cellspacing = txtCellspacing->text();
    t.columns = txtColumns->value();
    t.rows = txtRows->value();
    for (int r = 0; r < t.rows; ++r) {
        QStringList row;
        for (int c = 0; c < t.columns; ++c)
            row.append(cell(r, c)->text());
        t.cells.append(row);
    }
    return t;
}

void frmTable::TWCmdClear_Click()
{
    // Hidden cells are cleared too; otherwise their old text would come back when a count is
    // raised again.
    for (QLineEdit* box : Text2)
        box->clear();
    txtColumns->setValue(1);
    txtRows->setValue(1);
    layOutGrid();
    Text1->clear();
    Text1->setFocus();
}

void frmTable::TWCmdOK_Click()
{
    // The caret stays right after the table.
    host_.InsertSnippet(tableMarkup(table(), host_.tagCase()), 0);
    accept();
}

// An attribute box selects its whole text when it gets the focus.
bool frmTable::eventFilter(QObject* watched, QEvent* event)
{
    // The selection is put off until the current event is done, because a mouse press that brings
    // the focus would then set the caret and undo it. With the box as context, the call is dropped
    // if the box is gone by then.
    if (event->type() == QEvent::FocusIn)
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, box, &QLineEdit::selectAll);
    // The event is passed on, so the box still does its own focus handling.
    return QDialog::eventFilter(watched, event);
}

frmTable* showTableEditor(ToolHost& host)
{
    auto* w = new frmTable(host);
    showBuilderWindow(*w, host);
    return w;
}

}  // namespace quirnel
