/*
 * Builds the button row, hands both buttons back through the reference parameters and makes the
 * dialog their parent, so it deletes them.
 */
#include "styles/ui/DialogButtons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace quirnel {

void addCancelOkRow(QDialog& dialog, QBoxLayout& layout, QPushButton*& cmdCancel, QPushButton*& cmdOK)
{
    auto* buttons = new QHBoxLayout;
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
    cmdOK = new QPushButton(QStringLiteral("OK"), &dialog);
    cmdOK->setDefault(true);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdOK);
    layout.addLayout(buttons);
    // Only Cancel is connected here; what OK does is left to the caller.
    QObject::connect(cmdCancel, &QPushButton::clicked, &dialog, &QDialog::reject);
}

}  // namespace quirnel
