/*
 * Drives the quick insertion dialogs and the character window as a user would, filling boxes and
 * clicking buttons. A dialog turns its boxes into markup on OK and passes it to a fake host, where
 * the tests read the resulting text, the caret, the messages and the recorded insertions. File and
 * colour pickers are answered from a queue on the host, which has to be filled before the button
 * is clicked; with nothing queued, the picker counts as cancelled. Several options and window
 * places go through the configuration from one dialog to the next, so the order of steps within a
 * test matters.
 */
#include "support/FakeToolHost.h"
#include "support/TagCaseSupport.h"
#include "support/WindowTestSupport.h"

#include "core/ui/ToolWindows.h"
#include "elements/ui/ElementTools.h"
#include "elements/ui/frmAnchor.h"
#include "elements/ui/frmFont.h"
#include "core/ui/frmFontList.h"
#include "elements/ui/frmQImage.h"
#include "elements/ui/frmSmallDialogs.h"
#include "elements/ui/frmSpecChar.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Screen.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

using namespace quirnel;
using namespace quirnel::test;

namespace {

// Holds one host for the whole test. As a plain member it is destroyed after TearDown has run, so
// dialogs that a test leaves behind can be disposed of while it still exists.
class QuickDialogsTest : public WindowFixture {
protected:
    FakeToolHost host;

    void SetUp() override
    {
        WindowFixture::SetUp();
        registerElementTools();
    }

    void TearDown() override
    {
        // Dialogs with a parent are top-level widgets too, so this also finds those opened as
        // children of the host's window. They are marked for deletion rather than deleted on the
        // spot, because deleting one may take others in the list with it.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog*>(w))
                w->deleteLater();
        WindowFixture::TearDown();
    }

    // The document and its selection.
    void document(const QString& text, qint64 selStart, qint64 selLength = 0)
    {
        // Sets just the text and the selection. Insertions and messages recorded earlier stay, so
        // a test that counts them again has to clear them itself.
        host.text = text;
        host.selStart = selStart;
        host.selLength = selLength;
    }
    // A picture file of the given pixel size.
    QString picture(const QString& name, int w, int h)
    {
        // Qt takes the file format from the suffix when saving, so the name must end in one that
        // Qt can write, such as .png.
        const QString path = dir.filePath(name);
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::red);
        EXPECT_TRUE(image.save(path));
        return path;
    }
    // Queues one accepted answer, which the next picker uses up. It must come before the click
    // that opens the picker.
    void pick(const QString& path) { host.dialogs->answers.append(PickerAnswer{true, {path}}); }
    // The marker text makes a failed comparison say that nothing was inserted, and it avoids
    // calling last() on an empty list.
    QString lastInsert() const { return host.inserts.isEmpty() ? QString("<none>") : host.inserts.last().TextBuffer; }
};

// Lower case elements with upper case attributes, the reverse of what default options give, so a
// mix-up of the two flags shows in the expected text.
const TagCaseOptions kLowerUpper = caseOptions(false, false);

}  // namespace

// ---------------------------------------------------------------- rule, comment, e-mail

