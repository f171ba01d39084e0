/*
 * Collects list items in a fixed column of edit boxes and inserts them as list markup. All the
 * boxes exist from the start; the count box decides how many are shown and how many are read. The
 * column is a tall widget inside a shorter one, and the scroll bar moves it up and down. Two type
 * lists stand side by side, with the one for the chosen kind enabled. OK reads everything from the
 * widgets at that moment and passes the result to the host.
 */
#include "builders/ui/frmList.h"

#include "builders/ui/BuilderDialog.h"
#include "core/ui/ToolWindows.h"
#include "core/ui/ToolHost.h"
#include "platform/ui/Screen.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QWheelEvent>

namespace quirnel {

namespace {

const QString kTitle = QStringLiteral("Quirnel List Editor");

QComboBox* typeList(ListKind kind, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    QFont f(QStringLiteral("Times New Roman"));
    f.setPointSizeF(9.75);
    combo->setFont(f);
    // The shown text and the written value are kept apart: the value travels as item data, which
    // markup() reads back.
    for (const ListTypeEntry& e : listTypes(kind))
        combo->addItem(e.shown, e.value);
    return combo;
}

}  // namespace

frmList::frmList(ToolHost& host)
    : QDialog(host.hostWindow(), kFixedToolWindowFlags)
    , host_(host)
{
    setObjectName(QStringLiteral("frmList"));
    setWindowTitle(kTitle);
    setFixedSize(px(6600), px(4995));

    auto* rows = new QGroupBox(QStringLiteral("Rows"), this);
    rows->setGeometry(px(90), px(90), px(1395), px(975));
    txtRow = countSpinBox(kListMaxItems, rows);
    txtRow->setObjectName(QStringLiteral("txtRow"));
    txtRow->setGeometry(px(420), px(420), px(660), px(315));

    auto* style = new QGroupBox(QStringLiteral("List Style"), this);
    style->setGeometry(px(1620), px(90), px(4905), px(975));
    ListOptOrder = new QRadioButton(QStringLiteral("Ordered"), style);
    ListOptOrder->setGeometry(px(960), px(210), px(1065), px(225));
    ListOptOrder->setChecked(true);
    (new QLabel(QStringLiteral("Type"), style))->move(px(90), px(540));
    Combo1 = typeList(ListKind::Ordered, style);
    Combo1->setGeometry(px(540), px(480), px(1785), px(330));
    ListOptUnorder = new QRadioButton(QStringLiteral("Unordered"), style);
    ListOptUnorder->setGeometry(px(3270), px(180), px(1215), px(255));
    (new QLabel(QStringLiteral("Type"), style))->move(px(2550), px(540));
    Combo2 = typeList(ListKind::Unordered, style);
    Combo2->setGeometry(px(3000), px(480), px(1785), px(330));
    auto* divider = new QFrame(style);
    divider->setFrameShape(QFrame::VLine);
    divider->setGeometry(px(2460), px(15), px(25), px(945));

    auto* items = new QGroupBox(this);
    items->setGeometry(px(90), px(1080), px(6435), px(3285));
    ListPicture1 = new QWidget(items);
    ListPicture1->setGeometry(px(120), px(180), px(6225), px(3015));
    paintBackground(*ListPicture1, Qt::white);
    Picture1 = new QWidget(ListPicture1);
    // Taller than its parent, which clips it; this is the widget that scrolling moves.
    Picture1->setGeometry(0, 0, px(6200), px(8000));
    for (int i = 0; i < kListMaxItems; ++i) {
        txtList[i] = new QLineEdit(Picture1);
        txtList[i]->setObjectName(QStringLiteral("txtList(%1)").arg(i));
        txtList[i]->setGeometry(px(-30), px(-10 + 300 * i), px(6225), px(315));
    }
    VScroll1 = new QScrollBar(Qt::Vertical, ListPicture1);
    VScroll1->setGeometry(px(5940), 0, px(225), px(2955));
    // The bar counts in twips, like the layout; its handler converts the value to pixels.
    VScroll1->setRange(0, 3600);
    VScroll1->setSingleStep(150);
    VScroll1->setPageStep(1000);
    // Both widgets are watched, because the wheel may turn over the column or over the area around
    // it. Edit boxes do not use the wheel, so it passes up to the column.
    ListPicture1->installEventFilter(this);
    Picture1->installEventFilter(this);

    ListCmdClear = new QPushButton(QStringLiteral("Clear"), this);
    ListCmdClear->setGeometry(px(90), px(4500), px(1035), px(375));
    ListCmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    ListCmdCancel->setGeometry(px(4200), px(4500), px(1035), px(375));
    ListCmdOK = new QPushButton(QStringLiteral("OK"), this);
    ListCmdOK->setGeometry(px(5475), px(4500), px(1035), px(375));

    connect(VScroll1, &QScrollBar::valueChanged, this, [this](int value) { Picture1->move(0, -px(value)); });
    connect(txtRow, &QSpinBox::valueChanged, this, &frmList::showCount);
    connect(ListOptOrder, &QRadioButton::toggled, this, &frmList::chooseKind);
    connect(ListCmdClear, &QPushButton::clicked, this, &frmList::ListCmdClear_Click);
    connect(ListCmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ListCmdOK, &QPushButton::clicked, this, &frmList::ListCmdOK_Click);

    // Sets the starting state through the Clear handler. Count and radio button already hold their
    // starting values, so no change signals fire; that is why showCount and, below, chooseKind are
    // called directly.
    ListCmdClear_Click();
    chooseKind();
}

// Shows the first `count` items; from ten items on, the scroll bar shows and brings the last
// item into view.
void frmList::showCount(int count)
{
    for (int i = 0; i < kListMaxItems; ++i)
        txtList[i]->setVisible(i < count);
    if (count < 10) {
        // Back to the top before the bar goes; otherwise the first items could stay out of view
        // with no bar to reach them.
        VScroll1->setValue(0);
        VScroll1->hide();
        return;
    }
    VScroll1->show();
    if (count < kListMaxItems)
        VScroll1->setValue(400 + 300 * (count - 10));
}

void frmList::chooseKind()
{
    Combo1->setEnabled(ListOptOrder->isChecked());
    Combo2->setEnabled(!ListOptOrder->isChecked());
}

// Back to one empty item of an ordered list; the chosen types stay.
void frmList::ListCmdClear_Click()
{
    txtRow->setValue(1);
    ListOptOrder->setChecked(true);
    for (QLineEdit* box : txtList)
        box->clear();
    // Needed even though setValue normally triggers it: with the count already at 1 nothing is
    // signalled.
    showCount(1);
}

QString frmList::markup() const
{
    const bool ordered = ListOptOrder->isChecked();
    const QComboBox* types = ordered ? Combo1 : Combo2;
    QStringList items;
    // The count box runs from 1 to kListMaxItems, which keeps the index inside the array. Boxes
    // beyond the count are not read, even if they still hold text.
    for (int i = 0; i < txtRow->value(); ++i)
        items.append(txtList[i]->text());
    return listMarkup(ordered ? ListKind::Ordered : ListKind::Unordered, types->currentData().toString(), items,
                      host_.tagCase());
}

void frmList::ListCmdOK_Click()
{
    // Inserted first, then closed; Cancel goes straight to reject and inserts nothing.
    host_.InsertSnippet(markup(), 0);
    accept();
}

// The wheel over the items scrolls them while the scroll bar shows.
bool frmList::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel && VScroll1->isVisible()) {
        QCoreApplication::sendEvent(VScroll1, event);
        // Stops the event here, as the bar has already had it. With the bar hidden the wheel takes
        // its usual course.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

frmList* showListEditor(ToolHost& host)
{
    auto* w = new frmList(host);
    // It opens at its own place on the screen, not over its owner: the inner area, not the frame,
    // has its top left corner there.
    const QRect screen = Screen::availablePixels();
    w->setGeometry(QRect(screen.topLeft() + QPoint(px(2445), px(2175)), w->size()));
    // Passing false keeps the position set above, which centring would overwrite.
    showBuilderWindow(*w, host, false);
    return w;
}

}  // namespace quirnel
