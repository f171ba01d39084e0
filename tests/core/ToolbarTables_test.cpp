/*
 * Pins the toolbar tables against hand-written expectations: the make-up of each toolbar, the
 * picture a keyed button resolves to, the text a button inserts with the resulting caret, and the
 * saved user buttons. Lookups go from a toolbar number and a key to a button spec, and from there
 * to a snippet, or straight to a resource name and its picture. The first three tests work on the
 * tables and on values computed from them. The last one writes the settings file, so it clears
 * both the file and the store in memory before and after.
 */
#include "core/ToolbarTables.h"

#include "platform/ProgramName.h"
#include "platform/SettingsStore.h"

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

using namespace quirnel;

namespace {

// Keeps table order, so comparing with an expected list also fails when the right positions come
// in the wrong order.
QList<int> positionsOf(const ToolbarSpec& t, ButtonStyle style)
{
    QList<int> out;
    for (const ToolbarButtonSpec& b : t.buttons)
        if (b.style == style)
            out << b.position;
    return out;
}

}  // namespace

TEST(ToolbarTables, ButtonsSeparatorsAndKeysPerToolbar)
{
    // The rows cross-check themselves: keyed buttons plus separators give the count, as in 18 + 6
    // = 24 for toolbar 1. Toolbar 11 has no separators, and its 27 buttons are 14 keyed ones and
    // 13 placeholders. Adding a button means changing its row here and shifting the separators
    // behind it.
    struct Case { int toolbar; int count; int keyed; QList<int> separators; };
    const std::vector<Case> cases = {
        {1, 24, 18, {6, 8, 11, 16, 20, 23}},
        {2, 19, 15, {5, 12, 14, 17}},
        {3, 23, 18, {4, 8, 12, 17, 20}},
        {4, 8, 7, {7}},
        {5, 8, 6, {2, 7}},
        {6, 10, 8, {5, 9}},
        {7, 11, 8, {2, 6, 10}},
        {8, 15, 10, {2, 5, 8, 10, 14}},
        {9, 11, 9, {3, 7}},
        {10, 10, 7, {3, 6, 8}},
        {11, 27, 14, {}},
    };
    ASSERT_EQ(toolbarTables().size(), 11);
    for (const Case& c : cases) {
        const ToolbarSpec* t = findToolbar(c.toolbar);
        // This has to be an ASSERT, because the lines below dereference the pointer.
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->name, QStringLiteral("Toolbar%1").arg(c.toolbar));
        EXPECT_EQ(t->buttons.size(), c.count) << t->name.toStdString();
        EXPECT_EQ(positionsOf(*t, ButtonStyle::Separator), c.separators) << t->name.toStdString();
        QSet<QString> keys;
        for (int i = 0; i < t->buttons.size(); ++i) {
            const ToolbarButtonSpec& b = t->buttons[i];
            // Positions count from 1 while the list counts from 0, which is why later lookups
            // subtract 1 from a position.
            EXPECT_EQ(b.position, i + 1);
            // Exactly the normal buttons carry a key and an action.
            EXPECT_EQ(b.key.isEmpty(), b.style != ButtonStyle::Normal) << t->name.toStdString() << " " << i + 1;
            EXPECT_EQ(b.action == ButtonAction::None, b.style != ButtonStyle::Normal);
            if (!b.key.isEmpty())
                keys.insert(b.key);
        }
        // The set swallows duplicates, so a key used twice on one toolbar makes the size fall
        // short of the keyed count.
        EXPECT_EQ(keys.size(), c.keyed) << "keys unique on " << t->name.toStdString();
    }
    // The User page: USER n at the odd positions, placeholders between them.
    const ToolbarSpec* user = findToolbar(11);
    // USER1 sits at position 1 and USER14 at position 27, the end of the list, which leaves 13
    // gaps for placeholders.
    for (int n = 1; n <= 14; ++n) {
        EXPECT_EQ(user->buttons[userButtonPosition(n) - 1].key, QStringLiteral("USER%1").arg(n));
        EXPECT_EQ(user->buttons[userButtonPosition(n) - 1].tooltip, "Undefined");
    }
    EXPECT_EQ(positionsOf(*user, ButtonStyle::Placeholder).size(), 13);
    // The named positions on Toolbar1 hold these buttons.
    using namespace MainToolbarButton;
    for (auto [pos, key] : {std::pair{Browse, "Browse"}, {Spell, "Spell"}, {Cut, "Cut"}, {Copy, "Copy"},
                            {Paste, "Paste"}, {Undo, "Undo"}, {Indent, "Indent"}, {TagAction, "TagAction"}})
        EXPECT_EQ(findToolbar(1)->buttons[pos - 1].key, QString::fromLatin1(key));
    // With 24 buttons on the toolbar this fixes TagAction at position 21.
    EXPECT_EQ(findToolbar(1)->buttons.size(), TagAction + 3);  // then the file list toggle, a separator, help
    // Pages count from 0 and do not follow the toolbar numbers: the first page shows toolbar 3 and
    // the second toolbar 2. An index past the last page, here 10, gives 0, which is no toolbar
    // number.
    EXPECT_EQ(pageToolbar(0), 3);
    EXPECT_EQ(pageToolbar(1), 2);
    EXPECT_EQ(pageToolbar(9), 11);
    EXPECT_EQ(pageToolbar(10), 0);
    EXPECT_EQ(findToolbarButton(3, "no such key"), nullptr);
    // Separators have an empty key, so a plain comparison would find one of them; an empty key has
    // to count as not found.
    EXPECT_EQ(findToolbarButton(3, ""), nullptr);
}

