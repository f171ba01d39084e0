#include "ftp/ui/frmFtpMain.h"

#include "core/StoredNumber.h"
#include "core/ToolsText.h"
#include "core/Workspace.h"
#include "core/ui/ToolHost.h"
#include "core/ui/RememberedPlace.h"
#include "ftp/FirewallFields.h"
#include "ftp/FtpClient.h"
#include "ftp/ListingParser.h"
#include "ftp/PasswordStore.h"
#include "ftp/ui/FtpSound.h"
#include "core/ui/frmFtpInput.h"
#include "ftp/ui/frmFtpRename.h"
#include "ftp/ui/frmFtpSetup.h"
#include "platform/SettingsStore.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quirnel {
namespace {

const QString kWarningTitle = QStringLiteral("Quirnel FTP Warning!");
const QString kDeleteTitle = QStringLiteral("Delete Selected File");
const QString kFtpSection = QStringLiteral("Ftp");
constexpr double kTwipsPerPixel = 15;

QString ftpSetting(const QString& key)
{
    return SettingsStore::GetSetting(settingsApp(), kFtpSection, key);
}

void saveFtpSetting(const QString& key, const QString& value)
{
    SaveSettingValue(kFtpSection, settingsApp(), key, value);
}

QPointer<frmFtpMain>& theWindow()
{
    static QPointer<frmFtpMain> w;
    return w;
}

QPushButton* button(const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

frmFtpMain* frmFtpMain::open(ToolHost& host)
{
    if (!theWindow()) {
        theWindow() = new frmFtpMain(host);
        theWindow()->setAttribute(Qt::WA_DeleteOnClose);
        theWindow()->show();
    }
    theWindow()->showNormal();
    theWindow()->raise();
    theWindow()->activateWindow();
    return theWindow();
}

frmFtpMain::frmFtpMain(ToolHost& host, std::unique_ptr<PasswordStore> passwords)
    : QWidget(nullptr, Qt::Window)
    , m_host(host)
    , m_passwords(passwords ? std::move(passwords) : std::make_unique<PasswordStore>())
    , m_client(new FtpClient(this))
{
    setObjectName(QStringLiteral("frmFtpMain"));
    setWindowTitle(QStringLiteral("Quirnel FTP"));

    cboRemoteHost = new QComboBox(this);
    cboRemoteHost->setMinimumContentsLength(20);
    cboSound = new QComboBox(this);
    cboSound->addItems({QStringLiteral("None"), QStringLiteral("Ding"), QStringLiteral("Wav")});
    lblCurDirectory = new QLabel(this);
    lblCurDirectory->setTextFormat(Qt::PlainText);
    lblCurDirectory->setMinimumWidth(40);
    auto* top = new QHBoxLayout;
    auto* hostBox = new QVBoxLayout;
    hostBox->addWidget(new QLabel(QStringLiteral("Remote Host"), this));
    hostBox->addWidget(cboRemoteHost);
    auto* soundBox = new QVBoxLayout;
    soundBox->addWidget(new QLabel(QStringLiteral("Sound"), this));
    soundBox->addWidget(cboSound);
    auto* pathBox = new QVBoxLayout;
    pathBox->addWidget(new QLabel(QStringLiteral("Current Remote Path:"), this));
    pathBox->addWidget(lblCurDirectory);
    top->addLayout(hostBox);
    top->addLayout(soundBox);
    top->addLayout(pathBox, 1);

    // Local pane.
    auto* local = new QWidget(this);
    auto* localLay = new QVBoxLayout(local);
    localLay->setContentsMargins(0, 0, 0, 0);
    localLay->addWidget(new QLabel(QStringLiteral("Local"), local));
    lblLocalPath = new QLabel(local);
    lblLocalPath->setTextFormat(Qt::PlainText);
    dirLocal = new QListWidget(local);
    dirLocal->setObjectName(QStringLiteral("dirLocal"));
    filLocal = new QListWidget(local);
    filLocal->setObjectName(QStringLiteral("filLocal"));
    filLocal->setSelectionMode(QAbstractItemView::ExtendedSelection);
    localLay->addWidget(lblLocalPath);
    localLay->addWidget(dirLocal, 1);
    localLay->addWidget(filLocal, 1);

    // Command buttons.
    auto* middle = new QWidget(this);
    auto* midLay = new QVBoxLayout(middle);
    cmdMakeDir = button(QStringLiteral("MkDir"), middle);
    cmdRemoveDir = button(QStringLiteral("RmDir"), middle);
    cmdRename = button(QStringLiteral("Rename"), middle);
    cmdDelete = button(QStringLiteral("Delete"), middle);
    cmdDnload = button(QStringLiteral("<< Download"), middle);
    cmdDnload->setToolTip(QStringLiteral("Download"));
    cmdUpload = button(QStringLiteral("Upload >>"), middle);
    cmdUpload->setToolTip(QStringLiteral("Upload"));
    for (QPushButton* b : {cmdMakeDir, cmdRemoveDir, cmdRename, cmdDelete})
        midLay->addWidget(b);
    midLay->addStretch();
    midLay->addWidget(cmdDnload);
    midLay->addWidget(cmdUpload);

    // Remote pane.
    auto* remote = new QWidget(this);
    auto* remoteLay = new QVBoxLayout(remote);
    remoteLay->setContentsMargins(0, 0, 0, 0);
    auto* remoteTop = new QHBoxLayout;
    remoteTop->addWidget(new QLabel(QStringLiteral("Remote"), remote));
    remoteTop->addStretch();
    btnList = new QToolButton(remote);
    btnList->setText(QStringLiteral("List"));
    btnDetails = new QToolButton(remote);
    btnDetails->setText(QStringLiteral("Details"));
    remoteTop->addWidget(btnList);
    remoteTop->addWidget(btnDetails);
    ListView1 = new QTreeWidget(remote);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Date")});
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListView1->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    busy = new QProgressBar(remote);
    busy->setRange(0, 0);  // indeterminate: the server is being waited for
    busy->setTextVisible(false);
    busy->hide();
    remoteLay->addLayout(remoteTop);
    remoteLay->addWidget(ListView1, 1);
    remoteLay->addWidget(busy);

    splitter = new QSplitter(this);
    splitter->addWidget(local);
    splitter->addWidget(middle);
    splitter->addWidget(remote);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(2, 1);
    splitter->setCollapsible(0, false);
    splitter->setCollapsible(2, false);

    txtDebug = new QPlainTextEdit(this);
    txtDebug->setObjectName(QStringLiteral("txtDebug"));
    txtDebug->setReadOnly(true);
    txtDebug->setMaximumBlockCount(5000);
    txtDebug->setFixedHeight(90);
    lblStatus = new QLabel(this);
    lblStatus->setTextFormat(Qt::PlainText);
    lblPercent = new QLabel(this);
    lblPercent->setTextFormat(Qt::PlainText);
    auto* status = new QHBoxLayout;
    status->addWidget(lblStatus, 1);
    status->addWidget(lblPercent);
    cmdConnect = button(QStringLiteral("Connect"), this);
    cmdDisconnect = button(QStringLiteral("Disconnect"), this);
    cmdSetup = button(QStringLiteral("Setup Host"), this);
    cmdAbort = button(QStringLiteral("Abort"), this);
    cmdClose = button(QStringLiteral("Close"), this);
    auto* bottom = new QHBoxLayout;
    for (QPushButton* b : {cmdConnect, cmdDisconnect, cmdSetup, cmdAbort})
        bottom->addWidget(b);
    bottom->addStretch();
    bottom->addWidget(cmdClose);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(splitter, 1);
    lay->addWidget(txtDebug);
    lay->addLayout(status);
    lay->addLayout(bottom);

    mnuPopUp = new QMenu(this);
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(2000);
    connect(Timer1, &QTimer::timeout, this, &frmFtpMain::retryNow);

    connect(cmdConnect, &QPushButton::clicked, this, &frmFtpMain::cmdConnect_Click);
    connect(cmdDisconnect, &QPushButton::clicked, this, &frmFtpMain::cmdDisconnect_Click);
    connect(cmdAbort, &QPushButton::clicked, this, &frmFtpMain::cmdAbort_Click);
    connect(cmdSetup, &QPushButton::clicked, this, &frmFtpMain::cmdSetup_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdMakeDir, &QPushButton::clicked, this, &frmFtpMain::cmdMakeDir_Click);
    connect(cmdRemoveDir, &QPushButton::clicked, this, &frmFtpMain::cmdRemoveDir_Click);
    connect(cmdRename, &QPushButton::clicked, this, &frmFtpMain::cmdRename_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmFtpMain::cmdDelete_Click);
    connect(cmdUpload, &QPushButton::clicked, this, &frmFtpMain::cmdUpload_Click);
    connect(cmdDnload, &QPushButton::clicked, this, &frmFtpMain::cmdDnload_Click);
    connect(btnList, &QToolButton::clicked, this, [this] { ListView1->setHeaderHidden(true); });
    connect(btnDetails, &QToolButton::clicked, this, [this] { ListView1->setHeaderHidden(false); });
    connect(cboRemoteHost, &QComboBox::activated, this, &frmFtpMain::chooseHost);

    connect(dirLocal, &QListWidget::itemClicked, this, [this] { choose(Pane::LocalFolder); });
    connect(dirLocal, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        setLocalFolder(QDir(m_localFolder).absoluteFilePath(item->text()));
    });
    connect(filLocal, &QListWidget::itemClicked, this, [this] { choose(Pane::LocalFile); });
    connect(ListView1, &QTreeWidget::itemClicked, this, [this] { choose(Pane::Remote); });
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { openRemoteEntry(); });
    for (QWidget* list : {static_cast<QWidget*>(dirLocal), static_cast<QWidget*>(filLocal),
                          static_cast<QWidget*>(ListView1)}) {
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(list, &QWidget::customContextMenuRequested, this, [this, list](const QPoint& at) { showPopup(list, at); });
    }

