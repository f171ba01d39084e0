#include "elements/ui/ElementTools.h"

#include "core/ui/ToolWindows.h"
#include "elements/ui/frmBody.h"
#include "elements/ui/frmForms.h"
#include "elements/ui/frmMeta.h"

namespace quirnel {

void registerElementTools()
{
    // The page editors: BODY tag, META block, forms.
    registerToolWindow(QStringLiteral("frmBody"), [](ToolHost& host, const ToolOpenRequest&) { openBodyEditor(host); });
    registerToolWindow(QStringLiteral("frmMeta"), [](ToolHost& host, const ToolOpenRequest&) { openMetaEditor(host); });
    registerToolWindow(QStringLiteral("frmForms"),
                       [](ToolHost& host, const ToolOpenRequest&) { openFormEditor(host); });
}

}  // namespace quirnel
