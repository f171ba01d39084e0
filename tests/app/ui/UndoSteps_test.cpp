// Undo the way a user reaches it: typing, Enter, arrow keys, clicks, Ctrl+Z and Edit › Undo,
// the clipboard keys and the dialogs' insertions, in colour modes Full and None. After every step
// the text, the Undo item and the changed mark are checked; no Undo may bring back what an
// earlier one took away, and one Undo takes back one step.

#include "support/UiTestSupport.h"

#include "app/MenuCommands.h"
#include "app/Toolbars.h"
#include "core/Document.h"
#include "core/ToolbarTables.h"
#include "core/Workspace.h"
#include "elements/ui/frmAnchor.h"
#include "elements/ui/frmBody.h"
#include "platform/ui/RichTextBox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <optional>

using namespace quirnel;
using namespace quirnel::test;

namespace {

const QByteArray kPage = "line1\nline2\nline3";
const QString kOpened = QStringLiteral("line1\r\nline2\r\nline3");

class UndoStepsTest : public UiFixture {
public:
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        ASSERT_EQ(focusEditor(), &editor());
        QTest::keyClick(&editor(), k, mods);
        pump();
    }
    void type(const QString& text)
    {
        ASSERT_EQ(focusEditor(), &editor());
        QTest::keyClicks(&editor(), text);
        pump();
    }
    // A left click into the text at the start of the line (counted from 1).
    void clickLine(int line)
    {
        RichTextBox& e = editor();
        const long pos = e.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line - 1));
        const QPoint at(int(e.SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, pos)) + 1,
                        int(e.SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, pos)) + 2);
        ASSERT_EQ(focusEditor(), &editor());
        QTest::mouseClick(e.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        pump();
    }
    void menuUndo()
    {
        w->menuItem(EditItem::Undo)->trigger();
        pump();
    }
    // F3, a target typed into Quick Link, Enter.
    void quickLink(const QString& href)
    {
        key(Qt::Key_F3);
        auto* dlg = qobject_cast<frmAnchor*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dlg) << "Quick Link is open";
        dlg->txtHREF->setFocus();
        QTest::keyClicks(dlg->txtHREF, href);
        QTest::keyClick(dlg->txtHREF, Qt::Key_Return);
        pump();
        ASSERT_FALSE(QApplication::activeModalWidget()) << "Quick Link is closed";
    }
    // The Body page's button, a text colour typed, OK.
    void bodyEditor(const QString& colour)
    {
        const ToolbarButtonSpec* b = findToolbarButton(3, QStringLiteral("Body"));
        ASSERT_TRUE(b);
        w->toolbars()->button(3, b->position)->trigger();
        pump();
        frmBody* dlg = w->findChild<frmBody*>();
        ASSERT_TRUE(dlg);
        QTest::keyClicks(dlg->bdyTextClr, colour);
        dlg->cmdOk->click();
        pump();
    }
    void editCut()
    {
        QAction* cut = w->menuItem(EditItem::Cut);
        ASSERT_TRUE(cut->isEnabled()) << "Edit › Cut is enabled";
        cut->trigger();
        pump();
    }
    void convertBoth()
    {
        w->menuItem(OptionsTagItem::ConvertBoth)->trigger();
        pump();
    }
    void save()
    {
        w->menuItem(FileItem::Save)->trigger();
        pump();
    }
    void closeAndReopen(const QString& path)
    {
        w->menuItem(FileItem::Close)->trigger();
        pump();
        dialogs->answers.append(PickerAnswer{true, {path}});
        w->menuItem(FileItem::Open)->trigger();
        pump();
    }

    bool undoEnabled() { return w->menuItem(EditItem::Undo)->isEnabled(); }
    bool changed() { return doc().changed; }
    QString path() { return doc().path; }
};

// One step of a row: what the user does, then what the document shows. `text` names a text noted
// earlier in the row ("opened" is the page as opened) or is a literal text.
struct Step {
    std::function<void(UndoStepsTest&)> act;
    QString text;                      // empty: not checked
    std::optional<bool> undo;          // Edit › Undo enabled
    std::optional<bool> changed;       // the changed mark
    QString note;                      // notes the text after the step under this name
};

Step act(std::function<void(UndoStepsTest&)> f, const QString& note = QString())
{
    return Step{std::move(f), QString(), std::nullopt, std::nullopt, note};
}
Step typed(const QString& s, const QString& note = QString())
{
    return act([s](UndoStepsTest& t) { t.type(s); }, note);
}
Step keyed(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& note = QString())
{
    return act([k, mods](UndoStepsTest& t) { t.key(k, mods); }, note);
}
Step ctrlZ(const QString& text, bool undo, std::optional<bool> changed = true)
{
    return Step{[](UndoStepsTest& t) { t.key(Qt::Key_Z, Qt::ControlModifier); }, text, undo, changed, QString()};
}
Step editUndo(const QString& text, bool undo, std::optional<bool> changed = true)
{
    return Step{[](UndoStepsTest& t) { t.menuUndo(); }, text, undo, changed, QString()};
}
Step clickLine(int line)
{
    return act([line](UndoStepsTest& t) { t.clickLine(line); });
}