    connect(m_client, &FtpClient::RequestResult, this, &frmFtpMain::onResult);
    connect(m_client, &FtpClient::TraceLine, this, &frmFtpMain::onTrace);
    connect(m_client, &FtpClient::TransferProgress, this, &frmFtpMain::onProgress);
    connect(m_passwords.get(), &PasswordStore::keyringUnavailable, this,
            [this](const QString& message) { warn(message); });

    // Place and size: stored, else centred over the main window.
    const double w = configTwips(QStringLiteral("frmFtpMainWidth"), 7300);
    const double h = configTwips(QStringLiteral("frmFtpMainHeight"), 6550);
    resize(int(std::max(6400.0, w) / kTwipsPerPixel), int(std::max(6450.0, h) / kTwipsPerPixel));
    placeWindow(*this, QStringLiteral("frmFtpMain"), centredOn(*this, host.hostWindow()));
    if (const auto s = parseStoredNumber(ftpSetting(QStringLiteral("splitter")), 0, kMaxStoredTwips)) {
        const int left = int(*s / kTwipsPerPixel);
        splitter->setSizes({left, 80, std::max(100, width() - left - 80)});
    }
    cboSound->setCurrentIndex(int(parseStoredNumber(ftpSetting(QStringLiteral("Sound")), 0, 2).value_or(2)));
    ListView1->setHeaderHidden(ftpSetting(QStringLiteral("viewStat")) == QStringLiteral("2"));

