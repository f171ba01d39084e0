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
    // Adding entries leaves the box's text as it was: an empty box does not take the first entry.
    const int index = SelectorListTarget->currentIndex();
    const QString text = SelectorListTarget->currentText();
    SelectorListTarget->addItems(items);
    if (index < 0) {
        SelectorListTarget->setCurrentIndex(-1);
        if (SelectorListTarget->isEditable())
            SelectorListTarget->setEditText(text);
    }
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
