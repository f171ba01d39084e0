#include "app/SpellCheckCommand.h"

#include "core/Document.h"
#include "core/Workspace.h"
#include "core/ui/DocumentHost.h"
#include "core/ui/Editing.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpellChecker.h"


namespace quirnel {

namespace {

const QString kTitle = QStringLiteral("Quirnel Spell Check");

// The document's changed mark while a check runs; a replaced word sets it.
bool SavedChangedMark = false;

// Keeps the ReplaceWord handler connected for one command.
struct ReplaceWordHandler {
    QMetaObject::Connection connection;
    explicit ReplaceWordHandler(SpellChecker& checker)
        : connection(QObject::connect(&checker, &SpellChecker::ReplaceWord, [] { SavedChangedMark = true; }))
    {
    }
    ~ReplaceWordHandler() { QObject::disconnect(connection); }
};

}  // namespace

void SpellCheckActiveDocument()
{
    Workspace& ws = workspace();
    DocumentHost* host = documentHost();
    const int index = ws.documents.ActiveDocIndex;
    RichTextBox* e = host ? host->editor(index) : nullptr;
    Document* d = host ? host->document(index) : nullptr;
    if (!e || !d)
        return;
    QWidget* owner = host->hostWindow();
    if (e->Text().isEmpty()) {
        MsgBox(QStringLiteral("No text in window to spell check!"), vbExclamation, kTitle, owner);
        return;
    }
    SpellChecker& checker = WSpell1();
    // A checker without its dictionary would pass every word: say so instead.
    if (!checker.load()) {
        MsgBox(checker.errorString(), vbExclamation, kTitle, owner);
        return;
    }
    checker.setOwner(owner);
    ReplaceWordHandler handler(checker);
    const QString before = e->Text();
    // The text before the check is what Undo brings back.
    PushUndoStep();

    if (e->SelLength() > 0) {
        SavedChangedMark = d->changed;
        const qint64 c = e->SelStart();
        checker.setShowContext(true);
        checker.setText(e->SelText());
        checker.setShowDialog(true);
        checker.Start();

        // The text before the corrections is the snapshot on top already: the checker worked
        // on a copy of the selection.
        e->setRedraw(false);
        e->setSelColor(ws.preferences.colors.TextColor.toLongLong());
        e->setSelText(checker.Text());
        checker.setShowContext(false);
        e->setSelLength(0);
        host->setChanged(index, SavedChangedMark);

        const qint64 v = e->firstVisibleLine() + 1;
        ws.documents.view.FirstVisibleLine = v;
        ReplaceDocumentText(e->Text());
        e->lineScroll(0, v - 1);
        e->setSelStart(c);
        e->setSelLength(checker.Text().size());
        e->setRedraw(true);
        e->update();
        if (e->Text() != before)
            host->setUndoEnabled(true);

        const int answer = MsgBox(QStringLiteral("The highlighted text spelling has been checked...\r\n"
                                                 "Would you like to check the entire document?"),
                                  vbYesNo, kTitle, owner);
        if (answer != vbYes)
            return;
        e->setSelLength(0);
    }

    SavedChangedMark = d->changed;
    const qint64 c = e->SelStart();
    const QString whole = e->Text();
    checker.setShowDialog(true);
    checker.setTextControlHWnd(e);
    PushUndoStep();  // the text before the corrections
    checker.Start();
    e->setSelLength(0);
    ReplaceDocumentText(e->Text());
    host->setChanged(index, SavedChangedMark || d->changed);
    if (e->Text() != whole)
        host->setUndoEnabled(true);
    e->setSelStart(c);
    e->setFocus();
    MsgBox(QStringLiteral("Spell check has been completed!"), vbInformation, kTitle, owner);
}

}  // namespace quirnel