    setDisconnected();
    setLocalFolder(host.panelFolder());
    fillHosts();
    if (m_rows.isEmpty()) {
        cmdSetup->setEnabled(false);
        // The setup window opens once this window shows, so nothing runs a dialog in here.
        QMetaObject::invokeMethod(this, &frmFtpMain::cmdSetup_Click, Qt::QueuedConnection);
    } else {
        const int start = int(parseStoredNumber(ftpSetting(QStringLiteral("Host startup")), 0, 1e6).value_or(0));
        chooseHost(start < m_rows.size() ? start : 0);
    }
}

frmFtpMain::~frmFtpMain()
{
    if (theWindow() == this)
        theWindow() = nullptr;
}

bool frmFtpMain::connected() const
{
    return m_client->isConnected();
}

int frmFtpMain::warn(const QString& text, int style)
{
    return m_host.MsgBox(text, style ? style : (vbExclamation | vbOKOnly), kWarningTitle);
}

bool frmFtpMain::confirm(const QString& lead, const QString& name)
{
    return m_host.MsgBox(lead + u'"' + name + QStringLiteral("\"\r\n Do you want to continue ?"),
                         vbYesNo | vbExclamation | vbDefaultButton2, kDeleteTitle) == vbYes;
}

// ---- hosts ----

void frmFtpMain::fillHosts()
{
    const HostList list = FillHostList();
    m_rows = list.rows;
    cboRemoteHost->clear();
    for (const HostListRow& r : m_rows)
        cboRemoteHost->addItem(r.shownName());
    if (!list.error.isEmpty())
        m_host.MsgBox(list.error, vbOKOnly);
}

void frmFtpMain::chooseHost(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    cboRemoteHost->setCurrentIndex(row);
    saveFtpSetting(QStringLiteral("Host startup"), QString::number(row));
    m_profile = readHostProfile(m_rows[row].key).value_or(FtpHostProfile{});
    m_hasStartFolder = !m_profile.remoteDir.isEmpty();
    m_password.clear();
    m_firewallPassword.clear();
    const int load = ++m_passwordLoad;
    QPointer<frmFtpMain> self(this);
    m_passwords->readPassword(m_rows[row].key, PasswordStore::kLogonKey, [self, load](const QString& s) {
        if (self && self->m_passwordLoad == load)
            self->m_password = s;
    });
    m_passwords->readPassword(m_rows[row].key, PasswordStore::kFirewallKey, [self, load](const QString& s) {
        if (self && self->m_passwordLoad == load)
            self->m_firewallPassword = s;
    });
    // The host's local folder, else the file panel's.
    if (!m_profile.localDir.isEmpty() && QFileInfo(m_profile.localDir).isDir())
        setLocalFolder(m_profile.localDir);
    else
        setLocalFolder(m_host.panelFolder());
}

void frmFtpMain::cmdSetup_Click()
{
    cmdSetup->setEnabled(false);
    frmFtpSetup setup(this, m_host, *m_passwords, cboRemoteHost->currentIndex());
    const bool ok = setup.exec() == QDialog::Accepted;
    cmdSetup->setEnabled(!connected());
    if (ok) {
        refillHostsAfterSetup(setup.chosenRow());
    } else {
        const int start = int(parseStoredNumber(ftpSetting(QStringLiteral("Host startup")), 0, 1e6).value_or(0));
        refillHostsAfterSetup(start);
    }
}

void frmFtpMain::refillHostsAfterSetup(int chosen)
{
    fillHosts();
    if (chosen >= 0 && chosen < m_rows.size())
        chooseHost(chosen);
    else
        cboRemoteHost->setCurrentIndex(-1);
}

void frmFtpMain::setAsStartupFolder()
{
    const int row = cboRemoteHost->currentIndex();
    if (row < 0 || row >= m_rows.size())
        return;
    QTreeWidgetItem* item = ListView1->currentItem();
    const int icon = item ? item->data(0, Qt::UserRole).toInt() : RemoteIcon::Parent;
    if (icon == RemoteIcon::Folder) {
        QString base = m_remoteFolder;
        if (!base.endsWith(u'/'))
            base += u'/';
        setHostRemoteDir(m_rows[row].key, base + item->text(0));
    } else if (icon == RemoteIcon::Parent) {
        setHostRemoteDir(m_rows[row].key, m_remoteFolder);
    }
    chooseHost(row);
}

// ---- local side ----

void frmFtpMain::setLocalFolder(const QString& folder)
{
    QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        dir = QDir::home();
    m_localFolder = QDir::cleanPath(dir.absolutePath());
    refreshLocal();
}

void frmFtpMain::refreshLocal()
{
    QDir dir(m_localFolder);
    lblLocalPath->setText(m_localFolder);
    dirLocal->clear();
    if (!dir.isRoot())
        dirLocal->addItem(QStringLiteral(".."));
    dirLocal->addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name | QDir::IgnoreCase));
    filLocal->clear();
    filLocal->addItems(dir.entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase));
}

void frmFtpMain::choose(Pane pane)
{
    m_pane = pane;
    clearLabels();
    updateCommandButtons();
}

