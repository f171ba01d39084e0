/*
 * Asks for a name and a selector and inserts the matching empty rule into the host document. The
 * constructor takes the wording and the name prefix from the kind; cmdOK_Click() checks the input,
 * builds the rule and closes the dialog only after inserting it.
 */
#include "styles/ui/frmStyClass.h"

#include "core/ui/EditableList.h"
#include "core/ui/ToolHost.h"
#include "core/ui/ToolWindows.h"
#include "core/ui/RememberedPlace.h"
#include "platform/ui/MessageBox.h"
#include "styles/StyleRules.h"
#include "core/ui/DialogButtons.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quirnel {

frmStyClass::frmStyClass(ToolHost& host, const QString& kind)
    : QDialog(host.hostWindow(), kFixedToolWindowFlags), host_(host)
{
    setObjectName(QStringLiteral("frmStyClass"));
    const StyleRuleKindTexts texts = styleRuleKindTexts(kind);
    prefix_ = texts.prefix;
    setWindowTitle(texts.caption);

    auto* layout = new QVBoxLayout(this);
    lblName = new QLabel(texts.label, this);
    lblName->setAlignment(Qt::AlignCenter);
    txtName = new QLineEdit(this);
    layout->addWidget(lblName);
    layout->addWidget(txtName);

    auto* fraType = new QGroupBox(QStringLiteral("Type"), this);
    auto* type = new QGridLayout(fraType);
    optStyClass[0] = new QRadioButton(QStringLiteral("With Selector"), fraType);
    optStyClass[1] = new QRadioButton(QStringLiteral("Document Wide"), fraType);
    // Checked before the connection below exists, so the selector box starts enabled without a
    // signal.
    optStyClass[0]->setChecked(true);
    cboStyClass = editableList(host.selectorList(), fraType);
    type->addWidget(optStyClass[0], 0, 0);
    type->addWidget(cboStyClass, 0, 1);
    type->addWidget(optStyClass[1], 1, 0);
    layout->addWidget(fraType);

    // Has to come before cmdOK is used: the call supplies both buttons through its reference
    // arguments.
    layout->addLayout(cancelOkRow(*this, cmdCancel, cmdOK));
    cmdOK->setDefault(true);  // Enter in the boxes presses OK

    connect(optStyClass[0], &QRadioButton::toggled, cboStyClass, &QWidget::setEnabled);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });

    setFixedSize(sizeHint());
    centreOnOwner(*this, host.hostWindow());
}

void frmStyClass::cmdOK_Click()
{
    const QString title = QStringLiteral("Incomplete Field Error");
    if (txtName->text().isEmpty()) {
        host_.MsgBox(QStringLiteral("Please enter a name!"), vbExclamation | vbOKOnly, title);
        return;
    }
    const bool documentWide = optStyClass[1]->isChecked();
    // The selector text is passed even for a document-wide rule, since a disabled combo box keeps
    // its text; documentWide tells the two cases apart.
    const QString rule = classRuleText(prefix_ + txtName->text(), documentWide, cboStyClass->currentText(),
                                       host_.tagCase());
    // A selector that is none of the listed ones builds no rule either.
    if (rule.isEmpty()) {
        // The name was checked above, so an empty rule is put down to the selector. The dialog
        // stays open for another try.
        host_.MsgBox(QStringLiteral("Please choose a Selector!"), vbExclamation | vbOKOnly, title);
        return;
    }
    host_.InsertSnippet(rule, kRuleCaretBack);
    accept();
}

}  // namespace quirnel
