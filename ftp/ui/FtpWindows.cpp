#include "ftp/ui/FtpWindows.h"

#include "core/ui/ToolWindows.h"
#include "ftp/ui/frmFtpMain.h"

namespace quirnel {

void registerFtpWindows()
{
    // Modeless and without an owner; a second request brings the open window forward.
    registerToolWindow(QStringLiteral("frmFtpMain"), [](ToolHost& host, const ToolOpenRequest&) { frmFtpMain::open(host); });
}

}  // namespace quirnel
