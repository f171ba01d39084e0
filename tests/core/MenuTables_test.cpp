/*
 * Checks the menu tables as data, without building any menu. A menu is known by the name of its
 * item array and an item by that name plus an index, and findMenu and findMenuItem look them up
 * that way. Some tests walk through main menus and submenus together and enforce rules on the
 * whole set, such as unique keys and submenus with a single opener. Others compare chosen items,
 * their starting states and the hidden ones with values written out here, so a change to the
 * tables may have to be repeated in this place.
 */
#include "core/MenuTables.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using namespace quirnel;

namespace {

QList<const MenuSpec*> allMenus()
{
    // The pointers lead into the tables themselves, so they are good only as long as those entries
    // stay where they are.
    QList<const MenuSpec*> menus;
    for (const MenuSpec& menu : mainMenus())
        menus.append(&menu);
    for (const MenuSpec& menu : subMenus())
        menus.append(&menu);
    return menus;
}

QString where(const MenuSpec& menu, const MenuItemSpec& item)
{
    // Gives a label such as mnuFileItem(3) for failure messages.
    return menu.itemArray + QLatin1Char('(') + QString::number(item.index) + QLatin1Char(')');
}

// The letter after the single "&" of a caption, upper-cased; empty when there is none.
QChar accelerator(const QString& caption)
{
    const qsizetype at = caption.indexOf(QLatin1Char('&'));
    // "T&ags" gives A. The bounds test covers a caption that ends in "&", which has no letter to
    // return.
    return at >= 0 && at + 1 < caption.size() ? caption.at(at + 1).toUpper() : QChar();
}

}  // namespace

TEST(MenuTables, MenuBarInOrderWithDistinctAccelerators)
{
    const QStringList expected{QStringLiteral("mnuFile"), QStringLiteral("mnuEdit"), QStringLiteral("mnuView"),
                               QStringLiteral("mnuTags"), QStringLiteral("mnuTools"), QStringLiteral("mnuOptions"),
                               QStringLiteral("mnuHelp")};
    QStringList names;
    // Two menus with the same letter would compete for one key on the menu bar. The letters are
    // stored in upper case, so "a" and "A" count as the same.
    QSet<QChar> letters;
    for (const MenuSpec& menu : mainMenus()) {
        names << menu.name;
        EXPECT_EQ(menu.itemArray, menu.name + QStringLiteral("Item")) << menu.name.toStdString();
        const QChar letter = accelerator(menu.caption);
        EXPECT_FALSE(letter.isNull()) << menu.caption.toStdString();
        EXPECT_FALSE(letters.contains(letter)) << "menu bar key taken twice: " << menu.caption.toStdString();
        letters.insert(letter);
    }
    EXPECT_EQ(names, expected);
    EXPECT_EQ(mainMenus().at(3).caption, QStringLiteral("T&ags"));
}

TEST(MenuTables, IndexesAscendAndSeparatorsAreMarked)
{
    // Lookups go by the array name, so a name used twice would leave one of the two menus out of
    // reach.
    QSet<QString> arrays;
    for (const MenuSpec* menu : allMenus()) {
        EXPECT_FALSE(arrays.contains(menu->itemArray)) << menu->itemArray.toStdString();
        arrays.insert(menu->itemArray);
        ASSERT_FALSE(menu->items.isEmpty()) << menu->itemArray.toStdString();
        // Starting at -1 allows an index of 0 for the first item. The indexes must rise but may
        // have gaps: an index is an item's identity, not its position in the list.
        int previous = -1;
        for (const MenuItemSpec& item : menu->items) {
            const std::string at = where(*menu, item).toStdString();
            EXPECT_GT(item.index, previous) << at;
            previous = item.index;
            // The flag and the caption "-" must agree in both directions, so code may rely on
            // either of them.
            EXPECT_EQ(item.separator, item.caption == QLatin1String("-")) << at;
            if (item.separator)
                EXPECT_TRUE(item.shortcut.isEmpty() && item.submenu.isEmpty()) << at;
            // Hidden items are leftovers that must never run.
            if (!item.visible)
                EXPECT_FALSE(item.enabled) << at;
        }
    }
}

