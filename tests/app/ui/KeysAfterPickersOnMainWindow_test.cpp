// The modeless windows on the main window keep the keys after their pickers and message boxes.
// The shared pickers and the host's boxes belong to the main window, and while one is up the
// window system may hand the keyboard to it; once the picker or box closes, the window the user
// was in is the active one again, so the next key goes there and never into the document.

#include "support/OpenWindowSupport.h"
#include "support/UiTestSupport.h"

#include "app/FilePanel.h"
#include "app/Toolbars.h"
#include "app/frmBrowse.h"
#include "core/Document.h"
#include "core/FindReplace.h"
#include "core/MenuTables.h"
#include "core/TextFile.h"
#include "core/ToolbarTables.h"
#include "core/Workspace.h"
#include "core/ui/frmFind.h"
#include "ftp/ui/frmFtpMain.h"
#include "ftp/ui/frmFtpSetup.h"
#include "platform/ui/RichTextBox.h"
#include "scripts/ui/frmScript.h"
#include "styles/ui/frmStyles.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <functional>
#include <string>

using namespace quirnel;
using namespace quirnel::test;

namespace {

// What a row does in the tool window it is given.
using Act = std::function<void(QWidget*)>;
// One row: a picker or box opened from a tool window, answered or cancelled.
struct Row {
    std::string what;
    Act act;
};
// Runs the rows on the tool window given.
using RunRows = std::function<void(QWidget*)>;

template <typename Tool>
Act on(std::function<void(Tool*)> act)
{
    return [act](QWidget* window) { act(static_cast<Tool*>(window)); };
}

// A picker's two rows: answered with `answer`, and cancelled.
void addPickerRows(std::vector<Row>& rows, const std::string& what, ScriptedDialogBackend* dialogs,
                   const PickerAnswer& answer, const Act& open)
{
    rows.push_back({what + ", picked", [=](QWidget* window) {
                        dialogs->answers.append(answer);
                        open(window);
                    }});
    rows.push_back({what + ", cancelled", open});
}

// Shows the page of a window's tab strip that holds `widget`, as a click on its tab does.
void showPageOf(QTabWidget* pages, QWidget* widget)
{
    for (int i = 0; i < pages->count(); ++i)
        if (pages->widget(i)->isAncestorOf(widget))
            pages->setCurrentIndex(i);
}

// Ticks a Style Sheet Editor property and chooses its value kind, so its buttons are live.
void useProperty(PropertyControls& property, int kind)
{
    if (!property.tick->isChecked())
        property.tick->click();
    if (kind >= 0 && kind < property.kinds.size())
        property.kinds[kind]->click();
}

// Chooses a folder in the FTP window's local folder list with a click, as the user does.
void chooseLocalFolder(frmFtpMain* ftp, const QString& name)
{
    QListWidgetItem* item = ftp->dirLocal->findItems(name, Qt::MatchExactly).value(0);
    ASSERT_TRUE(item) << name.toStdString();
    QTest::mouseClick(ftp->dirLocal->viewport(), Qt::LeftButton, {}, ftp->dirLocal->visualItemRect(item).center());
}

class KeysAfterPickersOnMainWindowTest : public UiFixture {
protected:
    void TearDown() override
    {
        setFileWriterForTests(nullptr);
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != w && (qobject_cast<frmFtpMain*>(top) || qobject_cast<frmFind*>(top)))
                delete top;
        UiFixture::TearDown();
    }

    // Opens a window with its toolbar button, modeless, runs the rows on it and closes it.
    template <typename Tool>
    std::function<void(const RunRows&)> fromToolbar(int toolbar, const char* key)
    {
        return [this, toolbar, key](const RunRows& rows) {
            w->toolbars()->button(toolbar, findToolbarButton(toolbar, key)->position)->trigger();
            auto* tool = w->findChild<Tool*>();
            ASSERT_TRUE(tool);
            EXPECT_FALSE(tool->isModal());
            rows(tool);
            tool->close();
        };
    }
};

}  // namespace