TEST_F(QuickDialogsTest, RuleDialog)
{
    // A size of 3 and a width of 100 count as defaults and are left out of the tag. Two steps up
    // give size 5, and fifty steps down give a width of 50%. The spinners stop at their limits:
    // five steps down from 3 end at 0, which is written since it is not the default. The typed
    // width is compared as a number, so 100.0 is still the default.
    const struct {
        const char* name;
        const char* align;
        int sizeSteps, widthSteps;  // spinner clicks, negative downwards
        const char* typedWidth;     // nullptr: keep the box
        bool noShade;
        TagCaseOptions options;
        const char* out;
    } cases[] = {
        {"defaults untouched", "", 0, 0, nullptr, false, {}, "<HR>"},
        {"defaults, lower case", "", 0, 0, nullptr, false, kLowerUpper, "<hr>"},
        {"spinners and every option", "center", 2, -50, nullptr, true, {}, "<HR align=\"center\" width=\"50%\" size=\"5\" noshade>"},
        {"width spinner stops at 100", "", 0, 3, nullptr, false, {}, "<HR>"},
        {"size spinner down to 0", "", -5, 0, nullptr, false, {}, "<HR size=\"0\">"},
        {"typed 100.0 counts as 100", "", 0, 0, "100.0", false, {}, "<HR>"},
        {"other cases", "right", 0, -1, nullptr, true, kLowerUpper, "<hr ALIGN=\"right\" WIDTH=\"99%\" NOSHADE>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // XY is selected, and it is replaced rather than wrapped, because a rule has no content.
        document("abXYcd", 2, 2);
        host.options = c.options;
        frmHR dlg(host);
        EXPECT_EQ(dlg.windowTitle(), "Horizontal Rule");
        EXPECT_EQ(dlg.txtSize->text(), "3");
        EXPECT_EQ(dlg.txtWidth->text(), "100");
        EXPECT_EQ(dlg.cboAlign->currentText(), "");
        dlg.cboAlign->setEditText(c.align);
        for (int i = 0; i < std::abs(c.sizeSteps); ++i)
            (c.sizeSteps > 0 ? dlg.UpDnSizeUp : dlg.UpDnSizeDown)->click();
        for (int i = 0; i < std::abs(c.widthSteps); ++i)
            (c.widthSteps > 0 ? dlg.UpDnWidthUp : dlg.UpDnWidthDown)->click();
        // A null pointer leaves the box as the spinners left it, which an empty string would not
        // do.
        if (c.typedWidth)
            dlg.txtWidth->setText(c.typedWidth);
        dlg.chkShade->setChecked(c.noShade);
        dlg.cmdOK->click();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(host.text, "ab" + QString(c.out) + "cd") << "the selection is replaced";
        // Two characters stand before the tag, so the caret ends up directly behind it.
        EXPECT_EQ(host.caret(), 2 + qsizetype(strlen(c.out)));
    }
}

TEST_F(QuickDialogsTest, CommentAndEmailDialogs)
{
    // The selection begins after the x and covers 3 + 3 + 2 + 4 + 4 = 16 characters, with the line
    // break counting as two.
    document("x<B>old\r\nline</B>y", 1, 16);
    {
        frmComment dlg(host);
        EXPECT_EQ(dlg.windowTitle(), "Quirnel Comment Editor");
        // The box has single newline characters, so the carriage return of the document is gone
        // while the text is being edited.
        EXPECT_EQ(dlg.txtComment->toPlainText(), "<B>old\nline</B>") << "the selection to edit";
        dlg.txtComment->setPlainText("new\nline");
        dlg.ComCmdOK->click();
    }
    // The dialog hands over newlines alone, and the host's document gets carriage return and
    // newline. That is why the caret below is at 19: one character before the comment and 18 in
    // it, two of them for the line break.
    EXPECT_EQ(lastInsert(), "<!-- new\nline -->");
    EXPECT_EQ(host.text, "x<!-- new\r\nline -->y");
    EXPECT_EQ(host.caret(), 19);

    document("", 0);
    {
        frmComment dlg(host);
        dlg.ComCmdOK->click();
    }
    EXPECT_EQ(host.text, "<!--  -->") << "two blanks between the markers";

    document("ab", 1, 0);
    {
        frmEmail dlg(host);
        EXPECT_EQ(dlg.windowTitle(), "Email");
        EXPECT_EQ(dlg.txtEmail->text(), "");
        // The address is passed on as typed after the mailto: prefix, with its question mark and
        // subject.
        dlg.txtEmail->setText("me@x.org?subject=Hello");
        dlg.txtDescription->setPlainText("Write to me");
        dlg.cmdOK->click();
    }
    EXPECT_EQ(host.text, "a<A href=\"mailto:me@x.org?subject=Hello\">Write to me</A>b");
    // One character from the end is the position between the end tag and the b.
    EXPECT_EQ(host.caret(), host.text.size() - 1);

    // Cancel and the title-bar button insert nothing.
    const qsizetype inserts = host.inserts.size();
    {
        frmComment c(host);
        c.txtComment->setPlainText("x");
        c.ComCmdCancel->click();
        frmEmail e(host);
        e.txtEmail->setText("x");
        // The dialog is shown first so that close() acts on an open window, as the title-bar
        // button would.
        e.show();
        e.close();
        frmHR r(host);
        r.cmdCancel->click();
    }
    EXPECT_EQ(host.inserts.size(), inserts);
    EXPECT_EQ(host.text, "a<A href=\"mailto:me@x.org?subject=Hello\">Write to me</A>b");
}

TEST_F(QuickDialogsTest, EmailRemembersItsPlace)
{
    const QRect screen = Screen::availablePixels();
    // Places the owner explicitly, so that the centred position and the stored one cannot happen
    // to agree.
    host.hostWindow()->setGeometry(screen.x() + 50, screen.y() + 40, 700, 500);
    const int pixel = int(Screen::twipsPerPixel()) + 1;
    {
        frmEmail dlg(host);
        const QRect o = host.hostWindow()->frameGeometry();
        EXPECT_NEAR(dlg.x(), o.x() + o.width() / 2 - dlg.width() / 2, 2) << "centred on the main window at first";
        EXPECT_NEAR(dlg.y(), o.y() + o.height() / 2 - dlg.height() / 2, 2);
        dlg.move(screen.x() + Screen::toPixels(600), screen.y() + Screen::toPixels(300));
        // OK stores the place as well as handing over the text. The numbers kept are relative to
        // the usable screen area, in twips.
        dlg.cmdOK->click();
    }
    EXPECT_NEAR(config("frmEmailTop").toInt(), 300, pixel);
    EXPECT_NEAR(config("frmEmailLeft").toInt(), 600, pixel);
    frmEmail again(host);
    // Compared exactly, without the tolerance used for the twips: the way from pixels to twips and
    // back has to end at the same pixel, or the window would creep at each opening.
    EXPECT_EQ(again.pos(), QPoint(screen.x() + Screen::toPixels(600), screen.y() + Screen::toPixels(300)));
}

// ---------------------------------------------------------------- Quick Font

TEST_F(QuickDialogsTest, QuickFontWrapsTheSelection)
{
    // The size is made of a sign and a number, and either both are filled or neither is. Empty
    // boxes leave their attribute out, yet the tags still go in around the selection.
    const struct {
        const char* name;
        const char* sign;
        const char* number;
        const char* face;
        const char* colour;
        TagCaseOptions options;
        const char* out;  // nullptr: refused
    } cases[] = {
        {"all empty", "", "", "", "", {}, "<FONT>sel</FONT>"},
        {"size and face", "+", "2", "Arial", "", {}, "<FONT size=\"+2\" face=\"Arial\">sel</FONT>"},
        {"other cases", "-", "1", "Arial", "#0000FF", kLowerUpper, "<font SIZE=\"-1\" FACE=\"Arial\" COLOR=\"#0000FF\">sel</font>"},
        {"sign without number", "+", "", "", "", {}, nullptr},
        {"number without sign", "", "4", "", "", {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        document("a sel b", 2, 3);
        host.options = c.options;
        // The host is shared by all cases, so old records are cleared before the counts below.
        host.messages.clear();
        host.inserts.clear();
        frmFont dlg(host);
        // Shown on purpose: whether the dialog is still visible after OK is what tells a refusal
        // from an acceptance.
        dlg.show();
        EXPECT_EQ(dlg.windowTitle(), "Quirnel Quick Font");
        dlg.FontComboSize1->setEditText(c.sign);
        dlg.FontComboSize2->setEditText(c.number);
        dlg.FontTextFace->setText(c.face);
        dlg.FontTextColor->setText(c.colour);
        dlg.FontCmdOK->click();
        if (!c.out) {
            ASSERT_EQ(host.messages.size(), 1);
            EXPECT_EQ(host.messages[0].text, "Size entry requires both fields to be completed!");
            EXPECT_EQ(host.messages[0].title, "Quirnel Font Error");
            EXPECT_EQ(host.messages[0].style, vbOKOnly);
            EXPECT_TRUE(host.inserts.isEmpty());
            EXPECT_TRUE(dlg.isVisible()) << "the dialog stays open";
            // The checks below measure c.out with strlen, which must not be given the null pointer
            // of a refused case.
            continue;
        }
        EXPECT_TRUE(host.messages.isEmpty());
        EXPECT_EQ(host.text, "a " + QString(c.out) + " b");
        // The end tag of FONT has 7 characters, so the caret stands directly behind the wrapped
        // text.
        EXPECT_EQ(host.caret(), 2 + qsizetype(strlen(c.out)) - 7) << "before the end tag";
        EXPECT_FALSE(dlg.isVisible());
    }
}

TEST_F(QuickDialogsTest, QuickFontPickers)
{
    frmFont dlg(host);
    // Colour numbers keep red in the lowest byte and blue in the highest. 0xFF0000 is therefore
    // blue, written as #0000FF in the box, and the 255 that the picker starts from is red.
    host.dialogs->answers.append(PickerAnswer{true, {}, 0xFF0000});  // pure blue
    dlg.FontToolBarColor->click();
    EXPECT_EQ(dlg.FontTextColor->text(), "#0000FF");
    ASSERT_EQ(host.dialogs->requests.size(), 1);
    EXPECT_EQ(host.dialogs->requests[0].kind, DialogBackend::Color);
    EXPECT_EQ(host.dialogs->requests[0].color, 255) << "starts from red";
    // The one queued answer has been used up, so this picker returns as cancelled and the box must
    // keep its colour.
    dlg.FontToolBarColor->click();  // cancelled
    EXPECT_EQ(dlg.FontTextColor->text(), "#0000FF");
    EXPECT_EQ(dlg.FontToolBarColor->toolTip(), "Set Font Color");
    EXPECT_EQ(dlg.FontToolBarFace->toolTip(), "Set Font Face");

    // The face button asks the font selection, owned by the dialog; OK without a click hands
    // over the first family, Cancel keeps the box.
    for (bool ok : {true, false}) {
        QString first;
        bool owned = false;
        // The font list runs its own event loop, and the click below returns only after the list
        // has closed. The timer has to be set before that click; it then fires inside the loop and
        // presses the button. The variables captured by reference still exist at that point, since
        // the click has not yet returned.
        QTimer::singleShot(0, [&] {
            if (auto* list = qobject_cast<frmFontList*>(QApplication::activeModalWidget())) {
                owned = list->parentWidget() == &dlg;
                first = list->lstFontList->item(0)->text();
                (ok ? list->cmdOK : list->cmdCancel)->click();
            }
        });
        // Gives the box a known text in both rounds, so that Cancel can be seen to leave it alone
        // and OK to replace it.
        dlg.FontTextFace->setText("typed");
        dlg.FontToolBarFace->click();
        EXPECT_TRUE(owned);
        EXPECT_EQ(dlg.FontTextFace->text(), ok ? first : QString("typed"));
    }
}

// ---------------------------------------------------------------- Quick Image

TEST_F(QuickDialogsTest, QuickImageFromThePicker)
{
    const QString gif = picture("my pic.png", 40, 30);
    document("a|b", 1, 1);
    frmQImage dlg(host);
    EXPECT_EQ(dlg.windowTitle(), "Quirnel Quick Image");
    // With nothing stored yet the first option is on, which writes the file name alone. The folder
    // box belongs to the third option and is therefore disabled.
    EXPECT_TRUE(dlg.optImage[0]->isChecked());
    EXPECT_EQ(dlg.txtRelPath->text(), "images");
    EXPECT_FALSE(dlg.txtRelPath->isEnabled());
    EXPECT_EQ(dlg.cmbBorder->currentText(), "0");
    EXPECT_EQ(dlg.width(), Screen::toPixels(4875)) << "compact";

    pick(gif);
    dlg.cmdFindImg->click();
    const DialogBackend::Request& r = host.dialogs->requests.last();
    EXPECT_EQ(r.filter, "Background Images - (*.jpg & *.gif & *.png)|*.jpg;*.gif;*.png");
    EXPECT_EQ(r.initDir, host.panel);
    // The name box gets the plain file name with its blank; the encoding as %20 happens when the
    // markup is built.
    EXPECT_EQ(dlg.txtSource->text(), "my pic.png");
    EXPECT_EQ(dlg.txtPath->text(), gif);
    EXPECT_EQ(dlg.txtWidth->text(), "40");
    EXPECT_EQ(dlg.txtHeight->text(), "30");
    const double w = Screen::toTwips(40);
    // The preview sets the width: 4695 twips to its left, the picture, and margins of 90 and 180.
    // At 15 twips per pixel the picture takes 600, which makes 5565 twips or 371 pixels, against
    // 325 for the compact form.
    EXPECT_EQ(dlg.width(), Screen::toPixels(4695 + w + 90 + 180)) << "widened just enough for the preview";
    EXPECT_FALSE(dlg.hsbPreview->isVisibleTo(&dlg));

    dlg.txtAltText->setText("A cat");
    dlg.cmdOK->click();
    // Width, height and border are written without quotes, and two blanks stand before alt when no
    // other attribute follows the border. The selected bar is replaced by the tag.
    EXPECT_EQ(host.text, "a<IMG src=\"my%20pic.png\" width=40 height=30 border=0  alt=\"A cat\">b");
    EXPECT_EQ(host.caret(), host.text.size() - 1);
}

TEST_F(QuickDialogsTest, QuickImageWritesTypedNamesAsTyped)
{
    const QString png = picture("a b.png", 10, 10);
    // A picked name is percent-encoded, while one edited by hand goes out as typed, even if a file
    // was picked before. Option 0 writes the name, option 1 the path as a file URL, and option 2
    // the folder, a slash and the name. The folder here is the default "images", so "x/y z.gif"
    // becomes "images/x/y z.gif".
    const struct {
        const char* name;
        bool pick;             // a file is picked first
        const char* source;    // then typed over the name; nullptr: left
        const char* path;      // then typed over the path; nullptr: left
        int option;
        const char* src;
    } cases[] = {
        {"typed name", false, "my pics/cat & dog.jpg", nullptr, 0, "my pics/cat & dog.jpg"},
        {"picked name", true, nullptr, nullptr, 0, "a%20b.png"},
        {"picked, then the name edited", true, "a b2.png", nullptr, 0, "a b2.png"},
        {"typed path", false, "c.jpg", "/w/my pics/c.jpg", 1, "file:///w/my pics/c.jpg"},
        {"picked, then the path edited", true, nullptr, "/w/x y.png", 1, "file:///w/x y.png"},
        {"typed name in the relative folder", false, "x/y z.gif", nullptr, 2, "images/x/y z.gif"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frmQImage dlg(host);
        if (c.pick) {
            pick(png);
            dlg.cmdFindImg->click();
        }
        if (c.source) {
            // Selecting everything first makes the keys replace the name instead of adding to it.
            // Key events are used because Qt emits textEdited for them and not for setText.
            dlg.txtSource->selectAll();
            QTest::keyClicks(dlg.txtSource, c.source);
        }
        if (c.path) {
            dlg.txtPath->selectAll();
            QTest::keyClicks(dlg.txtPath, c.path);
        }
        // Clicked in each case, because the option chosen by the case before is remembered and the
        // new dialog opens with it.
        dlg.optImage[c.option]->click();
        dlg.cmdOK->click();
        // Compares the beginning alone, since a picked file also fills in the width and height
        // that follow.
        EXPECT_TRUE(lastInsert().startsWith(QString("<IMG src=\"%1\"").arg(c.src))) << lastInsert().toStdString();
    }
}

TEST_F(QuickDialogsTest, QuickImageCaptionsShowWhole)
{
    frmQImage dlg(host);
    dlg.show();
    const QRect frame = dlg.fraContents->rect();
    const std::pair<const char*, QWidget*> labelled[] = {
        {"Relative Path", dlg.txtRelPath}, {"Alt Text", dlg.txtAltText}, {"Use Map", dlg.txtUseMap},
        {"Width", dlg.txtWidth},           {"Height", dlg.txtHeight},    {"Border", dlg.cmbBorder},
        {"HSpace", dlg.txtHSpace},         {"VSpace", dlg.txtVSpace},    {"Align", dlg.cmbAlign},
    };
    for (const auto& [caption, box] : labelled) {
        SCOPED_TRACE(caption);
        QLabel* label = nullptr;
        // Labels are found by their text among the children of the frame.
        for (QLabel* l : dlg.fraContents->findChildren<QLabel*>())
            if (l->text() == caption)
                label = l;
        ASSERT_TRUE(label);
        EXPECT_GE(label->width(), label->sizeHint().width());
        // geometry() is relative to the parent widget, so rectangles can be compared like this
        // just for widgets in the same container.
        EXPECT_FALSE(label->geometry().intersects(box->geometry())) << "the label stands clear of its box";
        EXPECT_TRUE(frame.contains(box->geometry()));
    }
    EXPECT_EQ(dlg.lblRelPath->text(), "Relative Path");

    QRadioButton* relative = dlg.optImage[2];
    EXPECT_EQ(relative->text(), "Use Relative Path/Name  (i.e. IMG SRC=\"images/img.gif\")");
    // There are two ways for the long caption to fit: on one line within the button's width, or
    // wrapped, if the button can work out its height for that width and is tall enough.
    const bool fitsOnOneLine = relative->sizeHint().width() <= relative->width();
    const bool fitsWrapped = relative->hasHeightForWidth() && relative->heightForWidth(relative->width()) <= relative->height();
    EXPECT_TRUE(fitsOnOneLine || fitsWrapped) << "the whole caption shows";
    EXPECT_TRUE(frame.contains(relative->geometry()));
    EXPECT_FALSE(relative->geometry().intersects(dlg.optImage[1]->geometry()));
    EXPECT_FALSE(relative->geometry().intersects(dlg.lblRelPath->geometry()));
    // Three pixels above the lower edge lies in the second line of a wrapped caption. A standard
    // radio button reacts only on its indicator and its text, so this point has to be tried
    // separately.
    QTest::mouseClick(relative, Qt::LeftButton, {}, QPoint(relative->width() / 2, relative->height() - 3));
    EXPECT_TRUE(relative->isChecked()) << "a click on its second line chooses it";
}

TEST_F(QuickDialogsTest, QuickImageOptionsAndClearAreRemembered)
{
    const QString png = picture("p.png", 10, 10);
    {
        frmQImage dlg(host);
        // Fills the boxes and the preview straight from a path, without a picker.
        dlg.LoadPicture(png);
        dlg.optImage[2]->click();
        EXPECT_TRUE(dlg.txtRelPath->isEnabled());
        // The option is stored as soon as it is clicked, one key for each button, with the words
        // True and False.
        EXPECT_EQ(config("optImage(0)"), "False");
        EXPECT_EQ(config("optImage(2)"), "True");
        dlg.txtRelPath->setText("pics/small");
        // Typing in the folder box is also stored at once, without waiting for OK.
        EXPECT_EQ(config("txtRelPath"), "pics/small") << "stored as typed";
        dlg.cmdOK->click();
    }
    EXPECT_EQ(lastInsert(), "<IMG src=\"pics/small/p.png\" width=10 height=10 border=0  alt=\"\">");
    {
        frmQImage dlg(host);
        EXPECT_TRUE(dlg.optImage[2]->isChecked());
        EXPECT_EQ(dlg.txtRelPath->text(), "pics/small");
        dlg.LoadPicture(png);
        dlg.txtUseMap->setText("#m");
        dlg.chkIsmap->setChecked(true);
        // Clear empties the boxes, switches the map option off and brings the dialog back to its
        // compact width. It also stores the empty folder immediately, so the Cancel below does not
        // bring the old one back.
        dlg.cmdClear->click();
        for (QLineEdit* box : {dlg.txtSource, dlg.txtPath, dlg.txtWidth, dlg.txtHeight, dlg.txtRelPath, dlg.txtUseMap})
            EXPECT_EQ(box->text(), "");
        EXPECT_FALSE(dlg.chkIsmap->isChecked());
        EXPECT_EQ(dlg.width(), Screen::toPixels(4875));
        EXPECT_EQ(config("txtRelPath"), "");
        dlg.cmdCancel->click();
    }
    frmQImage dlg(host);
    // An empty stored value differs from no value at all: the default "images" must not come back
    // for a user who removed the folder.
    EXPECT_EQ(dlg.txtRelPath->text(), "") << "an emptied folder stays empty";
    dlg.LoadPicture(png);
    dlg.optImage[1]->click();
    // With an empty border the attribute is left out altogether, unlike a border of 0, which is
    // written.
    dlg.cmbBorder->setEditText("");
    dlg.cmbAlign->setCurrentText("middle");
    dlg.cmdOK->click();
    // The path came from LoadPicture and not from the keyboard, so it is written as a fully
    // encoded URL.
    EXPECT_EQ(lastInsert(), "<IMG src=\"" + QUrl::fromLocalFile(png).toString(QUrl::FullyEncoded)
                                + "\" width=10 height=10 align=\"middle\" alt=\"\">");
}

TEST_F(QuickDialogsTest, QuickImageRefusals)
{
    frmQImage dlg(host);
    dlg.show();
    // Nothing has been chosen yet, so OK shows a message, and the dialog stays open for another
    // try.
    dlg.cmdOK->click();
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages[0].text, "Please select an image to insert.");
    EXPECT_EQ(host.messages[0].title, "Quirnel Image Error");
    EXPECT_EQ(host.messages[0].style, vbExclamation);
    EXPECT_TRUE(dlg.isVisible());

    // Not a picture: said so, nothing filled, and OK still refuses.
    const QString fake = writeFile("fake.gif", "GIF89a but not really");
    pick(fake);
    dlg.cmdFindImg->click();
    ASSERT_EQ(host.messages.size(), 2);
    EXPECT_TRUE(host.messages[1].text.contains("fake.gif"));
    // Reading comes before filling: after a failure the boxes are as empty as before, and no name
    // is left that OK could insert.
    EXPECT_EQ(dlg.txtSource->text(), "");
    EXPECT_EQ(dlg.txtWidth->text(), "");
    dlg.cmdFindImg->click();  // picker cancelled: nothing
    EXPECT_EQ(host.messages.size(), 2);
    EXPECT_TRUE(host.inserts.isEmpty());
}

TEST_F(QuickDialogsTest, QuickImagePreviewBars)
{
    // A picture larger than the preview in one direction gets the bar for that direction. The
    // small filler widget is visible only when both bars are, as in the last case.
    const struct {
        const char* name;
        int w, h;  // pixels
        bool hBar, vBar;
    } cases[] = {
        {"wide and short", 600, 40, true, false},
        {"tall and narrow", 40, 600, false, true},
        {"large", 600, 600, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frmQImage dlg(host);
        ASSERT_TRUE(dlg.LoadPicture(picture(QString("%1.png").arg(c.name), c.w, c.h)));
        EXPECT_EQ(dlg.hsbPreview->isVisibleTo(&dlg), c.hBar);
        EXPECT_EQ(dlg.vsbPreview->isVisibleTo(&dlg), c.vBar);
        EXPECT_EQ(dlg.fraDummy->isVisibleTo(&dlg), c.hBar && c.vBar);
        // The width is worked out by the preview layout, and the window has to follow it for each
        // of these pictures.
        EXPECT_EQ(dlg.width(), Screen::toPixels(dlg.previewLayout().windowWidth()));
        // For the picture that has both bars the horizontal one is tried.
        QScrollBar* bar = c.hBar ? dlg.hsbPreview : dlg.vsbPreview;
        bar->setValue(bar->maximum());
        const QPoint p = dlg.imgPreview->pos();
        // The bar counts in twips and the picture moves in pixels. It moves against the scrolling,
        // to the left or upwards, so its position is negative and the sign is turned round.
        EXPECT_EQ(c.hBar ? -p.x() : -p.y(), Screen::toPixels(bar->maximum())) << "scrolling moves the picture";
    }
}

TEST_F(QuickDialogsTest, QuickImageHandOverFromThePanelAndCommandLine)
{
    const QString jpeg = dir.filePath("photo.jpeg");
    QImage(25, 15, QImage::Format_RGB32).save(jpeg, "JPG");
    // The file travels in the request, and the dialog opens with its boxes already filled, with no
    // picker involved.
    ToolOpenRequest request;
    request.file = jpeg;
    ASSERT_TRUE(openToolWindow("frmQImage", host, request));
    // The dialog is a child of the host's window, which is how it is found here and how its
    // absence is checked further down.
    auto* dlg = host.hostWindow()->findChild<frmQImage*>();
    ASSERT_TRUE(dlg);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(dlg->isModal());
    EXPECT_EQ(dlg->txtSource->text(), "photo.jpeg");
    EXPECT_EQ(dlg->txtPath->text(), jpeg);
    EXPECT_EQ(dlg->txtWidth->text(), "25");
    EXPECT_EQ(dlg->txtHeight->text(), "15");
    dlg->cmdCancel->click();
    // Lets the event loop run, since a closed dialog may be deleted only once pending events are
    // handled.
    pump();
    EXPECT_FALSE(host.hostWindow()->findChild<frmQImage*>()) << "gone when closed";
    EXPECT_TRUE(host.inserts.isEmpty());

    request.file = writeFile("broken.png", "not a png");
    // The result is true although no dialog stays open, so it cannot be used to tell whether a
    // window is there. The message and the missing child show the refusal.
    ASSERT_TRUE(openToolWindow("frmQImage", host, request));
    EXPECT_FALSE(host.hostWindow()->findChild<frmQImage*>()) << "nothing opens for a broken picture";
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages[0].title, "Quirnel Image Error");
}

// ---------------------------------------------------------------- Quick Link

TEST_F(QuickDialogsTest, QuickLinkTypedFields)
{
    document("say Home now", 4, 4);
    frmAnchor dlg(host);
    EXPECT_EQ(dlg.windowTitle(), "Quirnel Quick Link");
    EXPECT_EQ(dlg.txtDesc->toPlainText(), "Home") << "the selection becomes the content";
    EXPECT_TRUE(dlg.optHREFPath[0]->isChecked());
    // Both option keys are in the configuration right after opening, before anything has been
    // clicked.
    EXPECT_EQ(config("optHREFPath(0)"), "True");
    EXPECT_EQ(config("optHREFPath(1)"), "False");
    // A typed address is written exactly as it stands, with its bare ampersand. The address from a
    // shortcut file is treated differently, as QuickLinkFromAShortcut shows.
    dlg.txtHREF->setText("http://x.org/?a=1&b=2");
    dlg.cboTarget->setEditText("_top");
    dlg.txtName->setText("n1");
    dlg.cmdOK->click();
    EXPECT_EQ(host.text, "say <A href=\"http://x.org/?a=1&b=2\" target=\"_top\" name=\"n1\">Home</A> now");
    // The four characters after the caret are the blank and the word now.
    EXPECT_EQ(host.caret(), host.text.size() - 4) << "after the end tag";

    document("", 0);
    frmAnchor empty(host);
    empty.cmdOK->click();
    // Empty boxes leave their attributes out, but the pair of tags is inserted all the same.
    EXPECT_EQ(host.text, "<A></A>");
    frmAnchor cancelled(host);
    cancelled.txtHREF->setText("x");
    cancelled.cmdCancel->click();
    // One insertion from the first dialog and one from the empty one; Cancel adds none.
    EXPECT_EQ(host.inserts.size(), 2);
}

TEST_F(QuickDialogsTest, QuickLinkPickedFileAndPathOption)
{
    const QString file = writeFile("my page.htm", "x");
    frmAnchor dlg(host);
    pick(file);
    dlg.SysFile->click();
    EXPECT_EQ(host.dialogs->requests.last().filter, "Web Files - (*.html & *.htm)|*.html;*.htm|All Files - (*.*)|*.*");
    EXPECT_EQ(dlg.txtHREF->text(), "my page.htm");
    // The dialog keeps track of where the address came from, and the markup depends on it: a
    // picked file name is percent-encoded, a typed one is not.
    EXPECT_EQ(dlg.fields().source, LinkSource::PickedFile);
    // Built directly from the fields, so the dialog stays open and its other options can be tried
    // on the same file.
    EXPECT_EQ(quickLinkMarkup(dlg.fields(), {}), "<A href=\"my%20page.htm\"></A>");

    // Switching to the full path warns once and shows the path.
    dlg.optHREFPath[1]->click();
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages[0].title, "Quirnel File Path Warning");
    EXPECT_EQ(host.messages[0].style, vbInformation | vbOKOnly);
    EXPECT_EQ(host.messages[0].text,
              "This option allows the HREF link to be inserted into the current document\r\n"
              "with a full local path.  This will not work correctly if your documents will\r\n"
              "be stored on and retrieved from a remote Web Server.\r\n");
    // For a picked file the box itself changes with the option, from the bare name to the full
    // path.
    EXPECT_EQ(dlg.txtHREF->text(), file);
    EXPECT_EQ(config("optHREFPath(1)"), "True");
    dlg.optHREFPath[1]->click();
    EXPECT_EQ(host.messages.size(), 1) << "no second warning";
    // With the full path the markup carries a file URL, while the box goes on showing the plain
    // local path.
    EXPECT_EQ(quickLinkMarkup(dlg.fields(), {}), "<A href=\"" + QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded) + "\"></A>");

    // A typed address is never replaced and never gets the file prefix.
    dlg.txtHREF->setText("page2.htm");
    dlg.optHREFPath[0]->click();
    // Setting the text made the address count as typed, so the option no longer exchanges name and
    // path in the box.
    EXPECT_EQ(dlg.txtHREF->text(), "page2.htm");
    dlg.optHREFPath[1]->click();
    EXPECT_EQ(dlg.txtHREF->text(), "page2.htm");
    dlg.cmdClear->click();
    EXPECT_EQ(dlg.txtHREF->text(), "");
    dlg.txtHREF->setText("page3.htm");
    // The full-path option is still on here, and yet the address gets no file prefix, because its
    // source is typing and not the picker.
    dlg.cmdOK->click();
    EXPECT_EQ(lastInsert(), "<A href=\"page3.htm\"></A>");

    // The stored full-path option opens without a warning.
    frmAnchor again(host);
    EXPECT_TRUE(again.optHREFPath[1]->isChecked());
    // The two messages come from the two changes to the full path, at the first click and again
    // after going back to the name. Opening with the option already stored adds none.
    EXPECT_EQ(host.messages.size(), 2);
}

TEST_F(QuickDialogsTest, QuickLinkFromAShortcut)
{
    const QString url = writeFile("Quirnel News.url", "[InternetShortcut]\r\nURL=http://news.example/a b?x=1&y=2\r\n");
    frmAnchor dlg(host);
    // The full-path option is switched on to show that it has no effect on an address read from a
    // shortcut.
    dlg.optHREFPath[1]->setChecked(true);
    pick(url);
    dlg.FavFile->click();
    EXPECT_EQ(host.dialogs->requests.last().filter, "Internet Shortcut|*.url");
    EXPECT_EQ(dlg.txtHREF->text(), "http://news.example/a b?x=1&y=2");
    // The content is the name of the shortcut file without its suffix.
    EXPECT_EQ(dlg.txtDesc->toPlainText(), "Quirnel News");
    EXPECT_EQ(host.commonDialog().InitDir, host.panel) << "the next picker starts in the panel's folder";
    dlg.cmdOK->click();
    // The box shows the address as it stands in the file, while the markup encodes it: the blank
    // becomes %20 and the ampersand becomes an entity.
    EXPECT_EQ(lastInsert(), "<A href=\"http://news.example/a%20b?x=1&amp;y=2\">Quirnel News</A>");

    // A file without an address changes nothing.
    const QString bad = writeFile("bad.url", "[InternetShortcut]\r\n");
    frmAnchor other(host);
    other.txtHREF->setText("keep");
    pick(bad);
    other.FavFile->click();
    EXPECT_EQ(other.txtHREF->text(), "keep");
    // The description is left alone too: the file name is used only together with an address.
    EXPECT_EQ(other.txtDesc->toPlainText(), "");
}

TEST_F(QuickDialogsTest, QuickLinkImageButtonFillsTheContent)
{
    const QString png = picture("logo.png", 12, 8);
    frmAnchor dlg(host);
    dlg.show();
    // This text is there to be replaced: the image's markup takes the place of the content and is
    // not added to it.
    dlg.txtDesc->setPlainText("typed text");
    dlg.cmdAddImg->click();
    // The click has returned with the image dialog still open, unlike the font face button, whose
    // click waits for its list. So the dialog can be fetched and worked directly, without a timer.
    auto* image = dlg.findChild<frmQImage*>();
    ASSERT_TRUE(image);
    // In this mode OK hands the markup to the link dialog that opened it instead of inserting it
    // into the document.
    EXPECT_TRUE(image->anchorMode());
    EXPECT_TRUE(image->isModal());
    pick(png);
    image->cmdFindImg->click();
    image->cmdOK->click();
    EXPECT_EQ(dlg.txtDesc->toPlainText(), "<IMG src=\"logo.png\" width=12 height=8 border=0  alt=\"\">");
    EXPECT_TRUE(host.inserts.isEmpty()) << "nothing goes into the document yet";
    dlg.txtHREF->setText("home.htm");
    // Turned on after the image was picked. Were that pick taken for the link's own file, the
    // typed address below would come out as a file URL.
    dlg.optHREFPath[1]->setChecked(true);
    dlg.cmdOK->click();
    EXPECT_EQ(lastInsert(), "<A href=\"home.htm\"><IMG src=\"logo.png\" width=12 height=8 border=0  alt=\"\"></A>")
        << "the image's browse does not make a typed address a file URL";
}

// ---------------------------------------------------------------- Characters

TEST_F(QuickDialogsTest, SpecialCharactersInsertReferences)
{
    // The X is selected, so that the first insertion has something to replace.
    document("aXb", 1, 1);
    showSpecialCharacters(host);
    frmSpecChar* w = specialCharactersWindow();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Characters");
    EXPECT_FALSE(w->isModal());
    ASSERT_EQ(w->txtChar.size(), 90);
    showSpecialCharacters(host);
    EXPECT_EQ(specialCharactersWindow(), w) << "one window";

    // The position of the click is given in the cell's own coordinates, so the centre of its own
    // rectangle will do wherever the cell is placed.
    auto clickCell = [&](int index) {
        QLabel* cell = w->txtChar[index];
        QTest::mouseClick(cell, Qt::LeftButton, {}, cell->rect().center());
    };
    auto clickBig = [&] { QTest::mouseClick(w->txtCharInsert, Qt::LeftButton, {}, w->txtCharInsert->rect().center()); };

    clickCell(74);  // "&"
    EXPECT_TRUE(host.selectionWrites.isEmpty()) << "a cell click only shows the character";
    EXPECT_TRUE(w->txtCharInsert->isVisible());
    EXPECT_EQ(w->txtCharInsert->text(), "&");
    const int nudge = Screen::toPixels(20);
    // The enlarged character lies over its cell, shifted by 20 twips both ways, about one pixel at
    // 96 dots per inch. mapTo turns the cell's corner into window coordinates, which also holds
    // when the cell sits inside another widget.
    EXPECT_EQ(w->txtCharInsert->pos(), w->txtChar[74]->mapTo(w, QPoint(0, 0)) + QPoint(nudge, nudge));
    clickBig();
    EXPECT_EQ(host.focusRequests, 1) << "the document has the focus again";
    // The first click used up the selection, so this one inserts behind the first reference, and
    // the enlarged character stays ready for more.
    clickBig();
    EXPECT_EQ(host.text, "a&amp;&amp;b") << "replaces the selection, then inserts again";
    // Written as typing would be: plain text, no undo step, no coloured snippet.
    EXPECT_EQ(host.selectionWrites, QList<QString>({"&amp;", "&amp;"}));
    EXPECT_TRUE(host.inserts.isEmpty());
    EXPECT_TRUE(host.plainInserts.isEmpty());
    EXPECT_EQ(host.undoSteps, 0);
    EXPECT_TRUE(host.changed);

    // The first pair names its type and the others take theirs from it. The samples cover named
    // references as well as a numeric one at 80.
    for (const auto& [index, entity] : {std::pair{75, "&quot;"}, {77, "&nbsp;"}, {80, "&#153;"}, {89, "&iquest;"}}) {
        clickCell(index);
        clickBig();
        // value() gives an empty string for an index outside the list, so a missing write fails
        // the comparison instead of ending the program.
        EXPECT_EQ(host.selectionWrites.value(host.selectionWrites.size() - 1), entity);
    }

    // Pointing: exactly one cell highlighted, the enlarged character hidden.
    QTest::mouseMove(w->txtChar[3], w->txtChar[3]->rect().center());
    // The handler is called directly for two cells in turn, so the outcome does not depend on the
    // system delivering mouse moves. The first highlight must be gone when the second is set.
    w->txtChar_MouseMove(3);
    w->txtChar_MouseMove(10);
    EXPECT_EQ(w->highlighted(), 10);
    EXPECT_FALSE(w->txtCharInsert->isVisible());
    clickCell(0);
    // A point near the window's corner, outside the cells. The cell clicked just before made the
    // enlarged character visible, so there is something to hide.
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_FALSE(w->txtCharInsert->isVisible()) << "a click on the background hides it";

    // Its place is remembered.
    const QRect screen = Screen::availablePixels();
    w->move(screen.x() + Screen::toPixels(300), screen.y() + Screen::toPixels(450));
    w->close();
    // Pending events are handled before the window is looked for, in case its deletion was left to
    // the event loop.
    pump();
    EXPECT_EQ(specialCharactersWindow(), nullptr);
    const int pixel = int(Screen::twipsPerPixel()) + 1;
    EXPECT_NEAR(config("frmSpecCharTop").toInt(), 450, pixel);
    EXPECT_NEAR(config("frmSpecCharLeft").toInt(), 300, pixel);
    showSpecialCharacters(host);
    EXPECT_EQ(specialCharactersWindow()->pos(), QPoint(screen.x() + Screen::toPixels(300), screen.y() + Screen::toPixels(450)));
    specialCharactersWindow()->close();
}

// ---------------------------------------------------------------- opening by name

TEST_F(QuickDialogsTest, EveryWindowOpensByName)
{
    // The modal flag goes into the request and is then compared with the window itself. The
    // captions show that a name has opened the dialog it belongs to.
    const struct {
        const char* name;
        const char* caption;
        bool modal;
    } cases[] = {
        {"frmAnchor", "Quirnel Quick Link", true},  {"frmQImage", "Quirnel Quick Image", true},
        {"frmFont", "Quirnel Quick Font", true},    {"frmHR", "Horizontal Rule", true},
        {"frmComment", "Quirnel Comment Editor", true}, {"frmEmail", "Email", true},
        {"frmSpecChar", "Characters", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ToolOpenRequest request;
        request.modal = c.modal;
        ASSERT_TRUE(openToolWindow(c.name, host, request));
        QDialog* shown = nullptr;
        // Looks for the visible dialog, since a child that has been closed but not yet deleted
        // could still be in the list.
        for (QDialog* d : host.hostWindow()->findChildren<QDialog*>())
            if (d->isVisible())
                shown = d;
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->windowTitle(), c.caption);
        EXPECT_EQ(shown->isModal(), c.modal);
        // Closing the dialog and letting events run leaves no visible dialog behind that the next
        // case could mistake for its own.
        shown->close();
        pump();
    }
}
