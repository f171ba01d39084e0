/*
 * Ties each builder's window name to a function that opens it. The openers ignore the open request
 * and drop the returned window pointer, so a builder starts the same way whatever the request
 * holds.
 */
#include "builders/ui/BuilderWindows.h"

#include "builders/ui/frmFrame.h"
#include "builders/ui/frmList.h"
#include "builders/ui/frmQTable.h"
#include "builders/ui/frmTable.h"
#include "core/ui/ToolWindows.h"

namespace quirnel {

void registerBuilderWindows()
{
    registerToolWindow(QStringLiteral("frmTable"), [](ToolHost& host, const ToolOpenRequest&) { showTableEditor(host); });
    registerToolWindow(QStringLiteral("frmQTable"), [](ToolHost& host, const ToolOpenRequest&) { showQuickTable(host); });
    registerToolWindow(QStringLiteral("frmFrame"), [](ToolHost& host, const ToolOpenRequest&) { showFrameEditor(host); });
    registerToolWindow(QStringLiteral("frmList"), [](ToolHost& host, const ToolOpenRequest&) { showListEditor(host); });
}

}  // namespace quirnel
