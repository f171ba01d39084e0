#include "ftp/ui/FtpWindows.h"

#include "core/ui/ToolWindows.h"

namespace quirnel {

void registerFtpWindows()
{
}

}  // namespace quirnel
