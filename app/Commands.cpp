#include "app/Commands.h"

#include "app/BrowserPreview.h"
#include "app/DocumentCommands.h"
#include "app/MainToolHost.h"
#include "app/MenuCommands.h"
#include "app/Printing.h"
#include "app/TagCaseCommands.h"
#include "app/TagsCommands.h"
#include "app/Toolbars.h"
#include "app/ToolsCommands.h"
#include "app/ViewOptionsCommands.h"
#include "core/ui/frmExtFind.h"
#include "core/ui/frmFind.h"
#include "builders/ui/BuilderWindows.h"
#include "elements/ui/ElementTools.h"
#include "elements/ui/ElementWindows.h"
#include "ftp/ui/FtpWindows.h"
#include "scripts/ui/ScriptWindows.h"
#include "styles/ui/StyleWindows.h"

namespace quirnel {

void installCommands()
{
    registerElementTools();
    registerBuilderWindows();
    registerStyleWindows();
    registerScriptWindows();
    registerFtpWindows();
    installDocumentCommands();
    installTagCaseCommands();
    tagCaseServices().closeElementWindows = closeElementWindows;
    menuServices().showFind = [](frmEditor&) { showFindWindow(); };
    menuServices().showAdvancedFind = [](frmEditor&) { showAdvancedFindWindow(mainToolHost()); };
    menuServices().print = PrintActiveDocument;
    installViewOptionsCommands();
    installToolsCommands();
    installTagsCommands();
    // After the Options menu's handler: the toolbars add its "User Defined Toolbar" item.
    installToolbarCommands();
    installBrowseCommands();
}

}  // namespace quirnel
