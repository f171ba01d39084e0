#include "elements/ui/ElementTools.h"

#include "core/ui/ToolWindows.h"

namespace quirnel {

void registerElementTools()
{
}

}  // namespace quirnel
