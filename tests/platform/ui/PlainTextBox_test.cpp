#include "platform/ui/PlainTextBox.h"

#include "support/PasteTestSupport.h"

#include <QMimeData>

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
    QMimeData none, html;
    html.setHtml("<b>x</b>");
    for (const QMimeData* data : std::initializer_list<const QMimeData*>{nullptr, &none, &html}) {
        EXPECT_FALSE(box.canInsertFromMimeData(data));
        box.insertFromMimeData(data);
        EXPECT_EQ(box.toPlainText(), "ab");
    }
}
