/*
 * Builds the fixed tables behind the editor's toolbars: eleven toolbars of buttons, the tab names
 * and order of the ten pages, and a picture for each resource name. Small builder functions turn
 * literals into button specs, one function per toolbar gathers them, and toolbarTables() assembles
 * the result once and hands out references that the finders point into. A button press that
 * inserts text goes through toolbarSnippet(), which joins the button's pieces, re-cased and with
 * the selection put in. A picture is found by turning toolbar number and key into a resource name,
 * then looking that name up. The text and tips of the user buttons are not in the tables but in
 * the settings store.
 */
#include "core/ToolbarTables.h"

#include "core/TagCase.h"
#include "platform/ProgramName.h"
#include "platform/SettingsStore.h"

#include <QHash>

namespace quirnel {

namespace {

using Kind = SnippetPiece::Kind;

// Takes each byte as one Latin-1 character, so the literals in the tables have to stay within that
// set; a UTF-8 letter of two bytes would come out as two characters.
QString L(const char* s) { return QString::fromLatin1(s); }

// The three builders differ only in kind, which decides whether toolbarSnippet() re-cases the
// text. A tag with attributes is therefore split: "<BASE" is an element piece, " target=" an
// attribute piece, and the quotes with their value stay plain so that the value is never re-cased.
SnippetPiece el(const char* s) { return {Kind::Element, L(s)}; }
SnippetPiece at(const char* s) { return {Kind::Attribute, L(s)}; }
SnippetPiece tx(const char* s) { return {Kind::Plain, L(s)}; }
// Marks the place of the selection. Its own text stays empty, since toolbarSnippet() puts the
// caller's selection there instead.
const SnippetPiece sel{Kind::Selection, QString()};

// The common start of the other builders, which add the fields their action needs. Style is left
// at its default; only sep() and gap() set it.
ToolbarButtonSpec button(const char* key, const char* tip, ButtonAction action)
{
    ToolbarButtonSpec b;
    b.key = L(key);
    b.tooltip = L(tip);
    b.action = action;
    return b;
}

// Has no key, so findToolbarButton() cannot return it, but it does take up a position in its
// toolbar.
ToolbarButtonSpec sep()
{
    ToolbarButtonSpec b;
    b.style = ButtonStyle::Separator;
    return b;
}

// Like a separator, keyless yet counted in the positions; userPage() puts one between neighbouring
// user buttons.
ToolbarButtonSpec gap()
{
    ToolbarButtonSpec b;
    b.style = ButtonStyle::Placeholder;
    return b;
}

// For buttons that do the same as a menu command: the spec holds just the menu item, and no
// snippet or window name.
ToolbarButtonSpec menu(const char* key, const char* tip, MenuKey item)
{
    ToolbarButtonSpec b = button(key, tip, ButtonAction::MenuItem);
    b.menuItem = std::move(item);
    return b;
}

// The window is given by name. styleRuleKind tells apart two buttons that open the same window:
// "class" and "id" on the style page both name frmStyClass.
ToolbarButtonSpec window(const char* key, const char* tip, const char* name, bool modal = true,
                         const char* styleRuleKind = "")
{
    ToolbarButtonSpec b = button(key, tip, ButtonAction::Window);
    b.window = L(name);
    b.modal = modal;
    b.styleRuleKind = L(styleRuleKind);
    return b;
}

// The base of the snippet buttons. back is a distance in characters from the end of the finished
// text, counted on the literals, with CR LF as two. It must be counted again whenever a piece
// after that point changes, and it relies on re-casing to keep the length.
ToolbarButtonSpec text(const char* key, const char* tip, QList<SnippetPiece> pieces, int back)
{
    ToolbarButtonSpec b = button(key, tip, ButtonAction::Snippet);
    b.pieces = std::move(pieces);
    b.back = back;
    return b;
}

// Open tag, selection, close tag.
ToolbarButtonSpec wrap(const char* key, const char* tip, const char* open, const char* close, int back)
{
    // back is the length of the close tag, 6 for "</SUB>" or 9 for "</STRONG>", so it points just
    // behind the selection, or between the tags when nothing is selected.
    return text(key, tip, {el(open), sel, el(close)}, back);
}

// Open tag, LF, selection, LF, close tag.
ToolbarButtonSpec block(const char* key, const char* tip, const char* open, const char* close, int back)
{
    // With back equal to the length of the close tag, as 8 for "</TABLE>", the point is after the
    // second LF. One more, as 12 for the 11 characters of "</FRAMESET>", moves it before that LF,
    // right at the end of the selection.
    return text(key, tip, {el(open), tx("\n"), sel, tx("\n"), el(close)}, back);
}

// The pieces are exactly the open and the close tag, in that order and without a selection piece,
// because toolbarSnippet() reads them by index for this action and places the selection itself.
ToolbarButtonSpec lineStart(const char* key, const char* tip, const char* open, const char* close, int back)
{
    ToolbarButtonSpec b = button(key, tip, ButtonAction::LineStart);
    b.pieces = {el(open), el(close)};
    b.back = back;
    return b;
}

// Takes and returns the spec by value, so it can be put around any other builder call inside a
// table.
ToolbarButtonSpec atHome(ToolbarButtonSpec b)
{
    b.homeStep = true;
    return b;
}

// Numbers the buttons from 1 in list order, separators and gaps included: on the main toolbar
// Print gets position 7, after five buttons and a separator. Inserting an entry thus shifts the
// position of all that follow it, while keys stay as they are.
ToolbarSpec toolbar(int number, QList<ToolbarButtonSpec> buttons)
{
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i].position = i + 1;
    return {number, QStringLiteral("Toolbar%1").arg(number), std::move(buttons)};
}

ToolbarSpec mainToolbar()
{
    return toolbar(1, {
        menu("New", "New", FileItem::New),
        menu("Open", "Open", FileItem::Open),
        menu("Save", "Save", FileItem::Save),
        menu("Close", "Close", FileItem::Close),
        menu("Close All", "Close All", FileItem::CloseAll),
        sep(),
        menu("Print", "Print Current Document", FileItem::Print),
        sep(),
        menu("FTP", "File Transfer", ToolsItem::Ftp),
        [] {
            // Built by hand because this button needs both its own action and a window name, and
            // window() would set the action to Window.
            ToolbarButtonSpec b = button("Browse", "View in External Browser", ButtonAction::Browse);
            b.window = L("frmBrowse");
            b.modal = false;
            return b;
        }(),
        sep(),
        menu("Spell", "Spell Checker", ToolsItem::SpellChecker),
        menu("Cut", "Cut", EditItem::Cut),
        menu("Copy", "Copy", EditItem::Copy),
        menu("Paste", "Paste", EditItem::Paste),
        sep(),
        menu("Undo", "Undo", EditItem::Undo),
        menu("Indent", "Indent", EditItem::Indent),
        menu("Unindent", "Unindent", EditItem::Unindent),
        sep(),
        menu("TagAction", "Element / Attribute List", ViewItem::ElementList),
        menu("DocList", "Toggle File Listing", ViewItem::FileList),
        sep(),
        menu("About", "Quirnel Help Center", HelpItem::HelpCenter),
    });
}

// Toolbar 3, although its page comes first among the tabs; pageToolbar() holds that swap with the
// fonts page.
ToolbarSpec generalPage()
{
    return toolbar(3, {
        menu("Start", "Default start page", ToolsItem::QuickStart),
        window("Body", "Body Editor", "frmBody"),
        menu("Tag Editor", "Tag Editor", ToolsItem::TagEditor),
        sep(),
        menu("Bold", "Bold", TagsItem::Bold),
        menu("Italics", "Italics", TagsItem::Italic),
        menu("Underline", "Underline", TagsItem::Underline),
        sep(),
        menu("Paragraph", "Paragraph", TagsItem::Paragraph),
        menu("Break", "Break", TagsItem::Break),
        menu("NBSP", "Non-breaking Space", TagsItem::NonBreakingSpace),
        sep(),
        menu("Link", "Quick Link", ToolsItem::QuickLink),
        menu("Image", "Quick Image", ToolsItem::QuickImage),
        window("HRedit", "Horizontal Rule Editor", "frmHR"),
        menu("SpecChar", "Special Characters", ViewItem::SpecialCharacters),
        sep(),
        menu("Center", "Center", TagsItem::Center),
        text("Right", "Right Justify Text ", {el("<P"), at(" align="), tx("\"right\">"), sel}, 0),
        sep(),
        menu("Comment", "Comment Selection", ToolsItem::CommentEditor),
        menu("Mailto", "Email Editor", ToolsItem::EmailEditor),
        button("Color Editor", "Hex Color Editor", ButtonAction::ColorEditor),
    });
}

// Toolbar 2, shown as the second tab. The Basefont button's back of 2 skips the closing quote and
// ">", so it points between the empty quotes.
ToolbarSpec fontsPage()
{
    return toolbar(2, {
        menu("Font", "Quick Font", ToolsItem::QuickFont),
        text("Basefont", "Basefont Size", {el("<BASEFONT"), at(" size="), tx("\"\">")}, 2),
        menu("Font+1", "Font Size +1", TagsItem::FontSizeUp),
        menu("Font-1", "Font Size -1", TagsItem::FontSizeDown),
        sep(),
        menu("H1", "H1", TagsItem::H1),
        menu("H2", "H2", TagsItem::H2),
        menu("H3", "H3", TagsItem::H3),
        menu("H4", "H4", TagsItem::H4),
        menu("H5", "H5", TagsItem::H5),
        menu("H6", "H6", TagsItem::H6),
        sep(),
        block("Pre", "Pre", "<PRE>", "</PRE>", 6),
        sep(),
        wrap("Sub", "Sub", "<SUB>", "</SUB>", 6),
        wrap("Sup", "Sup", "<SUP>", "</SUP>", 6),
        sep(),
        wrap("Strong", "Strong", "<STRONG>", "</STRONG>", 9),
        wrap("Emphasis", "Emphasis", "<EM>", "</EM>", 5),
    });
}

// The cell buttons use lineStart() rather than wrap(), so a cell begun at the start of a line
// comes with a tab before it. Keys such as "Table2" differ from their picture names, so each has
// an entry in toolbarResourceName().
ToolbarSpec tablesPage()
{
    return toolbar(4, {
        menu("TabWizard", "Table Editor", ToolsItem::TableEditor),
        block("Table2", "Table ", "<TABLE>", "</TABLE>", 8),
        block("Row2", "Table Row ", "<TR>", "</TR>", 5),
        lineStart("Header2", "Table Header ", "<TH>", "</TH>", 5),
        lineStart("Data2", "Table Data ", "<TD>", "</TD>", 5),
        wrap("Caption", "Table Caption", "<CAPTION>", "</CAPTION>", 10),
        sep(),
        window("Quick Table", "Quick Table", "frmQTable"),
    });
}

// For Frame, back 22 points between the quotes of the name attribute: 3 characters for the last
// quotes and ">", 11 for " scrolling=", 2 for the src quotes, 5 for " src=" and 1 for the closing
// quote of name.
ToolbarSpec framesPage()
{
    return toolbar(5, {
        menu("FraWizard", "Frame Editor", ToolsItem::FrameEditor),
        sep(),
        block("Frameset2", "Frameset", "<FRAMESET>", "</FRAMESET>", 12),
        atHome(text("Frame", "Frame",
                    {tx("\t"), el("<FRAME"), at(" name="), tx("\"\""), at(" src="), tx("\"\""), at(" scrolling="),
                     tx("\"\">")},
                    22)),
        block("Iframe2", "Floating Frame", "<IFRAME>", "</IFRAME>", 10),
        block("Noframe", "Noframes", "<NOFRAMES>", "</NOFRAMES>", 12),
        sep(),
        text("Base", "Base Target", {el("<BASE"), at(" target="), tx("\"\">")}, 2),
    });
}

// The definition list's back of 24 points between "<DT>" and "</DT>": "</DL>" is 5, the line break
// before it 2, the DD pair 9, the break and tab 3, and "</DT>" 5.
ToolbarSpec listsPage()
{
    return toolbar(6, {
        menu("List", "List Editor", ToolsItem::ListEditor),
        block("Unlist", "Unordered List", "<UL>", "</UL>", 5),
        block("Orlist", "Ordered List", "<OL>", "</OL>", 5),
        atHome(text("Item", "List Item", {tx("\t"), el("<LI>")}, 0)),
        sep(),
        text("Deflist", "Definition List",
             {el("<DL>"), tx("\r\n\t"), el("<DT></DT>"), tx("\r\n\t"), el("<DD></DD>"), tx("\r\n"), el("</DL>")}, 24),
        lineStart("Defterm", "Definition Term", "<DT>", "</DT>", 5),
        lineStart("Def", "Definition", "<DD>", "</DD>", 5),
        sep(),
        block("Menu", "Menu", "<MENU>", "</MENU>", 7),
    });
}

// Some backs here take in a line break besides the close tag. Form Element has 9, which is
// "</FORM>" with 7 and a CR LF with 2, and so points at the empty line below the selection; Select
// has 10, "</SELECT>" with 9 and one LF.
ToolbarSpec formsPage()
{
    return toolbar(7, {
        menu("Form Editor", "Form Editor", ToolsItem::FormEditor),
        sep(),
        text("Form Element", "Form Element",
             {el("<FORM"), at(" method="), tx("\"post\""), at(" action="), tx("\"\">"), sel, tx("\r\n\r\n"),
              el("</FORM>")},
             9),
        text("Input", "Input",
             {el("<INPUT"), at(" type="), tx("\"\""), at(" name="), tx("\"\""), at(" value="), tx("\"\">"), sel,
              tx("\n")},
             0),
        text("Textarea", "Textarea",
             {el("<TEXTAREA"), at(" title="), tx("\"\""), at(" rows="), tx("\"\""), at(" cols="), tx("\"\">"), sel,
              el("</TEXTAREA>")},
             11),
        sep(),
        text("Select", "Select", {el("<SELECT"), at(" name="), tx("\"\">"), sel, tx("\n\n"), el("</SELECT>")}, 10),
        text("Option", "Option", {el("<OPTION>"), sel}, 0),
        // " selected>" is written as it stands, whatever the attribute case.
        text("Option Selected", "Option Selected", {el("<OPTION"), tx(" selected>"), sel}, 0),
        sep(),
        // A bare attribute name, re-cased like an attribute literal.
        text("Multiple", "Multiple", {at("multiple")}, 0),
    });
}

// In the default style tag, back 15 points at the empty line inside the HTML comment: "</STYLE>"
// is 8, the break before it 2, "-->" 3 and the break before that 2. The length of the address in
// the text does not matter, as it stands ahead of that point.
ToolbarSpec stylePage()
{
    ToolbarButtonSpec comment = text("comment", "Style Sheet Comments", {tx("/*"), sel, tx("*/")}, 0);
    comment.backWhenEmpty = 2;
    // Carries its text as a plain piece, but has an action of its own instead of Snippet, which is
    // why it is not made with text().
    ToolbarButtonSpec important = button("imp_attr", "!important", ButtonAction::DirectText);
    important.pieces = {tx(" !important")};
    return toolbar(8, {
        window("editor", "Style Sheet Editor", "frmStyles", false),
        sep(),
        window("link", "Link Element Editor", "frmStyLink"),
        text("default", "Default Style Tag",
             {el("<STYLE"), at(" type="), tx("\"text/css\">\r\n/* Style Sheet created with Quirnel */\r\n/* "
                                              QUIRNEL_WEB_ADDRESS " */\r\n<!--\r\n\r\n-->\r\n"),
              el("</STYLE>")},
             15),
        sep(),
        window("class", "New Class", "frmStyClass", true, "class"),
        window("id", "New ID", "frmStyClass", true, "id"),
        sep(),
        important,
        sep(),
        text("style_attr", "Style Attribute", {at(" style="), tx("\"\"")}, 1),
        text("class_attr", "Class Attribute", {at(" class="), tx("\"\"")}, 1),
        text("id_attr", "ID Attribute", {at(" id="), tx("\"\"")}, 1),
        sep(),
        comment,
    });
}

// The head is a plain piece, since script keywords are case-sensitive and must not follow the tag
// case settings.
ToolbarButtonSpec scriptBlock(const char* key, const char* tip, const char* head)
{
    return text(key, tip, {tx(head), tx("\r\n\t{\r\n\t\r\n\t}")}, 3);
}

// Only the SCRIPT tag and its type attribute are re-cased on this page; the script code around the
// selection is plain. For write and alert, back 3 skips the closing quote, bracket and semicolon,
// which leaves the point inside the string.
ToolbarSpec scriptsPage()
{
    return toolbar(9, {
        window("ScriptEditor", "Script Editor", "frmScript", false),
        text("Script", "Script ",
             {el("<SCRIPT"), at(" type="), tx("\"text/javascript\">\r\n<!-- hide javascript"), sel,
              tx("\r\n\r\n// done hiding -->\r\n"), el("</SCRIPT>")},
             30),
        sep(),
        text("ScriptComment", "Script Comment", {tx("//"), sel}, 0),
        text("write", "Document.write", {tx("document.write(\""), sel, tx("\");")}, 3),
        text("alert", "Alert", {tx("alert(\""), sel, tx("\");")}, 3),
        sep(),
        scriptBlock("if", "if ( )", "if ()"),
        scriptBlock("else", "else ( )", "else ()"),
        scriptBlock("for", "for ( )", "for ()"),
        scriptBlock("function", "function ( )", "function ()"),
    });
}

// Map's back of 46 points between the quotes of its name attribute, ahead of the whole AREA line,
// and Embed's 13 between those of src: 4 characters for the border value and ">", 8 for " border="
// and 1 for the closing quote.
ToolbarSpec miscPage()
{
    return toolbar(10, {
        text("Map", "Image Map",
             {el("<MAP"), at(" name="), tx("\"\">\r\n\t"), el("<AREA"), at(" shape="), tx("\"\""), at(" coords="),
              tx("\"\""), at(" href="), tx("\"\">\r\n"), el("</MAP>")},
             46),
        window("Meta", "Meta Editor", "frmMeta"),
        sep(),
        text("Embed", "Embed", {el("<EMBED"), at(" src="), tx("\"\""), at(" border="), tx("\"0\">")}, 13),
        wrap("Applet", "Applet", "<APPLET>", "</APPLET>", 9),
        sep(),
        // Written in capitals whatever the element case.
        text("Object", "Object", {tx("<OBJECT>"), sel, tx("</OBJECT>")}, 9),
        sep(),
        text("Marquee", "Marquee",
             {el("<MARQUEE"), at(" loop="), tx("\"infinite\">"), sel, el("</MARQUEE>")}, 10),
        text("Bgsound", "Background Sound", {el("<BGSOUND"), at(" src="), tx("\"\">")}, 2),
    });
}

// One button per user slot with a gap before each but the first, so button n has position 2n - 1:
// USER3 stands at 5.
ToolbarSpec userPage()
{
    QList<ToolbarButtonSpec> buttons;
    for (int n = 1; n <= kUserButtonCount; ++n) {
        if (n > 1)
            buttons << gap();
        // The specs hold only the slot number and a placeholder tip. The real text and tip have to
        // be read with userButtonText() and userButtonTip(), because the tables are built once and
        // do not change when the user edits a button.
        ToolbarButtonSpec b;
        b.key = QStringLiteral("USER%1").arg(n);
        b.tooltip = QStringLiteral("Undefined");
        b.action = ButtonAction::UserText;
        b.userButton = n;
        buttons << b;
    }
    return toolbar(11, std::move(buttons));
}

}  // namespace