void frmFtpMain::updateCommandButtons()
{
    const bool idle = m_run == Run::None;
    const bool link = connected() && idle;
    switch (m_pane) {
    case Pane::None:
        for (QPushButton* b : {cmdMakeDir, cmdRemoveDir, cmdRename, cmdDelete})
            b->setEnabled(false);
        break;
    case Pane::LocalFolder:
        cmdMakeDir->setEnabled(idle);
        cmdRemoveDir->setEnabled(idle);
        cmdRename->setEnabled(idle);
        cmdDelete->setEnabled(false);
        break;
    case Pane::LocalFile:
        cmdMakeDir->setEnabled(false);
        cmdRemoveDir->setEnabled(false);
        cmdRename->setEnabled(idle && filLocal->currentItem());
        cmdDelete->setEnabled(idle && filLocal->currentItem());
        break;
    case Pane::Remote: {
        const bool folder = remoteIsFolder();
        QTreeWidgetItem* item = ListView1->currentItem();
        const bool file = item && !folder && item->data(0, Qt::UserRole).toInt() != RemoteIcon::Parent;
        cmdMakeDir->setEnabled(link);
        cmdRemoveDir->setEnabled(link && folder);
        cmdRename->setEnabled(link && (file || folder));
        cmdDelete->setEnabled(link && file);
        break;
    }
    }
    cmdUpload->setEnabled(link && !filLocal->selectedItems().isEmpty());
    cmdDnload->setEnabled(link && !ListView1->selectedItems().isEmpty());
}

// ---- remote side ----

QString frmFtpMain::remoteName() const
{
    QTreeWidgetItem* item = ListView1->currentItem();
    return item ? item->text(0) : QString();
}

bool frmFtpMain::remoteIsFolder() const
{
    QTreeWidgetItem* item = ListView1->currentItem();
    return item && item->data(0, Qt::UserRole).toInt() == RemoteIcon::Folder;
}

void frmFtpMain::openRemoteEntry()
{
    QTreeWidgetItem* item = ListView1->currentItem();
    if (!item || !connected() || m_run != Run::None)
        return;
    const int icon = item->data(0, Qt::UserRole).toInt();
    if (icon == RemoteIcon::Folder) {
        setBusy(true);
        m_client->ChangeFolder(item->text(0));
    } else if (icon == RemoteIcon::Parent) {
        setBusy(true);
        m_client->ParentFolder();
    }
}

void frmFtpMain::relistRemote()
{
    ListView1->clear();
    setPanesEnabled(true);
    cmdAbort->hide();
    setBusy(true);
    m_client->ListFolder();
}

void frmFtpMain::onListing()
{
    const RemoteListing listing = parseListing(m_client->listingLines());
    ListView1->clear();
    for (const RemoteEntry& e : listing.entries) {
        auto* item = new QTreeWidgetItem(ListView1, {e.name, e.sizeText, e.date});
        item->setData(0, Qt::UserRole, e.icon);
        item->setData(1, Qt::UserRole, e.size);
        item->setIcon(0, style()->standardIcon(e.kind == RemoteKind::File ? QStyle::SP_FileIcon
                                               : e.kind == RemoteKind::Folder ? QStyle::SP_DirIcon
                                                                              : QStyle::SP_FileDialogToParent));
    }
    updateCommandButtons();
    if (!listing.refusedNames.isEmpty()) {
        QStringList shown;
        for (const QString& n : listing.refusedNames) {
            QString s = n;
            s.replace(QChar(0), QStringLiteral("\\0"));
            shown.append(QStringLiteral("  ") + s);
        }
        warn(QStringLiteral("These remote entries have names that cannot be used safely and are not listed:\n")
             + shown.join(u'\n'));
    }
}

// ---- connection ----

void frmFtpMain::cmdConnect_Click()
{
    if (m_profile.name.isEmpty()) {
        warn(QStringLiteral("Please choose a remote host first."));
        return;
    }
    m_run = Run::None;
    stopRetrying();
    txtDebug->clear();
    m_hasStartFolder = !m_profile.remoteDir.isEmpty();
    setBusy(true);
    setLineControls(true);
    openConnection();
}

// Logs in to the chosen host with its stored settings.
void frmFtpMain::openConnection()
{
    QString address = m_profile.address.trimmed();
    quint16 port = 21;
    // "host:port" picks another port; a bare IPv6 address keeps its colons.
    if (const qsizetype colon = address.lastIndexOf(u':'); colon > 0 && address.count(u':') == 1) {
        bool ok = false;
        const uint p = address.mid(colon + 1).toUInt(&ok);
        if (ok && p > 0 && p < 65536) {
            port = quint16(p);
            address = address.left(colon);
        }
    }
    m_client->HostAddress = address;
    m_client->HostPort = port;
    m_client->LoginUser = m_profile.user;
    m_client->LoginPassword = m_password;
    m_client->TransferType = m_profile.binary ? TransferMode::Binary : TransferMode::Ascii;
    m_client->PassiveOff = !m_profile.passive;
    FirewallSettings fw;
    if (m_profile.useFirewall && m_profile.firewallType > 0) {
        fw.kind = FirewallType(m_profile.firewallType);
        fw.host = m_profile.firewallHost;
        fw.port = firewallPortValue(m_profile.firewallPort).value_or(0);
        fw.logon = m_profile.firewallLogon;
        fw.password = m_firewallPassword;
    }
    m_client->Firewall = fw;
    m_client->OpenConnection();
}

void frmFtpMain::cmdDisconnect_Click()
{
    stopRetrying();
    m_client->CloseConnection();
    ListView1->clear();
    setPanesEnabled(true);
}

void frmFtpMain::cmdAbort_Click()
{
    const bool transferring = m_run == Run::Download || m_run == Run::Upload;
    m_run = Run::None;
    stopRetrying();
    m_client->AbortTransfer();
    m_client->CloseConnection();
    clearLabels();
    cmdAbort->hide();
    if (transferring)
        warn(QStringLiteral("Transfer of file was ABORTED!\nPlease check file size at destination location,\n"
                            "incomplete file may exist!"));
    setBusy(false);
    ListView1->clear();
    setPanesEnabled(true);
    txtDebug->appendPlainText(QStringLiteral("Connection closed, please reset."));
}

