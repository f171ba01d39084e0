/*
 * Two small helpers create the buttons as children of the dialog, which therefore owns them. Each
 * row function passes the buttons back through its reference parameters and returns a layout that
 * belongs to no parent yet.
 */
#include "core/ui/DialogButtons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace quirnel {

namespace {

QPushButton* okButton(QDialog& dialog)
{
    return new QPushButton(QStringLiteral("OK"), &dialog);
}

QPushButton* cancelButton(QDialog& dialog)
{
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    return cancel;
}

}  // namespace

QHBoxLayout* okCancelRow(QDialog& dialog, QPushButton*& cmdOK, QPushButton*& cmdCancel)
{
    auto* row = new QHBoxLayout;
    // Qt's default Tab order follows creation, so OK is made before Cancel here.
    cmdOK = okButton(dialog);
    cmdCancel = cancelButton(dialog);
    row->addStretch();
    row->addWidget(cmdOK);
    row->addWidget(cmdCancel);
    return row;
}

QHBoxLayout* cancelOkRow(QDialog& dialog, QPushButton*& cmdCancel, QPushButton*& cmdOK)
{
    auto* row = new QHBoxLayout;
    cmdCancel = cancelButton(dialog);
    cmdOK = okButton(dialog);
    row->addWidget(cmdCancel);
    row->addWidget(cmdOK);
    return row;
}

}  // namespace quirnel
