/*
 * Asks for a new folder's name and lets the user pick an existing folder, with both answers
 * passing through the shared workspace. The name dialog stores its text there on OK. For the
 * picker, pickFolderFor writes the owner's window id into the hand-over record, PickFolder reads
 * it, runs the chooser and writes back a flag and a buffer, and pickFolderFor cuts the path out of
 * that buffer.
 */
#include "ftp/ui/frmFtpInput.h"

#include "core/ui/NameInput.h"
#include "core/Workspace.h"
#include "core/ui/WindowPlacement.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quirnel {

frmFtpInput::frmFtpInput(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , txtDirectory(new QLineEdit(this))
    , cmdOK(new QPushButton(QStringLiteral("OK"), this))
    , cmdCancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("frmFtpInput"));
    setWindowTitle(QStringLiteral("Directory Input"));
    txtDirectory->setObjectName(QStringLiteral("txtDirectory"));
    layOutNameInput(*this, QStringLiteral("Enter a new Directory name:"), *txtDirectory, *cmdOK, *cmdCancel);
    connect(cmdOK, &QPushButton::clicked, this, &frmFtpInput::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmFtpInput::cmdOK_Click()
{
    // A name that is turned down leaves the dialog open, and nothing is stored.
    if (!acceptUsableName(*this, *txtDirectory, QStringLiteral("a folder name"), QStringLiteral("Directory Input")))
        return;
    workspace().NewFolderName = txtDirectory->text();
    accept();
}

void showNewFolderDialog(QWidget* owner)
{
    frmFtpInput dlg(owner ? owner : mainWindowWidget());
    dlg.exec();
}

QString pickFolderFor(const QWidget* owner)
{
    FolderPickerHandover& h = workspace().folderPicker;
    h.PickerOwnerWindow = owner ? QString::number(owner->winId()) : QString();
    PickFolder();
    if (h.FolderPicked == 0)
        return QString();
    // The path ends at the first null character; the rest is padding. "/home/a" gives 7, and a
    // buffer without a null is taken whole.
    const qsizetype end = h.PickedFolderBuffer.indexOf(QChar(0));
    h.PickedFolderEnd = int(end < 0 ? h.PickedFolderBuffer.size() : end);
    return h.PickedFolderBuffer.left(h.PickedFolderEnd);
}

void PickFolder()
{
    FolderPickerHandover& h = workspace().folderPicker;
    QWidget* owner = nullptr;
    // The id comes back as text and is matched against the open top-level windows; an empty or
    // outdated id matches none, and the main window owns the chooser.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (QString::number(w->winId()) == h.PickerOwnerWindow)
            owner = w;
    const QString folder = CommonDialog::pickFolder(owner ? owner : mainWindowWidget(),
                                                    QStringLiteral("Select directory of files to be added"));
    h.FolderPicked = folder.isEmpty() ? 0 : 1;
    // The null goes in before the padding, as it marks the path's end. "/home/a" with its null is
    // 8 characters and gets 504 spaces; a path of 512 or more is not cut.
    h.PickedFolderBuffer = folder + QChar(0);
    if (h.PickedFolderBuffer.size() < 512)
        h.PickedFolderBuffer += QString(512 - h.PickedFolderBuffer.size(), u' ');
}

}  // namespace quirnel