void frmFtpMain::setLineControls(bool inUse)
{
    cmdConnect->setEnabled(!inUse);
    cboRemoteHost->setEnabled(!inUse);
    cmdSetup->setEnabled(!inUse);
    cmdDisconnect->setEnabled(inUse);
}

void frmFtpMain::stopRetrying()
{
    Timer1->stop();
    m_retry = Retry::None;
    m_retries = 0;
}

void frmFtpMain::setDisconnected()
{
    setLineControls(false);
    cmdAbort->hide();
    setBusy(false);
    clearLabels();
    lblCurDirectory->clear();
    m_remoteFolder.clear();
    ListView1->clear();
    setPanesEnabled(true);
    m_run = Run::None;
    m_removingFolder = false;
    stopRetrying();
    if (m_pane == Pane::Remote)
        m_pane = Pane::None;
    updateCommandButtons();
}

void frmFtpMain::setPanesEnabled(bool on)
{
    for (QWidget* w : {static_cast<QWidget*>(ListView1), static_cast<QWidget*>(filLocal),
                       static_cast<QWidget*>(dirLocal), static_cast<QWidget*>(cboSound)})
        w->setEnabled(on);
    if (!on)
        for (QPushButton* b : {cmdMakeDir, cmdRemoveDir, cmdRename, cmdDelete, cmdDnload, cmdUpload})
            b->setEnabled(false);
}

void frmFtpMain::setBusy(bool on)
{
    busy->setVisible(on);
}

void frmFtpMain::clearLabels()
{
    lblStatus->clear();
    lblPercent->clear();
    lblPercent->setStyleSheet(QString());
}

void frmFtpMain::onTrace(const QString& line)
{
    if (m_run == Run::Upload)
        return;
    if (line == QStringLiteral("Send"))
        return;
    // Plain text only: a server reply is never read as markup.
    txtDebug->appendPlainText(line.startsWith(QStringLiteral("PASS")) ? QStringLiteral("PASS (hidden)") : line);
    txtDebug->verticalScrollBar()->setValue(txtDebug->verticalScrollBar()->maximum());
}

void frmFtpMain::onProgress(qint64 bytes)
{
    lblStatus->setText(m_progressPrefix + QString::number(bytes));
    if (m_expected > 0 && (m_run == Run::Upload || m_run == Run::Download)) {
        const qint64 percent = std::min<qint64>(100, (bytes * 100 + m_expected / 2) / m_expected);
        lblPercent->setText(QString::number(percent) + QStringLiteral("% Completed"));
        lblPercent->setStyleSheet(percent >= 100 ? QStringLiteral("color: rgb(255, 0, 0)") : QString());
    }
}

void frmFtpMain::onResult(int op, int error, const QString& text)
{
    if (m_closing)
        return;
    if (error != 0) {
        if (retryOrReportLoss(op, error))
            return;
        // A refused login, or the engine closed the line (timed out): the window follows.
        if (op == FtpOp::OpenConnection || !connected())
            setDisconnected();
        setBusy(false);
        switch (error) {
        case FtpError::NotConnected:
            warn(QStringLiteral("Invalid socket or not connected to remote"));
            break;
        case FtpError::NetworkUnreachable:
        case FtpError::HostNotFound:
            warn(QStringLiteral("Remote host is currently unavailable.\nPlease make sure dial-up connection is working."));
            break;
        case FtpError::ServerRefusal + 550:
            if (m_removingFolder) {
                warn(QStringLiteral("Directory is not empty!\nPlease delete files first."));
            } else {
                warn(QStringLiteral("Requested action not taken. File or directory unavailable."));
                setPanesEnabled(true);
                cmdAbort->hide();
                clearLabels();
                if (m_run == Run::Download || m_run == Run::Delete) {
                    m_run = Run::None;
                    if (connected())
                        relistRemote();
                }
            }
            m_removingFolder = false;
            break;
        case FtpError::AlreadyConnected:
            warn(QStringLiteral("Already connected to server."));
            break;
        default:
            warn(QStringLiteral("Error (") + QString::number(error) + QStringLiteral(") ") + text);
            break;
        }
        if (m_run == Run::Delete) {  // a refused deletion ends the run
            m_run = Run::None;
            if (connected())
                relistRemote();
        }
        updateCommandButtons();
        return;
    }

    if (op == FtpOp::ConnectionClosed) {
        setDisconnected();
        return;
    }
    cmdConnect->setEnabled(false);
    cmdDisconnect->setEnabled(true);
    if (op == FtpOp::ListFolder || op == FtpOp::ReceiveFile || op == FtpOp::SendFile)
        m_retries = 0;
    switch (op) {
    case FtpOp::OpenConnection:
        if (m_retry == Retry::Reconnecting) {
            // Back to the folder the line was lost in, then the cut-off command again.
            const QString folder = m_remoteFolder.isEmpty() ? m_profile.remoteDir : m_remoteFolder;
            m_hasStartFolder = false;
            if (folder.isEmpty()) {
                m_client->QueryFolder();
                resumeInterrupted();
            } else {
                m_retry = Retry::Returning;
                m_client->ChangeFolder(folder);
            }
            break;
        }
        m_client->QueryFolder();
        if (m_hasStartFolder) {
            m_hasStartFolder = false;
            m_client->ChangeFolder(m_profile.remoteDir);
        } else {
            m_client->ListFolder();
        }
        break;
    case FtpOp::ChangeFolder:
        m_client->QueryFolder();
        if (m_retry == Retry::Returning)
            resumeInterrupted();
        else
            relistRemote();
        break;
    case FtpOp::ParentFolder:
        m_client->QueryFolder();
        relistRemote();
        break;
    case FtpOp::MakeFolder:
    case FtpOp::RemoveFolder:
    case FtpOp::RenameFile:
        m_removingFolder = false;
        relistRemote();
        break;
    case FtpOp::QueryFolder:
        m_remoteFolder = m_client->RemoteFolder;
        lblCurDirectory->setText(fontMetrics().elidedText(m_remoteFolder, Qt::ElideLeft,
                                                           std::max(40, ListView1->width())));
        lblCurDirectory->setToolTip(m_remoteFolder);
        break;
    case FtpOp::ListFolder:
        setBusy(false);
        onListing();
        break;
    case FtpOp::ReceiveFile:
        refreshLocal();
        nextDownload();
        break;
    case FtpOp::SendFile:
        nextUpload();
        break;
    case FtpOp::DeleteFile:
        if (m_run == Run::Delete && ++m_queuePos >= m_queue.size()) {
            m_run = Run::None;
            relistRemote();
        }
        break;
    default:
        break;
    }
    updateCommandButtons();
}

