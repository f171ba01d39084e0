/*
 * Fills the element and attribute lists from the vocabulary and looks after the two element
 * windows. Showing a window reuses the open instance or loads a new one, which is when its rows
 * take on the current tag case. Closing is therefore the way to get rid of rows in an old case.
 */
#include "elements/ui/ElementWindows.h"

#include "core/TagCase.h"
#include "elements/Vocabulary.h"
#include "elements/ui/frmAttr.h"
#include "elements/ui/frmTag.h"

#include <QListWidget>

namespace quirnel {

void FillElementList(QListWidget* ElementListTarget, const TagCaseOptions& options)
{
    if (ElementListTarget)
        ElementListTarget->addItems(elementListRows(options));
}

void FillAttributeList(QListWidget* ElementListSource, QListWidget* AttributeListTarget,
                       const TagCaseOptions& options)
{
    if (!ElementListSource || !AttributeListTarget)
        return;
    AttributeListTarget->addItems(attributeListEntries(selectedRowText(ElementListSource), options));
}

QString selectedRowText(const QListWidget* list)
{
    const QListWidgetItem* item = list ? list->currentItem() : nullptr;
    // A list can keep a current item after its selection is gone, for instance after a Ctrl+click
    // on the selected row, so both are tested.
    return item && item->isSelected() ? item->text() : QString();
}

void showElementList(ToolHost& host)
{
    frmAttr* w = elementListWindow();
    // nullptr means no window is open; an open one keeps its rows and is merely raised.
    if (!w)
        w = frmAttr::open(host);
    w->show();
    w->raise();
    w->activateWindow();
}

void showElementEditor(ToolHost& host)
{
    frmTag* w = elementEditorWindow();
    if (!w)
        w = frmTag::open(host);
    w->show();
    w->raise();
    w->activateWindow();
}

void closeElementWindows()
{
    if (frmAttr* w = elementListWindow())
        w->close();
    if (frmTag* w = elementEditorWindow())
        w->close();
}

}  // namespace quirnel