TEST(ToolbarTables, EveryKeyedButtonHasItsOwnPicture)
{
    // Some resource names are the key in capitals without its spaces, as "Close All" gives
    // CLOSEALL. Others do not follow from the key at all, as "DocList" gives TOGGLE, so the sample
    // holds both kinds.
    const std::vector<std::tuple<int, QString, QString>> names = {
        {1, "Close All", "CLOSEALL"},  {1, "TagAction", "TAG"},        {1, "DocList", "TOGGLE"},
        {3, "Tag Editor", "TAGEDITOR"}, {3, "Color Editor", "COLOR"},  {2, "Font+1", "FONTUP"},
        {4, "Quick Table", "QUICKTABLE"}, {6, "Item", "LISTITEM"},     {7, "Option Selected", "OPTIONSEL"},
        {8, "class_attr", "CLASS_ATTR"}, {8, "style_attr", "STRONG"}, {8, "comment", "STYCOMMENT"},
        {11, "USER12", "USER12"},      {kBrowseToolbar, "Quirnel", "QUIRNEL"},
    };
    for (const auto& [toolbar, key, resource] : names)
        EXPECT_EQ(toolbarResourceName(toolbar, key), resource) << key.toStdString();

    // Collects the resource names that buttons really ask for, to compare them with the picture
    // list in both directions further down.
    QSet<QString> used;
    for (const ToolbarSpec& t : toolbarTables())
        for (const ToolbarButtonSpec& b : t.buttons)
            if (!b.key.isEmpty()) {
                const QString r = toolbarResourceName(t.number, b.key);
                EXPECT_NE(findToolbarPicture(r), nullptr) << r.toStdString();
                used.insert(r);
            }
    // The browse toolbar is not part of toolbarTables() and needs its own pass. The tables have
    // 120 keyed buttons, so at least five of the 125 names must come from here.
    for (const QString& key : browseToolbarKeys()) {
        const QString r = toolbarResourceName(kBrowseToolbar, key);
        EXPECT_NE(findToolbarPicture(r), nullptr) << r.toStdString();
        used.insert(r);
    }
    // 125 pictures, each drawn differently, and none that no button uses.
    EXPECT_EQ(used.size(), 125);
    EXPECT_EQ(toolbarPictures().size(), 125);
    QSet<QString> looks;
    for (const ToolbarPicture& p : toolbarPictures()) {
        EXPECT_TRUE(used.contains(p.resource)) << p.resource.toStdString();
        EXPECT_GE(p.glyph.size(), 1);
        EXPECT_LE(p.glyph.size(), 3);
        // A look is the glyph together with its colour, so two pictures may share a glyph as long
        // as their colours differ.
        looks.insert(p.glyph + u'/' + QString::number(p.colour));
    }
    EXPECT_EQ(looks.size(), 125);
}