// A command cut off by a lost line, or a transfer whose data connection broke off, is tried
// again after Timer1 (on a new connection to the same host when the line went), at most kRetries
// times in a row. Deletions, renames and new or removed folders are never repeated: the first
// attempt may have gone through. Returns whether the result has been dealt with.
bool frmFtpMain::retryOrReportLoss(int op, int error)
{
    const Retry was = std::exchange(m_retry, Retry::None);
    const bool again = was == Retry::Reconnecting || was == Retry::Returning;
    const bool lineLost = !connected() && (again ? error < FtpError::ServerRefusal
                                                 : error == FtpError::ConnectionLost && op != FtpOp::OpenConnection);
    const bool dataBroken = connected() && error == FtpError::ServerRefusal + 426
                            && (op == FtpOp::ReceiveFile || op == FtpOp::SendFile || op == FtpOp::ListFolder);
    if (!lineLost && !dataBroken) {
        if (was == Retry::Returning && connected()) {
            // The folder is gone: the run ends where the new login is.
            m_run = Run::None;
            m_client->QueryFolder();
            relistRemote();
        }
        return false;
    }
    static const QList<int> repeatable = {FtpOp::ListFolder,  FtpOp::QueryFolder, FtpOp::ChangeFolder,
                                          FtpOp::ParentFolder, FtpOp::ReceiveFile, FtpOp::SendFile};
    if (m_run != Run::Delete && (again || repeatable.contains(op)) && m_retries < kRetries) {
        ++m_retries;
        m_retry = Retry::Waiting;
        txtDebug->appendPlainText((lineLost ? QStringLiteral("Lost connection") : QStringLiteral("The transfer broke off"))
                                  + QStringLiteral(", trying again in %1 seconds (%2 of %3).")
                                        .arg(Timer1->interval() / 1000)
                                        .arg(m_retries)
                                        .arg(kRetries));
        setBusy(true);
        setLineControls(true);
        updateCommandButtons();
        Timer1->start();
        return true;
    }
    if (!lineLost) {  // reported like any refusal; the run waits for Abort
        m_retries = 0;
        return false;
    }
    reportLostConnection();
    return true;
}

void frmFtpMain::retryNow()
{
    if (m_retry != Retry::Waiting)
        return;
    if (connected()) {
        resumeInterrupted();
        return;
    }
    m_retry = Retry::Reconnecting;
    openConnection();
}

void frmFtpMain::resumeInterrupted()
{
    m_retry = Retry::None;
    setBusy(false);
    switch (m_run) {
    case Run::Download:
        --m_queuePos;
        nextDownload();
        break;
    case Run::Upload:
        --m_queuePos;
        nextUpload();
        break;
    default:
        relistRemote();
        break;
    }
}

void frmFtpMain::reportLostConnection()
{
    const bool wasUploading = m_run == Run::Upload;
    const int tried = m_retries;
    setDisconnected();
    txtDebug->setPlainText(QStringLiteral("Lost connection, please reset."));
    QString text = wasUploading
                       ? QStringLiteral("Your connection has been lost. The file you were\r\nuploading may appear in "
                                        "your file list but may not be\r\navailable for deletion or re-upload for "
                                        "several minutes\r\nas the Remote Server cleans-up the broken connection."
                                        "\r\n\r\nSome systems delete the partial file automatically.\r\n")
                       : QStringLiteral("Lost connection, please reset.");
    if (tried > 0)
        text += QStringLiteral("\n\nThe connection was tried again %1 without success.")
                    .arg(tried == 1 ? QStringLiteral("once") : QString::number(tried) + QStringLiteral(" times"));
    warn(text);
}

// ---- runs ----

void frmFtpMain::cmdDnload_Click()
{
    if (!connected() || m_run != Run::None)
        return;
    m_queue.clear();
    m_sizes.clear();
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = ListView1->topLevelItem(i);
        const int icon = item->data(0, Qt::UserRole).toInt();
        if (item->isSelected() && icon != RemoteIcon::Folder && icon != RemoteIcon::Parent) {
            m_queue.append(item->text(0));
            m_sizes.append(item->data(1, Qt::UserRole).toLongLong());
        }
    }
    startRun(Run::Download);
}

void frmFtpMain::nextDownload()
{
    if (m_run != Run::Download)
        return;
    if (++m_queuePos < m_queue.size()) {
        m_expected = m_sizes.value(m_queuePos, -1);
        m_progressPrefix = QStringLiteral("Retrieving File. Bytes Received = ");
        lblStatus->setText(m_progressPrefix + u'0');
        m_client->ReceiveFile(m_queue[m_queuePos], m_localFolder);
        return;
    }
    m_progressPrefix.clear();
    endRun();
    lblStatus->setText(QStringLiteral("File received successfully!"));
}

