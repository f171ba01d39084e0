/*
 * Drives the settings dialog and checks what OK, Cancel, Reset, Find and Delete leave in the
 * store, in the preferences in use and in the open editors. A test calls start(), after seeding
 * the store if it needs to, and then passes a lambda to run(), which opens the dialog modally and
 * hands it over while it is shown. Colour and file picks are answered from dialogs->answers, so
 * the answers must be queued before the click that needs them. Expectations inside the lambda see
 * the dialog's own state, while those after run() see what outlived it.
 */
#include "support/UiTestSupport.h"

#include "app/frmSettings.h"
#include "core/Document.h"
#include "core/RtfColor.h"
#include "core/Workspace.h"
#include "platform/SettingsStore.h"
#include "platform/ui/RichTextBox.h"

#include <QDir>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>
#include "core/ui/TwipsGeometry.h"
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTimer>

using namespace quirnel;
using namespace quirnel::test;

namespace {

// anyStored() looks for these keys only. A key that OK starts to write has to be added here too,
// or a Cancel that stores it would go unnoticed.
const QStringList kKeys = {"txtBrowser0", "txtBrowser1", "txtBrowser2", "Check1(7)", "Option3(0)",
                           "Option3(1)",  "Option1(0)",  "Option1(1)",  "Option1(2)", "color0",
                           "color1",      "color2",      "color3",      "color4",     "color5"};

class SettingsTest : public UiFixture {
protected:
    void TearDown() override
    {
        // The hooks are reached through a shared object and capture locals of a test by reference.
        // Putting an empty set back keeps a later test from calling into variables that no longer
        // exist.
        settingsServices() = SettingsServices();
        UiFixture::TearDown();
    }

    // Opens the dialog from Options item 9 and lets `act` work on it while it is shown.
    void run(const std::function<void(frmSettings&)>& act)
    {
        bool seen = false;
        // trigger() does not return until the modal dialog closes, so the work is queued
        // beforehand. The zero timer fires inside the dialog's own event loop, when it is already
        // the active modal widget.
        QTimer::singleShot(0, [&] {
            if (auto* d = qobject_cast<frmSettings*>(QApplication::activeModalWidget())) {
                seen = true;
                act(*d);
                // A lambda that clicked OK or Cancel has closed the dialog already. In the other
                // cases, also after a failed ASSERT inside the lambda, it is closed here, since
                // trigger() would otherwise keep waiting.
                if (d->isVisible())
                    d->reject();
            }
        });
        // Blocks until the dialog is closed, so seen and act, both captured by reference, stay
        // alive while the timer's lambda uses them.
        w->menuItem(OptionsItem::Settings)->trigger();
        ASSERT_TRUE(seen) << "the dialog did not open modally";
    }

    // Asks whether a key exists instead of comparing values, so the test needs no knowledge of the
    // defaults.
    bool anyStored() const
    {
        for (const QString& k : kKeys)
            if (SettingsStore::HasSetting(settingsApp(), "Config", k))
                return true;
        return false;
    }

