#include "core/ui/FolderPicker.h"

#include "platform/ui/CommonDialog.h"

#include <QApplication>
#include <QWidget>

namespace quirnel {

QString pickFolderFor(const QWidget* owner)
{
    FolderPickerHandover h;
    h.PickerOwnerWindow = owner ? QString::number(owner->winId()) : QString();
    PickFolder(h);
    if (h.FolderPicked == 0)
        return QString();
    const qsizetype end = h.PickedFolderBuffer.indexOf(QChar(0));
    h.PickedFolderEnd = int(end < 0 ? h.PickedFolderBuffer.size() : end);
    return h.PickedFolderBuffer.left(h.PickedFolderEnd);
}

void PickFolder(FolderPickerHandover& h)
{
    QWidget* owner = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (QString::number(w->winId()) == h.PickerOwnerWindow)
            owner = w;
    const QString folder = CommonDialog::pickFolder(owner,
                                                    QStringLiteral("Select directory of files to be added"));
    h.FolderPicked = folder.isEmpty() ? 0 : 1;
    h.PickedFolderBuffer = folder + QChar(0);
    if (h.PickedFolderBuffer.size() < 512)
        h.PickedFolderBuffer += QString(512 - h.PickedFolderBuffer.size(), u' ');
}

}  // namespace quirnel
