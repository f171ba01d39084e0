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

RichTextBox* activeDocumentEditor()
{
    DocumentHost* h = documentHost();
    return h ? h->editor(workspace().ActiveDocIndex) : nullptr;
}

QWidget* elementWindowOwner()
{
    DocumentHost* h = documentHost();
    return h ? h->hostWindow() : nullptr;
}

TwipsRect ownerPlacement()
{
    const QRect screen = Screen::availablePixels();
    const QWidget* owner = elementWindowOwner();
    const QRect r = owner ? owner->frameGeometry() : screen;
    return {Screen::toTwips(r.left() - screen.left()), Screen::toTwips(r.top() - screen.top()),
            Screen::toTwips(r.width()), Screen::toTwips(r.height())};
}

double configTwips(const QString& key, double defaultValue)
{
    bool ok = false;
    const double v = SettingsStore::GetSetting(settingsApp(), QStringLiteral("Config"), key).trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : defaultValue;
}

void saveConfigTwips(const QString& key, double twips)
{
    SettingsStore::SaveSetting(settingsApp(), QStringLiteral("Config"), key, QString::number(std::lround(twips)));
}

void placeWindow(QWidget& window, const QString& name, WindowPlace defaultPlace)
{
    WindowPlace p{configTwips(name + QStringLiteral("Top"), defaultPlace.top),
                  configTwips(name + QStringLiteral("Left"), defaultPlace.left)};
    p = keepOnScreen(p, Screen::toTwips(window.width()), Screen::toTwips(window.height()), Screen::widthTwips(),
                     Screen::heightTwips());
    const QRect screen = Screen::availablePixels();
    window.move(screen.left() + Screen::toPixels(p.left), screen.top() + Screen::toPixels(p.top));
}

void saveWindowPlace(const QWidget& window, const QString& name)
{
    const QRect screen = Screen::availablePixels();
    saveConfigTwips(name + QStringLiteral("Top"), Screen::toTwips(window.y() - screen.top()));
    saveConfigTwips(name + QStringLiteral("Left"), Screen::toTwips(window.x() - screen.left()));
}

}  // namespace quirnel
