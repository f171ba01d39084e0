// Enter and Space press the button that has the focus, a push button or a picture button, in every
// window: each window opened as the user opens it, its button reached with Tab. Enter in a box, a
// list, an option or a drop-down presses the default button the window names, and nothing where
// it names none; in an open drop-down or menu and in the document it keeps
// doing what it did there, also when the keys come in one batch.

#include "support/BatchInputSupport.h"
#include "support/OpenWindowSupport.h"
#include "support/UiTestSupport.h"

#include "app/FilePanel.h"
#include "app/frmGroup.h"
#include "app/frmSettings.h"
#include "builders/ui/frmFrame.h"
#include "builders/ui/frmList.h"
#include "builders/ui/frmTable.h"
#include "core/MenuTables.h"
#include "core/ui/frmExtFind.h"
#include "core/ui/frmFind.h"
#include "core/ui/frmFontList.h"
#include "elements/ui/frmAnchor.h"
#include "elements/ui/frmBody.h"
#include "elements/ui/frmFont.h"
#include "elements/ui/frmMeta.h"
#include "elements/ui/frmSmallDialogs.h"
#include "elements/ui/frmTag.h"
#include "platform/ui/RichTextBox.h"
#include "scripts/ui/frmScript.h"
#include "styles/ui/frmStyLink.h"
#include "styles/ui/frmStyles.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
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

// Tab pressed in the window until `target` has the focus; whether it got there.
bool tabTo(QWidget* window, QWidget* target)
{
    for (int i = 0; i < 60 && QApplication::focusWidget() != target; ++i)
        press(window, Qt::Key_Tab);
    return QApplication::focusWidget() == target;
}

// The same for a control whose focus lies with a box inside it (a drop-down that takes typing, a
// number box with its spinner).
bool tabInto(QWidget* window, QWidget* control)
{
    const auto inside = [control] {
        QWidget* f = QApplication::focusWidget();
        return f && (f == control || control->isAncestorOf(f));
    };
    for (int i = 0; i < 60 && !inside(); ++i)
        press(window, Qt::Key_Tab);
    return inside();
}

// A click on the control, as the user clicks it: on a check box or an option, on its box at the
// left, which a click takes wherever the caption ends.
void click(QWidget* control)
{
    const bool box = qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control);
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier,
                      box ? QPoint(6, control->height() / 2) : control->rect().center());
    ASSERT_TRUE(!box || static_cast<QAbstractButton*>(control)->isChecked()) << "the click ticks it";
}

// The windows that come up while it watches (a second dialog of the program, such as Font
// Selection): each is noted by its class and closed at once, as the user would close it.
class WindowsOpened {
public:
    WindowsOpened()
    {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible())
                seen_.append(top);
        poll_.setInterval(5);
        QObject::connect(&poll_, &QTimer::timeout, [this] { closeNew(); });
        poll_.start();
    }
    std::string names()
    {
        closeNew();
        return names_.join(u',').toStdString();
    }

private:
    void closeNew()
    {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            const Qt::WindowType type = top->windowType();
            if (!top->isVisible() || type == Qt::Popup || type == Qt::ToolTip || seen_.contains(top))
                continue;
            seen_.append(top);
            names_ << QString::fromLatin1(top->metaObject()->className());
            top->close();
        }
    }

    QList<QPointer<QWidget>> seen_;
    QStringList names_;
    QTimer poll_;
};

// A window opened from a button of another window, as the user opens it: that window opened its
// way, then its button clicked, and that window closed again once the button's work is over.
std::function<void()> fromButton(std::function<void()> open, const char* window,
                                 std::function<QAbstractButton*(QWidget*)> button)
{
    return [open, window, button] {
        auto* poll = new QTimer(qApp);  // the window may open without a loop of its own
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, [poll, window, button] {
            QWidget* shown = shownWindowOf(window);
            if (!shown || QApplication::activeModalWidget() != shown)
                return;
            poll->stop();
            poll->deleteLater();
            const QPointer<QWidget> alive(shown);
            click(button(shown));
            if (alive)
                alive->close();
        });
        poll->start();
        open();
    };
}