const QList<ToolbarSpec>& toolbarTables()
{
    // The order is by toolbar number, not by tab, since findToolbar() takes number - 1 as the
    // index. A new toolbar goes at the end, with the next number.
    static const QList<ToolbarSpec> tables{
        mainToolbar(), fontsPage(), generalPage(), tablesPage(), framesPage(), listsPage(),
        formsPage(),   stylePage(), scriptsPage(), miscPage(),   userPage(),
    };
    return tables;
}

// Null for numbers outside the table, 0 included, so the 0 that pageToolbar() gives for an unknown
// page can be passed straight on. The pointer stays valid, as the table is static and never
// altered.
const ToolbarSpec* findToolbar(int number)
{
    const QList<ToolbarSpec>& t = toolbarTables();
    return number >= 1 && number <= t.size() ? &t[number - 1] : nullptr;
}

// Compares keys exactly, case included, and returns the first match, so a key must be unique
// within its toolbar; the same key may be used on another one.
const ToolbarButtonSpec* findToolbarButton(int toolbar, const QString& key)
{
    const ToolbarSpec* t = findToolbar(toolbar);
    // Separators and gaps have empty keys, so an empty key would otherwise match the first of
    // them.
    if (!t || key.isEmpty())
        return nullptr;
    for (const ToolbarButtonSpec& b : t->buttons)
        if (b.key == key)
            return &b;
    return nullptr;
}

