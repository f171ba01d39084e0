#include "styles/ui/StyleWindows.h"

#include "core/ui/ToolWindows.h"
#include "styles/ui/frmStyClass.h"
#include "styles/ui/frmStyLink.h"
#include "styles/ui/frmStyles.h"

#include <QPointer>

namespace quirnel {

namespace {

template <class Window>
Window* showOwned(Window* w, bool modal)
{
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

}  // namespace

frmStyles* openStyleSheetEditor(ToolHost& host, bool modal)
{
    static QPointer<frmStyles> open;
    if (open) {
        open->raise();
        open->activateWindow();
        return open;
    }
    open = showOwned(new frmStyles(host), modal);
    return open;
}

frmStyClass* openStyleRuleEditor(ToolHost& host, const QString& kind)
{
    return showOwned(new frmStyClass(host, kind), true);
}

frmStyLink* openStyleLinkEditor(ToolHost& host)
{
    return showOwned(new frmStyLink(host), true);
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
