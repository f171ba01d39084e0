/*
 * Drives the body tag dialog against a fake host and checks what it reads, shows and writes back.
 * A test puts HTML in the host's text and then builds the dialog, which reads the body tag while
 * it is constructed, so the text has to be set first. The test next edits fields or clicks toolbar
 * buttons, with picker answers queued in the host's dialogs, and presses OK or Cancel. The outcome
 * is read from the host: its text, the recorded replacements, the messages and the caret.
 */
#include "core/ui/ToolWindows.h"
#include "elements/ui/ElementTools.h"
#include "elements/ui/QuickWindows.h"
#include "elements/ui/frmBody.h"
#include "platform/SettingsStore.h"
#include "support/ToolWindowTest.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace quirnel;
using namespace quirnel::test;

namespace {

class BodyEditorTest : public ToolWindowTest<frmBody> {
protected:
    // No test writes page.htm itself. Its path matters for its folder, since relative picture
    // names are resolved against it and picked files are written relative to it.
    void SetUp() override
    {
        ToolWindowTest::SetUp();
        host->path = dir.filePath("page.htm");
    }

    // The colour is packed with red in the lowest byte, 0xBBGGRR, so 0x0A80FF comes back in a
    // field as "#FF800A".
    PickerAnswer picked(qint64 colour) { PickerAnswer a; a.accepted = true; a.color = colour; return a; }
    // Creates any folders in the relative name, writes a small valid PNG there and returns its
    // full path, which is what a file picker would hand back.
    QString writePicture(const QString& relative)
    {
        const QString file = dir.path() + u'/' + relative;  // as text: ":x.png" is a name too
        QDir().mkpath(QFileInfo(file).absolutePath());
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::green);
        // EXPECT, not ASSERT: gtest's ASSERT macros return without a value, which does not compile
        // in a function that returns a string.
        EXPECT_TRUE(image.save(file, "PNG"));
        return file;
    }
    static QColor sampleColour(const QLabel* l) { return l->palette().color(QPalette::WindowText); }

    // gtest builds a new fixture for each test, so pictures written by one test are never found by
    // another; the folder is deleted with the fixture.
    QTemporaryDir dir;
};

}  // namespace

TEST_F(BodyEditorTest, OpensWithTheTagsValuesAndPreview)
{
    // The name on disk has a real space while the tag says %20: the preview must decode the name,
    // yet the field keeps the text as written.
    writePicture("img/sky bg.png");
    // Mixes unquoted, single-quoted and double-quoted values, since the reader has to accept all
    // three.
    host->text = "<html>\r\n<body id=main bgcolor=c0c0c0 text='Navy' alink=\"#FF0000\" "
                 "background=\"img/sky%20bg.png\">\r\n</body>";
    frmBody dlg(*host, host->hostWindow());
    EXPECT_EQ(dlg.windowTitle(), "Quirnel Body Editor");
    // Bare hex digits gain a "#" and keep their case, so c0c0c0 reads as "#c0c0c0"; a colour name
    // stays as typed, and attributes absent from the tag give empty strings.
    EXPECT_EQ(dlg.fields(), (BodyFields{"img/sky%20bg.png", "#c0c0c0", "Navy", "", "", "#FF0000"}));
    EXPECT_FALSE(dlg.Label1->isVisibleTo(&dlg));
    EXPECT_FALSE(dlg.bdyImage->pixmap().isNull());
    EXPECT_EQ(dlg.PicContainer->palette().color(QPalette::Window), QColor(0xc0, 0xc0, 0xc0));
    EXPECT_EQ(sampleColour(dlg.bdyLabelClr2), QColor("navy"));
    EXPECT_EQ(sampleColour(dlg.bdyLabelLnkClr2), QColor(0, 0, 255));  // the default link colour
    EXPECT_EQ(sampleColour(dlg.bdyLabelActLnk2), QColor(255, 0, 0));
    EXPECT_TRUE(host->messages.isEmpty());
}

// A picture whose name begins with ":" is the file beside the document, as any other name.
TEST_F(BodyEditorTest, PreviewOfAPictureNamedWithALeadingColon)
{
    // Qt treats a file name that starts with ":" as a resource path, so this picture loads only if
    // the document's folder is put in front of the name first.
    writePicture(":sky.png");
    host->text = "<body background=\":sky.png\">";
    frmBody dlg(*host, host->hostWindow());
    EXPECT_FALSE(dlg.bdyImage->pixmap().isNull());
    EXPECT_FALSE(dlg.Label1->isVisibleTo(&dlg));
}