// Page numbers count from 0 in tab order. Page 0 is toolbar 3 and page 1 toolbar 2; from page 2
// on, the toolbar is the page number plus 2, so page 9 is toolbar 11. Other pages give 0, which is
// no toolbar.
int pageToolbar(int page)
{
    static const int toolbars[] = {3, 2, 4, 5, 6, 7, 8, 9, 10, 11};
    return page >= 0 && page < 10 ? toolbars[page] : 0;
}

// Must keep the order of the array in pageToolbar(), because the same page number indexes both.
const QStringList& toolbarPageNames()
{
    static const QStringList names{
        QStringLiteral("General"), QStringLiteral("Fonts"), QStringLiteral("Tables"), QStringLiteral("Frames"),
        QStringLiteral("Lists"),   QStringLiteral("Forms"), QStringLiteral("Style"),  QStringLiteral("Scripts"),
        QStringLiteral("Misc"),    QStringLiteral("User"),
    };
    return names;
}

// These buttons have no entry in toolbarTables(). Their keys in upper case are the resource names
// of the Browse pictures, so a key renamed here needs its picture row renamed too.
const QStringList& browseToolbarKeys()
{
    static const QStringList keys{QStringLiteral("Back"),    QStringLiteral("Stop"), QStringLiteral("Forward"),
                                  QStringLiteral("Refresh"), QStringLiteral("Home"), QStringLiteral("Quirnel")};
    return keys;
}

