// Keys typed on while a window closes or a popup hides, read in one batch with the key or click
// that closed it: the window system still addresses them to the window that is gone. They are the
// user's next words and go where the user now types: a closed dialog's to the window that owned
// it, a hidden popup's to the window of the box it serves. None of them runs a handler of the
// window that closed.

#include "support/BatchInputSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCompleter>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using namespace quirnel::test;

namespace {

// A page in a window, and a dialog it opened: a name box with suggestions, a drop-down and OK,
// the default button. OK and the box's changes count as the dialog's work.
struct Windows {
    QWidget owner;
    QPlainTextEdit* page = new QPlainTextEdit(&owner);
    QDialog* dialog = new QDialog(&owner);
    QLineEdit* box = new QLineEdit(dialog);
    QComboBox* dropDown = new QComboBox(dialog);
    QPushButton* ok = new QPushButton(QStringLiteral("OK"), dialog);
    int accepted = 0;
    int boxChanges = 0;

    Windows()
    {
        (new QVBoxLayout(&owner))->addWidget(page);
        auto* layout = new QVBoxLayout(dialog);
        for (QWidget* w : {static_cast<QWidget*>(box), static_cast<QWidget*>(dropDown), static_cast<QWidget*>(ok)})
            layout->addWidget(w);
        box->setCompleter(new QCompleter({QStringLiteral("pk_q1.html"), QStringLiteral("pk_q2.html")}, box));
        dropDown->addItems({QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right")});
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
        QObject::connect(dialog, &QDialog::accepted, [this] { ++accepted; });
        QObject::connect(box, &QLineEdit::textEdited, [this] { ++boxChanges; });
        owner.show();
        page->setFocus();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&owner));
        dialog->show();
        box->setFocus();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
    }
};

// Waits until `popup` shows; whether it did.
bool shown(QWidget* popup)
{
    return QTest::qWaitFor([popup] { return popup && popup->isVisible(); }, 2000);
}

// The context menu of `box`, brought up from the keyboard.
QWidget* contextMenuOf(QWidget* box)
{
    const QPoint at = box->rect().center();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, at, box->mapToGlobal(at));
    QApplication::sendEvent(box, &request);
    QWidget* menu = box->findChild<QMenu*>();
    return shown(menu) ? menu : nullptr;
}

}  // namespace

TEST(TypeAheadTest, KeysTypedOnLandWhereTheUserNowTypes)
{
    const struct {
        const char* name;
        // Brings up what the keys go to first; returns the widget whose window they are posted to.
        std::function<QWidget*(Windows&)> setUp;
        QString typed;  // in one batch
        // Afterwards.
        std::string page;
        std::string box;
        std::string dropDown;
        bool dialogOpen;
        int accepted;
    } rows[] = {
        {"the dialog's OK pressed by Enter, then a word", [](Windows& x) { return x.box; }, "\rhello", "hello", "",
         "left", false, 1},
        {"the dialog closed by Esc, then Enter and a word", [](Windows& x) { return x.box; }, "\x1b\rhi", "\nhi", "",
         "left", false, 0},
        {"the dialog's close box, then a word and Enter",
         [](Windows& x) {
             postCloseBox(x.dialog);
             return x.box;
         },
         "ab\r", "ab\n", "", "left", false, 0},
        {"the suggestion list showing as the dialog's close box comes, then a name and Enter",
         [](Windows& x) -> QWidget* {
             QTest::keyClicks(x.box, QStringLiteral("pk_q"));
             QWidget* list = x.box->completer()->popup();
             if (!shown(list))
                 return nullptr;
             postCloseBox(x.dialog);
             return list;
         },
         "0.html\r", "0.html\n", "pk_q", "left", false, 0},
        {"the box's context menu hidden by Esc, then two letters", [](Windows& x) -> QWidget* {
             return contextMenuOf(x.box);
         },
         "\x1b" "ab", "", "ab", "left", true, 0},
        {"the box's context menu hidden by Esc, then Esc, p and Enter: nothing pasted",
         [](Windows& x) -> QWidget* {
             return contextMenuOf(x.box);
         },
         "\x1b\x1bp\r", "p\n", "", "left", false, 0},
        {"the drop-down hidden by Esc, then Down twice",
         [](Windows& x) -> QWidget* {
             x.dropDown->setFocus();
             x.dropDown->showPopup();
             QWidget* list = x.dropDown->view()->window();
             return shown(list) ? list : nullptr;
         },
         QStringLiteral("\x1b↓↓"), "", "", "right", true, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Windows x;
        QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
        QWidget* to = r.setUp(x);
        ASSERT_TRUE(to);
        postTyping(to, r.typed);
        QTest::qWait(50);
        EXPECT_EQ(x.page->toPlainText().toStdString(), r.page);
        EXPECT_EQ(x.box->text().toStdString(), r.box);
        EXPECT_EQ(x.dropDown->currentText().toStdString(), r.dropDown);
        EXPECT_EQ(x.dialog->isVisible(), r.dialogOpen);
        EXPECT_EQ(x.accepted, r.accepted);
        if (!r.dialogOpen)
            EXPECT_EQ(x.boxChanges, int(r.box.size())) << "the box changed only while its dialog was open";
    }
}
