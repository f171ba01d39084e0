/*
 * Drives a PlainTextBox through pastes, mime data without text, and Tab keys. The paste and Tab
 * checks run on an editable box and again on a read-only one. A small subclass opens the protected
 * paste steps, so that data can be handed over without a clipboard.
 */
#include "platform/ui/PlainTextBox.h"

#include "support/PasteTestSupport.h"

#include <QLineEdit>
#include <QMimeData>
#include <QVBoxLayout>

using namespace quirnel;
using namespace quirnel::test;

namespace {

// The paste steps Qt calls on a paste or a drop, open to the test.
struct OpenPlainTextBox : PlainTextBox {
    using PlainTextBox::canInsertFromMimeData;
    using PlainTextBox::insertFromMimeData;
};

}  // namespace

TEST(PlainTextBoxTest, PastesOnlyTextAndSurvivesAnEmptyClipboard)
{
    PlainTextBox box;
    box.resize(200, 100);
    box.show();
    pasteEveryWay(&box);

    box.setReadOnly(true);
    pasteEveryWay(&box);
}

TEST(PlainTextBoxTest, DataWithoutTextInsertsNothing)
{
    OpenPlainTextBox box;
    box.setPlainText("ab");
    // setHtml supplies text/html alone, so there is markup here but no plain text to insert. The
    // insert is called even after the refusal, as it has to leave the box unchanged by itself.
    QMimeData none, html;
    html.setHtml("<b>x</b>");
    for (const QMimeData* data : std::initializer_list<const QMimeData*>{nullptr, &none, &html}) {
        EXPECT_FALSE(box.canInsertFromMimeData(data));
        box.insertFromMimeData(data);
        EXPECT_EQ(box.toPlainText(), "ab");
    }
}

TEST(PlainTextBoxTest, TabMovesOnAndCtrlTabTypesATab)
{
    QWidget window;
    // Tab order follows the order of creation, which puts the box between the two fields.
    auto* before = new QLineEdit(&window);
    auto* box = new PlainTextBox(&window);
    auto* after = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    for (QWidget* w : {static_cast<QWidget*>(before), static_cast<QWidget*>(box), static_cast<QWidget*>(after)})
        layout->addWidget(w);
    window.show();
    const auto key = [&window](Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(window.windowHandle(), Qt::Key_Tab, modifiers);
    };
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only" : "editable");
        box->setReadOnly(readOnly);
        box->setPlainText(QStringLiteral("ab"));
        // Puts the cursor between the two letters, so a typed tab shows as "a\tb".
        box->moveCursor(QTextCursor::NextCharacter);
        ASSERT_TRUE(focusBox(box));
        key(Qt::ControlModifier);
        EXPECT_EQ(box->toPlainText(), readOnly ? QStringLiteral("ab") : QStringLiteral("a\tb"));
        EXPECT_EQ(QApplication::focusWidget(), box) << "Ctrl+Tab stays in the box";
        key(Qt::NoModifier);
        EXPECT_EQ(QApplication::focusWidget(), after);
        // The first Shift+Tab goes from the last field back into the box, the second out of it.
        key(Qt::ShiftModifier);
        key(Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), before);
    }
}
