/*
 * Checks which families the font window lists, which one it hands over and where on the screen it
 * opens. Tests build the window from a given list, click rows through the list's viewport, press a
 * button and read chosenFamily(). The last test goes through ShowFontList() and the installed
 * fonts instead, with a timer pressing the button from inside the modal loop. The window's place
 * passes from one instance to the next through two settings held in twips, while the widgets are
 * placed in pixels.
 */
#include "support/FakeToolHost.h"
#include "support/WindowTestSupport.h"

#include "core/ui/frmFontList.h"
#include "platform/ui/Screen.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace quirnel;
using namespace quirnel::test;

namespace {

class FontListTest : public WindowFixture {
protected:
    FakeToolHost host;
    // Deliberately unsorted: verdana comes first here but last in the window, so row 0 tells
    // whether the list was sorted.
    const QStringList families{"verdana", "Arial", "Courier New", "Times New Roman"};

    // A failed ASSERT returns only from this helper: the test is marked as failed, but the caller
    // goes on. The item's rectangle is in viewport coordinates, so the click must go to the
    // viewport and not to the list.
    static void clickRow(QListWidget* list, int row)
    {
        QListWidgetItem* item = list->item(row);
        ASSERT_TRUE(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    }
};

int px(double twips) { return Screen::toPixels(twips); }

}  // namespace

TEST_F(FontListTest, ListsTheFamiliesSortedWithAPreview)
{
    frmFontList dialog(host.hostWindow(), families);
    EXPECT_EQ(dialog.windowTitle(), "Font Selection");
    QStringList shown;
    for (int i = 0; i < dialog.lstFontList->count(); ++i)
        shown.append(dialog.lstFontList->item(i)->text());
    EXPECT_EQ(shown, QStringList({"Arial", "Courier New", "Times New Roman", "verdana"}));
    EXPECT_EQ(dialog.txtFontList->text(), "Type preview text here");
    // families() gives the names asked for, not the font the system found, so this holds on a
    // machine without Arial.
    EXPECT_EQ(dialog.txtFontList->font().families().value(0), "Arial") << "the first family previews at once";
    EXPECT_EQ(dialog.txtFontList->font().pointSize(), 12);
}

TEST_F(FontListTest, ListsFamilyNamesOnlyEachOnce)
{
    // Where two foundries make a family, the font database names it once for each, with the
    // foundry in brackets; no browser knows such a name.
    const QStringList database{"Nimbus Mono PS [urw]", "C059 [UKWN]", "Nimbus Mono PS [UKWN]", "verdana",
                               "DejaVu Sans", "Arial", "Verdana [Foundry]"};
    frmFontList dialog(host.hostWindow(), database);
    QStringList shown;
    for (int i = 0; i < dialog.lstFontList->count(); ++i)
        shown.append(dialog.lstFontList->item(i)->text());
    // The bracketed foundry is dropped even from a name that occurs once, such as C059. Names that
    // then differ only in case count as one, and the spelling that came first stays: verdana, not
    // Verdana.
    EXPECT_EQ(shown, QStringList({"Arial", "C059", "DejaVu Sans", "Nimbus Mono PS", "verdana"}));
    clickRow(dialog.lstFontList, 3);
    dialog.cmdOK->click();
    EXPECT_EQ(dialog.chosenFamily(), "Nimbus Mono PS");
    for (const QString& installed : installedFontFamilies())
        EXPECT_FALSE(installed.endsWith(u']')) << installed.toStdString();
}

TEST_F(FontListTest, OkHandsOverTheClickedFamily)
{
    // An empty chosen stands for a cancelled window, which must also end as Rejected. ok is not
    // used in the double-click case, since that closes the window without a button.
    const struct {
        const char* name;
        QList<int> clicks;
        bool doubleClick;   // the last click is a double click
        bool ok;            // else Cancel
        const char* chosen;
        const char* preview;
    } cases[] = {
        {"nothing clicked: the first family", {}, false, true, "Arial", "Arial"},
        {"one click", {2}, false, true, "Times New Roman", "Times New Roman"},
        {"the last of several clicks", {3, 1}, false, true, "Courier New", "Courier New"},
        {"double click acts as OK", {1, 3}, true, false, "verdana", "verdana"},
        {"cancel after a click", {2}, false, false, "", "Times New Roman"},
        {"cancel untouched", {}, false, false, "", "Arial"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frmFontList dialog(host.hostWindow(), families);
        dialog.show();
        for (int row : c.clicks)
            clickRow(dialog.lstFontList, row);
        if (c.doubleClick) {
            QListWidgetItem* item = dialog.lstFontList->item(c.clicks.last());
            QTest::mouseDClick(dialog.lstFontList->viewport(), Qt::LeftButton, {},
                               dialog.lstFontList->visualItemRect(item).center());
        } else {
            // The preview follows the clicks even when Cancel comes next: after a click on row 2
            // it shows Times New Roman, yet chosenFamily() stays empty.
            EXPECT_EQ(dialog.txtFontList->font().families().value(0), c.preview);
            (c.ok ? dialog.cmdOK : dialog.cmdCancel)->click();
        }
        EXPECT_FALSE(dialog.isVisible()) << "the window closes";
        EXPECT_EQ(dialog.result(), c.chosen[0] ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(dialog.chosenFamily(), c.chosen);
    }
}

TEST_F(FontListTest, AnEmptyListHandsOverNothing)
{
    // There is no row to fall back on here, so OK yields an empty name instead of the first
    // family.
    frmFontList dialog(host.hostWindow(), {});
    dialog.cmdOK->click();
    EXPECT_EQ(dialog.chosenFamily(), "");
}

TEST_F(FontListTest, RemembersItsPlace)
{
    QWidget* owner = host.hostWindow();
    // The owner is placed inside the free screen area, so that centring the window on it is less
    // likely to run into the screen's edge.
    owner->setGeometry(Screen::availablePixels().x() + 100, Screen::availablePixels().y() + 80, 600, 400);
    const QRect screen = Screen::availablePixels();
    {
        frmFontList dialog(owner, families);
        // By default centred on its owner.
        const QRect o = owner->frameGeometry();
        EXPECT_NEAR(dialog.x(), o.x() + o.width() / 2 - dialog.width() / 2, 2);
        EXPECT_NEAR(dialog.y(), o.y() + o.height() / 2 - dialog.height() / 2, 2);
        dialog.move(screen.x() + px(450), screen.y() + px(300));
        dialog.cmdCancel->click();
    }
    // Moving to whole pixels and back to twips can be off by up to one pixel, so the tolerance is
    // a pixel's worth of twips, rounded up: 16 at 96 dpi, where a pixel is 15 twips.
    const int pixel = int(Screen::twipsPerPixel()) + 1;
    EXPECT_NEAR(config("frmFontListTop").toInt(), 300, pixel);
    EXPECT_NEAR(config("frmFontListLeft").toInt(), 450, pixel);
    {
        frmFontList dialog(owner, families);
        // In pixels the place comes back exactly, although the stored twips may differ slightly.
        EXPECT_EQ(dialog.pos(), QPoint(screen.x() + px(450), screen.y() + px(300)));
        dialog.show();
        dialog.move(screen.x() + px(600), screen.y() + px(150));
        dialog.close();  // the title-bar button stores the place too
    }
    EXPECT_NEAR(config("frmFontListLeft").toInt(), 600, pixel);

    // A stored place off the screen comes back onto it.
    setConfig("frmFontListTop", "-500");
    // At 96 dpi these are about 33 pixels above the screen and 4000 pixels to the right. The
    // window is moved only as far as needed: to the top edge and against the right edge.
    setConfig("frmFontListLeft", "60000");
    frmFontList dialog(owner, families);
    EXPECT_EQ(dialog.y(), screen.y());
    EXPECT_NEAR(dialog.x(), screen.x() + screen.width() - dialog.width(), 1);
}

TEST_F(FontListTest, ShowFontListIsModalAndReturnsTheChoice)
{
    const QStringList installed = installedFontFamilies();
    ASSERT_FALSE(installed.isEmpty());
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        bool seen = false;
        // ShowFontList() does not return until the window closes, so the click has to be queued
        // beforehand; the timer fires once the modal loop runs. The captured locals are still
        // alive then, because the call ends within this pass.
        QTimer::singleShot(0, [&] {
            if (auto* d = qobject_cast<frmFontList*>(QApplication::activeModalWidget())) {
                seen = d->parentWidget() == host.hostWindow();
                (ok ? d->cmdOK : d->cmdCancel)->click();
            }
        });
        const QString chosen = ShowFontList(host.hostWindow());
        EXPECT_TRUE(seen) << "shown modally over its owner";
        // A window built without a list shows the installed families, so its row 0 is what OK
        // returns when nothing was clicked. Cancel returns an empty string.
        EXPECT_EQ(chosen, ok ? frmFontList(nullptr).lstFontList->item(0)->text() : QString());
    }
}
