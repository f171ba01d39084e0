/*
 * Opens the style editors over a host and makes them reachable by name through the tool-window
 * registry. registerStyleWindows() has to run before a request by name can find them; its lambdas
 * pass on just the request field their opener needs.
 */
#include "styles/ui/StyleWindows.h"

#include "core/ui/ToolWindows.h"
#include "styles/ui/frmStyClass.h"
#include "styles/ui/frmStyLink.h"
#include "styles/ui/frmStyles.h"

#include <QPointer>

namespace quirnel {

frmStyles* openStyleSheetEditor(ToolHost& host, bool modal)
{
    // The QPointer turns null once the dialog is destroyed, and the next call then builds a new
    // one. While it lives, a further call's host and modal are ignored.
    static QPointer<frmStyles> open;
    if (open) {
        open->raise();
        open->activateWindow();
        return open;
    }
    open = new frmStyles(host);
    showToolWindow(*open, modal);
    return open;
}

frmStyClass* openStyleRuleEditor(ToolHost& host, const QString& kind)
{
    auto* w = new frmStyClass(host, kind);
    showToolWindow(*w);
    return w;
}

frmStyLink* openStyleLinkEditor(ToolHost& host)
{
    auto* w = new frmStyLink(host);
    showToolWindow(*w);
    return w;
}

void registerStyleWindows()
{
    registerToolWindow(QStringLiteral("frmStyles"),
                       [](ToolHost& host, const ToolOpenRequest& r) { openStyleSheetEditor(host, r.modal); });
    registerToolWindow(QStringLiteral("frmStyClass"), [](ToolHost& host, const ToolOpenRequest& r) {
        openStyleRuleEditor(host, r.styleRuleKind);
    });
    registerToolWindow(QStringLiteral("frmStyLink"),
                       [](ToolHost& host, const ToolOpenRequest&) { openStyleLinkEditor(host); });
}

}  // namespace quirnel