    // Three documents, the second one changed, each caret at a different place; the third active.
    void threeDocuments()
    {
        // The first round fills the document that is already open; only the next two add one,
        // which makes three.
        for (int i = 0; i < 3; ++i) {
            if (i > 0)
                w->NewDocument();
            editor().setText(QString("<!-- c --><b>doc %1</b>").arg(i));
            // The comment takes characters 0 to 9, so carets 12, 13 and 14 lie in or just behind
            // the <b> tag. Different places show whether one document's caret was given to
            // another.
            editor().setSelStart(12 + i);
            // Set after the text and the caret, so the flag given here is the one that stays
            // whatever those two calls did to it.
            w->setChanged(workspace().documents.ActiveDocIndex, i == 1);
        }
    }
};

// One OK must write the keys, update the preferences and call each of the two hooks once. The
// counters are read before the second run(), so they cover the first opening only.
TEST_F(SettingsTest, OkStoresEveryKeyAndPutsThePathsInUse)
{
    start();
    int pathsChanged = 0;
    settingsServices().browserPathsChanged = [&] {
        ++pathsChanged;
        EXPECT_EQ(workspace().preferences.ExternalBrowserPath2, "/opt/b/browser") << "paths are in use before the hook";
    };
    int enabled = 0;
    settingsServices().EnableEditorUi = [&](frmEditor&) { ++enabled; };
    run([](frmSettings& d) {
        d.txtBrowser[0]->setText("/usr/bin/firefox");
        d.Option4[2]->click();
        d.txtBrowser[2]->setText("/opt/b/browser");
        d.Check1_7->setChecked(true);
        d.Option3[1]->click();
        d.Option1[0]->click();
        d.cmdOK->click();
    });
    // OK writes untouched settings as well: the empty second path and the colours nobody picked
    // are expected here. Option buttons are stored one key per button as True or False, the check
    // box as 1.
    const QList<QPair<QString, QString>> expected = {
        {"txtBrowser0", "/usr/bin/firefox"}, {"txtBrowser1", ""}, {"txtBrowser2", "/opt/b/browser"},
        {"Check1(7)", "1"}, {"Option3(0)", "False"}, {"Option3(1)", "True"},
        {"Option1(0)", "True"}, {"Option1(1)", "False"}, {"Option1(2)", "False"},
        {"color0", "8421504"}, {"color5", "16777215"},
    };
    for (const auto& [key, value] : expected)
        EXPECT_EQ(config(key), value) << key.toStdString();
    EXPECT_EQ(workspace().preferences.ExternalBrowserPath0, "/usr/bin/firefox");
    EXPECT_EQ(workspace().preferences.ExternalBrowserPath1, "");
    EXPECT_EQ(pathsChanged, 1);
    EXPECT_EQ(enabled, 1);
    // Other windows read the browse mode and the note from the store.
    EXPECT_EQ(storedSettingsValues(workspace().preferences.colors).browseMode, BrowseMode::PromptToSave);
    EXPECT_TRUE(storedSettingsValues(workspace().preferences.colors).noImageMessage);

    // The next opening shows what was stored.
    run([](frmSettings& d) {
        EXPECT_TRUE(d.Option1[0]->isChecked());
        EXPECT_TRUE(d.Option3[1]->isChecked());
        EXPECT_TRUE(d.Check1_7->isChecked());
        // Slot 2 was chosen before OK, yet the dialog opens on slot 0 again: the chosen slot is
        // not among the values that come back.
        EXPECT_EQ(d.browserSlot(), 0);
        EXPECT_EQ(d.txtBrowser[2]->text(), "/opt/b/browser");
    });
}

// Changes a path, picks a colour and resets before cancelling, so that an edit taking effect too
// early shows up in the store, the preferences or the editor's colours.
TEST_F(SettingsTest, CancelChangesNothing)
{
    start();
    threeDocuments();
    const ColorScheme before = workspace().preferences.colors;
    const QList<qint64> slotsBefore = editor().slotColours();
    // An accepted pick with no file names and the colour 255.
    dialogs->answers.append(PickerAnswer{true, {}, 255});
    run([](frmSettings& d) {
        d.txtBrowser[0]->setText("/usr/bin/x");
        d.ToolBarColor_ButtonClick("comment");
        // The swatch follows the pick at once, which proves that there was a change for Cancel to
        // drop.
        EXPECT_EQ(d.swatch(0), 255);
        d.cmdReset_Click();
        d.cmdCancel->click();
    });
    EXPECT_FALSE(anyStored());
    EXPECT_EQ(workspace().preferences.colors.CommentColor, before.CommentColor);
    EXPECT_EQ(workspace().preferences.ExternalBrowserPath0, "");
    EXPECT_EQ(editor().slotColours(), slotsBefore);
    // The second document was marked changed by threeDocuments(), and a cancelled dialog must not
    // clear that mark.
    EXPECT_EQ(w->document(w->documentIndexes()[1])->changed, true);
}

TEST_F(SettingsTest, NewColoursRecolourEveryDocumentKeepingMarksAndCarets)
{
    start();
    threeDocuments();
    const QList<int> docs = w->documentIndexes();
    // Activates the middle document, so that a recolouring which walks through the documents and
    // stops on the last one would be caught by the ActiveDocIndex check below.
    w->picTabBox_Click(docs[1]);
    // Comment red, background dark grey; a cancelled pick leaves the elements' swatch alone.
    dialogs->answers = {PickerAnswer{true, {}, 255}, PickerAnswer{true, {}, 0x333333}, PickerAnswer{}};
    // The answers are used in click order: comment gets 255, background 0x333333 and tags the
    // cancelled one. Nothing is queued for the unknown button.
    run([](frmSettings& d) {
        d.ToolBarColor_ButtonClick("comment");
        d.ToolBarColor_ButtonClick("background");
        d.ToolBarColor_ButtonClick("tags");
        d.ToolBarColor_ButtonClick("unknown");
        d.cmdOK->click();
    });
    EXPECT_EQ(config("color0"), "255");
    // The cancelled pick belongs to this key, which keeps 0xFF0000. Red sits in the low byte, as
    // the entry for 255 below shows with red 255, green 0 and blue 0, so this value is blue.
    EXPECT_EQ(config("color2"), "16711680");
    EXPECT_EQ(config("color5"), QString::number(0x333333));
    EXPECT_EQ(workspace().preferences.colors.CommentColor, "255");
    EXPECT_EQ(workspace().preferences.colors.CommentColorEntry, "\\red255\\green0\\blue0;");
    EXPECT_EQ(workspace().documents.ActiveDocIndex, docs[1]);
    for (RichTextBox* e : w->allEditors())
        EXPECT_EQ(e->backColor(), 0x333333) << "the template included";
    for (int n = 0; n < docs.size(); ++n) {
        RichTextBox* e = w->txtEdit(docs[n]);
        // The two checks differ: the first reads the colour held by the comment slot, the second
        // that character 0, inside the comment, still refers to that slot.
        EXPECT_EQ(e->slotColours()[CommentSlot], 255) << n;
        EXPECT_EQ(e->slotAt(0), CommentSlot) << n;
        EXPECT_EQ(e->SelStart(), 12 + n) << n;
        // Recolouring must not count as an edit, nor clear the mark of the one document that was
        // changed before.
        EXPECT_EQ(w->document(docs[n])->changed, n == 1) << n;
        EXPECT_EQ(e->Text(), QString("<!-- c --><b>doc %1</b>").arg(n)) << n;
    }
}

TEST_F(SettingsTest, ResetAppliesTheDefaultColours)
{
    // Stored before start(), because the colours in use are read from the store when the program
    // starts. The ASSERT below makes sure that there is something to reset.
    setConfig("color0", "255");
    start();
    ASSERT_EQ(workspace().preferences.colors.CommentColor, "255");
    run([](frmSettings& d) {
        EXPECT_EQ(d.swatch(0), 255) << "swatches show the colours in use";
        d.cmdReset_Click();
        d.cmdOK->click();
    });
    // A default-constructed scheme supplies the expected values, so the loop keeps following the
    // defaults if they change.
    const ColorScheme defaults;
    for (int i = 0; i < kSwatchCount; ++i) {
        EXPECT_EQ(config(QString("color%1").arg(i)), swatchColour(defaults, i)) << i;
        EXPECT_EQ(swatchColour(workspace().preferences.colors, i), swatchColour(defaults, i)) << i;
    }
    EXPECT_EQ(editor().slotColours()[CommentSlot], 8421504);
}

TEST_F(SettingsTest, FindAndDeleteWorkOnTheChosenSlot)
{
    start();
    const QString exe = writeFile("browser.exe", "MZ");
    // The first Find receives the file and the second is cancelled, which must leave the path it
    // found before.
    dialogs->answers = {PickerAnswer{true, {exe}}, PickerAnswer{}};
    w->CMDialog1().Flags = 0x200;  // several files, left by an earlier user
    run([&](frmSettings& d) {
        d.txtBrowser[0]->setText("/first");
        d.txtBrowser[1]->setText("/second");
        d.Option4[2]->click();
        d.cmdFind->click();
        EXPECT_EQ(d.txtBrowser[2]->text(), exe);
        d.cmdFind->click();  // cancelled
        EXPECT_EQ(d.txtBrowser[2]->text(), exe);
        // Choosing slot 1 moves the target of Delete: /second goes, while slots 0 and 2 keep their
        // paths.
        d.Option4[1]->click();
        d.cmdDelete->click();
        d.cmdOK->click();
    });
    ASSERT_EQ(dialogs->requests.size(), 2);
    EXPECT_EQ(dialogs->requests[0].kind, DialogBackend::Open);
    // A browser program here has no ".exe": the picker lists the files the user may run.
    const DialogBackend::Request& r = dialogs->requests[0];
    // The filter has the form description|pattern, so section 1 is the pattern. It has to match a
    // name without an extension.
    EXPECT_TRUE(QDir::match(QStringList{r.filter.section(u'|', 1)}, QStringLiteral("firefox"))) << r.filter.toStdString();
    EXPECT_TRUE(r.executablesOnly);
    EXPECT_FALSE(r.multiSelect);
    EXPECT_FALSE(w->CMDialog1().ExecutablesOnly);  // not left for the next user
    EXPECT_EQ(config("txtBrowser0"), "/first");
    EXPECT_EQ(config("txtBrowser1"), "");
    EXPECT_EQ(config("txtBrowser2"), exe);
}

}  // namespace