struct Row {
    const char* name;
    const char* colorInfo;  // "2" Full, "0" None
    bool fromFile;          // the three-line page, else a new document
    std::vector<Step> steps;
};

std::vector<Row> rows()
{
    // Typing three lines, the last without Enter.
    const std::vector<Step> typing = {typed("a"), keyed(Qt::Key_Return), typed("b"), keyed(Qt::Key_Return),
                                      typed("c", "typed")};
    const auto typingThen = [&](std::vector<Step> then) {
        std::vector<Step> all = typing;
        all.insert(all.end(), then.begin(), then.end());
        return all;
    };
    const QString aLine = QStringLiteral("a\r\nline1\r\nline2\r\nline3");
    // Copy line1, paste it twice at its end, then an edit on line 2 by `last`.
    const auto pastes = [](Step last) {
        return std::vector<Step>{
            keyed(Qt::Key_End, Qt::ShiftModifier), keyed(Qt::Key_C, Qt::ControlModifier), keyed(Qt::Key_End),
            keyed(Qt::Key_V, Qt::ControlModifier, "one paste"), keyed(Qt::Key_V, Qt::ControlModifier, "two pastes"),
            keyed(Qt::Key_Down), last,
            ctrlZ("two pastes", true), ctrlZ("one paste", true), ctrlZ("opened", false)};
    };
    const auto threeParagraphs = [](Step insertion, Step undo1, Step undo2, Step undo3, Step undo4) {
        return std::vector<Step>{typed("<p>one</p>"), keyed(Qt::Key_Return, {}, "one"), typed("<p>two</p>"),
                                 keyed(Qt::Key_Return, {}, "two"), typed("<p>three</p>", "three"), insertion,
                                 undo1, undo2, undo3, undo4};
    };

    const Step link = act([](UndoStepsTest& t) { t.quickLink("x.html"); });
    const Step body = act([](UndoStepsTest& t) { t.bodyEditor("red"); });
    const Step editCut = act([](UndoStepsTest& t) { t.editCut(); });
    const Step convertBoth = act([](UndoStepsTest& t) { t.convertBoth(); });

    std::vector<Row> all;
    for (const char* mode : {"2", "0"}) {
        all.push_back({"typing, Ctrl+Z", mode, true,
                       typingThen({ctrlZ(aLine, true), ctrlZ("opened", false), ctrlZ("opened", false)})});
        all.push_back({"typing, Edit › Undo, a click on another line, Edit › Undo", mode, true,
                       typingThen({editUndo(aLine, true), clickLine(3), editUndo("opened", false)})});
        all.push_back({"typing, Ctrl+Z, a click on another line, Ctrl+Z", mode, true,
                       typingThen({ctrlZ(aLine, true), clickLine(4), ctrlZ("opened", false)})});
        all.push_back({"paste twice, Delete on the next line", mode, true, pastes(keyed(Qt::Key_Delete))});
        // Right after an Undo, Delete and Edit › Cut store the text before them as their own
        // step, so the next Undo takes back that edit alone; an edit that stores one step takes
        // the first Undo back with it.
        all.push_back({"typing, Ctrl+Z, Delete, Ctrl+Z", mode, true,
                       typingThen({ctrlZ(aLine, true), keyed(Qt::Key_Home, Qt::ControlModifier),
                                   keyed(Qt::Key_Delete), ctrlZ(aLine, true), ctrlZ("typed", true),
                                   ctrlZ("opened", false)})});
        all.push_back({"typing, Ctrl+Z, Edit › Cut, Ctrl+Z", mode, true,
                       typingThen({ctrlZ(aLine, true), keyed(Qt::Key_Home, Qt::ControlModifier),
                                   keyed(Qt::Key_End, Qt::ShiftModifier), editCut,
                                   Step{{}, QStringLiteral("\r\n") + kOpened, true, true, QString()}, ctrlZ(aLine, true),
                                   ctrlZ("typed", true), ctrlZ("opened", false)})});
        all.push_back({"typing, Ctrl+Z, Delete at the end changes nothing, Ctrl+Z", mode, true,
                       typingThen({ctrlZ(aLine, true), keyed(Qt::Key_End, Qt::ControlModifier),
                                   keyed(Qt::Key_Delete), ctrlZ("opened", false)})});
        all.push_back({"typing, Ctrl+Z, Quick Link, Ctrl+Z", mode, true,
                       typingThen({ctrlZ(aLine, true), link, ctrlZ("typed", true), ctrlZ("opened", false)})});
        // Undo back to the opened text puts the caret where the opened text had it, not where a
        // Ctrl move before the insertion left it: the Ctrl key's release sees the line change, and
        // the snapshot it stores (or recolours with, after a letter typed and erased) is the
        // opened text again.
        all.push_back({"Ctrl+End, Quick Link, Ctrl+Z, typing", mode, true,
                       {keyed(Qt::Key_End, Qt::ControlModifier), link, ctrlZ("opened", false), typed("k"),
                        Step{{}, QStringLiteral("k") + kOpened, std::nullopt, true, QString()}}});
        all.push_back({"a letter typed and erased, Ctrl+End, Quick Link, Ctrl+Z, typing", mode, true,
                       {typed("a"), keyed(Qt::Key_Backspace), keyed(Qt::Key_End, Qt::ControlModifier), link,
                        ctrlZ("opened", false), typed("k"),
                        Step{{}, QStringLiteral("k") + kOpened, std::nullopt, true, QString()}}});
        all.push_back({"typing a tag, Ctrl+Z, Convert Both, Ctrl+Z", mode, true,
                       {typed("<b>a</b>"), keyed(Qt::Key_Return), typed("b"), keyed(Qt::Key_Return),
                        typed("c", "typed"), ctrlZ(QStringLiteral("<b>a</b>\r\n") + kOpened, true), convertBoth,
                        Step{{}, QStringLiteral("<B>a</B>\r\n") + kOpened, true, true, QString()},
                        ctrlZ("typed", true), ctrlZ("opened", false)}});
    }
    // The editor's own Ctrl+X stores no step, as typing does: the first Undo takes it back with
    // the second paste.
    all.push_back({"paste twice, Ctrl+X on the next line", "2", true,
                   {keyed(Qt::Key_End, Qt::ShiftModifier), keyed(Qt::Key_C, Qt::ControlModifier), keyed(Qt::Key_End),
                    keyed(Qt::Key_V, Qt::ControlModifier, "one paste"), keyed(Qt::Key_V, Qt::ControlModifier),
                    keyed(Qt::Key_Down), keyed(Qt::Key_End, Qt::ShiftModifier), keyed(Qt::Key_X, Qt::ControlModifier),
                    ctrlZ("one paste", true), ctrlZ("opened", false), ctrlZ("opened", false)}});
    all.push_back({"typing, the Body Editor's rewrite from another line", "2", true,
                   {typed("x", "typed"), keyed(Qt::Key_Down), body, ctrlZ("typed", true), ctrlZ("opened", false),
                    ctrlZ("opened", false)}});
    all.push_back({"typed text stays when Ctrl+Z takes back a link", "2", true,
                   {typed("word ", "typed"), link, ctrlZ("typed", true), ctrlZ("opened", false)}});
    all.push_back({"three paragraphs and Quick Link, Ctrl+Z", "2", false,
                   threeParagraphs(link, ctrlZ("three", true), ctrlZ("two", true), ctrlZ("one", true),
                                   ctrlZ("", false))});
    all.push_back({"three paragraphs and Quick Link, Edit › Undo", "2", false,
                   threeParagraphs(link, editUndo("three", true), editUndo("two", true), editUndo("one", true),
                                   editUndo("", false))});
    all.push_back({"three paragraphs and the Body Editor, Ctrl+Z", "2", false,
                   threeParagraphs(body, ctrlZ("three", true), ctrlZ("two", true), ctrlZ("one", true),
                                   ctrlZ("", false))});
    // Ctrl+Z with nothing to undo changes neither the text nor the mark.
    all.push_back({"Ctrl+Z on a freshly opened file", "2", true, {ctrlZ("opened", false, false)}});
    all.push_back({"Ctrl+Z right after a Save", "2", true,
                   {typed("a"), keyed(Qt::Key_Return),
                    act([](UndoStepsTest& t) { t.save(); }, "saved"), ctrlZ("saved", false, false),
                    ctrlZ("saved", false, false)}});
    all.push_back({"Ctrl+Z after a Close and reopen", "2", true,
                   {typed("a"), act([](UndoStepsTest& t) { t.save(); }, "saved"),
                    act([](UndoStepsTest& t) { t.closeAndReopen(t.path()); }), ctrlZ("saved", false, false)}});
    return all;
}

}  // namespace

