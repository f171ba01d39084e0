// A popup belongs to the window of the box it serves: once that window has closed, input still
// queued for the popup runs nothing, as for the window itself.

#include "support/BatchInputSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QTest>
#include <QVBoxLayout>

using namespace quirnel::test;

TEST(PopupOfAClosedWindowTest, DropDownChoosesNothingOnceItsWindowClosed)
{
    QDialog dlg;
    auto* list = new QComboBox(&dlg);
    list->addItems({QStringLiteral("_blank"), QStringLiteral("_top")});
    (new QVBoxLayout(&dlg))->addWidget(list);
    int chosen = 0;
    QObject::connect(list, &QComboBox::activated, [&chosen] { ++chosen; });
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    list->showPopup();
    QWidget* dropDown = list->view()->window();
    ASSERT_TRUE(QTest::qWaitFor([dropDown] { return dropDown->isVisible(); }, 2000));
    // The close box, then Enter on the drop-down, read in one batch.
    postCloseBox(&dlg);
    postKey(dropDown, Qt::Key_Return);
    QTest::qWait(50);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(chosen, 0);
}
