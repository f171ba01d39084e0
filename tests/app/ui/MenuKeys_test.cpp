// The menus the way a user reaches them: a click on a checkable item (QAction::trigger(), which
// toggles the check mark first, as a click does) and every shortcut of the menu tables pressed as
// a key on the focused editor.
#include "support/UiTestSupport.h"

#include "app/MenuCommands.h"
#include "app/ToolsCommands.h"
#include "core/MenuTables.h"
#include "core/TagsText.h"
#include "core/Workspace.h"
#include "platform/ui/RichTextBox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMap>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace quirnel;
using namespace quirnel::test;

namespace {

QString name(const MenuKey& k)
{
    return k.itemArray + u'(' + QString::number(k.index) + u')';
}

// Every command item of the menus and their submenus, with the table row that describes it.
void forEachMenuItem(const std::function<void(const MenuKey&, const MenuItemSpec&)>& visit)
{
    std::function<void(const MenuSpec&)> walk = [&](const MenuSpec& menu) {
        for (const MenuItemSpec& item : menu.items) {
            if (item.separator)
                continue;
            if (!item.submenu.isEmpty()) {
                if (const MenuSpec* sub = findMenu(item.submenu))
                    walk(*sub);
                continue;
            }
            visit(MenuKey{menu.itemArray, item.index}, item);
        }
    };
    for (const MenuSpec& menu : mainMenus())
        walk(menu);
}

class MenuKeysTest : public UiFixture {
protected:
    // The check marks of every checkable item.
    QMap<QString, bool> checkMarks()
    {
        QMap<QString, bool> marks;
        forEachMenuItem([&](const MenuKey& k, const MenuItemSpec&) {
            if (QAction* a = w->menuItem(k); a && a->isCheckable())
                marks.insert(name(k), a->isChecked());
        });
        return marks;
    }
};

}  // namespace

// Each click is one row; afterwards every check mark and the stored key are as the row says. Every
// checkable item of the menus needs a row, so a new one cannot go unclicked.
TEST_F(MenuKeysTest, ClickingCheckableItemsSetsTheirMarksAndSettings)
{
    start();
    using Color = OptionsColorItem::Item;
    using Font = OptionsFontItem::Item;
    using Tag = OptionsTagItem::Item;
    struct Click {
        const char* what;
        MenuKey item;
        QList<MenuKey> checked, unchecked;  // marks afterwards; the others keep theirs
        QString key, stored;                // "Config" key and its value afterwards
        bool fontAccepted = false;          // the font dialog's answer
    };
    const std::vector<Click> clicks = {
        {"word wrap off", OptionsItem::WordWrap, {}, {OptionsItem::WordWrap}, "wordwrap", "False"},
        {"word wrap on again", OptionsItem::WordWrap, {OptionsItem::WordWrap}, {}, "wordwrap", "True"},
        {"colour mode Full", Color::Full, {Color::Full}, {Color::None, Color::Minimal}, "ColorInfo", "2"},
        {"the checked colour mode stays checked", Color::Full, {Color::Full}, {Color::None, Color::Minimal}, "ColorInfo", "2"},
        {"colour mode Minimal", Color::Minimal, {Color::Minimal}, {Color::None, Color::Full}, "ColorInfo", "1"},
        {"colour mode None", Color::None, {Color::None}, {Color::Minimal, Color::Full}, "ColorInfo", "0"},
        {"cancelled font dialog", Font::UserFont, {Font::SystemFont}, {Font::UserFont}, "fntCheck", ""},
        {"user font chosen", Font::UserFont, {Font::UserFont}, {Font::SystemFont}, "fntCheck", "True", true},
        {"system font", Font::SystemFont, {Font::SystemFont}, {Font::UserFont}, "fntCheck", "False"},
        {"the checked system font stays checked", Font::SystemFont, {Font::SystemFont}, {Font::UserFont}, "fntCheck",
         "False"},
        {"elements lower case", Tag::ElementsLowerCase, {Tag::ElementsLowerCase}, {Tag::ElementsUpperCase}, "TagInfo1",
         "False"},
        {"elements upper case", Tag::ElementsUpperCase, {Tag::ElementsUpperCase}, {Tag::ElementsLowerCase}, "TagInfo1",
         "True"},
        {"attributes upper case", Tag::AttributesUpperCase, {Tag::AttributesUpperCase}, {Tag::AttributesLowerCase},
         "TagInfo2", "True"},
        {"attributes lower case", Tag::AttributesLowerCase, {Tag::AttributesLowerCase}, {Tag::AttributesUpperCase},
         "TagInfo2", "False"},
    };

    QMap<QString, bool> expected = checkMarks();
    for (const QString& item : expected.keys()) {
        const bool clicked = std::any_of(clicks.begin(), clicks.end(), [&](const Click& c) { return name(c.item) == item; });
        EXPECT_TRUE(clicked) << item.toStdString() << " is checkable but never clicked here";
    }
    for (const Click& c : clicks) {
        SCOPED_TRACE(c.what);
        if (c.fontAccepted)
            dialogs->answers.append(PickerAnswer{true, {}, 0, "DejaVu Sans Mono", 11});
        QAction* a = w->menuItem(c.item);
        ASSERT_TRUE(a && a->isCheckable() && a->isEnabled());
        a->trigger();
        pump();
        for (const MenuKey& k : c.checked)
            expected[name(k)] = true;
        for (const MenuKey& k : c.unchecked)
            expected[name(k)] = false;
        EXPECT_EQ(checkMarks(), expected);
        EXPECT_EQ(config(c.key), c.stored);
    }
    // The options follow the marks.
    EXPECT_EQ(editor().RightMargin(), 0);
    EXPECT_EQ(workspace().preferences.colorMode, ColorMode::None);
    EXPECT_TRUE(workspace().preferences.tagCase.ElementsUpperCase);
    EXPECT_TRUE(workspace().preferences.tagCase.AttributesLowerCase);
}

