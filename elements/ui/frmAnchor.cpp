/*
 * Builds the Quick Link dialog, lets typing or the pickers fill its boxes, and turns them into one
 * link on OK. A picker notes the text it put into the address box, with its path and source; later
 * the box is compared with that note to tell a picked address from a typed one. The content can
 * come from the selection, a shortcut's title or the Quick Image dialog. The document changes in
 * cmdOK_Click, but the path option is stored as soon as it is clicked.
 */
#include "elements/ui/frmAnchor.h"

#include "core/ui/EditableList.h"
#include "core/ui/ToolHost.h"
#include "core/ui/ToolWindows.h"
#include "core/ui/RememberedPlace.h"
#include "elements/QuickOptions.h"
#include "elements/ui/QuickWindows.h"
#include "elements/ui/frmQImage.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PlainTextBox.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace quirnel {

frmAnchor::frmAnchor(ToolHost& host)
    : QDialog(host.hostWindow(), kToolWindowFlags),
      host_(host)
{
    setWindowTitle(QStringLiteral("Quirnel Quick Link"));
    txtHREF = new QLineEdit(this);
    SysFile = pickerButton(this, QStringLiteral("SysFile"), QStringLiteral("Select File"), QuickIcon::File);
    FavFile = pickerButton(this, QStringLiteral("FavFile"), QStringLiteral("Select from MSIE Favorites"),
                         QuickIcon::Favourites);
    optHREFPath[0] = new QRadioButton(QStringLiteral("Use File Name (Default)"), this);
    optHREFPath[1] = new QRadioButton(QStringLiteral("Use File Name/Local Path"), this);
    cboTarget = editableList({QStringLiteral("_blank"), QStringLiteral("_self"), QStringLiteral("_parent"),
                              QStringLiteral("_top")},
                             this);
    txtName = new QLineEdit(this);
    txtDesc = new PlainTextBox(this);
    txtDesc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cmdAddImg = new QPushButton(this);
    cmdAddImg->setIcon(quickIcon(QuickIcon::Image));
    cmdAddImg->setToolTip(QStringLiteral("Quick Image"));
    cmdClear = new QPushButton(QStringLiteral("Clear"), this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setDefault(true);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("HREF"), this), 0, 0);
    grid->addWidget(txtHREF, 0, 1);
    auto* pickers = new QHBoxLayout;
    pickers->setSpacing(0);
    pickers->addWidget(SysFile);
    pickers->addWidget(FavFile);
    grid->addLayout(pickers, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Selected File Options:"), this), 1, 1);
    grid->addWidget(optHREFPath[0], 2, 1);
    grid->addWidget(optHREFPath[1], 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Target"), this), 4, 0);
    grid->addWidget(cboTarget, 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("Name"), this), 5, 0);
    grid->addWidget(txtName, 5, 1);
    grid->addWidget(new QLabel(QStringLiteral("Description/Image"), this), 6, 0, 1, 2);
    grid->addWidget(txtDesc, 7, 0, 1, 2);
    grid->addWidget(cmdAddImg, 7, 2, Qt::AlignTop);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdClear);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdOK);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    setFixedSize(sizeHint().expandedTo(QSize(420, 360)));
    centreOnOwner(*this, host.hostWindow());

    // Load: the selection as content; the stored option, chosen without the warning.
    txtDesc->setPlainText(boxText(host.selectedText()));
    const QuickLinkOptions stored = readQuickLinkOptions();
    // Button 0 stands for the name alone, button 1 for the full path. setChecked does not emit
    // clicked, the signal optHREFPath_Click is connected to, so loading the option cannot bring up
    // the message.
    optHREFPath[stored.fullPath ? 1 : 0]->setChecked(true);
    writeQuickLinkOptions(stored);

    for (int i = 0; i < 2; ++i)
        connect(optHREFPath[i], &QRadioButton::clicked, this, [this, i] { optHREFPath_Click(i); });
    connect(SysFile, &QToolButton::clicked, this, [this] { AnchorToolBar_ButtonClick(QStringLiteral("SysFile")); });
    connect(FavFile, &QToolButton::clicked, this, [this] { AnchorToolBar_ButtonClick(QStringLiteral("FavFile")); });
    connect(cmdAddImg, &QPushButton::clicked, this, [this] { cmdAddImg_Click(); });
    connect(cmdClear, &QPushButton::clicked, this, [this] { cmdClear_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

// Gathers the boxes without changing them. Source and path are filled in just when the address is
// still the picker's text; otherwise they keep the defaults of QuickLinkFields.
QuickLinkFields frmAnchor::fields() const
{
    QuickLinkFields f;
    f.href = txtHREF->text();
    // The test for an empty box matters because pickedShown_ is empty until something is picked,
    // and two empty texts would compare as equal. Typing the picked text again makes it count as
    // picked once more.
    if (!f.href.isEmpty() && f.href == pickedShown_) {
        f.source = pickedSource_;
        f.pickedPath = pickedPath_;
    }
    f.fullPath = optHREFPath[1]->isChecked();
    f.target = cboTarget->currentText();
    f.name = txtName->text();
    f.content = txtDesc->toPlainText();
    return f;
}

void frmAnchor::optHREFPath_Click(int index)
{
    // The stored option is asked before the write below replaces it. Once the full path is stored,
    // the question should come out differently on a second click, so the order of these two steps
    // must stay.
    if (index == 1 && storedNameOnlyLink())
        host_.MsgBox(QStringLiteral("This option allows the HREF link to be inserted into the current document\r\n"
                                    "with a full local path.  This will not work correctly if your documents will\r\n"
                                    "be stored on and retrieved from a remote Web Server.\r\n"),
                     vbInformation | vbOKOnly, QStringLiteral("Quirnel File Path Warning"));
    // Stored at the click and not on OK, so Cancel does not take the choice back.
    writeQuickLinkOptions({index == 1});
    // A picked file switches between its name and its full path; typed text stays as it is.
    if (pickedSource_ == LinkSource::PickedFile && !txtHREF->text().isEmpty() && txtHREF->text() == pickedShown_) {
        // For a picked "C:/site/a.html", button 1 shows the whole path and button 0 shows
        // "a.html". The note has to change together with the box; otherwise the next comparison
        // would take the address for typed text. pickedPath_ keeps the full path, so switching
        // back and forth loses nothing.
        pickedShown_ = index == 1 ? pickedPath_ : QFileInfo(pickedPath_).fileName();
        txtHREF->setText(pickedShown_);
    }
}

void frmAnchor::AnchorToolBar_ButtonClick(const QString& key)
{
    // This is the host's dialog object, held by reference, so the filter and folder set here stay
    // in it after this method ends.
    CommonDialog& dlg = host_.commonDialog();
    dlg.Flags = 0x280000;
    if (key == QStringLiteral("SysFile")) {
        dlg.Filter = QStringLiteral("Web Files - (*.html & *.htm)|*.html;*.htm|All Files - (*.*)|*.*");
        if (dlg.ShowOpen(FileSelection::One) != DialogResult::Accepted)
            return;
        // The source, path and shown text are set together once the user has accepted; a cancelled
        // dialog leaves the earlier pick and the box as they were.
        pickedSource_ = LinkSource::PickedFile;
        pickedPath_ = dlg.FileName;
        pickedShown_ = optHREFPath[1]->isChecked() ? dlg.FileName : dlg.FileTitle;
        txtHREF->setText(pickedShown_);
    } else if (key == QStringLiteral("FavFile")) {
        dlg.Filter = QStringLiteral("Internet Shortcut|*.url");
        dlg.InitDir = favouritesFolder(QDir::homePath());
        if (dlg.ShowOpen(FileSelection::One) != DialogResult::Accepted)
            return;
        const std::optional<QString> url = readInternetShortcut(dlg.FileName);
        // A shortcut that yields no address changes neither the boxes nor the noted pick.
        if (url) {
            pickedSource_ = LinkSource::Shortcut;
            // A shortcut's address belongs to no local file, so no path is kept. With the source
            // set to Shortcut, optHREFPath_Click leaves the address alone.
            pickedPath_.clear();
            pickedShown_ = *url;
            txtHREF->setText(*url);
            QString title = dlg.FileTitle;
            // The title becomes the link's content without its extension: "News.url" gives "News".
            // The comparison ignores case, so "News.URL" is cut as well.
            if (title.endsWith(QStringLiteral(".url"), Qt::CaseInsensitive))
                title.chop(4);
            txtDesc->setPlainText(title);
        }
        dlg.InitDir = host_.panelFolder();
    }
}

void frmAnchor::cmdAddImg_Click()
{
    // The image dialog gets a callback in place of inserting into the document itself; the element
    // it delivers replaces the whole content box. The callback uses this dialog, so it must not
    // run after the dialog is gone.
    auto* image = new frmQImage(host_, this, [this](const QString& element) { txtDesc->setPlainText(element); });
    showToolWindow(*image);
}

// Empties the boxes but keeps the path option. The noted pick needs no reset, since both places
// that use it first check that the address box is not empty.
void frmAnchor::cmdClear_Click()
{
    txtHREF->clear();
    cboTarget->setEditText(QString());
    txtName->clear();
    txtDesc->clear();
}

void frmAnchor::cmdOK_Click()
{
    // The markup is made from the boxes as they are now, in the tag case set at this moment, and
    // goes in before the dialog closes.
    host_.InsertSnippet(quickLinkMarkup(fields(), host_.tagCase()), 0);
    accept();
}

}  // namespace quirnel