// The table holds the exceptions, looked up as "toolbar/key". The toolbar number is needed because
// keys on different pages can become equal in upper case: "Link" on toolbar 3 gives LINK, while
// "link" on toolbar 8 must give STYLINK.
QString toolbarResourceName(int toolbar, const QString& key)
{
    static const QHash<QString, QString> own{
        {QStringLiteral("1/TagAction"), QStringLiteral("TAG")},
        {QStringLiteral("1/DocList"), QStringLiteral("TOGGLE")},
        {QStringLiteral("3/SpecChar"), QStringLiteral("SPECIAL")},
        {QStringLiteral("3/Color Editor"), QStringLiteral("COLOR")},
        {QStringLiteral("2/Font"), QStringLiteral("FONTEDITOR")},
        {QStringLiteral("2/Font+1"), QStringLiteral("FONTUP")},
        {QStringLiteral("2/Font-1"), QStringLiteral("FONTDOWN")},
        {QStringLiteral("4/TabWizard"), QStringLiteral("TABLEEDITOR")},
        {QStringLiteral("4/Table2"), QStringLiteral("TABLE")},
        {QStringLiteral("4/Row2"), QStringLiteral("TABLEROW")},
        {QStringLiteral("4/Header2"), QStringLiteral("TABLEHEAD")},
        {QStringLiteral("4/Data2"), QStringLiteral("TABLEDATA")},
        {QStringLiteral("5/FraWizard"), QStringLiteral("FRAMEWIZARD")},
        {QStringLiteral("5/Frameset2"), QStringLiteral("FRAMESET")},
        {QStringLiteral("5/Iframe2"), QStringLiteral("IFRAME")},
        {QStringLiteral("6/Unlist"), QStringLiteral("UNORDERED")},
        {QStringLiteral("6/Orlist"), QStringLiteral("ORDERED")},
        {QStringLiteral("6/Item"), QStringLiteral("LISTITEM")},
        {QStringLiteral("7/Option Selected"), QStringLiteral("OPTIONSEL")},
        {QStringLiteral("8/editor"), QStringLiteral("STYEDITOR")},
        {QStringLiteral("8/link"), QStringLiteral("STYLINK")},
        {QStringLiteral("8/default"), QStringLiteral("STYLETAG")},
        {QStringLiteral("8/imp_attr"), QStringLiteral("IMPORT")},
        {QStringLiteral("8/style_attr"), QStringLiteral("STRONG")},
        {QStringLiteral("8/comment"), QStringLiteral("STYCOMMENT")},
    };
    // A missing entry comes back as an empty string, which sends the key on to the general rule
    // below.
    const QString special = own.value(QString::number(toolbar) + u'/' + key);
    if (!special.isEmpty())
        return special;
    // Handles all keys without an exception: "Close All" becomes CLOSEALL and "Form Element"
    // FORMELEMENT. The result is not checked against the pictures, so a new button needs a
    // matching row there.
    return key.toUpper().remove(u' ');
}

