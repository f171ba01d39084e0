// Input that reaches a window after it closed: a click on Close (or Cancel, or the close box) and
// a key or click that runs the window's work, read in one batch. The window's work must not run,
// no document may change and the program must live; a window closed while one of its handlers
// lets events run is deleted only after that handler has returned.

#include "support/BatchInputSupport.h"
#include "support/UiTestSupport.h"

#include "app/DocumentCommands.h"
#include "core/Document.h"
#include "core/FindReplace.h"
#include "core/MenuTables.h"
#include "core/ui/frmExtFind.h"
#include "core/ui/frmLog.h"
#include "platform/ui/RichTextBox.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace quirnel;
using namespace quirnel::test;

namespace {

class ClosedWindowsTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        searchState() = SearchState();
    }
    void TearDown() override
    {
        delete advancedFindWindow();
        delete logWindow();
        UiFixture::TearDown();
    }

    // Two pages holding "o", the second active, and Advanced Find opened from the Edit menu with
    // "o" typed as the text to find and "0" as its replacement.
    frmExtFind* openAdvancedFind()
    {
        pages = {writeFile("one.html", "one o\n"), writeFile("two.html", "two o\n")};
        start(pages[0]);
        OpenDocumentFile(*w, pages[1]);
        w->show();
        texts = documentTexts();
        w->menuItem(EditItem::AdvancedFind)->trigger();
        pump();
        frmExtFind* f = advancedFindWindow();
        if (!f)
            return nullptr;
        for (auto [box, text] : {std::pair{f->txtFind, "o"}, std::pair{f->txtReplace, "0"}}) {
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, QString::fromLatin1(text));
        }
        EXPECT_TRUE(f->cmdOK->isEnabled());
        return f;
    }

    // Each document's text and changed mark.
    std::string documentTexts()
    {
        QStringList all;
        for (int i : w->documentIndexes())
            all << w->txtEdit(i)->Text() + (w->document(i)->changed ? " (changed)" : "");
        return all.join(QStringLiteral(" | ")).toStdString();
    }

    QStringList pages;
    std::string texts;  // the documents' texts before the window opened
};

}  // namespace

// Esc presses Advanced Find's OK. After Close or the close box, an Esc read in the same batch
// must neither run the replace over the open documents nor bring up the log, and the window
// goes away without taking the program with it.
TEST_F(ClosedWindowsTest, EscAfterAdvancedFindClosedRunsNothing)
{
    const struct {
        const char* name;
        std::function<void(frmExtFind*)> close;
    } cases[] = {
        {"Close", [](frmExtFind* f) { postClick(f->cmdCancel); }},
        {"the close box", [](frmExtFind* f) { postCloseBox(f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<frmExtFind> f = openAdvancedFind();
        ASSERT_TRUE(f);
        c.close(f);
        postKey(f->txtFind, Qt::Key_Escape);
        pump();
        pump();
        EXPECT_FALSE(f) << "the window is gone";
        EXPECT_EQ(documentTexts(), texts);
        EXPECT_FALSE(logWindow() && logWindow()->isVisible()) << "no log came up";
        EXPECT_TRUE(prompts->shown.isEmpty());
        TearDown();
        SetUp();
    }
}

// The close box while a replace runs (the run lets events in between files): the run ends over
// every document, and the window is deleted only after it.
TEST_F(ClosedWindowsTest, AdvancedFindClosedDuringItsRunIsDeletedAfterIt)
{
    QPointer<frmExtFind> f = openAdvancedFind();
    ASSERT_TRUE(f);
    bool running = false;
    bool deletedWhileRunning = false;
    // From the press until the click's handler has returned.
    QObject::connect(f->cmdOK, &QPushButton::pressed, [&] { running = true; });
    QObject::connect(f->cmdOK, &QPushButton::clicked, [&] { running = false; });
    QObject::connect(f, &QObject::destroyed, [&] { deletedWhileRunning = running; });
    // Its first file done, the run lets events in: the close box is one of them.
    postClick(f->cmdOK);
    postCloseBox(f);
    pump();
    pump();
    EXPECT_FALSE(deletedWhileRunning);
    EXPECT_FALSE(f) << "deleted once the run was over";
    EXPECT_EQ(documentTexts(), "0ne 0\r\n (changed) | tw0 0\r\n (changed)");
}