TEST_F(BodyEditorTest, MissingPictureShowsTheNotice)
{
    host->text = "<body background=\"gone.gif\">";
    frmBody dlg(*host, host->hostWindow());
    // The geometry checks below need final sizes, which Qt settles when a window is shown.
    dlg.show();
    EXPECT_EQ(dlg.bdyTextImg->text(), "gone.gif");
    EXPECT_TRUE(dlg.Label1->isVisibleTo(&dlg));
    EXPECT_EQ(dlg.Label1->text(), "UNABLE TO DISPLAY\r\n\r\n    SELECTED IMAGE");
    // rect() is in the container's own coordinates and geometry() in those of the label's parent,
    // so the comparison holds as long as the labels are direct children of PicContainer.
    EXPECT_TRUE(dlg.PicContainer->rect().contains(dlg.Label1->geometry()));
    for (QLabel* sample : {dlg.bdyLabelClr2, dlg.bdyLabelLnkClr2, dlg.bdyLabelVisLnk2, dlg.bdyLabelActLnk2}) {
        SCOPED_TRACE(sample->text().toStdString());
        EXPECT_FALSE(dlg.Label1->geometry().intersects(sample->geometry())) << "the notice leaves the samples readable";
        EXPECT_TRUE(dlg.PicContainer->rect().contains(sample->geometry()));
    }
}

TEST_F(BodyEditorTest, PickerButtonsShowTheirPictures)
{
    frmBody dlg(*host, host->hostWindow());
    // QIcon has no equality operator, so both icons are rendered at the same size and their pixels
    // compared.
    const auto image = [](const QIcon& icon) { return icon.pixmap(16, 16).toImage(); };
    EXPECT_EQ(dlg.Toolbar[0]->objectName(), "imgBrowse");
    EXPECT_EQ(image(dlg.Toolbar[0]->icon()), image(quickIcon(QuickIcon::Folder)));
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dlg.Toolbar[i]->objectName(), "color");
        EXPECT_EQ(image(dlg.Toolbar[i]->icon()), image(quickIcon(QuickIcon::Colour))) << "a colour picture";
    }
}

TEST_F(BodyEditorTest, ColourPickersWriteHexAndStartFromTheirColour)
{
    // Pairs a toolbar button with the field it fills and the colour its picker must open with. The
    // colours are 0xBBGGRR again: 0xFF0000 is blue and 0x0000FF is red.
    const struct {
        int toolbar;
        qint64 initial;
        QLineEdit* frmBody::*field;
    } rows[] = {
        {2, 0x000000, &frmBody::bdyTextClr},
        {3, 0xFF0000, &frmBody::bdyTextLnkClr},
        {4, 0x800080, &frmBody::bdyTextVisLnk},
        {5, 0x0000FF, &frmBody::bdyTextActLnk},
    };
    frmBody dlg(*host, host->hostWindow());
    for (const auto& r : rows) {
        SCOPED_TRACE(r.toolbar);
        host->dialogs->answers = {picked(0x0A80FF)};  // red FF, green 80, blue 0A
        dlg.Toolbar[r.toolbar]->click();
        // Stops the test here if no picker opened, because last() on an empty list is invalid.
        ASSERT_FALSE(host->dialogs->requests.isEmpty());
        EXPECT_EQ(host->dialogs->requests.last().kind, DialogBackend::Color);
        EXPECT_EQ(host->dialogs->requests.last().color, r.initial);
        EXPECT_EQ((dlg.*r.field)->text(), "#FF800A");
    }
    // Button 1 sets the background, so besides the field, where 0x102030 becomes "#302010", the
    // preview must be repainted at once.
    host->dialogs->answers = {picked(0x102030)};
    dlg.Toolbar[1]->click();
    EXPECT_EQ(dlg.bdyTextBkgrndClr->text(), "#302010");
    EXPECT_EQ(dlg.PicContainer->palette().color(QPalette::Window), QColor(0x30, 0x20, 0x10));

    // The single queued answer was used up by the click before, and the field still holds the
    // value from the loop.
    dlg.Toolbar[2]->click();  // the picker is cancelled: nothing changes
    EXPECT_EQ(dlg.bdyTextClr->text(), "#FF800A");
}

