#pragma once
// What the editing routines need of the main window: the document slots, the changed marks,
// the commands whose enabled state follows the editor, and the status bar's line panel.

#include <QList>
#include <QString>

class QWidget;

namespace quirnel {

class CommonDialog;
class RichTextBox;
struct Document;

class DocumentHost {
public:
    virtual ~DocumentHost() = default;
    // The editor and document of a slot; nullptr when the slot does not exist.
    virtual RichTextBox* editor(int index) = 0;
    virtual Document* document(int index) = 0;
    // The open document slots in index order.
    virtual QList<int> documentIndexes() const = 0;
    // The changed mark (the tab caption shown red).
    virtual void setChanged(int index, bool changed) = 0;
    virtual void setUndoEnabled(bool enabled) = 0;
    virtual void setCutCopyEnabled(bool enabled) = 0;
    virtual void setLinePanel(const QString& text) = 0;
    virtual QWidget* hostWindow() = 0;
    // Makes a document the active one, as a click on its tab does.
    virtual void activateDocument(int index) = 0;
    // The shared file, colour, font and printer picker.
    virtual CommonDialog& commonDialog() = 0;
};

DocumentHost* documentHost();
void setDocumentHost(DocumentHost* host);

}  // namespace quirnel