// Lists each resource once with its glyph, colour and, for some, a theme icon name. PRINT and
// PARAGRAPH, for instance, share the glyph "P" and differ by the colours of their pages.
const QList<ToolbarPicture>& toolbarPictures()
{
    // Background colours by toolbar, so that equal glyphs on different pages stay distinct.
    enum : quint32 {
        Main = 0x35608f, General = 0x2e7d32, Fonts = 0x8e3b46, Tables = 0x6a4c93, Frames = 0x00838f,
        Lists = 0x9e6a03, Forms = 0xad4e1a, Style = 0x1565c0, Scripts = 0x5d4037, Misc = 0x455a64,
        User = 0x7b1fa2, Browse = 0x37474f,
    };
    // Plain pointers and numbers, so the rows need no strings built until the list is made.
    // themeIcon comes last with a null default, which lets a row without an icon leave it out.
    struct Row { const char* resource; const char* glyph; quint32 colour; const char* themeIcon = nullptr; };
    static const Row rows[] = {
        {"NEW", "N", Main, "document-new"}, {"OPEN", "O", Main, "document-open"}, {"SAVE", "S", Main, "document-save"},
        {"CLOSE", "X", Main, "document-close"}, {"CLOSEALL", "XX", Main, "window-close"},
        {"PRINT", "P", Main, "document-print"}, {"FTP", "FTP", Main, "network-server"},
        {"BROWSE", "W", Main, "internet-web-browser"}, {"SPELL", "ABC", Main, "tools-check-spelling"},
        {"CUT", "Ct", Main, "edit-cut"}, {"COPY", "Cp", Main, "edit-copy"}, {"PASTE", "Pa", Main, "edit-paste"},
        {"UNDO", "Un", Main, "edit-undo"}, {"INDENT", "->", Main, "format-indent-more"},
        {"UNINDENT", "<-", Main, "format-indent-less"}, {"TAG", "<>", Main}, {"TOGGLE", "[]", Main},
        {"ABOUT", "?", Main, "help-about"},

        {"START", "St", General}, {"BODY", "Bdy", General}, {"TAGEDITOR", "TE", General},
        {"BOLD", "B", General, "format-text-bold"}, {"ITALICS", "I", General, "format-text-italic"},
        {"UNDERLINE", "U", General, "format-text-underline"}, {"PARAGRAPH", "P", General},
        {"BREAK", "BR", General}, {"NBSP", "sp", General}, {"LINK", "A", General, "insert-link"},
        {"IMAGE", "Img", General, "insert-image"}, {"HREDIT", "HR", General, "insert-horizontal-rule"},
        {"SPECIAL", "&", General}, {"CENTER", "Ctr", General, "format-justify-center"},
        {"RIGHT", "Rt", General, "format-justify-right"}, {"COMMENT", "!--", General},
        {"MAILTO", "@", General, "mail-message-new"}, {"COLOR", "#", General, "format-text-color"},

        {"FONTEDITOR", "F", Fonts}, {"BASEFONT", "BF", Fonts}, {"FONTUP", "F+", Fonts, "format-font-size-more"},
        {"FONTDOWN", "F-", Fonts, "format-font-size-less"},
        {"H1", "H1", Fonts}, {"H2", "H2", Fonts}, {"H3", "H3", Fonts}, {"H4", "H4", Fonts}, {"H5", "H5", Fonts},
        {"H6", "H6", Fonts}, {"PRE", "Pre", Fonts}, {"SUB", "Sub", Fonts, "format-text-subscript"},
        {"SUP", "Sup", Fonts, "format-text-superscript"}, {"STRONG", "Str", Fonts}, {"EMPHASIS", "Em", Fonts},

        {"TABLEEDITOR", "TW", Tables, "insert-table"}, {"TABLE", "Tb", Tables}, {"TABLEROW", "TR", Tables},
        {"TABLEHEAD", "TH", Tables}, {"TABLEDATA", "TD", Tables}, {"CAPTION", "Cap", Tables},
        {"QUICKTABLE", "QT", Tables},

        {"FRAMEWIZARD", "FW", Frames}, {"FRAMESET", "FS", Frames}, {"FRAME", "Fr", Frames},
        {"IFRAME", "IF", Frames}, {"NOFRAME", "NF", Frames}, {"BASE", "Bs", Frames},

        {"LIST", "LE", Lists}, {"UNORDERED", "UL", Lists, "format-list-unordered"},
        {"ORDERED", "OL", Lists, "format-list-ordered"}, {"LISTITEM", "LI", Lists},
        {"DEFLIST", "DL", Lists}, {"DEFTERM", "DT", Lists}, {"DEF", "DD", Lists}, {"MENU", "Mnu", Lists},

        {"FORMEDITOR", "FE", Forms}, {"FORMELEMENT", "Frm", Forms}, {"INPUT", "In", Forms},
        {"TEXTAREA", "TA", Forms}, {"SELECT", "Sel", Forms}, {"OPTION", "Op", Forms},
        {"OPTIONSEL", "Op*", Forms}, {"MULTIPLE", "Mul", Forms},

        {"STYEDITOR", "CSS", Style}, {"STYLINK", "Lnk", Style}, {"STYLETAG", "Sty", Style},
        {"CLASS", ".c", Style}, {"ID", "#i", Style}, {"IMPORT", "!", Style}, {"CLASS_ATTR", "c=", Style},
        {"ID_ATTR", "id=", Style}, {"STYCOMMENT", "/*", Style},

        {"SCRIPTEDITOR", "JS", Scripts}, {"SCRIPT", "Scr", Scripts}, {"SCRIPTCOMMENT", "//", Scripts},
        {"WRITE", "wr", Scripts}, {"ALERT", "!", Scripts}, {"IF", "if", Scripts}, {"ELSE", "el", Scripts},
        {"FOR", "for", Scripts}, {"FUNCTION", "fn", Scripts},

        {"MAP", "Map", Misc}, {"META", "Met", Misc}, {"EMBED", "Emb", Misc}, {"APPLET", "App", Misc},
        {"OBJECT", "Obj", Misc}, {"MARQUEE", "Mrq", Misc}, {"BGSOUND", "Snd", Misc},

        {"BACK", "<", Browse, "go-previous"}, {"STOP", "X", Browse, "process-stop"},
        {"FORWARD", ">", Browse, "go-next"}, {"REFRESH", "R", Browse, "view-refresh"}, {"HOME", "H", Browse, "go-home"},
        {"QUIRNEL", "Q", Browse},
    };
    static const QList<ToolbarPicture> pictures = [] {
        QList<ToolbarPicture> out;
        // A null themeIcon has to become an empty string here; the rest of the program sees only
        // QString values.
        for (const Row& r : rows)
            out.append({L(r.resource), L(r.glyph), r.colour, r.themeIcon ? L(r.themeIcon) : QString()});
        // Made from the same count as the buttons in userPage(), with the same USERn names, so the
        // two stay in step when the count changes.
        for (int n = 1; n <= kUserButtonCount; ++n)
            out.append({QStringLiteral("USER%1").arg(n), QString::number(n), User, QString()});
        return out;
    }();
    return pictures;
}

