/*
 * Shows special characters as a grid of labels and writes the character reference of the chosen
 * one into the document. Mouse events of the cells and of the enlarged label pass through one
 * event filter: moving highlights a cell, releasing the button on a cell shows the enlarged label,
 * and releasing it there writes the reference. The text a cell shows is also the key for looking
 * up its reference.
 */
#include "elements/ui/frmSpecChar.h"

#include "core/ui/ToolHost.h"
#include "core/ui/ToolWindows.h"
#include "core/ui/RememberedPlace.h"
#include "core/ui/TwipsGeometry.h"
#include "elements/SpecialCharacters.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPointer>

namespace quirnel {

namespace {

// The pointer becomes null by itself when the window is destroyed, so the next request builds a
// new one.
QPointer<frmSpecChar> g_frmSpecChar;

const QString kName = QStringLiteral("frmSpecChar");
constexpr double kCell = 300;
// The pitch is 15 twips less than the cell size, so neighbouring cells overlap by their borders
// and the grid shows single lines.
constexpr double kPitch = 285;
constexpr double kMargin = 120;

void paintCell(QLabel* cell, bool highlighted)
{
    cell->setStyleSheet(highlighted ? QStringLiteral("QLabel { background: #000080; color: white; border: 1px solid gray; }")
                                    : QStringLiteral("QLabel { background: white; color: black; border: 1px solid gray; }"));
}

}  // namespace

frmSpecChar* specialCharactersWindow() { return g_frmSpecChar.data(); }

void showSpecialCharacters(ToolHost& host)
{
    frmSpecChar* w = g_frmSpecChar.data();
    if (!w) {
        w = new frmSpecChar(host);
        g_frmSpecChar = w;
    }
    showToolWindow(*w, false);
}

frmSpecChar::frmSpecChar(ToolHost& host)
    : QDialog(host.hostWindow(), kToolWindowFlags),
      host_(host)
{
    setWindowTitle(QStringLiteral("Characters"));
    // Five pitches plus one full cell make 6 columns, 1725 twips wide. Fourteen pitches plus one
    // cell make 15 rows, 4290 twips high.
    picContainer = placeTwips(new QWidget(this), kMargin, kMargin, 5 * kPitch + kCell, 14 * kPitch + kCell);
    picContainer->setFocusPolicy(Qt::StrongFocus);

    // The list is sized first because each cell is stored at its own index, whatever the order of
    // the table. Every index must therefore be below the table's size.
    txtChar.resize(specialCharacters().size());
    for (const SpecialCharacter& c : specialCharacters()) {
        auto* cell = new QLabel(c.shown, picContainer);
        cell->setAlignment(Qt::AlignCenter);
        placeTwips(cell, c.column * kPitch, c.row * kPitch, kCell, kCell);
        // This entry is two letters in one cell, so it gets a smaller font.
        if (c.shown == QStringLiteral("tm")) {
            QFont f(QStringLiteral("MS Serif"));
            f.setPointSizeF(6);
            cell->setFont(f);
        }
        // Without tracking, a label receives move events only while a button is held down, and the
        // highlight would not follow the pointer.
        cell->setMouseTracking(true);
        cell->installEventFilter(this);
        paintCell(cell, false);
        txtChar[c.index] = cell;
    }

    txtCharInsert = new QLabel(this);
    txtCharInsert->setAlignment(Qt::AlignCenter);
    txtCharInsert->resize(px(560), px(560));
    txtCharInsert->setStyleSheet(QStringLiteral("QLabel { background: #000080; color: white; }"));
    QFont big(QStringLiteral("MS Sans Serif"));
    big.setPointSize(18);
    txtCharInsert->setFont(big);
    txtCharInsert->installEventFilter(this);
    txtCharInsert->hide();

    setFixedSize(px(2 * kMargin + 5 * kPitch + kCell), px(2 * kMargin + 14 * kPitch + kCell));
    rememberDialogPlace(*this, kName, centredOn(*this, host.hostWindow()));
}

bool frmSpecChar::eventFilter(QObject* watched, QEvent* event)
{
    // The enlarged label is not in the list and gives -1, which is how the release branch tells it
    // from a cell.
    const int index = txtChar.indexOf(qobject_cast<QLabel*>(watched));
    switch (event->type()) {
    case QEvent::MouseMove:
        if (index >= 0)
            txtChar_MouseMove(index);
        break;
    case QEvent::MouseButtonPress:
        // No caret in the read-only cells: the grid keeps the focus.
        picContainer->setFocus();
        // A press that is consumed here does not travel up to mousePressEvent(), which would hide
        // the enlarged character in the middle of a click on it.
        return true;
    case QEvent::MouseButtonRelease:
        if (index >= 0)
            txtChar_Click(index);
        else if (watched == txtCharInsert)
            txtCharInsert_Click();
        return true;
    default: break;
    }
    return QDialog::eventFilter(watched, event);
}

void frmSpecChar::mousePressEvent(QMouseEvent* event)
{
    Form_Click();
    QDialog::mousePressEvent(event);
}

void frmSpecChar::txtChar_MouseMove(int index)
{
    // Moves inside the highlighted cell arrive in quick succession and need no repainting.
    if (highlighted_ == index && txtCharInsert->isHidden())
        return;
    if (highlighted_ != index) {
        // Before the first move highlighted_ is -1, and value() returns a null pointer for an
        // index outside the list.
        if (QLabel* old = txtChar.value(highlighted_))
            paintCell(old, false);
        paintCell(txtChar[index], true);
        highlighted_ = index;
    }
    txtCharInsert->hide();
    setCursor(Qt::ArrowCursor);
}

void frmSpecChar::txtChar_Click(int index)
{
    const QLabel* cell = txtChar.value(index);
    if (!cell)
        return;
    txtCharInsert->setText(cell->text());
    const int nudge = px(20);
    // The enlarged label is a child of the window, not of the grid, so the cell's corner is
    // converted to window coordinates. The small offset sets it slightly down and to the right.
    txtCharInsert->move(cell->mapTo(this, QPoint(0, 0)) + QPoint(nudge, nudge));
    txtCharInsert->show();
    txtCharInsert->raise();
    picContainer->setFocus();
}

void frmSpecChar::txtCharInsert_Click()
{
    // A text with no known reference writes nothing, but the focus still goes to the document.
    const QString entity = specialCharacterEntity(txtCharInsert->text());
    // In place of the selection as typed text: not coloured, no undo step of its own.
    if (!entity.isEmpty())
        host_.writeSelection(entity);
    // Typing goes on in the document, not in this window.
    host_.focusDocument();
}

void frmSpecChar::Form_Click()
{
    txtCharInsert->hide();
}

}  // namespace quirnel