TEST(ToolbarTables, SnippetTextsAndCaretOffsets)
{
    // The first flag puts element names in capitals, the second puts attribute names in lower
    // case. So "upper" gives <P align=...> and "upperAt" gives <P ALIGN=...>.
    const TagCaseOptions upper{true, true}, lowerEl{false, true}, upperAt{true, false};
    // The back field counts characters from the end of the text to the caret. "<STRONG></STRONG>"
    // with 9 puts the caret right before the closing tag, and 0 leaves it at the end. The rows
    // with lineStart set expect a leading tab.
    struct Case { int toolbar; const char* key; QString sel; TagCaseOptions o; QString text; int back; bool lineStart = false; };
    const std::vector<Case> cases = {
        {2, "Strong", "", upper, "<STRONG></STRONG>", 9},
        {2, "Strong", "w", lowerEl, "<strong>w</strong>", 9},
        {2, "Basefont", "gone", upperAt, "<BASEFONT SIZE=\"\">", 2},
        {2, "Pre", "p", lowerEl, "<pre>\np\n</pre>", 6},
        {2, "Emphasis", "e", upper, "<EM>e</EM>", 5},
        {3, "Right", "r", upper, "<P align=\"right\">r", 0},
        {3, "Right", "", upperAt, "<P ALIGN=\"right\">", 0},
        {4, "Table2", "t", lowerEl, "<table>\nt\n</table>", 8},
        {4, "Caption", "c", upper, "<CAPTION>c</CAPTION>", 10},
        {4, "Header2", "h", upper, "<TH>h</TH>", 5},
        {4, "Header2", "", lowerEl, "\t<th></th>", 5, true},
        {6, "Def", "", upper, "\t<DD></DD>", 5, true},
        {5, "Frame", "", upperAt, "\t<FRAME NAME=\"\" SRC=\"\" SCROLLING=\"\">", 22},
        {5, "Base", "gone", upper, "<BASE target=\"\">", 2},
        {5, "Noframe", "n", upper, "<NOFRAMES>\nn\n</NOFRAMES>", 12},
        {6, "Item", "", lowerEl, "\t<li>", 0},
        {6, "Deflist", "gone", lowerEl, "<dl>\r\n\t<dt></dt>\r\n\t<dd></dd>\r\n</dl>", 24},
        {6, "Menu", "m", upper, "<MENU>\nm\n</MENU>", 7},
        {7, "Form Element", "f", upperAt, "<FORM METHOD=\"post\" ACTION=\"\">f\r\n\r\n</FORM>", 9},
        {7, "Input", "i", upper, "<INPUT type=\"\" name=\"\" value=\"\">i\n", 0},
        {7, "Textarea", "", lowerEl, "<textarea title=\"\" rows=\"\" cols=\"\"></textarea>", 11},
        {7, "Select", "s", upper, "<SELECT name=\"\">s\n\n</SELECT>", 10},
        {7, "Option Selected", "o", upperAt, "<OPTION selected>o", 0},
        {7, "Multiple", "gone", upperAt, "MULTIPLE", 0},
        {7, "Multiple", "", upper, "multiple", 0},
        {8, "style_attr", "gone", upperAt, " STYLE=\"\"", 1},
        {8, "id_attr", "", upper, " id=\"\"", 1},
        {8, "comment", "", upper, "/**/", 2},
        {8, "comment", "c", upper, "/*c*/", 0},
        {8, "imp_attr", "gone", upperAt, " !important", 0},
        {8, "default", "gone", lowerEl,
         "<style type=\"text/css\">\r\n/* Style Sheet created with Quirnel */\r\n/* " QUIRNEL_WEB_ADDRESS
         " */\r\n<!--\r\n\r\n-->\r\n</style>",
         15},
        {9, "Script", "x", upper,
         "<SCRIPT type=\"text/javascript\">\r\n<!-- hide javascriptx\r\n\r\n// done hiding -->\r\n</SCRIPT>", 30},
        {9, "ScriptComment", "c", upper, "//c", 0},
        {9, "write", "w", upper, "document.write(\"w\");", 3},
        {9, "alert", "", upper, "alert(\"\");", 3},
        {9, "if", "gone", upper, "if ()\r\n\t{\r\n\t\r\n\t}", 3},
        {9, "function", "", upper, "function ()\r\n\t{\r\n\t\r\n\t}", 3},
        {10, "Map", "gone", upperAt,
         "<MAP NAME=\"\">\r\n\t<AREA SHAPE=\"\" COORDS=\"\" HREF=\"\">\r\n</MAP>", 46},
        {10, "Embed", "", upper, "<EMBED src=\"\" border=\"0\">", 13},
        {10, "Applet", "a", lowerEl, "<applet>a</applet>", 9},
        {10, "Object", "o", lowerEl, "<OBJECT>o</OBJECT>", 9},
        {10, "Marquee", "m", lowerEl, "<marquee loop=\"infinite\">m</marquee>", 10},
        {10, "Bgsound", "", upperAt, "<BGSOUND SRC=\"\">", 2},
    };
    for (const Case& c : cases) {
        const ToolbarButtonSpec* b = findToolbarButton(c.toolbar, QString::fromLatin1(c.key));
        ASSERT_NE(b, nullptr) << c.key;
        const ToolbarSnippet s = toolbarSnippet(*b, c.sel, c.o, c.lineStart);
        EXPECT_EQ(s.text, c.text) << c.key << " [" << c.sel.toStdString() << "]";
        EXPECT_EQ(s.back, c.back) << c.key;
    }
    // The back values that put the caret between two quotes really land there.
    for (auto [toolbar, key] : {std::pair{5, "Frame"}, {10, "Map"}, {10, "Embed"}, {2, "Basefont"}}) {
        const ToolbarSnippet s = toolbarSnippet(*findToolbarButton(toolbar, QString::fromLatin1(key)), {}, upper);
        // For Basefont the text has 18 characters and back is 2, so the caret is at 16. The three
        // characters from 14 on are then the equals sign and both quotes, with the caret between
        // the quotes.
        const qsizetype caret = s.text.size() - s.back;
        EXPECT_EQ(s.text.mid(caret - 2, 3), "=\"\"") << key;
    }
    // Only the frame and list item go to the line start first.
    for (const ToolbarSpec& t : toolbarTables())
        for (const ToolbarButtonSpec& b : t.buttons)
            EXPECT_EQ(b.homeStep, b.key == "Frame" || b.key == "Item") << b.key.toStdString();
}

TEST(ToolbarTables, UserButtonsComeFromTheSettings)
{
    // Start without saved buttons: the reset drops values held in memory, and removing the file
    // keeps old ones from being read again.
    SettingsStore::reset();
    QFile::remove(SettingsStore::filePath(settingsApp()));
    EXPECT_EQ(userButtonText(3), "");
    EXPECT_EQ(userButtonTip(3), "Undefined");
    saveUserButton(3, "a\r\nb", "Mine");
    saveUserButton(4, "x", "");
    SettingsStore::reset();  // read back from the file
    EXPECT_EQ(userButtonText(3), "a\r\nb");
    EXPECT_EQ(userButtonTip(3), "Mine");
    // Reads the raw entry to pin the name under which the text is stored, since a changed name
    // would lose buttons users have already saved. The line break must survive the trip through
    // the file too.
    EXPECT_EQ(SettingsStore::GetSetting(settingsApp(), "Config", "UDBaction3"), "a\r\nb");
    // A tip saved as empty reads like one that was not saved at all.
    EXPECT_EQ(userButtonTip(4), "Undefined");
    // Leaves neither a file nor cached values behind for tests that run later in the same process.
    QFile::remove(SettingsStore::filePath(settingsApp()));
    SettingsStore::reset();
}
