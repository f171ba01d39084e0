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

TEST(LineBoxPasteTest, DropTakesTheFirstLine)
{
    const struct {
        const char* name;
        QString dropped;
        QString text;
        bool taken;
    } cases[] = {
        {"one line, as before", QStringLiteral("xy"), QStringLiteral("abxy"), true},
        {"CR LF", QStringLiteral("x\r\ny"), QStringLiteral("abx"), true},
        {"a NUL", QStringLiteral("x") + QChar(0) + QStringLiteral("y"), QStringLiteral("abx"), true},
        {"a break first: refused, so that a dragged text stays", QStringLiteral("\ny"), QStringLiteral("ab"), false},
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
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(end, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&box, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(end, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&box, &drop);
        EXPECT_EQ(box.text(), c.text);
        EXPECT_EQ(drop.isAccepted(), c.taken);
    }
}
