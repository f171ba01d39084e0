// Enter and Space press the push button that has the focus, in every window: each window opened as
// the user opens it, its button reached with Tab. Enter in a box, a list, an open drop-down or menu
// and in the document keeps doing what it did there, also when the keys come in one batch.

#include "support/BatchInputSupport.h"
#include "support/OpenWindowSupport.h"
#include "support/UiTestSupport.h"

#include "app/FilePanel.h"
#include "app/frmGroup.h"
#include "builders/ui/frmFrame.h"
#include "builders/ui/frmList.h"
#include "builders/ui/frmTable.h"
#include "core/MenuTables.h"
#include "elements/ui/frmBody.h"
#include "elements/ui/frmMeta.h"
#include "elements/ui/frmSmallDialogs.h"
#include "elements/ui/frmTag.h"
#include "platform/ui/RichTextBox.h"
#include "scripts/ui/frmScript.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QWindow>

using namespace quirnel;
using namespace quirnel::test;

namespace {

struct PressKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};
const PressKey kPressKeys[] = {
    {"Enter", Qt::Key_Return, Qt::NoModifier},
    {"the keypad's Enter", Qt::Key_Enter, Qt::KeypadModifier},
    {"Space", Qt::Key_Space, Qt::NoModifier},
};

// Keys typed into the window, going to the widget that has its focus.
void press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(window->windowHandle(), key, modifiers);
}
void type(QWidget* window, const char* text)
{
    for (const char* c = text; *c; ++c)
        QTest::keyClick(window->windowHandle(), *c);
}

// Keys typed into the window in one batch, as fast typing brings them: all are queued before
// the first one is handled.
void postTyped(QWidget* window, const char* text)
{
    for (const char* c = text; *c; ++c) {
        if (*c == '\r')
            postKey(window, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        else
            postKey(window, Qt::Key(QChar(*c).toUpper().unicode()), Qt::NoModifier, QString(QChar(*c)));
    }
}

// Tab pressed in the window until `target` has the focus; whether it got there.
bool tabTo(QWidget* window, QWidget* target)
{
    for (int i = 0; i < 60 && QApplication::focusWidget() != target; ++i)
        press(window, Qt::Key_Tab);
    return QApplication::focusWidget() == target;
}

class EnterOnButtonsTest : public UiFixture {
protected:
    void TearDown() override
    {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != w && top->isVisible())
                top->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        UiFixture::TearDown();
    }

    // A document changed by typing (and a new one after it when asked), then a menu item that
    // asks whether to save it, in a real box.
    std::function<void()> askToSave(MenuKey item, bool newDocument = false)
    {
        return [this, item, newDocument] {
            setPrompter(std::make_unique<QtPrompter>());
            focusEditor();
            QTest::keyClicks(&editor(), "x");
            if (newDocument)
                w->menuItem(FileItem::New)->trigger();
            w->menuItem(item)->trigger();
        };
    }

    // Each document's text, the changed ones marked.
    std::string documents()
    {
        QStringList all;
        for (int i : w->documentIndexes())
            all << w->txtEdit(i)->Text() + (w->document(i)->changed ? " (changed)" : "");
        return all.join(QStringLiteral(" | ")).toStdString();
    }
    std::string groupsShown()
    {
        QStringList shown;
        for (int i = 0; i < w->filePanel()->lstGroup->count(); ++i)
            shown << w->filePanel()->lstGroup->item(i)->text();
        return shown.join(u',').toStdString();
    }

    // A fresh main window; the window of this class opened from it as the user opens it (or the
    // main window itself, for no class), made the active one and given the input. Then what the
    // window's work changed, read once the work is over: at once when the window stays, else once
    // its opener has gone on after it.
    struct Result {
        std::string work = "the window did not open";
        bool closed = false;
    };
    Result afterInput(const std::function<void()>& open, const char* window,
                      const std::function<void(QWidget*)>& input, const std::function<std::string()>& work)
    {
        start();
        w->show();
        Result result;
        if (!window) {  // the main window itself
            EXPECT_TRUE(activate(w));
            input(w);
            pump();
            result.work = work();
            return result;
        }
        bool read = false;
        whileOpen(open, window, nullptr, [&](QWidget* shown) {
            QPointer<QWidget> alive(shown);
            ASSERT_TRUE(activate(shown));
            input(shown);
            pump();
            result.closed = !alive || alive->isHidden();
            if (!result.closed) {
                result.work = work();
                read = true;
            }
        });
        pump();
        if (!read)
            result.work = work();
        return result;
    }
};

}  // namespace