TEST_F(UndoStepsTest, UndoNeverBringsBackWhatItTookAway)
{
    for (const Row& row : rows()) {
        SCOPED_TRACE(std::string(row.name) + (QByteArray(row.colorInfo) == "0" ? ", colour mode None" : ""));
        setConfig("ColorInfo", QString::fromLatin1(row.colorInfo));
        start(row.fromFile ? writeFile("page.html", kPage) : QString());
        focusEditor();
        editor().setSelStart(0);
        QMap<QString, QString> noted{{QStringLiteral("opened"), editor().Text()}};
        if (row.fromFile)
            ASSERT_EQ(noted["opened"], kOpened);
        int n = 0;
        for (const Step& step : row.steps) {
            SCOPED_TRACE("step " + std::to_string(++n));
            if (step.act)
                step.act(*this);
            if (HasFatalFailure())
                return;
            if (!step.note.isEmpty())
                noted[step.note] = editor().Text();
            if (!step.text.isNull() || step.undo) {
                const QString expected = noted.value(step.text, step.text);
                EXPECT_EQ(editor().Text().toStdString(), expected.toStdString());
            }
            if (step.undo)
                EXPECT_EQ(undoEnabled(), *step.undo);
            if (step.changed)
                EXPECT_EQ(changed(), *step.changed);
        }
        TearDown();
        SetUp();
    }
}
