/*
 * Opens the quick dialogs by the ways a user has: a picture on the command line, a double click in
 * the file panel, and the View and Tools menus. Each test starts the main window and then looks
 * the dialog up, among the window's children or as the active modal widget. The last test follows
 * the focus from the special characters window back to the document. Pictures are real JPEG files,
 * because the dialog is expected to show their size.
 */
#include "support/UiTestSupport.h"

#include "app/FilePanel.h"
#include "app/FilePanelLists.h"
#include "core/Document.h"
#include "core/Workspace.h"
#include "elements/ui/frmQImage.h"
#include "elements/ui/frmSpecChar.h"
#include "platform/ui/RichTextBox.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace quirnel;
using namespace quirnel::test;

namespace {

class QuickEntryPointsTest : public UiFixture {
protected:
    // The format is given outright, so the extension in the name has no say in what is written.
    // Width and height differ, 30 by 20, so a dialog that swapped them would be caught.
    QString picture(const QString& name)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(QImage(30, 20, QImage::Format_RGB32).save(path, "JPG"));
        return path;
    }
    // Null before start() has made the window as well as when no image dialog is open, so callers
    // assert on it first.
    frmQImage* imageDialog() const { return w ? w->findChild<frmQImage*>() : nullptr; }
};

}  // namespace

TEST_F(QuickEntryPointsTest, CommandLinePictureOpensTheImageDialog)
{
    const QString jpeg = picture("photo.jpeg");
    // The path is quoted as on a real command line, so that a folder name with blanks stays one
    // argument.
    start('"' + jpeg + '"');
    frmQImage* dlg = imageDialog();
    ASSERT_TRUE(dlg);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(dlg->isModal());
    EXPECT_EQ(dlg->txtPath->text(), jpeg);
    EXPECT_EQ(dlg->txtWidth->text(), "30");
    EXPECT_EQ(dlg->txtHeight->text(), "20");
    EXPECT_EQ(w->documentIndexes(), QList<int>{1}) << "no document for the picture";
    dlg->close();
}

TEST_F(QuickEntryPointsTest, PanelPictureDoubleClickOpensTheImageDialog)
{
    picture("c.jpg");
    start();
    FilePanel& p = *w->filePanel();
    ASSERT_TRUE(p.pointAt("/", dir.path()));
    // Set before the file is selected, so the test does not depend on which files the panel's
    // starting pattern lets through.
    p.cboPat->setCurrentText("All Files");
    ASSERT_TRUE(p.filList->selectFile("c.jpg"));
    p.filList_DblClick();
    frmQImage* dlg = imageDialog();
    ASSERT_TRUE(dlg);
    // From the panel the source is the bare file name, relative to the folder shown, while the
    // command line test finds the full path in txtPath.
    EXPECT_EQ(dlg->txtSource->text(), "c.jpg");
    EXPECT_EQ(dlg->txtWidth->text(), "30");
    dlg->close();
}

// The special characters window is modeless and is closed first. The others are modal, and each is
// closed before the next is triggered, since activeModalWidget() would otherwise still return the
// old one.
TEST_F(QuickEntryPointsTest, MenuItemsOpenTheQuickDialogs)
{
    start();
    QAction* chars = w->menuItem(ViewItem::SpecialCharacters);
    ASSERT_TRUE(chars->isEnabled());
    chars->trigger();
    ASSERT_TRUE(specialCharactersWindow());
    EXPECT_EQ(specialCharactersWindow()->parentWidget(), w);
    EXPECT_FALSE(specialCharactersWindow()->isModal());
    specialCharactersWindow()->close();

    using namespace ToolsItem;
    for (Item item : {QuickLink, QuickImage, QuickFont, CommentEditor, EmailEditor, MetaEditor}) {
        QAction* a = w->menuItem(item);
        ASSERT_TRUE(a->isEnabled()) << item;
        a->trigger();
        pump();
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_TRUE(modal) << item;
        EXPECT_EQ(modal->parentWidget(), w) << item;
        // Minimised by the window manager, a modal window comes straight back: else the program
        // would be blocked with nothing to click.
        modal->setWindowState(modal->windowState() | Qt::WindowMinimized);
        pump();
        pump();
        EXPECT_FALSE(modal->isMinimized()) << item;
        EXPECT_TRUE(modal->isVisible()) << item;
        modal->close();
        pump();
    }
}

// The reference goes in as typing would: plain, marked changed, no undo snapshot of its own; and
// the keys typed next go on in the document.
TEST_F(QuickEntryPointsTest, TypingGoesOnInTheDocumentAfterACharacter)
{
    start();
    w->show();
    RichTextBox& e = editor();
    e.setText("ab");
    e.setSelStart(1);
    // Clears the mark that setting up the text may have left, so the mark checked later can come
    // only from the inserted character.
    w->setChanged(workspace().documents.ActiveDocIndex, false);
    const int snapshots = doc().history.highestNonEmpty();
    ASSERT_FALSE(w->menuItem(EditItem::Undo)->isEnabled());
    w->menuItem(ViewItem::SpecialCharacters)->trigger();
    frmSpecChar* chars = specialCharactersWindow();
    ASSERT_TRUE(chars);
    chars->activateWindow();  // as the user's click into it does
    // The window must really have become active first; otherwise the later check that the main
    // window is active again would pass without any change of focus.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == chars; }));
    // The label at index 80 is the one whose reference is "&#153;".
    QLabel* tm = chars->txtChar[80];
    QTest::mouseClick(tm, Qt::LeftButton, {}, tm->rect().center());
    QTest::mouseClick(chars->txtCharInsert, Qt::LeftButton, {}, chars->txtCharInsert->rect().center());
    EXPECT_EQ(e.Text(), "a&#153;b");
    EXPECT_TRUE(doc().changed);
    EXPECT_EQ(doc().history.highestNonEmpty(), snapshots);
    EXPECT_FALSE(w->menuItem(EditItem::Undo)->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == w; })) << "the main window is active again";
    EXPECT_EQ(QApplication::focusWidget(), &e) << "the editor has the focus";
    // Goes to whichever widget has the focus, as a keyboard would. The caret must stand behind the
    // reference, so "xy" lands between it and "b".
    QTest::keyClicks(QApplication::focusWidget(), "xy");
    EXPECT_EQ(e.Text(), "a&#153;xyb");
    chars->close();
}