TEST_F(KeysAfterPickersOnMainWindowTest, AfterEveryPickerAndBoxTheKeysGoToTheWindowThatOpenedIt)
{
    const QString page = writeFile("page.html", "<P>needle</P>");
    const QString sound = writeFile("tune.wav", "RIFF");
    const QString picture = writeFile("back.gif", "GIF89a");
    QDir(dir.path()).mkpath("full/inside");
    QDir(dir.path()).mkdir("empty");
    setConfig("txtDrive", "/");
    setConfig("txtDir", dir.path());
    start(page);
    w->show();
    ASSERT_TRUE(activate(w));

    std::vector<Row> styleRows;
    for (int side = 0; side < 4; ++side)
        addPickerRows(styleRows, "border colour " + std::to_string(side), dialogs, PickerAnswer{true, {}, 0x00ff00},
                      on<frmStyles>([side](frmStyles* s) {
                          showPageOf(s->TabStrip, s->cmdBorClr[side]);
                          useProperty(s->border[side], -1);
                          s->cmdBorClr[side]->click();
                      }));
    for (int side = 0; side < 2; ++side)
        addPickerRows(styleRows, "custom colour " + std::to_string(side), dialogs, PickerAnswer{true, {}, 0x0000ff},
                      on<frmStyles>([side](frmStyles* s) {
                          showPageOf(s->TabStrip, s->cmdClrCust[side]);
                          useProperty(s->color[side], 1);
                          s->cmdClrCust[side]->click();
                      }));
    addPickerRows(styleRows, "background picture", dialogs, PickerAnswer{true, {picture}},
                  on<frmStyles>([](frmStyles* s) {
                      showPageOf(s->TabStrip, s->cmdFindImg);
                      useProperty(s->image, -1);
                      s->cmdFindImg->click();
                  }));

    std::vector<Row> scriptRows;
    addPickerRows(scriptRows, "a page", dialogs, PickerAnswer{true, {page}}, on<frmScript>([](frmScript* s) {
                      showPageOf(s->TabStrip, s->JumpToolBar);
                      s->JumpToolBar->actions().first()->trigger();
                  }));
    addPickerRows(scriptRows, "a sound", dialogs, PickerAnswer{true, {sound}}, on<frmScript>([](frmScript* s) {
                      showPageOf(s->TabStrip, s->AudioToolBar);
                      s->AudioToolBar->actions().first()->trigger();
                  }));
    scriptRows.push_back({"Incomplete Field Error", on<frmScript>([](frmScript* s) {
                              showPageOf(s->TabStrip, s->txtAutoScroll);
                              s->txtAutoScroll->clear();
                              s->cmdAdd->click();
                          })});

    std::vector<Row> setupRows = {
        {"Please make all entries", on<frmFtpSetup>([](frmFtpSetup* setup) {
             setup->cmdNew->click();
             setup->cmdSave->click();
         })},
    };
    addPickerRows(setupRows, "the folder", dialogs, PickerAnswer{true, {dir.path()}},
                  on<frmFtpSetup>([](frmFtpSetup* setup) { setup->cmdSelect->click(); }));

    // A browser button, with the document changed; the copy handed to the browser cannot be
    // written, so the window stays open after its boxes.
    const auto browse = [this](const QList<int>& answers, int boxes) {
        return on<frmBrowse>([=, this](frmBrowse* b) {
            w->setChanged(workspace().documents.ActiveDocIndex, true);
            prompts->answers = answers;
            b->cmdBrowse1->click();
            ASSERT_TRUE(QTest::qWaitFor([&] { return openedOver.size() == boxes; }));
        });
    };

    struct Window {
        const char* name;
        std::function<void(const RunRows&)> with;  // opens it as the user does, runs the rows, closes it
        std::vector<Row> rows;
    };
    const std::vector<Window> windows = {
        {"Find & Replace",
         [&](const RunRows& rows) {
             w->menuItem(EditItem::Find)->trigger();
             rows(findWindow());
             findWindow()->close();
         },
         {
             {"Find Next finds nothing", on<frmFind>([](frmFind* f) {
                  f->txtFind->setText("absent");
                  f->cmdFind->click();
              })},
             {"Replace All", on<frmFind>([](frmFind* f) {
                  f->txtFind->setText("absent");
                  f->cmdReplaceAll->click();
              })},
         }},
        {"Style Sheet Editor", fromToolbar<frmStyles>(8, "editor"), styleRows},
        {"Script Editor", fromToolbar<frmScript>(9, "ScriptEditor"), scriptRows},
        {"Browser Selection",
         [&](const RunRows& rows) {
             for (int i = 0; i < 3; ++i)  // ask to save first
                 setConfig(QStringLiteral("Option1(%1)").arg(i), i == 0 ? "True" : "False");
             const QString gone = dir.filePath("gone");
             QDir(dir.path()).mkdir("gone");
             ASSERT_TRUE(w->filePanel()->pointAt("/", gone));
             QDir(gone).removeRecursively();
             workspace().preferences.ExternalBrowserPath0 = dir.filePath("browser");
             w->toolbarButton(MainToolbarButton::Browse)->trigger();
             pump();
             auto* b = w->findChild<frmBrowse*>();
             ASSERT_TRUE(b);
             rows(b);
             b->close();
             ASSERT_TRUE(w->filePanel()->pointAt("/", dir.path()));
         },
         {
             {"the save question, No; the note and error about the copy", browse({vbNo}, 3)},
             {"the save question, Yes; the save error, No; the note and error about the copy", [&](QWidget* b) {
                  setFileWriterForTests([](QIODevice&, const QByteArray&, QString* reason) {
                      *reason = QStringLiteral("disk full");
                      return false;
                  });
                  browse({vbYes, vbNo}, 4)(b);
                  setFileWriterForTests(nullptr);
              }},
         }},
        {"FTP Setup",
         [&](const RunRows& rows) {
             // With no host stored, the FTP window opens its Setup by itself, modal.
             bool ran = false;
             auto* poll = new QTimer;
             QObject::connect(poll, &QTimer::timeout, [&, poll] {
                 if (auto* setup = shownWindow<frmFtpSetup>()) {
                     poll->stop();
                     poll->deleteLater();
                     rows(setup);
                     setup->cmdCancel->click();
                     ran = true;
                 }
             });
             poll->start(10);
             w->menuItem(ToolsItem::Ftp)->trigger();
             EXPECT_TRUE(QTest::qWaitFor([&] { return ran; }, 5000));
         },
         setupRows},
        {"FTP window",
         [&](const RunRows& rows) {
             frmFtpMain* ftp = shownWindow<frmFtpMain>();
             ASSERT_TRUE(ftp);
             rows(ftp);
             ftp->close();
         },
         {
             {"Connect without a host", on<frmFtpMain>([](frmFtpMain* ftp) { ftp->cmdConnect->click(); })},
             {"Remove of a folder with files in it", on<frmFtpMain>([](frmFtpMain* ftp) {
                  chooseLocalFolder(ftp, "full");
                  ftp->cmdRemoveDir->click();
              })},
             {"Remove of an empty folder, No", on<frmFtpMain>([&](frmFtpMain* ftp) {
                  chooseLocalFolder(ftp, "empty");
                  prompts->answers = {vbNo};
                  ftp->cmdRemoveDir->click();
              })},
             {"Remove of an empty folder, Yes", on<frmFtpMain>([&](frmFtpMain* ftp) {
                  chooseLocalFolder(ftp, "empty");
                  prompts->answers = {vbYes};
                  ftp->cmdRemoveDir->click();
                  EXPECT_FALSE(QFileInfo::exists(dir.filePath("empty")));
              })},
         }},
    };

    mainWindowForwardDuringBoxes();
    for (const Window& window : windows) {
        SCOPED_TRACE(window.name);
        window.with([&](QWidget* opener) {
            ASSERT_TRUE(opener);
            for (const Row& row : window.rows) {
                SCOPED_TRACE(row.what);
                ASSERT_TRUE(activate(opener));
                const QString text = editor().Text();
                openedOver.clear();
                mainCameForward = false;
                row.act(opener);
                ASSERT_FALSE(openedOver.isEmpty()) << "no picker or box came up";
                for (const QPointer<QWidget>& over : openedOver)
                    EXPECT_EQ(over, opener) << "a picker or box opened over another window";
                EXPECT_TRUE(mainCameForward);
                EXPECT_EQ(QApplication::activeWindow(), opener);
                QWidget* typedInto = typeLetter();
                ASSERT_TRUE(typedInto);
                EXPECT_EQ(typedInto->window(), opener);
                EXPECT_EQ(editor().Text(), text);
            }
        });
        pump();
    }
}
