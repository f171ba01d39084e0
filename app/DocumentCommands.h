#pragma once
// Opening, saving and closing documents of the main window.

#include <QString>
#include <QStringList>

namespace quirnel {

class frmEditor;

enum class SaveStatus { Saved, NotSaved, Cancelled };

// The open queue: full paths to open, sorted, each at most once.
struct OpenQueue {
    QStringList lstGroup1;
    int OpenQueueIndex = 0;
    void clear() { lstGroup1.clear(); OpenQueueIndex = 0; }
    void add(const QString& path);
};
OpenQueue& openQueue();

// The slot of the open document holding this file (paths compared in canonical form), 0 when none.
int slotHolding(frmEditor& w, const QString& path);

// Opens the file into a new or reused slot and shows its text coloured; false when nothing
// was opened (limit, unreadable file, or the user chose the open copy).
bool OpenFileIntoTab(frmEditor& w, const QString& path);
// Opens a file into a tab and shows it coloured; the queue-independent form of opening.
bool OpenDocumentFile(frmEditor& w, const QString& path);
void OpenFilesFromDialog(frmEditor& w);
// The first command-line argument: a document to open (images go to the image dialog).
void OpenCommandLineFile(frmEditor& w, const QString& commandLine);
// Opens the picture in the image dialog.
void OpenPictureFile(const QString& path);

// "Quirnel" writes: the active document.
QString ShowSaveDialog(frmEditor& w, const QString& defaultName);
SaveStatus SaveDocument(frmEditor& w);
SaveStatus WriteDocumentAs(frmEditor& w, const QString& path);
void CloseActiveDocument(frmEditor& w);
void CloseAllDocuments(frmEditor& w);
// Closes every document when more than one is open, else the active one.
void CloseAllOrActiveDocument(frmEditor& w);

}  // namespace quirnel
