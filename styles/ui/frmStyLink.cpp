/*
 * Builds a LINK element from a style sheet address and a title and inserts it into the host
 * document. The address is typed or picked with cmdFind_Click(), which turns the file into an
 * address relative to the document; cmdOK_Click() inserts the markup and closes.
 */
#include "styles/ui/frmStyLink.h"

#include "core/ui/ToolHost.h"
#include "core/ui/ToolWindows.h"
#include "core/ui/RememberedPlace.h"
#include "platform/ui/CommonDialog.h"
#include "styles/StyleLinks.h"
#include "core/ui/DialogButtons.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace quirnel {

frmStyLink::frmStyLink(ToolHost& host) : QDialog(host.hostWindow(), kToolWindowFlags), host_(host)
{
    setObjectName(QStringLiteral("frmStyLink"));
    setWindowTitle(QStringLiteral("Link Element Editor"));
    auto* layout = new QVBoxLayout(this);

    auto* fraHref = new QGroupBox(QStringLiteral("HREF (Style sheet file)"), this);
    auto* hrefRow = new QHBoxLayout(fraHref);
    txtHref = new QLineEdit(fraHref);
    cmdFind = new QPushButton(fraHref);
    cmdFind->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    cmdFind->setToolTip(QStringLiteral("Browse..."));
    hrefRow->addWidget(txtHref);
    hrefRow->addWidget(cmdFind);
    layout->addWidget(fraHref);

    auto* fraTitle = new QGroupBox(QStringLiteral("Title"), this);
    auto* titleRow = new QHBoxLayout(fraTitle);
    txtTitle = new QLineEdit(fraTitle);
    titleRow->addWidget(txtTitle);
    layout->addWidget(fraTitle);

    layout->addLayout(cancelOkRow(*this, cmdCancel, cmdOK));
    cmdOK->setDefault(true);  // Enter in the boxes presses OK

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdFind, &QPushButton::clicked, this, [this] { cmdFind_Click(); });

    // The width is at least 360 and the height stays that of the hint: a hint of 250 by 180 gives
    // 360 by 180. The user can still resize the window.
    resize(sizeHint().expandedTo(QSize(360, 0)));
    centreOnOwner(*this, host.hostWindow());
}

void frmStyLink::cmdOK_Click()
{
    // Both texts go on as typed, without a check here.
    host_.InsertSnippet(styleLinkMarkup(txtHref->text(), txtTitle->text(), host_.tagCase()), 0);
    accept();
}

void frmStyLink::cmdFind_Click()
{
    CommonDialog& dlg = host_.commonDialog();
    // Labels and patterns alternate between the bars. The dialog object belongs to the host, so
    // the filter is set before each use.
    dlg.Filter = QStringLiteral("Style Sheets - (*.css)|*.css|All Files - (*.*)|*.*");
    // Cancelling or an empty name leaves the address already in the box.
    if (dlg.ShowOpen(FileSelection::One) != DialogResult::Accepted || dlg.FileName.isEmpty())
        return;
    // The sheet is addressed from the document, and a picked name is made safe in the value.
    txtHref->setText(relativeFileUrl(dlg.FileName, host_.documentFolder()));
}

}  // namespace quirnel
