#pragma once
// The main window's menus as data: every item of every menu array with its index, caption,
// shortcut and the state it has before the window's load sets the stored options. The window
// builds its menu bar from these tables and dispatches clicks by (item array, index).
// Widget-free.

#include <QList>
#include <QString>

namespace quirnel {

struct MenuItemSpec {
    int index = 0;
    QString caption;          // with its "&" accelerator; "-" for a separator
    QString shortcut;         // a real accelerator in portable form ("Ctrl+N", "F6", "Shift+F1"), or empty
    bool visible = true;
    bool enabled = true;
    bool checked = false;
    bool separator = false;
    QString submenu;          // item array of the submenu this item opens, or empty
    // Shortcut text the window's load appends to the caption after a TAB; the key itself is
    // handled by the editor, so it is not bound to the item.
    QString shownShortcut;
    bool browserWindowOnly = false;  // present only in the window with the browser pane
};

struct MenuSpec {
    QString name;       // "mnuFile"
    QString caption;    // "&File"
    QString itemArray;  // "mnuFileItem"
    QList<MenuItemSpec> items;  // ascending by index; indexes never used by the window are absent
};

// The items other code names, per item array: FileItem::Save is index 5 of "mnuFileItem".
namespace FileItem {
enum Item : int { New = 0, Open = 1, Save = 5, SaveAs = 6, SaveAll = 7, Close = 9, CloseAll = 10, Print = 14, Exit = 16 };
}
namespace EditItem {
enum Item : int {
    Undo = 0, Cut = 2, Copy = 3, Paste = 4, Find = 6, AdvancedFind = 7, SelectAll = 9, Indent = 11, Unindent = 12,
    GoToLine = 17,  // a hidden leftover
};
}
namespace ViewItem {
enum Item : int {
    FileList = 4, NextDocument = 7, PreviousDocument = 8, SpecialCharacters = 10, ElementList = 11,
    ExternalBrowser = 13, EditView = 15, BrowseView = 16,
};
}
namespace TagsItem {
enum Item : int {
    Bold = 0, Italic = 1, Underline = 2, StartTag = 4, EndTag = 5, FontSizeUp = 7, FontSizeDown = 8, Center = 10,
    Paragraph = 11, Break = 12, NonBreakingSpace = 13, Blockquote = 14, H1 = 16, H2 = 17, H3 = 18, H4 = 19, H5 = 20,
    H6 = 21, DateAndTime = 23,  // opens the date submenu
};
}
// The date submenu's four formats.
namespace TagsDatetimeItem {
enum Item : int { Date = 0, DateTime = 1, FullDate = 2, FullDateTime = 3 };
}
namespace ToolsItem {
enum Item : int {
    TagEditor = 0, QuickStart = 2, QuickLink = 3, QuickImage = 4, QuickFont = 5, TableEditor = 7,
    FrameEditor = 8, FormEditor = 9, StyleEditor = 10, ScriptEditor = 11, ListEditor = 12,
    CommentEditor = 13, EmailEditor = 14, ColorEditor = 15, MetaEditor = 16, Ftp = 18, SpellChecker = 19,
};
}
namespace OptionsItem {
enum Item : int { WordWrap = 4, ColorCoding = 6, Settings = 9, EditorAppearance = 10, TagSettings = 12, UserToolbar = 14 };
}
// The colour modes, in ColorMode order.
namespace OptionsColorItem {
enum Item : int { None = 0, Minimal = 1, Full = 2 };
}
namespace OptionsFontItem {
enum Item : int { UserFont = 1, SystemFont = 2 };
}
namespace OptionsTagItem {
enum Item : int {
    ElementsUpperCase = 1, ElementsLowerCase = 2, AttributesUpperCase = 4, AttributesLowerCase = 5,
    ConvertElements = 7, ConvertAttributes = 8, ConvertBoth = 10,
};
}
namespace HelpItem {
enum Item : int { HelpCenter = 1, ProgramHelp = 2, HtmlHelp = 3, StyleSheetHelp = 4, Tutorial = 5, About = 8 };
}

// One menu item: its item array and index. The named items above convert to it.
struct MenuKey {
    QString itemArray;  // "mnuFileItem"
    int index = -1;

    MenuKey() = default;
    MenuKey(QString array, int i) : itemArray(std::move(array)), index(i) {}
    MenuKey(FileItem::Item i) : MenuKey(QStringLiteral("mnuFileItem"), i) {}
    MenuKey(EditItem::Item i) : MenuKey(QStringLiteral("mnuEditItem"), i) {}
    MenuKey(ViewItem::Item i) : MenuKey(QStringLiteral("mnuViewItem"), i) {}
    MenuKey(TagsItem::Item i) : MenuKey(QStringLiteral("mnuTagsItem"), i) {}
    MenuKey(TagsDatetimeItem::Item i) : MenuKey(QStringLiteral("mnuTagsDatetimeItem"), i) {}
    MenuKey(ToolsItem::Item i) : MenuKey(QStringLiteral("mnuToolsItem"), i) {}
    MenuKey(OptionsItem::Item i) : MenuKey(QStringLiteral("mnuOptionsItem"), i) {}
    MenuKey(OptionsColorItem::Item i) : MenuKey(QStringLiteral("mnuOptionsColorItem"), i) {}
    MenuKey(OptionsFontItem::Item i) : MenuKey(QStringLiteral("mnuOptionsFontItem"), i) {}
    MenuKey(OptionsTagItem::Item i) : MenuKey(QStringLiteral("mnuOptionsTagItem"), i) {}
    MenuKey(HelpItem::Item i) : MenuKey(QStringLiteral("mnuHelpItem"), i) {}

    friend bool operator==(const MenuKey&, const MenuKey&) = default;
};

// The top-level menus in menu-bar order.
const QList<MenuSpec>& mainMenus();
// The submenus opened by items of the top-level menus.
const QList<MenuSpec>& subMenus();
// The menu or submenu with this item array name, or nullptr.
const MenuSpec* findMenu(const QString& itemArray);
// The item with this index in that item array, or nullptr.
const MenuItemSpec* findMenuItem(const QString& itemArray, int index);
const MenuItemSpec* findMenuItem(const MenuKey& item);

}  // namespace quirnel
