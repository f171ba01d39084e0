// Every one-line box of the application takes the first line of a text offered to it, the
// application object seeing to it: here a spin box's box, reached by the keys the spin box hands on,
// and a drop.

#include "support/PasteTestSupport.h"

#include <QDropEvent>
#include <QLineEdit>
#include <QSpinBox>

using namespace quirnel::test;

TEST(LineBoxPasteTest, SpinBoxTakesTheFirstLineOfAPaste)
{
    QSpinBox spin;
    spin.setRange(0, 9999);
    spin.setValue(5);
    spin.show();
    ASSERT_TRUE(focusBox(&spin));
    spin.selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("12\r\n34"));
    pasteInto(&spin, PasteWay::CtrlV);
    EXPECT_EQ(spin.text(), "12");
}

// The action answered is what the source acts on: a move deletes what was dragged from it. A drag
// of text the box cuts is answered as a copy, whatever was offered, as it comes in, as it moves
// over the box and at the drop (on X11 a source in another process acts on the answer to the last
// move); refused when the source allows only a move, or when nothing is left to insert. One line
// goes as the user made it.
TEST(LineBoxPasteTest, DropTakesTheFirstLine)
{
    const Qt::DropActions either = Qt::CopyAction | Qt::MoveAction;
    const struct {
        const char* name;
        QString dropped;
        Qt::DropActions offered;
        Qt::KeyboardModifiers keys;  // Shift moves, Ctrl copies
        QString text;
        Qt::DropAction answered;  // at enter, move and drop; IgnoreAction: refused
    } cases[] = {
        {"one line moved, as before", QStringLiteral("xy"), either, Qt::ShiftModifier, QStringLiteral("abxy"), Qt::MoveAction},
        {"one line copied, as before", QStringLiteral("xy"), either, Qt::ControlModifier, QStringLiteral("abxy"), Qt::CopyAction},
        {"two lines moved: a copy", QStringLiteral("x\r\ny"), either, Qt::ShiftModifier, QStringLiteral("abx"), Qt::CopyAction},
        {"two lines copied", QStringLiteral("x\r\ny"), either, Qt::ControlModifier, QStringLiteral("abx"), Qt::CopyAction},
        {"a NUL: a copy", QStringLiteral("x") + QChar(0) + QStringLiteral("y"), either, Qt::ShiftModifier, QStringLiteral("abx"), Qt::CopyAction},
        {"two lines that may only be moved: refused", QStringLiteral("x\ny"), Qt::MoveAction, Qt::NoModifier, QStringLiteral("ab"), Qt::IgnoreAction},
        {"a break first: refused, so that a dragged text stays", QStringLiteral("\ny"), either, Qt::NoModifier, QStringLiteral("ab"), Qt::IgnoreAction},
    };
    QLineEdit box;
    box.resize(200, box.sizeHint().height());
    box.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        box.setText(QStringLiteral("ab"));
        QMimeData data;
        data.setText(c.dropped);
        const bool taken = c.answered != Qt::IgnoreAction;
        // Dragged in near the start of the box, moved to its end, then dropped there.
        const QPoint start(2, box.height() / 2);
        const QPoint end(box.width() - 2, box.height() / 2);
        QDragEnterEvent enter(start, c.offered, &data, Qt::LeftButton, c.keys);
        QApplication::sendEvent(&box, &enter);
        EXPECT_EQ(enter.isAccepted(), taken) << "at enter";
        if (taken)
            EXPECT_EQ(enter.dropAction(), c.answered) << "at enter";
        QDragMoveEvent move(end, c.offered, &data, Qt::LeftButton, c.keys);
        QApplication::sendEvent(&box, &move);
        EXPECT_EQ(move.isAccepted(), taken) << "moving";
        if (taken)
            EXPECT_EQ(move.dropAction(), c.answered) << "moving";
        QDropEvent drop(end, c.offered, &data, Qt::LeftButton, c.keys);
        QApplication::sendEvent(&box, &drop);
        EXPECT_EQ(box.text(), c.text);
        EXPECT_EQ(drop.isAccepted(), taken) << "at the drop";
        if (taken)
            EXPECT_EQ(drop.dropAction(), c.answered) << "at the drop";
    }
}
