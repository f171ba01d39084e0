/*
 * Gives the tool-window registry an opener function for each window name, so a dialog is built
 * when its opener runs and not at registration. The body, meta, form and special-character windows
 * have opening functions of their own, which get the host alone. The others are built from the
 * host and shown with the request's modal flag, except a quick image for a named file.
 */
#include "elements/ui/ElementTools.h"

#include "core/ui/ToolWindows.h"
#include "elements/ui/frmBody.h"
#include "elements/ui/frmForms.h"
#include "elements/ui/frmMeta.h"
#include "elements/ui/frmAnchor.h"
#include "elements/ui/frmFont.h"
#include "elements/ui/frmQImage.h"
#include "elements/ui/frmSmallDialogs.h"
#include "elements/ui/frmSpecChar.h"

namespace quirnel {

namespace {

// W must be constructible from a ToolHost alone. A call builds a new W, so two requests give two
// dialogs, unlike the element windows with their single instance.
template <class W>
ToolWindowOpener quickWindow()
{
    return [](ToolHost& host, const ToolOpenRequest& request) { showToolWindow(*new W(host), request.modal); };
}

}  // namespace

void registerElementTools()
{
    // The page editors: BODY tag, META block, forms.
    registerToolWindow(QStringLiteral("frmBody"), [](ToolHost& host, const ToolOpenRequest&) { openBodyEditor(host); });
    registerToolWindow(QStringLiteral("frmMeta"), [](ToolHost& host, const ToolOpenRequest&) { openMetaEditor(host); });
    registerToolWindow(QStringLiteral("frmForms"),
                       [](ToolHost& host, const ToolOpenRequest&) { openFormEditor(host); });
    // The quick dialogs.
    registerToolWindow(QStringLiteral("frmAnchor"), quickWindow<frmAnchor>());
    registerToolWindow(QStringLiteral("frmQImage"), [](ToolHost& host, const ToolOpenRequest& request) {
        // Without a file the dialog opens blank; with one, showQuickImageFor takes over and the
        // modal flag is not passed on.
        if (request.file.isEmpty())
            showToolWindow(*new frmQImage(host), request.modal);
        else
            showQuickImageFor(host, request.file);
    });
    registerToolWindow(QStringLiteral("frmFont"), quickWindow<frmFont>());
    registerToolWindow(QStringLiteral("frmHR"), quickWindow<frmHR>());
    registerToolWindow(QStringLiteral("frmComment"), quickWindow<frmComment>());
    registerToolWindow(QStringLiteral("frmEmail"), quickWindow<frmEmail>());
    registerToolWindow(QStringLiteral("frmSpecChar"), [](ToolHost& host, const ToolOpenRequest&) { showSpecialCharacters(host); });
}

}  // namespace quirnel