TEST(MenuTables, EverySubmenuIsOpenedByExactlyOneItem)
{
    // Counts, for each submenu name, the items that open it.
    QMap<QString, int> openers;
    for (const MenuSpec* menu : allMenus()) {
        for (const MenuItemSpec& item : menu->items) {
            if (item.submenu.isEmpty())
                continue;
            ++openers[item.submenu];
            const MenuSpec* target = findMenu(item.submenu);
            // This has to stop the test, since the next line reads through the pointer.
            ASSERT_NE(target, nullptr) << where(*menu, item).toStdString();
            EXPECT_EQ(target->caption, item.caption) << where(*menu, item).toStdString();
        }
    }
    for (const MenuSpec& sub : subMenus())
        EXPECT_EQ(openers.value(sub.itemArray), 1) << sub.itemArray.toStdString();
    // The loop above accounts for the submenus alone. Equal sizes also rule out an item that opens
    // one of the main menus.
    EXPECT_EQ(openers.size(), subMenus().size());
}

TEST(MenuTables, NoTwoCommandsShareAKey)
{
    // Portable key-sequence text: modifiers in Ctrl, Shift order, then a letter or F1..F12.
    static const QRegularExpression wellFormed(QStringLiteral("^(Ctrl\\+)?(Shift\\+)?([A-Z]|F([1-9]|1[0-2]))$"));
    QMap<QString, QString> owner;
    for (const MenuSpec* menu : allMenus()) {
        for (const MenuItemSpec& item : menu->items) {
            // Both fields are checked against one map. Undo, for instance, has Ctrl+Z as its shown
            // key and no shortcut, yet no other command may take Ctrl+Z. An item with the same key
            // in both fields would fail too.
            for (const QString& key : {item.shortcut, item.shownShortcut}) {
                if (key.isEmpty())
                    continue;
                const QString at = where(*menu, item);
                EXPECT_TRUE(wellFormed.match(key).hasMatch()) << at.toStdString() << " " << key.toStdString();
                // The message names both holders of the key, which is why the map keeps the item's
                // label along with the key.
                EXPECT_FALSE(owner.contains(key))
                    << key.toStdString() << " on " << owner.value(key).toStdString() << " and " << at.toStdString();
                owner.insert(key, at);
            }
        }
    }
    // Without this, tables with no keys at all would pass the test.
    EXPECT_FALSE(owner.isEmpty());
}

// The named items other code uses are the items with these captions and keys.
TEST(MenuTables, NamedItemsAreTheirCaptions)
{
    struct Row {
        MenuKey item;
        const char* caption;
        const char* shortcut;
        const char* shown;
    };
    // The third column is the shortcut field and the fourth the shown one; in these rows at most
    // one of them is filled. Captions are compared to the letter, including the "&" and the blank
    // at the end of "&View in External Browser ".
    const Row rows[] = {
        {FileItem::New, "&New", "Ctrl+N", ""},
        {FileItem::Open, "&Open...", "Ctrl+O", ""},
        {FileItem::Save, "&Save", "Ctrl+S", ""},
        {FileItem::Close, "&Close", "Ctrl+W", ""},
        {FileItem::CloseAll, "C&lose All", "", ""},
        {FileItem::Print, "&Print...", "Ctrl+P", ""},
        {FileItem::Exit, "E&xit", "", ""},
        {EditItem::Undo, "&Undo", "", "Ctrl+Z"},
        {EditItem::Cut, "Cu&t", "", "Ctrl+X"},
        {EditItem::Copy, "&Copy", "Ctrl+C", ""},
        {EditItem::Paste, "&Paste", "", "Ctrl+V"},
        {EditItem::SelectAll, "Se&lect All", "", "Ctrl+A"},
        {EditItem::Indent, "&Indent", "", ""},
        {EditItem::Unindent, "U&nindent", "", ""},
        {ViewItem::FileList, "&Toggle File List", "", ""},
        {ViewItem::ElementList, "E&lement / Attribute List", "Shift+F4", ""},
        {ViewItem::ExternalBrowser, "&View in External Browser ", "Shift+F5", ""},
        {TagsItem::Bold, "Bold", "Ctrl+B", ""},
        {TagsItem::NonBreakingSpace, "Non-breaking Space", "Ctrl+Shift+F11", ""},
        {TagsItem::H6, "H6", "Ctrl+Shift+F6", ""},
        {ToolsItem::TagEditor, "Tag Editor", "Ctrl+F1", ""},
        {ToolsItem::QuickStart, "Quick &Start", "F2", ""},
        {ToolsItem::TableEditor, "&Table Editor", "F6", ""},
        {ToolsItem::FormEditor, "&Form Editor", "F8", ""},
        {ToolsItem::ListEditor, "&List Editor", "F12", ""},
        {ToolsItem::EmailEditor, "&Email Editor", "", ""},
        {ToolsItem::Ftp, "FTP", "Ctrl+F11", ""},
        {ToolsItem::SpellChecker, "&Spell Checker", "Ctrl+F12", ""},
        {OptionsItem::WordWrap, "&Word Wrap", "", ""},
        {OptionsColorItem::Full, "&Full", "", ""},
        {OptionsFontItem::UserFont, "&User Defined Font", "", ""},
        {OptionsTagItem::AttributesUpperCase, "Attributes U&pperCase", "", ""},
        {HelpItem::HelpCenter, "Help &Center", "", ""},
        {HelpItem::About, "&About", "", ""},
    };
    for (const Row& row : rows) {
        // Names the row by array and index, since the failing lines below would otherwise look the
        // same for every row.
        SCOPED_TRACE(row.item.itemArray.toStdString() + "(" + std::to_string(row.item.index) + ")");
        const MenuItemSpec* item = findMenuItem(row.item);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->caption, QString::fromLatin1(row.caption));
        EXPECT_EQ(item->shortcut, QString::fromLatin1(row.shortcut));
        EXPECT_EQ(item->shownShortcut, QString::fromLatin1(row.shown));
        // A named item must be one the user can reach, so neither a hidden entry nor a separator
        // will do.
        EXPECT_TRUE(item->visible && !item->separator);
    }
    EXPECT_EQ(findMenu(QStringLiteral("mnuNoSuchItem")), nullptr);
    // The array exists here but holds no index 0, so a wrong index gives a null pointer just as an
    // unknown array does above.
    EXPECT_EQ(findMenuItem(QStringLiteral("mnuHelpItem"), 0), nullptr);
}

