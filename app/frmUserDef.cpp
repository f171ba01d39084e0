/*
 * Edits one stored button definition at a time, with the tab bar choosing which. Changing tabs
 * loads that button's text and tip into the same two fields, and Save writes the fields back for
 * the tab then in front. Tab indexes count from 0 and button numbers from 1, so the conversion is
 * made where the tab signal is connected and in shownButton.
 */
#include "app/frmUserDef.h"

#include "app/Toolbars.h"
#include "app/frmEditor.h"
#include "core/ToolbarTables.h"
#include "platform/ui/PlainTextBox.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace quirnel {

namespace {

// The text box shows line breaks as LF whatever the stored text holds.
QString forTextBox(QString text)
{
    // Pairs go first: replacing single CRs first would turn "a\r\nb" into "a\n\nb", with an extra
    // empty line.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

}  // namespace

frmUserDef::frmUserDef(frmEditor& owner)
    : QDialog(&owner, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , owner_(owner)
{
    setObjectName(QStringLiteral("frmUserDef"));
    setWindowTitle(QStringLiteral("User Defined Toolbar"));
    // showUserDef keeps the dialog on the stack, so it must not delete itself when closed.
    setAttribute(Qt::WA_DeleteOnClose, false);

    TabStrip = new QTabBar(this);
    TabStrip->setObjectName(QStringLiteral("TabStrip"));
    for (int n = 1; n <= kUserButtonCount; ++n)
        TabStrip->addTab(n < 10 ? QStringLiteral("UDB  %1").arg(n) : QStringLiteral("UDB %1").arg(n));
    fraUDB = new QGroupBox(QStringLiteral("User Defined Button  1"), this);
    fraUDB->setObjectName(QStringLiteral("fraUDB"));
    txtUDB = new PlainTextBox(fraUDB);
    txtUDB->setObjectName(QStringLiteral("txtUDB"));
    lblTip = new QLabel(QStringLiteral("Tool Tip"), fraUDB);
    txtTip = new QLineEdit(QStringLiteral("Undefined"), fraUDB);
    txtTip->setObjectName(QStringLiteral("txtTip"));
    auto* frame = new QVBoxLayout(fraUDB);
    frame->addWidget(txtUDB, 1);
    frame->addWidget(lblTip);
    frame->addWidget(txtTip);

    cmdOK = new QPushButton(QStringLiteral("Save"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Close"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(TabStrip);
    lay->addWidget(fraUDB, 1);
    lay->addLayout(buttons);

    Form_Load();
    connect(TabStrip, &QTabBar::currentChanged, this, [this](int i) { TabStrip_Click(i + 1); });
    connect(cmdOK, &QPushButton::clicked, this, &frmUserDef::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmUserDef::cmdCancel_Click);
    setFixedSize(sizeHint().expandedTo(QSize(520, 300)));
}

int frmUserDef::shownButton() const
{
    return TabStrip->currentIndex() + 1;
}

void frmUserDef::Form_Load()
{
    // setCurrentIndex emits nothing if tab 0 is already current, so the fields are filled by a
    // direct call; blocking the signal avoids filling them twice otherwise.
    TabStrip->blockSignals(true);
    TabStrip->setCurrentIndex(0);
    TabStrip->blockSignals(false);
    TabStrip_Click(1);
}

void frmUserDef::TabStrip_Click(int n)
{
    fraUDB->setTitle(QStringLiteral("User Defined Button  %1").arg(n));
    txtUDB->setPlainText(forTextBox(userButtonText(n)));
    txtTip->setText(userButtonTip(n));
}

void frmUserDef::cmdOK_Click()
{
    // The dialog stays open after saving, so several buttons can be edited in turn. The text is
    // handed over with LF line breaks, even if it was loaded with CRLF.
    saveUserButton(shownButton(), txtUDB->toPlainText(), txtTip->text());
    // The main window may have no toolbars; the definition is saved all the same.
    if (Toolbars* t = owner_.toolbars())
        t->RefreshUserButtonTips();
}

void frmUserDef::cmdCancel_Click()
{
    // Drops only what was typed since the last Save; earlier saves stay.
    reject();
}

void showUserDef(frmEditor& w)
{
    frmUserDef dlg(w);
    dlg.exec();
}

}  // namespace quirnel