void frmFtpMain::cmdUpload_Click()
{
    if (!connected() || m_run != Run::None)
        return;
    m_queue.clear();
    m_sizes.clear();
    for (int i = 0; i < filLocal->count(); ++i) {
        QListWidgetItem* item = filLocal->item(i);
        if (!item->isSelected())
            continue;
        const QString path = QDir(m_localFolder).absoluteFilePath(item->text());
        m_queue.append(path);
        m_sizes.append(QFileInfo(path).size());
        item->setSelected(false);
    }
    startRun(Run::Upload);
}

void frmFtpMain::nextUpload()
{
    if (m_run != Run::Upload)
        return;
    lblPercent->clear();
    lblPercent->setStyleSheet(QString());
    if (++m_queuePos < m_queue.size()) {
        m_expected = m_sizes.value(m_queuePos, -1);
        m_progressPrefix = QStringLiteral("Sending File. Bytes Transmitted = ");
        lblStatus->setText(m_progressPrefix + u'0');
        m_client->SendFile(m_queue[m_queuePos]);
        return;
    }
    endRun();
    lblStatus->setText(QStringLiteral("File sent successfully!"));
    relistRemote();
}

void frmFtpMain::startRun(Run run)
{
    setPanesEnabled(false);
    cmdAbort->show();
    m_run = run;
    m_queuePos = -1;
    if (run == Run::Download)
        nextDownload();
    else
        nextUpload();
}

void frmFtpMain::endRun()
{
    m_run = Run::None;
    m_progressPrefix.clear();
    cmdAbort->hide();
    setPanesEnabled(true);
    playCompletionSound();
    updateCommandButtons();
}

void frmFtpMain::playCompletionSound()
{
    switch (cboSound->currentIndex()) {
    case 1:
        QApplication::beep();
        break;
    case 2:
        playCompleteSound(this);
        break;
    default:
        break;
    }
}

// ---- commands ----

void frmFtpMain::cmdMakeDir_Click()
{
    if (m_pane != Pane::LocalFolder && m_pane != Pane::Remote)
        return;
    if (m_pane == Pane::Remote && !connected())
        return;
    frmFtpInput dlg(this);
    if (dlg.exec() != QDialog::Accepted)
        return;
    const QString name = dlg.txtDirectory->text();
    if (m_pane == Pane::Remote) {
        m_client->MakeFolder(name);
        return;
    }
    if (!QDir(m_localFolder).mkdir(name))
        warn(QStringLiteral("The folder \"") + name + QStringLiteral("\" could not be created."));
    refreshLocal();
    m_host.refreshFilePanel();
}

void frmFtpMain::cmdRemoveDir_Click()
{
    if (m_pane == Pane::Remote) {
        m_removingFolder = false;
        if (!connected() || !remoteIsFolder())
            return;
        const QString name = remoteName();
        if (!confirm(QStringLiteral(" Removing  "), name)) {
            ListView1->setFocus();
            return;
        }
        m_removingFolder = true;
        m_client->RemoveFolder(name);
        return;
    }
    if (m_pane != Pane::LocalFolder || !dirLocal->currentItem())
        return;
    const QString entry = dirLocal->currentItem()->text();
    if (entry == QStringLiteral(".."))
        return;
    const QString path = QDir(m_localFolder).absoluteFilePath(entry);
    if (!QDir(path).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        m_host.MsgBox(QStringLiteral("Directory is not empty!\nPlease delete files first."), vbExclamation | vbOKOnly,
                      QStringLiteral("Quirnel FTP info"));
        return;
    }
    if (!confirm(QStringLiteral(" Removing  "), path))
        return;
    if (!QDir(m_localFolder).rmdir(entry))
        warn(QStringLiteral("The folder \"") + path + QStringLiteral("\" could not be removed."));
    refreshLocal();
    m_host.refreshFilePanel();
}

void frmFtpMain::cmdRename_Click()
{
    if (m_pane == Pane::Remote) {
        QTreeWidgetItem* item = ListView1->currentItem();
        if (!connected() || !item || !item->isSelected() || item->data(0, Qt::UserRole).toInt() == RemoteIcon::Parent)
            return;
        const auto newName = askNewName(this, item->text(0));
        if (!newName)
            return;
        m_client->RenameFile(item->text(0), *newName);
        return;
    }
    QListWidget* list = m_pane == Pane::LocalFolder ? dirLocal : m_pane == Pane::LocalFile ? filLocal : nullptr;
    if (!list || !list->currentItem() || list->currentItem()->text() == QStringLiteral(".."))
        return;
    const QString oldName = list->currentItem()->text();
    const auto newName = askNewName(this, oldName);
    if (!newName) {
        cmdRename->setEnabled(false);
        cmdDelete->setEnabled(false);
        filLocal->clearSelection();
        return;
    }
    QDir dir(m_localFolder);
    const QString target = dir.absoluteFilePath(*newName);
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
        if (m_host.MsgBox(QStringLiteral("\"") + *newName + QStringLiteral("\" already exists. Replace it?"),
                          vbYesNo | vbExclamation | vbDefaultButton2, kWarningTitle) != vbYes)
            return;
        if (QFileInfo(target).isDir() || !QFile::remove(target)) {
            warn(QStringLiteral("\"") + *newName + QStringLiteral("\" could not be replaced."));
            return;
        }
    }
    if (!dir.rename(oldName, *newName))
        warn(QStringLiteral("\"") + oldName + QStringLiteral("\" could not be renamed."));
    cmdRename->setEnabled(false);
    cmdDelete->setEnabled(false);
    refreshLocal();
    m_host.refreshFilePanel();
}

