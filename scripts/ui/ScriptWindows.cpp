/*
 * Registers the frmScript window with an opener that passes on the host and the request's modal
 * flag.
 */
#include "scripts/ui/ScriptWindows.h"

#include "core/ui/ToolWindows.h"
#include "scripts/ui/frmScript.h"

namespace quirnel {

void registerScriptWindows()
{
    registerToolWindow(QStringLiteral("frmScript"),
                       [](ToolHost& host, const ToolOpenRequest& request) { frmScript::open(host, request.modal); });
}

}  // namespace quirnel
