#include "app/Commands.h"

#include "app/DocumentCommands.h"
#include "app/MenuCommands.h"
#include "app/Printing.h"
#include "app/TagCaseCommands.h"
#include "app/ToolsCommands.h"
#include "app/frmEditor.h"
#include "core/ui/frmFind.h"
#include "elements/ui/ElementWindows.h"

namespace quirnel {

namespace {

void viewItem(frmEditor& w, int index)
{
    switch (index) {
    case 7: w.ActivateNextDocument(); break;
    case 8: w.ActivatePreviousDocument(); break;
    case 11: showElementList(); break;
    default: break;
    }
}

}  // namespace

void installCommands()
{
    installDocumentCommands();
    installTagCaseCommands();
    tagCaseServices().closeElementWindows = closeElementWindows;
    menuServices().showFind = [](frmEditor&) { showFindWindow(); };
    menuServices().print = PrintActiveDocument;
    registerMenuHandler(QStringLiteral("mnuViewItem"), viewItem, {7, 8, 11});
    installToolsCommands();
}

}  // namespace quirnel
