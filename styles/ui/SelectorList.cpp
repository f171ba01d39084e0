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
    FillSelectorList(items, workspace().tagCase);
    SelectorListTarget->addItems(items);
}

void RefillSelectorList(QComboBox* SelectorListTarget)
{
    if (!SelectorListTarget)
        return;
    SelectorListTarget->clear();
    FillSelectorList(SelectorListTarget);
}

QString BuildStyleRule(const QComboBox* SelectorListTarget, const TagCaseOptions& options)
{
    return styleRuleText(SelectorListTarget ? SelectorListTarget->currentText() : QString(), QString(), options);
}

void cboStySelect_Click(QComboBox* cboStySelect)
{
    if (!cboStySelect)
        return;
    Workspace& ws = workspace();
    const QString rule = BuildStyleRule(cboStySelect, ws.tagCase);
    DocumentHost* host = documentHost();
    RichTextBox* e = host ? host->editor(ws.ActiveDocIndex) : nullptr;
    Document* d = host ? host->document(ws.ActiveDocIndex) : nullptr;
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
