#include "styles/ui/SelectorList.h"

#include "core/ui/ToolHost.h"
#include "styles/Selectors.h"

#include <QComboBox>

namespace quirnel {

void FillSelectorList(QComboBox* SelectorListTarget, const TagCaseOptions& options)
{
    if (!SelectorListTarget)
        return;
    QStringList items;
    FillSelectorList(items, options);
    SelectorListTarget->addItems(items);
}

void RefillSelectorList(QComboBox* SelectorListTarget, const TagCaseOptions& options)
{
    if (!SelectorListTarget)
        return;
    SelectorListTarget->clear();
    FillSelectorList(SelectorListTarget, options);
}

QString BuildStyleRule(const QComboBox* SelectorListTarget, const TagCaseOptions& options)
{
    return styleRuleText(SelectorListTarget ? SelectorListTarget->currentText() : QString(), QString(), options);
}

void cboStySelect_Click(QComboBox* cboStySelect, ToolHost& host)
{
    if (!cboStySelect)
        return;
    const QString rule = BuildStyleRule(cboStySelect, host.tagCase());
    // Plain, uncoloured text straight into the selection, its own undo step; the caret goes back
    // onto the empty line between the braces.
    if (!rule.isEmpty())
        host.InsertPlainText(rule, 4);
    cboStySelect->setCurrentIndex(-1);
    cboStySelect->setEditText(QString());
}

}  // namespace quirnel