// Tab to the window's OK (Save, Next >, Close, No) and press it with the key: the window's work
// is done as a click does it. Enter did nothing on a button of a window that is not a dialog or
// that keeps Enter in its boxes from pressing a button, and pressed New Group's Add File and the
// five-button box's Cancel, whatever button had the focus.
TEST_F(EnterOnButtonsTest, TheKeysPressTheFocusedButtonInEveryWindow)
{
    using Button = std::function<QPushButton*(QWidget*)>;
    const auto nothing = [](QWidget*) {};
    const struct {
        const char* name;
        std::function<void()> open;          // as the user opens it
        const char* window;                  // its class
        std::function<void(QWidget*)> fill;  // typed: what its work needs
        Button button;                       // what Tab reaches
        std::function<std::string()> work;   // what its work changes where the user sees it
        std::string done;                    // that, once the button is pressed
        bool closes;                         // whether the button closes the window
    } rows[] = {
        {"Meta Editor: OK", menu(ToolsItem::MetaEditor), "quirnel::frmMeta",
         [](QWidget* x) { type(x, "me"); }, [](QWidget* x) { return static_cast<frmMeta*>(x)->cmdOK; },
         [&] { return documents(); }, "\t<META name=\"author\" content=\"me\">\r\n (changed)", true},
        {"Table Editor: OK", menu(ToolsItem::TableEditor), "quirnel::frmTable",
         [](QWidget* x) { type(x, "T"); }, [](QWidget* x) { return static_cast<frmTable*>(x)->TWCmdOK; },
         [&] { return documents(); },
         "<TABLE>\r\n<CAPTION>T</CAPTION>\r\n<TR> \r\n\t<TD></TD>\r\n</TR>\r\n</TABLE>\r\n (changed)", true},
        {"List Editor: OK", menu(ToolsItem::ListEditor), "quirnel::frmList", nothing,
         [](QWidget* x) { return static_cast<frmList*>(x)->ListCmdOK; }, [&] { return documents(); },
         "<OL>\r\n\t<LI>\r\n</OL>\r\n\r\n (changed)", true},
        {"Element Editor: OK", menu(ToolsItem::TagEditor), "quirnel::frmTag",
         [](QWidget* x) {
             ASSERT_TRUE(tabTo(x, static_cast<frmTag*>(x)->txtInsert));
             type(x, "<HR>");
         },
         [](QWidget* x) { return static_cast<frmTag*>(x)->cmdOK; }, [&] { return documents(); },
         "<HR>\r\n (changed)", true},
        {"Script Editor: Close", menu(ToolsItem::ScriptEditor), "quirnel::frmScript", nothing,
         [](QWidget* x) { return static_cast<frmScript*>(x)->cmdClose; },
         [&] { return documents() + (shownWindowOf("quirnel::frmScript") ? " with the Script Editor" : ""); },
         "", true},
        {"Frame Editor: Next >", menu(ToolsItem::FrameEditor), "quirnel::frmFrame", nothing,
         [](QWidget* x) { return static_cast<frmFrame*>(x)->cmdNext; },
         [] {
             auto* frames = static_cast<frmFrame*>(shownWindowOf("quirnel::frmFrame"));
             return frames ? "page " + std::to_string(frames->page()) : std::string("closed");
         },
         "page 1", false},
        {"New Group: Save",
         [&] {
             w->filePanel()->TabStrip2->setCurrentIndex(1);
             w->filePanel()->cmdNew->click();
         },
         "quirnel::frmGroup",
         [&](QWidget* x) {
             auto* group = static_cast<frmGroup*>(x);
             dialogs->answers = {PickerAnswer{true, {writeFile("page.html", "page")}}};
             QTest::mouseClick(group->cmdAdd, Qt::LeftButton);
             ASSERT_TRUE(tabTo(x, group->txtGroup));
             type(x, "site");
         },
         [](QWidget* x) { return static_cast<frmGroup*>(x)->cmdSave; },
         [&] { return groupsShown() + ", pickers: " + std::to_string(dialogs->requests.size()); },
         "site, pickers: 1", true},
        {"the box asking to save at File › Close All: No", askToSave(FileItem::CloseAll, true),
         "quirnel::frmMsgBox", nothing,
         [](QWidget* x) -> QPushButton* {
             for (QPushButton* b : x->findChildren<QPushButton*>())
                 if (b->text() == "No")
                     return b;
             return nullptr;
         },
         [&] { return documents(); }, "", true},
        // Neighbours that pressed the focused button already.
        {"Body Editor: OK", toolbarButton(3, "Body"), "quirnel::frmBody", nothing,
         [](QWidget* x) { return static_cast<frmBody*>(x)->cmdOk; }, [&] { return documents(); },
         "\r\n<BODY>\r\n</BODY>\r\n (changed)", true},
        {"Comment Editor: OK", menu(ToolsItem::CommentEditor), "quirnel::frmComment",
         [](QWidget* x) { type(x, "note"); }, [](QWidget* x) { return static_cast<frmComment*>(x)->ComCmdOK; },
         [&] { return documents(); }, "<!-- note --> (changed)", true},
        {"E-mail: OK", menu(ToolsItem::EmailEditor), "quirnel::frmEmail", [](QWidget* x) { type(x, "me"); },
         [](QWidget* x) { return static_cast<frmEmail*>(x)->cmdOK; }, [&] { return documents(); },
         "<A href=\"mailto:me\"></A> (changed)", true},
        {"the box asking to save at File › Close: No", askToSave(FileItem::Close), "QMessageBox", nothing,
         [](QWidget* x) { return qobject_cast<QPushButton*>(static_cast<QMessageBox*>(x)->button(QMessageBox::No)); },
         [&] { return documents(); }, "", true},
    };
    for (const auto& r : rows)
        for (const PressKey& k : kPressKeys) {
            SCOPED_TRACE(std::string(r.name) + ", " + k.name);
            const Result result = afterInput(r.open, r.window, [&](QWidget* window) {
                r.fill(window);
                QPushButton* button = r.button(window);
                ASSERT_TRUE(button);
                ASSERT_TRUE(tabTo(window, button)) << "Tab reaches the button";
                press(window, k.key, k.modifiers);
            }, r.work);
            EXPECT_EQ(result.work, r.done);
            EXPECT_EQ(result.closed, r.closes);
            TearDown();
            SetUp();
        }
}

