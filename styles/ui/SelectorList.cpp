#include "styles/ui/SelectorList.h"

#include "core/Document.h"
#include "core/Workspace.h"
#include "core/ui/DocumentHost.h"
#include "core/ui/Editing.h"
#include "platform/ui/RichTextBox.h"
#include "styles/Selectors.h"

#include <QComboBox>

namespace quirnel {

void FillSelectorList(QComboBox* SelectorListTarget)
{
    if (!SelectorListTarget)
        return;
    QStringList items;
    FillSelectorList(items);
    SelectorListTarget->addItems(items);
}

void RefillSelectorList(QComboBox* SelectorListTarget)
{
    if (!SelectorListTarget)
        return;
    SelectorListTarget->clear();
    FillSelectorList(SelectorListTarget);
}

void BuildStyleRule(const QComboBox* SelectorListTarget)
{
    BuildStyleRule(SelectorListTarget ? SelectorListTarget->currentText() : QString());
}

void cboStySelect_Click(QComboBox* cboStySelect)
{
    if (!cboStySelect)
        return;
    Workspace& ws = workspace();
    BuildStyleRule(cboStySelect);
    DocumentHost* host = documentHost();
    RichTextBox* e = host ? host->editor(ws.ActiveDocIndex) : nullptr;
    Document* d = host ? host->document(ws.ActiveDocIndex) : nullptr;
    const QString rule = ws.styleRule.StyleRuleText;
    if (e && d && !rule.isEmpty()) {
        // Plain, uncoloured text straight into the selection; the caret goes back onto the
        // empty line between the braces.
        e->setSelText(rule);
        e->setFocus();
        e->setSelStart(e->SelStart() - 4);
        // A direct write: the document is changed, and its own undo step keeps Undo from
        // taking the rule away together with the edit before it.
        host->setChanged(ws.ActiveDocIndex, true);
        host->setUndoEnabled(true);
        PushUndoSnapshot();
        d->history.setCaret(ws.undo.UndoLevel, e->SelStart());
        RecordCaretAndLine();
    }
    cboStySelect->setCurrentIndex(-1);
    cboStySelect->setEditText(QString());
}

}  // namespace quirnel
