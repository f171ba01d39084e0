#pragma once
// The main window's toolbars as data: every button of Toolbar1 to Toolbar11 with its position,
// key, tooltip and action, the pictures' resource names and the texts the snippet buttons
// insert. The window builds its toolbars from these tables and dispatches clicks by key.
// Widget-free.

#include "core/MenuTables.h"
#include "core/Preferences.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace quirnel {

// One piece of an inserted text. Element pieces go through ApplyElementCase, attribute pieces
// through ApplyAttributeCase; plain pieces and the selection are written as they stand.
struct SnippetPiece {
    enum class Kind { Plain, Element, Attribute, Selection };
    Kind kind = Kind::Plain;
    QString text;
};

enum class ButtonStyle { Normal, Separator, Placeholder };

enum class ButtonAction {
    None,         // separators and placeholders
    MenuItem,     // runs the menu item `menuItem`
    Window,       // opens the window named `window`
    Snippet,      // inserts `pieces` through InsertSnippet, caret back by `back`
    LineStart,    // the line-start rule with the open and close tag in `pieces`
    DirectText,   // writes `pieces` straight into the selection: no colouring, no undo step
    Browse,       // the external browser choice
    ColorEditor,  // the colour dialog, then the document is recoloured
    UserText,     // inserts the text stored for user button `userButton`
};

struct ToolbarButtonSpec {
    int position = 0;  // from 1; separators and placeholders count
    ButtonStyle style = ButtonStyle::Normal;
    QString key;       // empty for separators and placeholders
    QString tooltip;
    ButtonAction action = ButtonAction::None;
    MenuKey menuItem;   // MenuItem
    QString window;     // Window and Browse: the window's name ("frmBody")
    bool modal = true;  // Window
    QString styleRuleKind;  // Window: the rule kind handed to the window it opens
    QList<SnippetPiece> pieces;
    int back = 0;
    int backWhenEmpty = -1;  // >= 0: the back value used when nothing is selected
    bool homeStep = false;   // the caret goes to the start of its line first
    int userButton = 0;      // UserText: 1 to 14
};

struct ToolbarSpec {
    int number = 0;  // 1 for Toolbar1 ...
    QString name;    // "Toolbar1"
    QList<ToolbarButtonSpec> buttons;  // in position order
};

// Positions on Toolbar1 that the window enables and disables by state.
namespace MainToolbarButton {
enum Position : int {
    Browse = 10, Spell = 12, Cut = 13, Copy = 14, Paste = 15, Undo = 17, Indent = 18, TagAction = 21,
};
}

// The position of user button n (1 to 14) on Toolbar11: a placeholder stands between two buttons.
constexpr int userButtonPosition(int n) { return 2 * n - 1; }

// Toolbar1 to Toolbar11, in number order.
const QList<ToolbarSpec>& toolbarTables();
// The toolbar with this number, or nullptr.
const ToolbarSpec* findToolbar(int number);
// The button with this key on that toolbar, or nullptr (also for an empty key).
const ToolbarButtonSpec* findToolbarButton(int toolbar, const QString& key);

// The toolbar shown on HTML page 0 to 9 ("General" to "User"), or 0.
int pageToolbar(int page);
// The ten page names in tab order.
const QStringList& toolbarPageNames();
// The keys of the browser toolbar's buttons, in order.
const QStringList& browseToolbarKeys();
// The browser toolbar is numbered this way in toolbarResourceName().
constexpr int kBrowseToolbar = 0;

// The bitmap resource of a button's picture: its key in capitals without blanks, except for
// the few buttons whose picture has a name of its own.
QString toolbarResourceName(int toolbar, const QString& key);

// A button's picture: the standard picture of the icon theme where one exists for its command
// (a freedesktop icon name), else a short glyph drawn on a coloured square.
struct ToolbarPicture {
    QString resource;
    QString glyph;    // one to three characters
    quint32 colour;   // 0xRRGGBB background
    QString themeIcon;  // freedesktop name; empty for pictures only HTML editing has
};
// Every picture the toolbars use, one per resource name.
const QList<ToolbarPicture>& toolbarPictures();
const ToolbarPicture* findToolbarPicture(const QString& resource);

// The text a Snippet, LineStart or DirectText button inserts and the caret's back value.
// atLineStart: for the line-start rule, the caret stands at the start of its line with nothing
// selected (the text then begins with a TAB and holds no selection).
struct ToolbarSnippet {
    QString text;
    int back = 0;
};
ToolbarSnippet toolbarSnippet(const ToolbarButtonSpec& button, const QString& selection,
                              const TagCaseOptions& options, bool atLineStart = false);

// The user-defined buttons: "UDBaction" n and "UDBtip" n in "Config", n from 1 to 14.
constexpr int kUserButtonCount = 14;
QString userButtonText(int n);
// The stored tooltip, or "Undefined" when it is missing or empty.
QString userButtonTip(int n);
void saveUserButton(int n, const QString& text, const QString& tip);

}  // namespace quirnel