class EnterOnButtonsTest : public UiFixture {
protected:
    void TearDown() override
    {
        opened.reset();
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

    // What the window's work and the key did: the documents (each document's text, the changed ones
    // marked), the pickers asked for and the windows that came up over the window.
    std::string effects()
    {
        return "documents: " + documents() + "; pickers: " + std::to_string(dialogs->requests.size())
            + "; windows: " + (opened ? opened->names() : std::string());
    }
    std::unique_ptr<WindowsOpened> opened;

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
         "quirnel::frmMeta", [](QWidget* x) { postTyping(x, "m\re"); },
         text("quirnel::frmMeta", [](QWidget* x) { return static_cast<frmMeta*>(x)->txtAuthor; }), "me", "", false},
        {"Table Editor: Enter in a cell", menu(ToolsItem::TableEditor), "quirnel::frmTable",
         [](QWidget* x) {
             ASSERT_TRUE(tabTo(x, static_cast<frmTable*>(x)->Text2[0]));
             postTyping(x, "a\rb");
         },
         text("quirnel::frmTable", [](QWidget* x) { return static_cast<frmTable*>(x)->Text2[0]; }), "ab", "",
         false},
        {"Element Editor: Enter in the element list", menu(ToolsItem::TagEditor), "quirnel::frmTag",
         [](QWidget* x) {
             ASSERT_EQ(QApplication::focusWidget(), static_cast<frmTag*>(x)->lstTags);
             postKey(x, Qt::Key_Down);
             postTyping(x, "\r");
         },
         [] {
             auto* tags = static_cast<frmTag*>(shownWindowOf("quirnel::frmTag"));
             return tags ? tags->txtInsert->toPlainText().toStdString() : std::string("closed");
         },
         "", "", false},
        {"E-mail: Enter in the address box presses OK", menu(ToolsItem::EmailEditor), "quirnel::frmEmail",
         [](QWidget* x) { postTyping(x, "me\r"); },
         text("quirnel::frmEmail", [](QWidget* x) { return static_cast<frmEmail*>(x)->txtEmail; }), "closed",
         "<A href=\"mailto:me\"></A> (changed)", true},
        // Windows that name a default button: Enter in a box presses it.
        {"Quick Link: Enter in the address box presses OK, its default button", menu(ToolsItem::QuickLink),
         "quirnel::frmAnchor",
         [](QWidget* x) {
             ASSERT_TRUE(tabTo(x, static_cast<frmAnchor*>(x)->txtHREF));
             postTyping(x, "a\r");
         },
         text("quirnel::frmAnchor", [](QWidget* x) { return static_cast<frmAnchor*>(x)->txtHREF; }), "closed",
         "<A href=\"a\"></A> (changed)", true},
        {"Quick Font: Enter in the colour box presses OK, its default button", menu(ToolsItem::QuickFont),
         "quirnel::frmFont",
         [](QWidget* x) {
             ASSERT_TRUE(tabTo(x, static_cast<frmFont*>(x)->FontTextColor));
             postTyping(x, "\r");
         },
         text("quirnel::frmFont", [](QWidget* x) { return static_cast<frmFont*>(x)->FontTextColor; }), "closed",
         "<FONT></FONT> (changed)", true},
        {"Link Element Editor: Enter in the address box presses OK, its default button", toolbarButton(8, "link"),
         "quirnel::frmStyLink",
         [](QWidget* x) {
             ASSERT_TRUE(tabTo(x, static_cast<frmStyLink*>(x)->txtHref));
             postTyping(x, "m\r");
         },
         text("quirnel::frmStyLink", [](QWidget* x) { return static_cast<frmStyLink*>(x)->txtHref; }), "closed",
         "<LINK rel=\"stylesheet\" type=\"text/css\" href=\"m\" title=\"\"> (changed)", true},
        {"Find: Enter in the find box presses Cancel, its default button", menu(EditItem::Find), "quirnel::frmFind",
         [](QWidget* x) {
             ASSERT_TRUE(tabTo(x, static_cast<frmFind*>(x)->txtFind));
             postTyping(x, "x\r");
         },
         text("quirnel::frmFind", [](QWidget* x) { return static_cast<frmFind*>(x)->txtFind; }), "closed", "", true},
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
             postTyping(x, "si\rte");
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
             postTyping(x, "a\rb");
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

// Enter where the focus is in a box, a list, an option, a check box, a drop-down or a number box
// of a window that names no default button presses no button: the window stays open, no
// picker or other window comes up, nothing is written. Qt had made a push button the default of
// these windows by itself: Add File (Advanced Find & Replace in selected files), Browse... (the
// Style Sheet Editor's Fonts page, which opened Font Selection), OK (Settings, the Body Editor,
// Font Selection, Horizontal Rule). Windows that name a default: EnterElsewhereDoesWhatItDid.
TEST_F(EnterOnButtonsTest, EnterInAControlPressesNoDefaultTheWindowDoesNotName)
{
    const auto extFind = [](QWidget* x) { return static_cast<frmExtFind*>(x); };
    const auto styles = [](QWidget* x) {
        auto* s = static_cast<frmStyles*>(x);
        click(s->fontFamily.tick);  // Font Family and 1st Choice ticked: Browse... is enabled
        click(s->chkFontFirst);
        return s;
    };
    const auto settings = [](QWidget* x, int tab) {
        auto* s = static_cast<frmSettings*>(x);
        QTest::mouseClick(s->tabSettings, Qt::LeftButton, Qt::NoModifier, s->tabSettings->tabRect(tab).center());
        return s;
    };
    const auto firstChoice = [] {
        auto* s = static_cast<frmStyles*>(shownWindowOf("quirnel::frmStyles"));
        return "1st Choice: " + (s ? s->txtFontFirst->text().toStdString() : std::string("closed"));
    };
    const auto quickFontFace = [] {
        auto* f = static_cast<frmFont*>(shownWindowOf("quirnel::frmFont"));
        return "Quick Font's face: " + (f ? f->FontTextFace->text().toStdString() : std::string("closed"));
    };
    const auto fontSelection = fromButton(menu(ToolsItem::QuickFont), "quirnel::frmFont",
                                          [](QWidget* x) { return static_cast<frmFont*>(x)->FontToolBarFace; });
    const struct {
        const char* name;
        std::function<void()> open;                // as the user opens it
        const char* window;                        // its class
        std::function<QWidget*(QWidget*)> control;  // what the user did first; the control Tab reaches then
        std::function<std::string()> seen;         // what the window shows besides; none when empty
        std::string shown;                         // that, unchanged by Enter
    } rows[] = {
        {"Advanced Find & Replace, Replace in selected files: the file list", menu(EditItem::AdvancedFind),
         "quirnel::frmExtFind",
         [&](QWidget* x) {
             click(extFind(x)->OptRepSel);
             return extFind(x)->lstFiles;
         }},
        {"Advanced Find & Replace, Replace in selected files: Match Case", menu(EditItem::AdvancedFind),
         "quirnel::frmExtFind",
         [&](QWidget* x) {
             click(extFind(x)->OptRepSel);
             return extFind(x)->chkCase;
         }},
        {"Advanced Find & Replace, Replace in selected files: its option", menu(EditItem::AdvancedFind),
         "quirnel::frmExtFind",
         [&](QWidget* x) {
             click(extFind(x)->OptRepSel);
             return extFind(x)->OptRepSel;
         }},
        {"Style Sheet Editor, Fonts: the 1st Choice box", menu(ToolsItem::StyleEditor), "quirnel::frmStyles",
         [&](QWidget* x) { return styles(x)->txtFontFirst; }, firstChoice, "1st Choice: "},
        {"Style Sheet Editor, Fonts: the Font Family tick box", menu(ToolsItem::StyleEditor), "quirnel::frmStyles",
         [&](QWidget* x) { return styles(x)->fontFamily.tick; }, firstChoice, "1st Choice: "},
        {"Style Sheet Editor, Fonts: the Generic Choice list", menu(ToolsItem::StyleEditor), "quirnel::frmStyles",
         [&](QWidget* x) {
             frmStyles* s = styles(x);
             click(s->chkFontSecond);
             click(s->chkFontGeneric);
             return s->cboFontGeneric;
         },
         firstChoice, "1st Choice: "},
        {"Style Sheet Editor, Fonts: Font Size's option Absolute", menu(ToolsItem::StyleEditor), "quirnel::frmStyles",
         [&](QWidget* x) {
             frmStyles* s = styles(x);
             click(s->fontSize.tick);
             return s->fontSize.kinds[0];
         },
         firstChoice, "1st Choice: "},
        {"Style Sheet Editor, Fonts: Font Size's number box Length", menu(ToolsItem::StyleEditor), "quirnel::frmStyles",
         [&](QWidget* x) {
             frmStyles* s = styles(x);
             click(s->fontSize.tick);
             click(s->fontSize.kinds[2]);
             return s->fontSize.kindWidgets[2][0];
         },
         firstChoice, "1st Choice: "},
        {"Settings, General: the option Auto-detect", menu(OptionsItem::Settings), "quirnel::frmSettings",
         [&](QWidget* x) { return settings(x, 0)->Option3[0]; }},
        {"Settings, General: the check box Don't show Browser Image Message", menu(OptionsItem::Settings),
         "quirnel::frmSettings", [&](QWidget* x) { return settings(x, 0)->Check1_7; }},
        {"Settings, Browser Settings: the option Prompt to save changes", menu(OptionsItem::Settings), "quirnel::frmSettings",
         [&](QWidget* x) { return settings(x, 1)->Option1[0]; }},
        {"Settings, Browser Settings: the browser path box", menu(OptionsItem::Settings), "quirnel::frmSettings",
         [&](QWidget* x) { return settings(x, 1)->txtBrowser[0]; }},
        {"Body Editor: the Background Color box", toolbarButton(3, "Body"), "quirnel::frmBody",
         [](QWidget* x) { return static_cast<frmBody*>(x)->bdyTextBkgrndClr; }},
        {"Body Editor: the Background Image box", toolbarButton(3, "Body"), "quirnel::frmBody",
         [](QWidget* x) { return static_cast<frmBody*>(x)->bdyTextImg; }},
        {"Font Selection: the font list", fontSelection, "quirnel::frmFontList",
         [](QWidget* x) { return static_cast<frmFontList*>(x)->lstFontList; }, quickFontFace, "Quick Font's face: "},
        {"Font Selection: the preview box", fontSelection, "quirnel::frmFontList",
         [](QWidget* x) { return static_cast<frmFontList*>(x)->txtFontList; }, quickFontFace, "Quick Font's face: "},
        {"Horizontal Rule: the Size box", toolbarButton(3, "HRedit"), "quirnel::frmHR",
         [](QWidget* x) { return static_cast<frmHR*>(x)->txtSize; }},
        {"Horizontal Rule: Align, a drop-down that takes typing", toolbarButton(3, "HRedit"), "quirnel::frmHR",
         [](QWidget* x) { return static_cast<frmHR*>(x)->cboAlign; }},
        {"Horizontal Rule: the check box No shading", toolbarButton(3, "HRedit"), "quirnel::frmHR",
         [](QWidget* x) { return static_cast<frmHR*>(x)->chkShade; }},
    };
    for (const auto& r : rows)
        for (const PressKey& k : kPressKeys) {
            if (k.key == Qt::Key_Space)
                continue;  // Space belongs to the control
            SCOPED_TRACE(std::string(r.name) + ", " + k.name);
            const Result result = afterInput(r.open, r.window, [&](QWidget* window) {
                QWidget* control = r.control(window);
                ASSERT_TRUE(control);
                ASSERT_TRUE(tabInto(window, control)) << "Tab reaches the control";
                opened = std::make_unique<WindowsOpened>();
                press(window, k.key, k.modifiers);
            }, [&] { return effects() + (r.seen ? "; " + r.seen() : std::string()); });
            EXPECT_EQ(result.work, "documents: ; pickers: 0; windows: " + (r.seen ? "; " + r.shown : std::string()));
            EXPECT_FALSE(result.closed);
            TearDown();
            SetUp();
        }
}

// Enter and Space on a picture button that has the focus press it, as they press a push button:
// its picker or window comes up, and the window stays open with nothing written. Enter went on
// to the window, which pressed OK.
TEST_F(EnterOnButtonsTest, TheKeysPressTheFocusedPictureButton)
{
    const auto quickLink = [](QToolButton* frmAnchor::*button) {
        return [button](QWidget* x) -> QAbstractButton* { return static_cast<frmAnchor*>(x)->*button; };
    };
    const auto quickFont = [](QToolButton* frmFont::*button) {
        return [button](QWidget* x) -> QAbstractButton* { return static_cast<frmFont*>(x)->*button; };
    };
    const auto body = [](int toolbar) {
        return [toolbar](QWidget* x) -> QAbstractButton* { return static_cast<frmBody*>(x)->Toolbar[toolbar]; };
    };
    const std::string picker = "documents: ; pickers: 1; windows: ";
    const struct {
        const char* name;
        std::function<void()> open;                          // as the user opens it
        const char* window;                                  // its class
        std::function<QAbstractButton*(QWidget*)> button;    // what Tab reaches
        std::string done;                                    // what pressing it did
    } rows[] = {
        {"Quick Link: Select File", menu(ToolsItem::QuickLink), "quirnel::frmAnchor", quickLink(&frmAnchor::SysFile),
         picker},
        {"Quick Link: Select from MSIE Favorites", menu(ToolsItem::QuickLink), "quirnel::frmAnchor",
         quickLink(&frmAnchor::FavFile), picker},
        {"Quick Font: Set Font Color", menu(ToolsItem::QuickFont), "quirnel::frmFont",
         quickFont(&frmFont::FontToolBarColor), picker},
        {"Quick Font: Set Font Face", menu(ToolsItem::QuickFont), "quirnel::frmFont",
         quickFont(&frmFont::FontToolBarFace), "documents: ; pickers: 0; windows: quirnel::frmFontList"},
        {"Body Editor: Browse System For Image", toolbarButton(3, "Body"), "quirnel::frmBody", body(0), picker},
        {"Body Editor: Set Text Color", toolbarButton(3, "Body"), "quirnel::frmBody", body(2), picker},
    };
    for (const auto& r : rows)
        for (const PressKey& k : kPressKeys) {
            SCOPED_TRACE(std::string(r.name) + ", " + k.name);
            const Result result = afterInput(r.open, r.window, [&](QWidget* window) {
                QAbstractButton* button = r.button(window);
                ASSERT_TRUE(button);
                ASSERT_TRUE(tabTo(window, button)) << "Tab reaches the button";
                opened = std::make_unique<WindowsOpened>();
                press(window, k.key, k.modifiers);
            }, [&] { return effects(); });
            EXPECT_EQ(result.work, r.done);
            EXPECT_FALSE(result.closed);
            TearDown();
            SetUp();
        }
}
