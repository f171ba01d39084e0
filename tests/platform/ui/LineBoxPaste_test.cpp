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

// The action answered is what the source acts on: a move deletes what was dragged from it. A drop
// the box cuts is a copy, whatever was offered; one line goes as the user made it.
TEST(LineBoxPasteTest, DropTakesTheFirstLine)
{
    const Qt::DropActions either = Qt::CopyAction | Qt::MoveAction;
    const struct {
        const char* name;
        QString dropped;
        Qt::DropActions offered;
        Qt::KeyboardModifiers keys;  // Shift moves, Ctrl copies
        QString text;
        bool taken;
        Qt::DropAction answered;  // when taken
    } cases[] = {
        {"one line moved, as before", QStringLiteral("xy"), either, Qt::ShiftModifier, QStringLiteral("abxy"), true, Qt::MoveAction},
        {"one line copied, as before", QStringLiteral("xy"), either, Qt::ControlModifier, QStringLiteral("abxy"), true, Qt::CopyAction},
        {"two lines moved: a copy", QStringLiteral("x\r\ny"), either, Qt::ShiftModifier, QStringLiteral("abx"), true, Qt::CopyAction},
        {"two lines copied", QStringLiteral("x\r\ny"), either, Qt::ControlModifier, QStringLiteral("abx"), true, Qt::CopyAction},
        {"a NUL: a copy", QStringLiteral("x") + QChar(0) + QStringLiteral("y"), either, Qt::ShiftModifier, QStringLiteral("abx"), true, Qt::CopyAction},
        {"two lines that may only be moved: refused", QStringLiteral("x\ny"), Qt::MoveAction, Qt::NoModifier, QStringLiteral("ab"), false, Qt::IgnoreAction},
        {"a break first: refused, so that a dragged text stays", QStringLiteral("\ny"), either, Qt::NoModifier, QStringLiteral("ab"), false, Qt::IgnoreAction},
    };
    QLineEdit box;
    box.resize(200, box.sizeHint().height());
    box.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        box.setText(QStringLiteral("ab"));
        QMimeData data;
        data.setText(c.dropped);
        // Dragged in at the end of the box, then dropped there.
        const QPoint end(box.width() - 2, box.height() / 2);
        QDragEnterEvent enter(end, c.offered, &data, Qt::LeftButton, c.keys);
        QApplication::sendEvent(&box, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(end, c.offered, &data, Qt::LeftButton, c.keys);
        QApplication::sendEvent(&box, &drop);
        EXPECT_EQ(box.text(), c.text);
        EXPECT_EQ(drop.isAccepted(), c.taken);
        if (c.taken)
            EXPECT_EQ(drop.dropAction(), c.answered);
    }
}
