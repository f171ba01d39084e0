// Keys typed on while a popup hides: the window system still addresses them to the popup, read in
// one batch with the key that hid it. They go where Qt sends them, to the box the popup serves, so
// a name typed at full speed into Save As comes out whole.

#include "support/BatchInputSupport.h"
#include "support/UiTestSupport.h"

#include "app/frmEditor.h"
#include "core/Document.h"
#include "core/MenuTables.h"
#include "platform/ui/RichTextBox.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

using namespace quirnel;
using namespace quirnel::test;

namespace {

class PopupsAsTheyHideTest : public UiFixture {
protected:
    void TearDown() override
    {
        freshScriptedDialogs();
        UiFixture::TearDown();
    }
};

// Gives the name box of the picker the keys, as they are while the user types into it.
bool focusNameBox(QLineEdit* name)
{
    return QTest::qWaitFor(
        [name] {
            name->window()->activateWindow();
            name->setFocus(Qt::OtherFocusReason);
            return name->hasFocus();
        },
        5000);
}

// Nine files, pk_q1.html to pk_q9.html, so that a name starting "pk_q" brings up the list.
void writeNineNames(const QDir& here)
{
    for (int i = 1; i <= 9; ++i)
        test::writeFile(here.filePath(QStringLiteral("pk_q%1.html").arg(i)), "old");
}

// The picker that is up, with `typed` typed into its cleared name box; `list` is its suggestion
// list once that shows, else nullptr.
struct Picker {
    QFileDialog* dialog = nullptr;
    QLineEdit* name = nullptr;
    QAbstractItemView* list = nullptr;
};
Picker pickerWithSuggestions(const QString& typed)
{
    Picker p;
    p.dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    p.name = p.dialog ? p.dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
    QAbstractItemView* list = p.name && p.name->completer() ? p.name->completer()->popup() : nullptr;
    if (list && focusNameBox(p.name)) {
        p.name->clear();
        QTest::keyClicks(p.name, typed);
        if (QTest::qWaitFor([list] { return list->isVisible(); }, 5000))
            p.list = list;
    }
    return p;
}

}  // namespace

// Save As, through the real picker: the folder's path and the start of a name typed into the name
// box bring up its suggestion list; then one key hides the list and the rest of the name follows
// in the same batch, still addressed to the list. Enter saves under the whole name typed.
TEST_F(PopupsAsTheyHideTest, NameTypedOnAsTheSuggestionListHidesIsSavedWhole)
{
    struct Case {
        const char* what;
        QString typed;      // into the name box, after the folder's path
        bool escFirst;      // Esc hides the list, rather than a key that matches no name
        QString typedOn;    // read in one batch, addressed to the list
        QString saved;      // the file written, in the folder
    };
    const Case cases[] = {
        {"a key that matches no name hides it", "pk_q1", false, "0.html", "pk_q10.html"},
        {"Esc hides it", "pk_q1", true, "0.html", "pk_q10.html"},
        {"a folder's list, the file going into another folder", "site1", true, "0/pk.html", "site10/pk.html"},
    };
    start();
    editor().setText("page");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        QDir here(folder.path());
        writeNineNames(here);
        for (const char* sub : {"site1", "site10"})
            here.mkdir(QString::fromLatin1(sub));
        CommonDialog::setBackend(std::make_unique<QtDialogBackend>());
        QString inBox;
        bool listShown = false;
        QTimer::singleShot(0, [&] {
            const Picker p = pickerWithSuggestions(here.filePath(c.typed));
            QLineEdit* name = p.name;
            QAbstractItemView* list = p.list;
            listShown = list;
            if (listShown) {
                if (c.escFirst)
                    postKey(list, Qt::Key_Escape);
                postTyping(list, c.typedOn);
                QTest::qWait(50);
                inBox = name->text();
                (void)QTest::qWaitFor([list] { return !list->isVisible(); }, 1000);
                // The offscreen platform makes a popup the active window and another one active
                // after it; a window system leaves the keys with the picker's name box.
                if (focusNameBox(name))
                    QTest::keyClick(name, Qt::Key_Return);
            }
            if (p.dialog && p.dialog->isVisible())
                p.dialog->reject();
        });
        w->menuItem(FileItem::SaveAs)->trigger();
        ASSERT_TRUE(listShown);
        const QString saved = here.filePath(c.saved);
        EXPECT_EQ(inBox.toStdString(), here.filePath(c.typed + c.typedOn).toStdString());
        EXPECT_EQ(doc().path.toStdString(), saved.toStdString());
        EXPECT_EQ(readFile(saved), "page");
    }
}

// The picker's close box comes while its suggestion list shows, and the rest of a name and Enter
// follow in the same batch, addressed to the list: the picker has closed, so nothing is saved or
// opened, and the keys go on to the page, where the user now types.
TEST_F(PopupsAsTheyHideTest, NameTypedOnAfterThePickerClosedGoesToThePage)
{
    struct Case {
        const char* what;
        FileItem::Item item;
        QString typed;    // into the name box, after the folder's path
        QString typedOn;  // read in one batch after the close box, addressed to the list
    };
    const Case cases[] = {
        {"Save As", FileItem::SaveAs, "pk_q1", "0.html"},
        {"Open", FileItem::Open, "pk_q", "2.html"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        editor().setText("page");
        const int documents = int(w->documentIndexes().size());
        const QString path = doc().path;
        QTemporaryDir folder;
        QDir here(folder.path());
        writeNineNames(here);
        const std::string files = here.entryList(QDir::Files).join(u' ').toStdString();
        CommonDialog::setBackend(std::make_unique<QtDialogBackend>());
        bool listShown = false;
        QTimer::singleShot(0, [&] {
            const Picker p = pickerWithSuggestions(here.filePath(c.typed));
            listShown = p.list;
            if (listShown) {
                postCloseBox(p.dialog);
                postTyping(p.list, c.typedOn);
                postKey(p.list, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
                QTest::qWait(50);
            }
            if (p.dialog && p.dialog->isVisible())
                p.dialog->reject();
        });
        w->menuItem(c.item)->trigger();
        pump();
        ASSERT_TRUE(listShown);
        EXPECT_EQ(here.entryList(QDir::Files).join(u' ').toStdString(), files) << "nothing saved";
        EXPECT_EQ(w->documentIndexes().size(), documents) << "nothing opened";
        EXPECT_EQ(doc().path.toStdString(), path.toStdString());
        EXPECT_EQ(editor().Text().toStdString(), (c.typedOn + "\r\npage").toStdString());
        TearDown();
        SetUp();
    }
}