// Case matters, so the name should come from toolbarResourceName(). An unknown name gives null.
const ToolbarPicture* findToolbarPicture(const QString& resource)
{
    // Holds pointers into the list of toolbarPictures(). They stay valid because that list is
    // complete before the loop starts and is const afterwards. If two rows had the same resource
    // name, the later one would win.
    static const QHash<QString, const ToolbarPicture*> index = [] {
        QHash<QString, const ToolbarPicture*> h;
        for (const ToolbarPicture& p : toolbarPictures())
            h.insert(p.resource, &p);
        return h;
    }();
    return index.value(resource, nullptr);
}

// Works out the text to insert and the back distance, and changes nothing itself; the caller says
// whether the insertion is at a line start. A button without pieces, such as a menu or window
// button, gives empty text.
ToolbarSnippet toolbarSnippet(const ToolbarButtonSpec& button, const QString& selection,
                              const TagCaseOptions& options, bool atLineStart)
{
    auto piece = [&](const SnippetPiece& p) {
        // The selection is returned as it is, so the user's own text is never re-cased, not even
        // tags within it. Plain pieces leave the switch and are returned unchanged below it.
        switch (p.kind) {
        case Kind::Element: return ApplyElementCase(p.text, options);
        case Kind::Attribute: return ApplyAttributeCase(p.text, options);
        case Kind::Selection: return selection;
        case Kind::Plain: break;
        }
        return p.text;
    };
    ToolbarSnippet out;
    // A negative backWhenEmpty means that the button has no special value, and 0 is a real
    // distance. The test is on the selection being empty, not on the text produced.
    out.back = button.backWhenEmpty >= 0 && selection.isEmpty() ? button.backWhenEmpty : button.back;
    if (button.action == ButtonAction::LineStart) {
        // pieces: open tag, close tag.
        const QString open = piece(button.pieces.value(0));
        // value() gives a default piece rather than failing if the list is too short.
        const QString close = piece(button.pieces.value(1));
        // For the Data2 button this gives a tab and "<TD></TD>" at a line start, and "<TD>x</TD>"
        // around a selected x elsewhere. Its back of 5 points just before "</TD>" in both forms,
        // as the close tag is last in each.
        out.text = atLineStart ? u'\t' + open + close : open + selection + close;
        return out;
    }
    for (const SnippetPiece& p : button.pieces)
        out.text += piece(p);
    return out;
}

