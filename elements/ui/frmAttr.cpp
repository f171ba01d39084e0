/*
 * Shows the element list above the attribute list and writes a double-clicked row into the
 * document. Selecting an element refills the attribute list; a press on either list first records
 * the document's caret. open() creates the window, makes it known through g_frmAttr and then loads
 * it. Closing saves size and place and clears that pointer, so the next opening starts afresh.
 */
#include "elements/ui/frmAttr.h"

#include "core/ui/ToolHost.h"
#include "core/ui/ToolWindows.h"
#include "core/ui/TwipsGeometry.h"
#include "elements/ElementInsert.h"
#include "elements/ui/ElementWindows.h"
#include "platform/ui/Screen.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QListWidget>
#include <QPointer>

namespace quirnel {

namespace {

// The window deletes itself on closing; a QPointer turns null when its object is destroyed, so no
// dangling pointer is handed out.
QPointer<frmAttr> g_frmAttr;

const QString kName = QStringLiteral("frmAttr");

}  // namespace

frmAttr* elementListWindow() { return g_frmAttr.data(); }

frmAttr* frmAttr::open(ToolHost& host)
{
    auto* w = new frmAttr(host);
    g_frmAttr = w;
    w->Form_Load();
    return w;
}

frmAttr::frmAttr(ToolHost& host)
    : QWidget(host.hostWindow(), kToolWindowFlags)
    , host_(host)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Element List"));
    fraTags = new QGroupBox(QStringLiteral("Elements"), this);
    lstTags = new QListWidget(fraTags);
    fraAttr = new QGroupBox(QStringLiteral("Available Attributes"), this);
    lstAttr = new QListWidget(fraAttr);
    // Mouse events of a list widget arrive at its viewport, so a filter on the list itself would
    // not see them.
    for (QListWidget* list : {lstTags, lstAttr})
        list->viewport()->installEventFilter(this);
    connect(lstTags, &QListWidget::itemSelectionChanged, this, [this] { lstTags_Click(); });
    setMinimumSize(px(kMinimumSize), px(kMinimumSize));
}

void frmAttr::Form_Load()
{
    // The size is set before the place because the default place below is worked out from width()
    // and height().
    resize(px(configTwips(QStringLiteral("frmAttrWidth"), 2000)), px(configTwips(QStringLiteral("frmAttrHeight"), 5850)));
    // By default in the main window's lower right corner.
    const TwipsRect main = ownerPlacement(host_.hostWindow());
    // In twips: an owner with top 1000 and height 12000 and a window 5850 high give a default top
    // of 7150, so the bottom edges meet.
    placeWindow(*this, kName,
                {main.top + main.height - Screen::toTwips(height()), main.left + main.width - Screen::toTwips(width())});
    FillElementList(lstTags, host_.tagCase());
}

void frmAttr::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (isMinimized())
        return;
    const int half = height() / 2;
    fraTags->setGeometry(0, 0, width(), half);
    fraAttr->setGeometry(0, half, width(), half);
    // The lists are children of the group boxes, so positions count from the box's corner. The
    // width loses 75 twips on both sides, the height 240 above and 60 below. A negative result
    // becomes 0.
    for (QListWidget* list : {lstTags, lstAttr})
        list->setGeometry(px(75), px(240), std::max(0, width() - px(150)), std::max(0, half - px(300)));
}

bool frmAttr::eventFilter(QObject* watched, QEvent* event)
{
    const bool onList = watched == lstTags->viewport() || watched == lstAttr->viewport();
    if (onList && event->type() == QEvent::MouseButtonPress) {
        // Done at the press, before the click is handled by the list. The event is passed on, so
        // the list still selects the row, and a double-click finds it selected by its first press.
        host_.recordCaret();
    } else if (onList && event->type() == QEvent::MouseButtonDblClick) {
        if (watched == lstTags->viewport())
            lstTags_DblClick();
        else
            lstAttr_DblClick();
    }
    return QWidget::eventFilter(watched, event);
}

void frmAttr::lstTags_Click()
{
    // FillAttributeList appends, so without this the entries of the element chosen before would
    // remain.
    lstAttr->clear();
    FillAttributeList(lstTags, lstAttr, host_.tagCase());
}

void frmAttr::lstTags_DblClick()
{
    const std::optional<Insertion> ins =
        elementInsertion(selectedRowText(lstTags), host_.selectedText(), host_.tagCase());
    // A row without an insertion leaves the text unchanged, but the document still gets the focus
    // back.
    if (ins)
        host_.InsertSnippet(ins->text, static_cast<int>(ins->caretBack));
    host_.focusDocument();
}

void frmAttr::lstAttr_DblClick()
{
    const QString entry = selectedRowText(lstAttr);
    if (entry.isEmpty())
        return;
    // The test looks at the caret where the entry goes in, not at an older record of it.
    const bool inside = caretInsideTag(host_.documentText(), host_.caret());
    const Insertion ins = attributeInsertion(entry);
    // The colour depends on the place: the same entry can be coloured differently inside a tag and
    // outside one, so the test runs before the text is inserted.
    host_.InsertPlainText(ins.text, static_cast<int>(ins.caretBack),
                          attributeColor(inside, host_.colorMode(), host_.colors()));
}

void frmAttr::closeEvent(QCloseEvent* event)
{
    saveWindowPlace(*this, kName);
    saveConfigTwips(QStringLiteral("frmAttrHeight"), Screen::toTwips(height()));
    saveConfigTwips(QStringLiteral("frmAttrWidth"), Screen::toTwips(width()));
    // Cleared at once, because deletion on close happens later; until then elementListWindow()
    // would still return the closing window.
    if (g_frmAttr == this)
        g_frmAttr = nullptr;
    event->accept();
}

}  // namespace quirnel