// Every caption of the three pages shows whole at the default font, the window is at least the
// size it is laid out for, and each colour button shows a picture.
TEST_F(SettingsTest, EveryCaptionShowsWholeAndTheColourButtonsHavePictures)
{
    start();
    run([](frmSettings& d) {
        EXPECT_GE(d.width(), px(6350));
        EXPECT_GE(d.height(), px(4650));
        for (int page = 1; page <= 3; ++page) {
            SCOPED_TRACE(page);
            d.tabSettings->setCurrentIndex(page - 1);
            // Lets pending layout and show events run, since sizes measured right after the page
            // change could be stale.
            QApplication::processEvents();
            QWidget* shown = d.Settings[page - 1];
            ASSERT_TRUE(shown->isVisible());
            const QRect inside = d.rect();
            for (QWidget* c : shown->findChildren<QWidget*>()) {
                if (!c->isVisible())
                    continue;
                QString text;
                // A default QSize is -1 by -1, so a size left unset demands nothing.
                QSize needed;
                if (auto* l = qobject_cast<QLabel*>(c)) {
                    text = l->text();
                    // A wrapped label may be narrower than its text on one line, so only the
                    // height it needs at its present width counts.
                    needed = l->wordWrap() ? QSize(0, l->heightForWidth(l->width())) : l->sizeHint();
                } else if (auto* b = qobject_cast<QAbstractButton*>(c); b && !b->text().isEmpty()) {
                    text = b->text();
                    // Push buttons are held to their minimum hint only, because expanding by an
                    // invalid QSize changes nothing. Check boxes and radio buttons must also reach
                    // their full size hint.
                    needed = b->minimumSizeHint().expandedTo(qobject_cast<QPushButton*>(b) ? QSize() : b->sizeHint());
                } else if (auto* g = qobject_cast<QGroupBox*>(c)) {
                    text = g->title();
                    needed = QSize(g->fontMetrics().horizontalAdvance(g->title()), 0);
                } else {
                    continue;
                }
                SCOPED_TRACE(text.toStdString());
                EXPECT_GE(c->width(), needed.width());
                EXPECT_GE(c->height(), needed.height());
                // Positions are relative to the parent widget, so they are mapped to the dialog
                // before testing that no part lies outside it.
                EXPECT_TRUE(inside.contains(QRect(c->mapTo(&d, QPoint(0, 0)), c->size())));
            }
        }
        for (int i = 0; i < kSwatchCount; ++i) {
            SCOPED_TRACE(i);
            const QList<QAction*> actions = d.ToolBarColor[i]->actions();
            ASSERT_EQ(actions.size(), 1);
            const QImage picture = actions[0]->icon().pixmap(16, 16).toImage();
            // An icon can exist and still be fully transparent, so one pixel with some opacity is
            // required.
            bool drawn = false;
            for (int y = 0; y < picture.height() && !drawn; ++y)
                for (int x = 0; x < picture.width() && !drawn; ++x)
                    drawn = qAlpha(picture.pixel(x, y)) > 0;
            EXPECT_TRUE(drawn);
            auto* button = qobject_cast<QToolButton*>(d.ToolBarColor[i]->widgetForAction(actions[0]));
            ASSERT_TRUE(button);
            EXPECT_TRUE(button->isVisible());
            EXPECT_GE(button->iconSize().width(), 16);
        }
    });
}