// The number becomes part of the setting name, so button 3 reads UDBaction3. n is not checked
// here; user buttons run from 1 to kUserButtonCount.
QString userButtonText(int n)
{
    return SettingsStore::GetSetting(settingsApp(), QStringLiteral("Config"), QStringLiteral("UDBaction%1").arg(n));
}

QString userButtonTip(int n)
{
    const QString tip =
        SettingsStore::GetSetting(settingsApp(), QStringLiteral("Config"), QStringLiteral("UDBtip%1").arg(n));
    // A tip stored as empty reads the same as one never set, and shows the same word as the
    // placeholder in userPage().
    return tip.isEmpty() ? QStringLiteral("Undefined") : tip;
}

// The setting names must match those in userButtonText() and userButtonTip(). Both values are
// written on each call, so a caller changing only one has to pass the current value of the other.
// Passing on the "Undefined" from userButtonTip() stores that word as a real tip.
void saveUserButton(int n, const QString& text, const QString& tip)
{
    SettingsStore::SaveSetting(settingsApp(), QStringLiteral("Config"), QStringLiteral("UDBaction%1").arg(n), text);
    SettingsStore::SaveSetting(settingsApp(), QStringLiteral("Config"), QStringLiteral("UDBtip%1").arg(n), tip);
}

}  // namespace quirnel
