/*
 * Drives an editable combo box with simulated keys and mouse clicks and checks when its text and
 * its chosen entry change. make() builds a fresh window around a list of entries and gathers the
 * indexes the list reports as activated. One test types text and expects it back unaltered with no
 * entry chosen; the other chooses by arrow keys and a popup click, then types over the choice.
 */
#include "support/WindowTestSupport.h"

#include "core/ui/EditableList.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

using namespace quirnel;
using namespace quirnel::test;

namespace {

// A window with a list and a box to take the focus from it; counts the list's activations.
class EditableListTest : public WindowFixture {
protected:
    void make(const QStringList& entries)
    {
        // Assigning here destroys the window of an earlier call, and its children with it, so
        // make() can run once per case. The list and other pointers hold only until the next call.
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        list = editableList(entries, window.get());
        // Made after the list, so Tab, which follows the order of creation, goes from the list to
        // this box.
        other = new QLineEdit(window.get());
        layout->addWidget(list);
        layout->addWidget(other);
        QObject::connect(list, &QComboBox::activated, [this](int i) { activated.append(i); });
        window->show();
        QApplication::setActiveWindow(window.get());
        list->setFocus();
        pump();
    }

    std::unique_ptr<QWidget> window;
    QComboBox* list = nullptr;
    QLineEdit* other = nullptr;
    QList<int> activated;
};

// The upper end is included when the steps hit it: numbers(250, 5000, 250) gives 20 entries, among
// them "1000", which begins with the "100" typed below. A step of 0 would never end the loop.
QStringList numbers(int from, int to, int step)
{
    QStringList n;
    for (int v = from; v <= to; v += step)
        n << QString::number(v);
    return n;
}

}  // namespace

TEST_F(EditableListTest, TypedTextStaysAsTyped)
{
    const QStringList colours = {"aqua", "black", "red", "silver"};
    const struct {
        const char* name;
        QStringList entries;
        const char* typed;
        Qt::Key end;  // Qt::Key_unknown: nothing; Qt::Key_Tab leaves the list for the other box
    } cases[] = {
        {"the start of an entry is not completed", numbers(10, 1000, 10), "5", Qt::Key_unknown},
        {"nor when Enter ends the typing", numbers(250, 5000, 250), "100", Qt::Key_Return},
        {"Enter adds no entry", numbers(10, 1000, 10), "777", Qt::Key_Return},
        {"an entry in another case is not taken", colours, "Red", Qt::Key_Return},
        {"nor when the focus leaves", colours, "Silver", Qt::Key_Tab},
        {"an entry typed whole is not chosen by Enter", colours, "red", Qt::Key_Return},
        {"nor by leaving", colours, "black", Qt::Key_Tab},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        activated.clear();
        make(c.entries);
        QTest::keyClicks(list->lineEdit(), c.typed);
        if (c.end != Qt::Key_unknown)
            QTest::keyClick(list->lineEdit(), c.end);
        pump();
        if (c.end == Qt::Key_Tab)
            EXPECT_TRUE(other->hasFocus());
        EXPECT_EQ(list->currentText(), c.typed);
        EXPECT_EQ(list->count(), c.entries.size());
        // Stays -1 even where the typed text equals an entry, as with "red": matching text alone
        // is not a choice.
        EXPECT_EQ(list->currentIndex(), -1);
        EXPECT_TRUE(activated.isEmpty());
    }
}

TEST_F(EditableListTest, EntriesAreChosenFromTheListAndByArrowKeys)
{
    make({"aqua", "black", "red"});
    EXPECT_EQ(list->currentText(), "");
    EXPECT_EQ(list->currentIndex(), -1);

    QTest::keyClick(list->lineEdit(), Qt::Key_Down);
    EXPECT_EQ(list->currentText(), "aqua");
    QTest::keyClick(list->lineEdit(), Qt::Key_Down);
    EXPECT_EQ(list->currentText(), "black");
    EXPECT_EQ(activated, (QList<int>{0, 1}));

    list->showPopup();
    pump();
    QAbstractItemView* view = list->view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(2, 0)).center());
    pump();
    EXPECT_EQ(list->currentText(), "red");
    EXPECT_EQ(list->currentIndex(), 2);
    EXPECT_EQ(activated, (QList<int>{0, 1, 2}));

    // Typing over a chosen entry keeps the typed text.
    list->lineEdit()->selectAll();
    QTest::keyClicks(list->lineEdit(), "bl");
    QTest::keyClick(list->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(list->currentText(), "bl");
    // Still three: Enter on "bl" does not activate "black".
    EXPECT_EQ(activated.size(), 3);
}
