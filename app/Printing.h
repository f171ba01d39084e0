#pragma once
// Printing a document editor's text, with its colours and font, page by page inside margins
// given in twips from the paper's edges.

class QPrinter;

namespace quirnel {

class RichTextBox;
class frmEditor;

enum class PrintOutcome {
    Printed,
    Cancelled,      // the job was aborted by the user; nothing is reported
    PrinterFailed,  // the printer refused the job or a page; reported
    NoRoom,         // the margins leave no room for a line of text; reported
};

// Prints the whole text of the editor on the printer as one job. Copies follow the printer's
// copy count: the printer makes them when it can, otherwise the pages are repeated in the job.
// Failures other than a cancel are reported in a message box.
PrintOutcome PrintRichText(QPrinter& printer, RichTextBox& editor, int leftMargin, double topMargin,
                           double rightMargin, double bottomMargin);

// The File menu's Print, after the printer dialog: prints the active document on the printer
// chosen in the main window's dialog with the standard margins, copies in one job.
void PrintActiveDocument(frmEditor& w, int copies);

}  // namespace quirnel