// Every shortcut of the menu tables, pressed on the focused editor with a word selected, runs its
// item's command and nothing else. What a command does that a test can see at once is checked as
// well: the clipboard for Copy, the inserted text for the Tags items.
TEST_F(MenuKeysTest, EveryShortcutRunsItsCommandFromTheEditor)
{
    // The window with the browser pane has every item of the tables.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    start(QString(), true);
    // Which commands ran, in order.
    QList<MenuKey> ran;
    for (MenuCommand& c : menuCommands()) {
        c.run = [&ran, item = c.item, run = c.run](frmEditor& window) {
            ran.append(item);
            run(window);
        };
    }
    // Windows a command opens modally with an event loop of their own are closed as they show.
    QStringList loopWindows;
    QTimer closer;
    closer.callOnTimeout([&] {
        if (QWidget* m = QApplication::activeModalWidget()) {
            loopWindows << QString::fromLatin1(m->metaObject()->className());
            m->close();
        }
    });
    closer.start(20);

    int pressed = 0;
    forEachMenuItem([&](const MenuKey& item, const MenuItemSpec& spec) {
        QAction* a = w->menuItem(item);
        if (spec.shortcut.isEmpty() || !a || !a->isVisible())
            return;
        SCOPED_TRACE(name(item).toStdString() + " " + spec.shortcut.toStdString());
        editor().setText(QStringLiteral("word"));
        editor().setSelStart(0);
        editor().setSelLength(4);
        w->setChanged(workspace().documents.ActiveDocIndex, false);  // closing asks nothing
        QApplication::clipboard()->setText(QStringLiteral("stale"));
        QWidget* focus = focusEditor();
        ASSERT_EQ(focus, &editor());
        ran.clear();
        loopWindows.clear();

        const QKeyCombination key = QKeySequence(spec.shortcut)[0];
        QTest::keyClick(focus, key.key(), key.keyboardModifiers());
        pump();
        ++pressed;

        QStringList names;
        for (const MenuKey& k : ran)
            names << name(k);
        EXPECT_EQ(names.join(u' ').toStdString(), name(item).toStdString());
        if (item == MenuKey(EditItem::Copy))
            EXPECT_EQ(QApplication::clipboard()->text(), "word");
        if (item.itemArray == QLatin1String("mnuTagsItem")) {
            const auto inserted = tagsMenuInsertion(item.index, QStringLiteral("word"), workspace().preferences.tagCase);
            ASSERT_TRUE(inserted);
            EXPECT_EQ(editor().Text(), QString(inserted->text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                           .replace(u'\n', QStringLiteral("\r\n")));
        }
        // Windows the command opened go again before the next key.
        QStringList opened = loopWindows;
        loopWindows.clear();
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top != w && top->isVisible()) {
                opened << QString::fromLatin1(top->metaObject()->className());
                top->close();
            }
        }
        for (const ToolsMenuWindow& tool : toolsMenuWindows())
            if (item == MenuKey(tool.index))
                EXPECT_TRUE(opened.contains("quirnel::" + tool.window)) << opened.join(u' ').toStdString();
        pump();
        w->showDocumentArea();  // after Shift+F7, the next key goes to the editor again
    });
    EXPECT_GT(pressed, 40);  // the tables hold over forty shortcuts
}
