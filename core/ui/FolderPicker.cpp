/*
 * Shows the folder picker and fills the hand-over, finding the owner by comparing each top-level
 * window's number, as decimal text, with the one given. No match leaves the picker without an
 * owner.
 */
#include "core/ui/FolderPicker.h"

#include "platform/ui/CommonDialog.h"

#include <QApplication>
#include <QWidget>

namespace quirnel {

namespace {

const QString kTitle = QStringLiteral("Select directory of files to be added");

}  // namespace

QString pickFolderFor(QWidget* owner)
{
    return CommonDialog::pickFolder(owner, kTitle);
}

void PickFolder(FolderPickerHandover& h)
{
    QWidget* owner = nullptr;
    if (!h.PickerOwnerWindow.isEmpty())
        for (QWidget* w : QApplication::topLevelWidgets())
            if (QString::number(w->winId()) == h.PickerOwnerWindow)
                owner = w;
    const QString folder = pickFolderFor(owner);
    h.FolderPicked = folder.isEmpty() ? 0 : 1;
    h.PickedFolderBuffer = folder + QChar(0);
    // A path of 10 characters and its NUL make 11, so 501 blanks follow; a longer result is not
    // cut.
    if (h.PickedFolderBuffer.size() < 512)
        h.PickedFolderBuffer += QString(512 - h.PickedFolderBuffer.size(), u' ');
}

}  // namespace quirnel
