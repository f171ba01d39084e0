#pragma once
// The folder picker, for the file panel, file groups and advanced find.

#include <QString>

class QWidget;

namespace quirnel {

struct FolderPickerHandover {
    QString PickerOwnerWindow;
    qint64 FolderPicked = 0;
    QString PickedFolderBuffer;
    int PickedFolderEnd = 0;
};

// The folder picker with its hand-over: PickerOwnerWindow in; FolderPicked, PickedFolderBuffer
// (the path, a NUL, then blanks up to 512 characters) out.
void PickFolder(FolderPickerHandover& h);
// Shows the folder picker owned by `owner` and returns the chosen folder, empty after a cancel.
QString pickFolderFor(QWidget* owner);

}  // namespace quirnel
