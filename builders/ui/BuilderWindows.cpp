#include "builders/ui/BuilderWindows.h"

#include "core/ui/ToolWindows.h"

namespace quirnel {

void registerBuilderWindows()
{
}

}  // namespace quirnel