void frmFtpMain::cmdDelete_Click()
{
    if (m_pane == Pane::Remote) {
        if (!connected() || m_run != Run::None)
            return;
        m_queue.clear();
        for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = ListView1->topLevelItem(i);
            const int icon = item->data(0, Qt::UserRole).toInt();
            if (item->isSelected() && icon != RemoteIcon::Folder && icon != RemoteIcon::Parent)
                m_queue.append(item->text(0));
        }
        // One question per file; No ends the run, the files confirmed before it are deleted.
        QStringList confirmed;
        for (const QString& name : m_queue) {
            if (!confirm(QStringLiteral(" Deleting  "), name))
                break;
            confirmed.append(name);
        }
        cmdRename->setEnabled(false);
        cmdDelete->setEnabled(false);
        if (confirmed.isEmpty())
            return;
        m_queue = confirmed;
        m_queuePos = 0;
        m_run = Run::Delete;
        for (const QString& name : confirmed)
            m_client->DeleteFile(name);
        return;
    }
    if (m_pane != Pane::LocalFile)
        return;
    QDir dir(m_localFolder);
    QStringList chosen;  // in list order, however they were chosen
    for (int i = 0; i < filLocal->count(); ++i)
        if (filLocal->item(i)->isSelected())
            chosen.append(filLocal->item(i)->text());
    for (const QString& name : chosen) {
        const QString path = dir.absoluteFilePath(name);
        if (!confirm(QStringLiteral(" Deleting  "), path))
            continue;
        if (!QFile::remove(path))
            warn(QStringLiteral("\"") + path + QStringLiteral("\" could not be deleted."));
    }
    cmdRename->setEnabled(false);
    cmdDelete->setEnabled(false);
    refreshLocal();
    m_host.refreshFilePanel();
}

void frmFtpMain::showPopup(QWidget* list, const QPoint& at)
{
    // A right click chooses in its own list first.
    if (list == dirLocal) {
        if (QListWidgetItem* item = dirLocal->itemAt(at))
            dirLocal->setCurrentItem(item);
        choose(Pane::LocalFolder);
    } else if (list == filLocal) {
        if (QListWidgetItem* item = filLocal->itemAt(at); item && !item->isSelected())
            filLocal->setCurrentItem(item);
        choose(Pane::LocalFile);
    } else {
        if (QTreeWidgetItem* item = ListView1->itemAt(at); item && !item->isSelected())
            ListView1->setCurrentItem(item);
        else if (!ListView1->currentItem() && ListView1->topLevelItemCount() > 0)
            ListView1->setCurrentItem(ListView1->topLevelItem(0));
        choose(Pane::Remote);
    }
    mnuPopUp->clear();
    auto add = [this](QPushButton* b, const QString& caption, void (frmFtpMain::*slot)()) {
        if (b && !b->isEnabled())
            return;
        mnuPopUp->addAction(caption, this, slot);
    };
    add(cmdMakeDir, QStringLiteral("MkDir"), &frmFtpMain::cmdMakeDir_Click);
    add(cmdRemoveDir, QStringLiteral("RmDir"), &frmFtpMain::cmdRemoveDir_Click);
    add(cmdRename, QStringLiteral("Rename"), &frmFtpMain::cmdRename_Click);
    add(cmdDelete, QStringLiteral("Delete"), &frmFtpMain::cmdDelete_Click);
    mnuPopUp->addSeparator();
    if (list == filLocal)
        add(cmdUpload, QStringLiteral("Upload"), &frmFtpMain::cmdUpload_Click);
    if (list == ListView1) {
        add(cmdDnload, QStringLiteral("Download"), &frmFtpMain::cmdDnload_Click);
        QTreeWidgetItem* item = ListView1->currentItem();
        const int icon = item ? item->data(0, Qt::UserRole).toInt() : 0;
        if (connected() && (icon == RemoteIcon::Folder || icon == RemoteIcon::Parent)) {
            mnuPopUp->addSeparator();
            mnuPopUp->addAction(QStringLiteral("Set as startup folder"), this, &frmFtpMain::setAsStartupFolder);
        }
    }
    mnuPopUp->popup(list->mapToGlobal(at));
}

// ---- window ----

void frmFtpMain::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized() && m_host.hostWindow())
        m_host.hostWindow()->activateWindow();
}

void frmFtpMain::closeEvent(QCloseEvent* event)
{
    m_closing = true;
    Timer1->stop();
    saveFtpSetting(QStringLiteral("Host startup"), QString::number(std::max(0, cboRemoteHost->currentIndex())));
    if (!splitter->sizes().isEmpty())
        saveFtpSetting(QStringLiteral("splitter"), QString::number(splitter->sizes().first() * kTwipsPerPixel));
    saveFtpSetting(QStringLiteral("Sound"), QString::number(cboSound->currentIndex()));
    saveFtpSetting(QStringLiteral("viewStat"), ListView1->isHeaderHidden() ? QStringLiteral("2") : QStringLiteral("3"));
    saveWindowPlace(*this, QStringLiteral("frmFtpMain"));
    saveConfigTwips(QStringLiteral("frmFtpMainWidth"), width() * kTwipsPerPixel);
    saveConfigTwips(QStringLiteral("frmFtpMainHeight"), height() * kTwipsPerPixel);
    m_client->CloseConnection();
    m_host.refreshFilePanel();
    if (m_host.hostWindow())
        m_host.hostWindow()->activateWindow();
    event->accept();
}

}  // namespace quirnel
