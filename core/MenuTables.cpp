/*
 * Describes the main window's menus as constant tables and looks entries up in them. Small helper
 * functions build one entry and adjust it, the menu functions put entries together, and two lists
 * hold the finished menus. An entry is identified by its menu's itemArray name and its index, not
 * by its place in the table. The lists are built on first use and then stay unchanged, so pointers
 * from the lookups remain valid while the program runs normally.
 */
#include "core/MenuTables.h"

namespace quirnel {

namespace {

// Starting point for the other helpers: fields not set here keep the defaults of MenuItemSpec. The
// helpers below take a spec by value and return the changed copy, which is why they can be nested,
// as in disabled(showing(item(...), ...)).
MenuItemSpec item(int index, const QString& caption, const QString& shortcut = {})
{
    MenuItemSpec spec;
    spec.index = index;
    spec.caption = caption;
    spec.shortcut = shortcut;
    return spec;
}

MenuItemSpec separator(int index)
{
    MenuItemSpec spec = item(index, QStringLiteral("-"));
    // The flag is set as well as the "-" caption, so code can recognise a separator without
    // comparing text.
    spec.separator = true;
    return spec;
}

MenuItemSpec opens(int index, const QString& caption, const QString& submenu)
{
    MenuItemSpec spec = item(index, caption);
    // The text must equal the itemArray of a menu in subMenus, letter for letter, because findMenu
    // compares exactly. A misspelt name compiles but finds nothing.
    spec.submenu = submenu;
    return spec;
}

// Kept for its index only: hidden, disabled and without a command.
MenuItemSpec unused(MenuItemSpec spec)
{
    spec.visible = false;
    spec.enabled = false;
    return spec;
}

MenuItemSpec unused(int index, const QString& caption, const QString& shortcut = {})
{
    // A "-" goes through separator so that a hidden separator carries the same flag as a visible
    // one. Entries that need more than a caption and a shortcut, such as one with a submenu, use
    // the overload above.
    return unused(caption == QLatin1String("-") ? separator(index) : item(index, caption, shortcut));
}

MenuItemSpec disabled(MenuItemSpec spec)
{
    spec.enabled = false;
    return spec;
}

MenuItemSpec checked(MenuItemSpec spec)
{
    spec.checked = true;
    return spec;
}

MenuItemSpec showing(MenuItemSpec spec, const QString& shortcutText)
{
    // Fills in the text to show and leaves shortcut empty, so the entry displays a key without
    // claiming it. Undo, for example, has "Ctrl+Z" here and nothing in shortcut.
    spec.shownShortcut = shortcutText;
    return spec;
}

MenuItemSpec browserOnly(MenuItemSpec spec)
{
    // Marks the entry and nothing more: visible and enabled stay as they were, and the code that
    // builds the menu has to act on the mark.
    spec.browserWindowOnly = true;
    return spec;
}

MenuSpec fileMenu()
{
    // Hidden entries 11 and 12 sit between Close All and separator 13. Since separator 11 is
    // hidden along with the command after it, a single line shows before Print. An entry brought
    // back into use should get its separator back too.
    return {QStringLiteral("mnuFile"), QStringLiteral("&File"), QStringLiteral("mnuFileItem"), {
        item(0, QStringLiteral("&New"), QStringLiteral("Ctrl+N")),
        item(1, QStringLiteral("&Open..."), QStringLiteral("Ctrl+O")),
        unused(2, QStringLiteral("&Insert...")),
        unused(3, QStringLiteral("Current &Documents...")),
        separator(4),
        item(5, QStringLiteral("&Save"), QStringLiteral("Ctrl+S")),
        item(6, QStringLiteral("Save &As...")),
        item(7, QStringLiteral("Sa&ve All")),
        separator(8),
        item(9, QStringLiteral("&Close"), QStringLiteral("Ctrl+W")),
        item(10, QStringLiteral("C&lose All")),
        unused(11, QStringLiteral("-")),
        unused(12, QStringLiteral("Save As RTF")),
        separator(13),
        item(14, QStringLiteral("&Print..."), QStringLiteral("Ctrl+P")),
        separator(15),
        item(16, QStringLiteral("E&xit")),
    }};
}

MenuSpec editMenu()
{
    // Undo, Cut and Paste start out disabled, and nothing in these constant tables changes that
    // later. The run from 13 to 17 is hidden together with its separators, so the visible menu
    // ends with Unindent and not with a stray line.
    return {QStringLiteral("mnuEdit"), QStringLiteral("&Edit"), QStringLiteral("mnuEditItem"), {
        disabled(showing(item(0, QStringLiteral("&Undo")), QStringLiteral("Ctrl+Z"))),
        separator(1),
        disabled(showing(item(2, QStringLiteral("Cu&t")), QStringLiteral("Ctrl+X"))),
        disabled(item(3, QStringLiteral("&Copy"), QStringLiteral("Ctrl+C"))),
        disabled(showing(item(4, QStringLiteral("&Paste")), QStringLiteral("Ctrl+V"))),
        separator(5),
        item(6, QStringLiteral("&Find / Replace"), QStringLiteral("Ctrl+F")),
        item(7, QStringLiteral("&Advanced Find / Replace")),
        separator(8),
        showing(item(9, QStringLiteral("Se&lect All")), QStringLiteral("Ctrl+A")),
        separator(10),
        item(11, QStringLiteral("&Indent")),
        item(12, QStringLiteral("U&nindent")),
        unused(13, QStringLiteral("-")),
        unused(14, QStringLiteral("Convert Tag Case...")),
        unused(15, QStringLiteral("&Strip All Tags")),
        unused(16, QStringLiteral("-")),
        unused(17, QStringLiteral("&Go to Line"), QStringLiteral("Ctrl+G")),
    }};
}

MenuSpec viewMenu()
{
    // There is no entry 5: the index goes from 4 to 6, and a lookup of 5 gives nullptr. Separator
    // 14 carries the same mark as the two commands below it, so leaving out the marked entries
    // ends the menu at 13 without a line under it.
    return {QStringLiteral("mnuView"), QStringLiteral("&View"), QStringLiteral("mnuViewItem"), {
        unused(0, QStringLiteral("Main &Toolbar")),
        unused(1, QStringLiteral("&HTML Toolbar")),
        unused(2, QStringLiteral("C&olor Bar")),
        unused(3, QStringLiteral("St&atus Bar")),
        item(4, QStringLiteral("&Toggle File List")),
        separator(6),
        item(7, QStringLiteral("&Next Open Document"), QStringLiteral("Shift+F1")),
        item(8, QStringLiteral("&Previous Open Document"), QStringLiteral("Shift+F2")),
        separator(9),
        item(10, QStringLiteral("&Special Characters"), QStringLiteral("Shift+F3")),
        item(11, QStringLiteral("E&lement / Attribute List"), QStringLiteral("Shift+F4")),
        separator(12),
        item(13, QStringLiteral("&View in External Browser "), QStringLiteral("Shift+F5")),
        browserOnly(separator(14)),
        browserOnly(item(15, QStringLiteral("View &Edit Window"), QStringLiteral("Shift+F6"))),
        browserOnly(item(16, QStringLiteral("View &Browse Window"), QStringLiteral("Shift+F7"))),
    }};
}

MenuSpec tagsMenu()
{
    // The headings run in step: heading n has index 15 + n and the key Ctrl+Shift+Fn, so H1 is 16
    // with Ctrl+Shift+F1 and H6 is 21 with Ctrl+Shift+F6. The last entry has no command key of its
    // own and names the date submenu held in subMenus.
    return {QStringLiteral("mnuTags"), QStringLiteral("T&ags"), QStringLiteral("mnuTagsItem"), {
        item(0, QStringLiteral("Bold"), QStringLiteral("Ctrl+B")),
        item(1, QStringLiteral("Italic"), QStringLiteral("Ctrl+I")),
        item(2, QStringLiteral("Underline"), QStringLiteral("Ctrl+U")),
        separator(3),
        item(4, QStringLiteral("Start Tag <>"), QStringLiteral("Ctrl+F3")),
        item(5, QStringLiteral("End Tag </>"), QStringLiteral("Ctrl+F4")),
        separator(6),
        item(7, QStringLiteral("Font Size +1"), QStringLiteral("Ctrl+F5")),
        item(8, QStringLiteral("Font Size -1"), QStringLiteral("Ctrl+F6")),
        separator(9),
        item(10, QStringLiteral("Center"), QStringLiteral("Ctrl+F7")),
        item(11, QStringLiteral("Paragraph"), QStringLiteral("Ctrl+F8")),
        item(12, QStringLiteral("Break"), QStringLiteral("Ctrl+F9")),
        item(13, QStringLiteral("Non-breaking Space"), QStringLiteral("Ctrl+Shift+F11")),
        item(14, QStringLiteral("Blockquote"), QStringLiteral("Ctrl+Shift+F12")),
        separator(15),
        item(16, QStringLiteral("H1"), QStringLiteral("Ctrl+Shift+F1")),
        item(17, QStringLiteral("H2"), QStringLiteral("Ctrl+Shift+F2")),
        item(18, QStringLiteral("H3"), QStringLiteral("Ctrl+Shift+F3")),
        item(19, QStringLiteral("H4"), QStringLiteral("Ctrl+Shift+F4")),
        item(20, QStringLiteral("H5"), QStringLiteral("Ctrl+Shift+F5")),
        item(21, QStringLiteral("H6"), QStringLiteral("Ctrl+Shift+F6")),
        separator(22),
        opens(23, QStringLiteral("Insert Date and Time"), QStringLiteral("mnuTagsDatetimeItem")),
    }};
}

MenuSpec toolsMenu()
{
    // Function keys are spread over several menus: Tags also uses Ctrl with F3 to F9, and View
    // uses Shift with F1 to F7. Check a new key against those tables, since nothing here detects
    // two entries with the same shortcut.
    return {QStringLiteral("mnuTools"), QStringLiteral("&Tools"), QStringLiteral("mnuToolsItem"), {
        item(0, QStringLiteral("Tag Editor"), QStringLiteral("Ctrl+F1")),
        separator(1),
        item(2, QStringLiteral("Quick &Start"), QStringLiteral("F2")),
        item(3, QStringLiteral("Quick &Link"), QStringLiteral("F3")),
        item(4, QStringLiteral("Quick &Image"), QStringLiteral("F4")),
        item(5, QStringLiteral("Quick &Font"), QStringLiteral("F5")),
        separator(6),
        item(7, QStringLiteral("&Table Editor"), QStringLiteral("F6")),
        item(8, QStringLiteral("F&rame Editor"), QStringLiteral("F7")),
        item(9, QStringLiteral("&Form Editor"), QStringLiteral("F8")),
        item(10, QStringLiteral("&Style Editor"), QStringLiteral("F9")),
        item(11, QStringLiteral("S&cript Editor"), QStringLiteral("F11")),
        item(12, QStringLiteral("&List Editor"), QStringLiteral("F12")),
        item(13, QStringLiteral("Co&mment Editor")),
        item(14, QStringLiteral("&Email Editor")),
        item(15, QStringLiteral("&Color Editor")),
        item(16, QStringLiteral("&Meta Editor")),
        separator(17),
        item(18, QStringLiteral("FTP"), QStringLiteral("Ctrl+F11")),
        item(19, QStringLiteral("&Spell Checker"), QStringLiteral("Ctrl+F12")),
    }};
}

MenuSpec optionsMenu()
{
    // Entry 0 is wrapped in the overload of unused that takes a spec, which keeps its submenu name
    // while hiding it. Word Wrap starts checked, in line with the wordWrap default in
    // MainWindowOptions; change the two together.
    return {QStringLiteral("mnuOptions"), QStringLiteral("&Options"), QStringLiteral("mnuOptionsItem"), {
        unused(opens(0, QStringLiteral("Toolbar &Orientation"), QStringLiteral("mnuOptionsOrientationItem"))),
        unused(1, QStringLiteral("-")),
        unused(2, QStringLiteral("&Full Screen")),
        unused(3, QStringLiteral("-")),
        checked(item(4, QStringLiteral("&Word Wrap"))),
        separator(5),
        opens(6, QStringLiteral("&Color Coding"), QStringLiteral("mnuOptionsColorItem")),
        unused(7, QStringLiteral("Re-apply Color Coding")),
        separator(8),
        item(9, QStringLiteral("&Settings...")),
        opens(10, QStringLiteral("&Editor Appearance..."), QStringLiteral("mnuOptionsFontItem")),
        separator(11),
        opens(12, QStringLiteral("&Tag Settings"), QStringLiteral("mnuOptionsTagItem")),
        separator(13),
        item(14, QStringLiteral("&User Defined Toolbar")),
    }};
}

MenuSpec helpMenu()
{
    // Indexes start at 1 and skip 6, so position and index differ: About has index 8 but is the
    // seventh entry.
    return {QStringLiteral("mnuHelp"), QStringLiteral("&Help"), QStringLiteral("mnuHelpItem"), {
        item(1, QStringLiteral("Help &Center")),
        item(2, QStringLiteral("&Program Help")),
        item(3, QStringLiteral("&HTML Help")),
        item(4, QStringLiteral("&Style Sheet Help")),
        item(5, QStringLiteral("&Tutorial")),
        separator(7),
        item(8, QStringLiteral("&About")),
    }};
}

}  // namespace

const QList<MenuSpec>& mainMenus()
{
    // Built once, on the first call, and const from then on. State that changes while the program
    // runs, such as a check mark, has to be kept elsewhere.
    static const QList<MenuSpec> menus{
        fileMenu(), editMenu(), viewMenu(), tagsMenu(), toolsMenu(), optionsMenu(), helpMenu(),
    };
    return menus;
}

const QList<MenuSpec>& subMenus()
{
    // The check marks are starting values and can differ from the loaded options: colour coding
    // starts on None here, while MainWindowOptions starts on Full. The colour items' indexes 0, 1
    // and 2 match the positions in colorItemChecked, so renumbering them would check the wrong
    // item.
    static const QList<MenuSpec> menus{
        // Captions until the window's load replaces them with the current date and time.
        {QStringLiteral("mnuTagsDatetime"), QStringLiteral("Insert Date and Time"),
         QStringLiteral("mnuTagsDatetimeItem"), {
            item(0, QStringLiteral("date")),
            item(1, QStringLiteral("date and time")),
            item(2, QStringLiteral("full date")),
            item(3, QStringLiteral("full date and time")),
        }},
        {QStringLiteral("mnuOptionsOrientation"), QStringLiteral("Toolbar &Orientation"),
         QStringLiteral("mnuOptionsOrientationItem"), {
            disabled(item(0, QStringLiteral("Vertical"))),
            disabled(item(1, QStringLiteral("Horizontal"))),
        }},
        // One of the three is checked: the colour mode.
        {QStringLiteral("mnuOptionsColor"), QStringLiteral("&Color Coding"),
         QStringLiteral("mnuOptionsColorItem"), {
            checked(item(0, QStringLiteral("&None"))),
            item(1, QStringLiteral("&Minimal")),
            item(2, QStringLiteral("&Full")),
        }},
        // One of the two is checked.
        {QStringLiteral("mnuOptionsFont"), QStringLiteral("&Editor Appearance..."),
         QStringLiteral("mnuOptionsFontItem"), {
            item(1, QStringLiteral("&User Defined Font")),
            checked(item(2, QStringLiteral("&System Default Font"))),
        }},
        // Items 1/2 and 4/5 are two check pairs, set at load to upper-case elements and
        // lower-case attributes unless stored otherwise.
        {QStringLiteral("mnuOptionsTag"), QStringLiteral("&Tag Settings"),
         QStringLiteral("mnuOptionsTagItem"), {
            checked(item(1, QStringLiteral("Elements &UpperCase"))),
            item(2, QStringLiteral("Elements &LowerCase")),
            separator(3),
            item(4, QStringLiteral("Attributes U&pperCase")),
            checked(item(5, QStringLiteral("Attributes L&owerCase"))),
            separator(6),
            item(7, QStringLiteral("Convert &Elements")),
            item(8, QStringLiteral("Convert &Attributes")),
            separator(9),
            item(10, QStringLiteral("Convert &Both")),
        }},
    };
    return menus;
}

const MenuSpec* findMenu(const QString& itemArray)
{
    // Main menus are searched before submenus and the first match wins, so an itemArray name used
    // twice would hide the later menu. The result points into the static lists and must not be
    // deleted.
    for (const QList<MenuSpec>* list : {&mainMenus(), &subMenus()}) {
        for (const MenuSpec& menu : *list) {
            if (menu.itemArray == itemArray)
                return &menu;
        }
    }
    return nullptr;
}

const MenuItemSpec* findMenuItem(const QString& itemArray, int index)
{
    const MenuSpec* menu = findMenu(itemArray);
    // An unknown menu name gives the same nullptr as an unknown index, so callers have one case to
    // test for.
    if (!menu)
        return nullptr;
    // Indexes are compared instead of used as positions because some tables have gaps: in the Help
    // menu, 8 is found at position 6, and 6 is not found. Hidden entries are returned as well, so
    // a caller that cares must look at visible and enabled.
    for (const MenuItemSpec& spec : menu->items) {
        if (spec.index == index)
            return &spec;
    }
    return nullptr;
}

const MenuItemSpec* findMenuItem(const MenuKey& item)
{
    // Unpacks the key for the overload above, so both forms follow the same rules and return the
    // same pointer.
    return findMenuItem(item.itemArray, item.index);
}

}  // namespace quirnel
