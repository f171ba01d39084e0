#include "elements/ui/ElementWindows.h"

#include "core/Workspace.h"
#include "core/ui/DocumentHost.h"
#include "elements/Vocabulary.h"
#include "elements/ui/frmAttr.h"
#include "elements/ui/frmTag.h"
#include "platform/SettingsStore.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/Screen.h"

#include <QListWidget>
#include <cmath>

namespace quirnel {

void FillElementList(QListWidget* ElementListTarget)
{
    if (ElementListTarget)
        ElementListTarget->addItems(elementListRows(workspace().tagCase));
}

void FillAttributeList(QListWidget* ElementListSource, QListWidget* AttributeListTarget)
{
    if (!ElementListSource || !AttributeListTarget)
        return;
    AttributeListTarget->addItems(attributeListEntries(selectedRowText(ElementListSource), workspace().tagCase));
}

QString selectedRowText(const QListWidget* list)
{
    const QListWidgetItem* item = list ? list->currentItem() : nullptr;
    return item && item->isSelected() ? item->text() : QString();
}

void showElementList()
{
    frmAttr* w = elementListWindow();
    if (!w)
        w = frmAttr::open();
    w->show();
    w->raise();
    w->activateWindow();
}

void showElementEditor()
{
    frmTag* w = elementEditorWindow();
    if (!w)
        w = frmTag::open();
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
