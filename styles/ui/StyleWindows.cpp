#include "styles/ui/StyleWindows.h"

#include "core/ui/ToolWindows.h"

namespace quirnel {

void registerStyleWindows()
{
}

}  // namespace quirnel
