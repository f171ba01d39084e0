#include "ftp/ui/frmFtpInput.h"

#include "core/ToolsText.h"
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
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("Enter a new Directory name:"), this));
    lay->addWidget(txtDirectory);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    lay->addLayout(buttons);
    cmdOK->setDefault(true);  // Enter in the text box acts as OK
    connect(cmdOK, &QPushButton::clicked, this, &frmFtpInput::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(sizeHint().expandedTo(QSize(320, 0)));
}

void frmFtpInput::cmdOK_Click()
{
    const QString name = txtDirectory->text();
    // A name that cannot be a folder of its own is refused here, before anyone acts on it.
    if (!isUsableName(name)) {
        MsgBox(QStringLiteral("\"") + name
                   + QStringLiteral("\" cannot be used as a folder name.\r\nA name may not be empty, \".\" or \"..\", "
                                    "and may not contain \"/\"."),
               vbExclamation | vbOKOnly, QStringLiteral("Directory Input"), this);
        txtDirectory->setFocus();
        return;
    }
    workspace().NewFolderName = name;
    accept();
}

void showNewFolderDialog(QWidget* owner)
{
    frmFtpInput dlg(owner ? owner : mainWindowWidget());
    dlg.exec();
}

void PickFolder()
{
    FolderPickerHandover& h = workspace().folderPicker;
    QWidget* owner = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (QString::number(w->winId()) == h.PickerOwnerWindow)
            owner = w;
    const QString folder = CommonDialog::pickFolder(owner ? owner : mainWindowWidget(),
                                                    QStringLiteral("Select directory of files to be added"));
    h.FolderPicked = folder.isEmpty() ? 0 : 1;
    h.PickedFolderBuffer = folder + QChar(0);
    if (h.PickedFolderBuffer.size() < 512)
        h.PickedFolderBuffer += QString(512 - h.PickedFolderBuffer.size(), u' ');
}

}  // namespace quirnel