// Enter where no button has the focus does what it did: in a box, the window's default button or
// nothing; in a list, an open drop-down or a menu, what they do with it; in the document, a line
// break. Typed keys come in one batch, as fast typing brings them.
TEST_F(EnterOnButtonsTest, EnterElsewhereDoesWhatItDid)
{
    const auto text = [](const char* window, QLineEdit* (*box)(QWidget*)) {
        return [window, box] {
            QWidget* shown = shownWindowOf(window);
            return shown ? box(shown)->text().toStdString() : std::string("closed");
        };
    };
    const struct {
        const char* name;
        std::function<void()> open;           // as the user opens it
        const char* window;                   // its class; none for the main window
        std::function<void(QWidget*)> input;  // the keys
        std::function<std::string()> seen;    // what the window shows afterwards
        std::string shown;                    // that
        std::string documents;                // the documents afterwards
        bool closes;
    } rows[] = {
        {"Meta Editor: Enter among the letters typed into the author box", menu(ToolsItem::MetaEditor),
         "quirnel::frmMeta", [](QWidget* x) { postTyped(x, "m\re"); },
         text("quirnel::frmMeta", [](QWidget* x) { return static_cast<frmMeta*>(x)->txtAuthor; }), "me", "", false},
        {"Table Editor: Enter in a cell", menu(ToolsItem::TableEditor), "quirnel::frmTable",
         [](QWidget* x) {
             ASSERT_TRUE(tabTo(x, static_cast<frmTable*>(x)->Text2[0]));
             postTyped(x, "a\rb");
         },
         text("quirnel::frmTable", [](QWidget* x) { return static_cast<frmTable*>(x)->Text2[0]; }), "ab", "",
         false},
        {"Element Editor: Enter in the element list", menu(ToolsItem::TagEditor), "quirnel::frmTag",
         [](QWidget* x) {
             ASSERT_EQ(QApplication::focusWidget(), static_cast<frmTag*>(x)->lstTags);
             postKey(x, Qt::Key_Down);
             postTyped(x, "\r");
         },
         [] {
             auto* tags = static_cast<frmTag*>(shownWindowOf("quirnel::frmTag"));
             return tags ? tags->txtInsert->toPlainText().toStdString() : std::string("closed");
         },
         "", "", false},
        {"E-mail: Enter in the address box presses OK", menu(ToolsItem::EmailEditor), "quirnel::frmEmail",
         [](QWidget* x) { postTyped(x, "me\r"); },
         text("quirnel::frmEmail", [](QWidget* x) { return static_cast<frmEmail*>(x)->txtEmail; }), "closed",
         "<A href=\"mailto:me\"></A> (changed)", true},
        {"Horizontal Rule: Enter in the open drop-down of Align chooses its entry", toolbarButton(3, "HRedit"),
         "quirnel::frmHR",
         [](QWidget* x) {
             QComboBox* align = static_cast<frmHR*>(x)->cboAlign;
             ASSERT_TRUE(align->isAncestorOf(QApplication::focusWidget()));
             press(x, Qt::Key_Down, Qt::AltModifier);
             ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget(); }));
             // The keys go to the drop-down as long as it is open.
             QWidget* dropDown = QApplication::activePopupWidget();
             press(dropDown, Qt::Key_Down);
             press(dropDown, Qt::Key_Return);
             EXPECT_FALSE(QApplication::activePopupWidget());
         },
         [] {
             auto* rule = static_cast<frmHR*>(shownWindowOf("quirnel::frmHR"));
             return rule ? rule->cboAlign->currentText().toStdString() : std::string("closed");
         },
         "center", "", false},
        {"New Group: Enter in the name box presses no button",
         [this] {
             w->filePanel()->TabStrip2->setCurrentIndex(1);
             w->filePanel()->cmdNew->click();
         },
         "quirnel::frmGroup",
         [](QWidget* x) {
             ASSERT_TRUE(tabTo(x, static_cast<frmGroup*>(x)->txtGroup));
             postTyped(x, "si\rte");
         },
         [this] {
             auto* group = static_cast<frmGroup*>(shownWindowOf("quirnel::frmGroup"));
             return (group ? group->txtGroup->text().toStdString() : std::string("closed")) + ", pickers: "
                 + std::to_string(dialogs->requests.size());
         },
         "site, pickers: 0", "", false},
        {"main window: Enter in the Tools menu runs its first item", {}, nullptr,
         [](QWidget* x) {
             press(x, Qt::Key_T, Qt::AltModifier);
             ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }));
             press(QApplication::activePopupWidget(), Qt::Key_Return);
         },
         [] { return std::string(shownWindowOf("quirnel::frmTag") ? "Element Editor" : "no window"); },
         "Element Editor", "", false},
        {"main window: Enter among the letters typed into the document", {}, nullptr,
         [this](QWidget* x) {
             ASSERT_EQ(focusEditor(), &editor());
             postTyped(x, "a\rb");
         },
         [] { return std::string(); }, "", "a\r\nb (changed)", false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const Result result = afterInput(r.open, r.window, r.input, [&] { return r.seen() + " / " + documents(); });
        EXPECT_EQ(result.work, r.shown + " / " + r.documents);
        EXPECT_EQ(result.closed, r.closes);
        TearDown();
        SetUp();
    }
}