TEST(MenuTables, StatesBeforeTheLoad)
{
    struct Row {
        const char* array;
        // The lists hold item indexes, not positions, in the rising order of the table. An empty
        // list is a claim too: no item of that menu is in that state.
        QList<int> checked;        // the items checked, all others unchecked
        QList<int> disabled;       // the visible items disabled, all others enabled
    };
    const Row rows[] = {
        {"mnuFileItem", {}, {}},
        {"mnuEditItem", {}, {0, 2, 3, 4}},  // Undo, Cut, Copy and Paste wait for something to do
        {"mnuViewItem", {}, {}},
        {"mnuOptionsItem", {4}, {}},
        {"mnuOptionsColorItem", {0}, {}},
        {"mnuOptionsFontItem", {2}, {}},
        {"mnuOptionsTagItem", {1, 5}, {}},
        {"mnuTagsDatetimeItem", {}, {}},
    };
    for (const Row& row : rows) {
        const MenuSpec* menu = findMenu(QString::fromLatin1(row.array));
        ASSERT_NE(menu, nullptr) << row.array;
        QList<int> checked, disabled;
        for (const MenuItemSpec& item : menu->items) {
            if (item.checked)
                checked << item.index;
            // Hidden items are disabled as well, as the test of the indexes demands, so without
            // the visibility test they would turn up in this list.
            if (item.visible && !item.enabled)
                disabled << item.index;
        }
        EXPECT_EQ(checked, row.checked) << row.array;
        EXPECT_EQ(disabled, row.disabled) << row.array;
    }
}

TEST(MenuTables, HiddenLeftoversAndBrowserOnlyItems)
{
    // Keyed by array name. A menu gets an entry only when one of its items matches, so the
    // comparison of whole maps also fails when a menu not named below gains a hidden item.
    QMap<QString, QList<int>> hidden, browserOnly;
    for (const MenuSpec* menu : allMenus()) {
        for (const MenuItemSpec& item : menu->items) {
            if (!item.visible)
                hidden[menu->itemArray] << item.index;
            if (item.browserWindowOnly)
                browserOnly[menu->itemArray] << item.index;
        }
    }
    const QMap<QString, QList<int>> expectedHidden{
        {QStringLiteral("mnuFileItem"), {2, 3, 11, 12}},
        {QStringLiteral("mnuEditItem"), {13, 14, 15, 16, 17}},
        {QStringLiteral("mnuViewItem"), {0, 1, 2, 3}},
        {QStringLiteral("mnuOptionsItem"), {0, 1, 2, 3, 7}},
    };
    EXPECT_EQ(hidden, expectedHidden);
    EXPECT_EQ(browserOnly, (QMap<QString, QList<int>>{{QStringLiteral("mnuViewItem"), {14, 15, 16}}}));
}
