#include "scripts/ui/ScriptWindows.h"

#include "core/ui/ToolWindows.h"

namespace quirnel {

void registerScriptWindows()
{
}

}  // namespace quirnel