TEST_F(BodyEditorTest, PickedPictureIsWrittenRelativeToTheDocument)
{
    const QString file = writePicture("img/a b.png");
    // Starts from a picture that does not exist, so the checks below also prove that picking a
    // good one hides the notice.
    host->text = "<body background=\"gone.gif\">";
    frmBody dlg(*host, host->hostWindow());
    PickerAnswer a;
    a.accepted = true;
    a.files = {file};
    host->dialogs->answers = {a};
    dlg.Toolbar[0]->click();
    EXPECT_EQ(host->dialogs->requests.last().filter,
              "Background Images - (*.jpg & *.gif & *.png)|*.jpg;*.gif;*.png");
    // The folder of page.htm is cut from the full path and the space is encoded, giving a value
    // that can stand in the tag.
    EXPECT_EQ(dlg.bdyTextImg->text(), "img/a%20b.png");
    EXPECT_FALSE(dlg.Label1->isVisibleTo(&dlg));
    EXPECT_FALSE(dlg.bdyImage->pixmap().isNull());
}

TEST_F(BodyEditorTest, OkRewritesTheTagInOneReplacement)
{
    // A changed attribute is rewritten in its place with quotes, a new one is appended at the end,
    // and untouched ones such as the unquoted id keep their exact spelling.
    host->text = "<html><head></head>\r\n<body id=x text=red onload=\"go()\">\r\n</body></html>";
    frmBody dlg(*host, host->hostWindow());
    dlg.bdyTextClr->setText("blue");
    dlg.bdyTextLnkClr->setText("#00FF00");
    dlg.cmdOk->click();
    ASSERT_EQ(host->replacements.size(), 1);
    EXPECT_EQ(host->text,
              "<html><head></head>\r\n<body id=x text=\"blue\" onload=\"go()\" link=\"#00FF00\">\r\n</body></html>");
    EXPECT_TRUE(host->changed);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

TEST_F(BodyEditorTest, OkWithNothingChangedLeavesTheDocument)
{
    // The field shows this value with a "#" added, so OK must not mistake that reading form for an
    // edit.
    host->text = "<body bgcolor=ffffff>\r\n</body>";
    frmBody dlg(*host, host->hostWindow());
    dlg.cmdOk->click();
    EXPECT_TRUE(host->replacements.isEmpty());
    EXPECT_FALSE(host->changed);
}

// The caret ends right after the last text OK wrote: the start tag, or an added "</BODY>" line.
TEST_F(BodyEditorTest, CaretEndsAfterTheLastTextWritten)
{
    const struct {
        const char* name;
        const char* document;
        const char* textColour;  // nullptr: left as read
        const char* beforeCaret;
    } cases[] = {
        {"a changed tag: after its \">\"", "<html><head></head>\r\n<body text=red>\r\n<p>x</p>\r\n</body></html>",
         "blue", "<html><head></head>\r\n<body text=\"blue\">"},
        {"nothing changed: after the start tag", "<body bgcolor=ffffff>\r\n<p>x</p>\r\n</body>", nullptr,
         "<body bgcolor=ffffff>"},
        {"an added </BODY>: after its line", "<html>\r\n<body>\r\n<p>x</p>\r\n</html>", "red",
         "<html>\r\n<body text=\"red\">\r\n<p>x</p>\r\n</BODY>\r\n"},
        {"no </HTML> either: at the end", "<body>\r\n<p>x</p>", nullptr, "<body>\r\n<p>x</p></BODY>\r\n"},
        {"no BODY at all: the tag at the caret, the end tag after it", "<html><head></head>\r\n<p>x</p>\r\n</html>",
         nullptr, "<html><head></head>\r\n<BODY>\r\n\r\n<p>x</p>\r\n</BODY>\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host = std::make_unique<FakeToolHost>();
        host->text = QString::fromLatin1(c.document);
        // Halfway is a usable spot for the case without a BODY: 38 characters give 19, right after
        // "</head>", where the new tag goes.
        host->selStart = host->lastCaret = host->text.size() / 2;
        frmBody dlg(*host, host->hostWindow());
        if (c.textColour)
            dlg.bdyTextClr->setText(c.textColour);
        dlg.cmdOk->click();
        EXPECT_EQ(host->text.left(host->caret()), QString::fromLatin1(c.beforeCaret));
        EXPECT_EQ(host->lastCaret, host->caret()) << "the caret is recorded";
    }
}

// A missing start tag goes on a line of its own at the caret recorded when the window opened;
// when that lies inside markup, after "</HEAD>", else after "<HTML>", else at the start.
TEST_F(BodyEditorTest, MissingStartTagGoesWhereTheCaretWasWhenTheWindowOpened)
{
    // In the second row, offset 12 falls inside "<p class=x>", which starts at 8. With no
    // "</HEAD>" present, the tag goes after "<html>", and the line break already there is not
    // doubled.
    const struct {
        const char* name;
        const char* document;
        qint64 openCaret;
        const char* result;
    } cases[] = {
        {"in the text", "hello world", 5, "hello\r\n<BODY text=\"red\">\r\n world</BODY>\r\n"},
        {"inside a tag", "<html>\r\n<p class=x>", 12, "<html>\r\n<BODY text=\"red\">\r\n<p class=x></BODY>\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host = std::make_unique<FakeToolHost>();
        host->text = QString::fromLatin1(c.document);
        host->lastCaret = c.openCaret;
        frmBody dlg(*host, host->hostWindow());
        EXPECT_EQ(dlg.OpenCaret, c.openCaret);
        host->lastCaret = 0;  // the place is the caret at opening, not at OK
        dlg.bdyTextClr->setText("red");
        dlg.cmdOk->click();
        // The start tag and the end tag are written at different places, yet both must arrive in a
        // single replacement.
        ASSERT_EQ(host->replacements.size(), 1);
        EXPECT_EQ(host->text, QString::fromLatin1(c.result));
    }
}

// OK on pages that broke the tag or the program before: the rewrite is right or it is refused with a
// message, the document unchanged and the dialog open.
TEST_F(BodyEditorTest, OkOnAwkwardPagesRewritesRightOrSaysWhy)
{
    // The first row checks that removing bgcolor still leaves a space before the attribute glued
    // to it. The last value holds both kinds of quotation mark, so neither can enclose it.
    const struct {
        const char* name;
        const char* document;
        QLineEdit* frmBody::*field;
        const char* value;
        const char* result;   // empty: refused
        const char* message;  // part of the refusal
    } cases[] = {
        {"a glued attribute emptied, no end tag", "<body bgcolor=\"#FFFFFF\"text=\"#000000\">", &frmBody::bdyTextBkgrndClr,
         "", "<body text=\"#000000\"></BODY>\r\n", ""},
        {"the page ends inside an attribute value", "<html><head></head>\n<p>Text <a href=\"next.htm",
         &frmBody::bdyTextClr, "red", "", "cannot be added"},
        {"a value that opens a quote", "<body>\r\n</body>", &frmBody::bdyTextClr, "a\" x='", "", "quotation marks"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One host serves all rows here, so messages and replacements are cleared by hand before
        // the counts below.
        host->text = c.document;
        host->messages.clear();
        host->replacements.clear();
        frmBody dlg(*host, host->hostWindow());
        (dlg.*c.field)->setText(c.value);
        dlg.cmdOk->click();
        if (*c.result) {
            EXPECT_EQ(host->text, c.result);
            EXPECT_EQ(dlg.result(), QDialog::Accepted);
            continue;
        }
        ASSERT_EQ(host->messages.size(), 1);
        EXPECT_EQ(host->messages[0].title, "Quirnel Body Error");
        EXPECT_TRUE(host->messages[0].text.contains(c.message)) << host->messages[0].text.toStdString();
        EXPECT_TRUE(host->replacements.isEmpty());
        EXPECT_EQ(host->text, c.document);
        EXPECT_NE(dlg.result(), QDialog::Accepted);
    }
}

TEST_F(BodyEditorTest, UnreadableTagIsReportedAndNothingChanges)
{
    // The quote after bgcolor is never closed, so the value runs on to the end of the text and no
    // ">" ends the tag.
    host->text = "<html>\r\n<body bgcolor=\"#FFFFFF>\r\n</html>";
    registerElementTools();
    // The call returns true although no window stays open; the failure shows in the message
    // instead.
    ASSERT_TRUE(openToolWindow("frmBody", *host));
    ASSERT_EQ(host->messages.size(), 1);
    EXPECT_EQ(host->messages[0].title, "Quirnel Body Error");
    EXPECT_EQ(visibleWindows(), 0);

    frmBody dlg(*host, host->hostWindow());
    dlg.bdyTextClr->setText("red");
    dlg.cmdOk->click();
    // The count includes the message from openToolWindow, so building the dialog and pressing OK
    // add exactly one more between them.
    EXPECT_EQ(host->messages.size(), 2);
    EXPECT_TRUE(host->replacements.isEmpty());
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
}

TEST_F(BodyEditorTest, OpensModalFromTheRegistry)
{
    host->text = "<body>";
    registerElementTools();
    // Registration has to come first, as the window is looked up by name. The call returns while
    // the modal window is still open, which lets the test find it and click Cancel.
    ASSERT_TRUE(openToolWindow("frmBody", *host));
    frmBody* open = visibleWindow();
    ASSERT_TRUE(open);
    EXPECT_TRUE(open->isModal());
    open->cmdCancel->click();
    EXPECT_TRUE(host->replacements.isEmpty());
}
