/*
 * Puts a local folder and a remote FTP folder side by side and runs transfers and file commands
 * between them. A click in a list sets m_pane, which decides what the shared buttons act on; the
 * remote commands call the FtpSession, whose signals come back to the handlers here, which refill
 * lists, labels and buttons. Connecting reads the host's profile afresh, then two passwords one
 * after the other, and only then opens the session. Host choice, pane width, sound, view and
 * window place are written back to the settings on closing.
 */
#include "ftp/ui/frmFtpMain.h"

#include "core/FilePanelRules.h"
#include "core/StoredNumber.h"
#include "core/TextFile.h"
#include "core/ui/RememberedPlace.h"
#include "core/ui/ToolHost.h"
#include "core/ui/frmFtpInput.h"
#include "ftp/FirewallFields.h"
#include "ftp/FtpClient.h"
#include "ftp/ListingParser.h"
#include "ftp/PasswordStore.h"
#include "ftp/ui/FtpSound.h"
#include "ftp/ui/RemoteList.h"
#include "ftp/ui/frmFtpPassword.h"
#include "ftp/ui/frmFtpRename.h"
#include "ftp/ui/frmFtpSetup.h"
#include "platform/ProgramName.h"
#include "platform/SettingsStore.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PlainTextBox.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <tuple>

namespace quirnel {
namespace {

const QString kWarningTitle = QStringLiteral("Quirnel FTP Warning!");
const QString kDeleteTitle = QStringLiteral("Delete Selected File");
const QString kFtpSection = QStringLiteral("Ftp");
// Stored sizes and layout limits are in twips and are divided by this for Qt: a width of 7300
// becomes 486 pixels, the fraction being cut.
constexpr double kTwipsPerPixel = 15;
// The window is never smaller than this, and the left pane stays between kMinLeftPane and the
// window's width - kRightOfLeftPane (twips).
constexpr double kMinWidth = 6400, kMinHeight = 6450, kMinLeftPane = 1900, kRightOfLeftPane = 4020;

QString ftpSetting(const QString& key)
{
    return SettingsStore::GetSetting(settingsApp(), kFtpSection, key);
}

void saveFtpSetting(const QString& key, const QString& value)
{
    SaveSettingValue(kFtpSection, settingsApp(), key, value);
}

// Holds the window that open() made. The QPointer turns null by itself once the closed window is
// deleted, so the next open() builds a new one.
QPointer<frmFtpMain>& theWindow()
{
    static QPointer<frmFtpMain> w;
    return w;
}

QPushButton* button(const QString& caption, QWidget* parent)
{
    return new QPushButton(caption, parent);
}

// Whether something is at the path, a symbolic link that leads nowhere included.
bool occupied(const QString& path)
{
    // exists() follows a link and answers no when its target is gone, so the link itself is asked
    // about as well. Without that, a rename or download would take such a name for a free one.
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
}

int storedHostRow()
{
    // A missing or unusable setting counts as row 0. The result can still lie past the end of the
    // list, so each caller checks it against m_rows.
    return int(parseStoredNumber(ftpSetting(QStringLiteral("Host startup")), 0, 1e6).value_or(0));
}

// The row the host of this key has in the store now (-1: not stored).
int storedRowOfHost(const QString& key)
{
    const QList<HostListRow> rows = FillHostList().rows;
    const auto found = std::find_if(rows.begin(), rows.end(), [&key](const HostListRow& r) { return r.key == key; });
    return found == rows.end() ? -1 : int(found - rows.begin());
}

}  // namespace

frmFtpMain* frmFtpMain::open(ToolHost& host)
{
    // A window that is already open is only brought forward, and the host passed with that request
    // goes unused.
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

// A null passwords makes the window create its own store. Widgets are built first, then connected,
// then filled from the settings; that order is needed because setDisconnected, setLocalFolder and
// chooseHost, called near the end, write to most of the widgets.
frmFtpMain::frmFtpMain(ToolHost& host, std::unique_ptr<PasswordStore> passwords)
    : QWidget(nullptr, Qt::Window)
    , m_host(host)
    , m_passwords(passwords ? std::move(passwords) : std::make_unique<PasswordStore>())
    , m_session(new FtpSession(this))
{
    setObjectName(QStringLiteral("frmFtpMain"));
    setWindowTitle(QStringLiteral("Quirnel FTP"));
    // Rounded up, so the limit in pixels is not below the one in twips: 6400 / 15 is 426.67 and
    // becomes 427.
    setMinimumSize(int(std::ceil(kMinWidth / kTwipsPerPixel)), int(std::ceil(kMinHeight / kTwipsPerPixel)));

    cboRemoteHost = new QComboBox(this);
    cboRemoteHost->setMinimumContentsLength(20);
    cboSound = new QComboBox(this);
    // The position is what closeEvent stores and what playCompletionSound switches on, so
    // reordering these entries would change the meaning of saved settings.
    cboSound->addItems({QStringLiteral("None"), QStringLiteral("Ding"), QStringLiteral("Wav")});
    lblCurDirectory = new QLabel(this);
    // A QLabel guesses the format by default, and a folder name that looks like markup would be
    // rendered as such.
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

    // Command buttons, and the arrow that says which side they act on.
    auto* middle = new QWidget(this);
    auto* midLay = new QVBoxLayout(middle);
    midLay->setContentsMargins(2, 0, 2, 0);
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
    auto* arrows = new QHBoxLayout;
    // 1 is the local arrow and 2 the remote one, the numbers showArrow takes.
    for (int i : {1, 2}) {
        imgArrow[i] = new QLabel(middle);
        imgArrow[i]->setObjectName(QStringLiteral("imgArrow%1").arg(i));
        imgArrow[i]->setPixmap(style()->standardIcon(i == 1 ? QStyle::SP_ArrowLeft : QStyle::SP_ArrowRight).pixmap(24));
        imgArrow[i]->setToolTip(i == 1 ? QStringLiteral("Above buttons affect Local files")
                                       : QStringLiteral("Above buttons affect Remote files"));
        imgArrow[i]->setAlignment(Qt::AlignCenter);
        imgArrow[i]->hide();
        arrows->addWidget(imgArrow[i]);
    }
    auto* arrowBox = new QWidget(middle);
    arrowBox->setLayout(arrows);
    arrowBox->setFixedHeight(36);
    midLay->addWidget(arrowBox);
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
    btnList->setToolTip(QStringLiteral("List"));
    btnList->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
    btnDetails = new QToolButton(remote);
    btnDetails->setText(QStringLiteral("Details"));
    btnDetails->setToolTip(QStringLiteral("Details"));
    btnDetails->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    remoteTop->addWidget(btnList);
    remoteTop->addWidget(btnDetails);
    ListView1 = new RemoteList(remote);
    ListView1->setMinimumWidth(60);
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
    splitter->setCollapsible(1, false);
    splitter->setCollapsible(2, false);
    splitter->handle(2)->setEnabled(false);  // the buttons keep their width; one edge moves
    local->setMinimumWidth(int(std::ceil(kMinLeftPane / kTwipsPerPixel)));

    txtDebug = new PlainTextBox(this);
    txtDebug->setObjectName(QStringLiteral("txtDebug"));
    txtDebug->setReadOnly(true);
    // Past 5000 lines the oldest are dropped, so a long session does not grow the trace without
    // end.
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
    lay->setContentsMargins(6, 6, 6, 6);
    lay->addLayout(top);
    lay->addWidget(splitter, 1);
    lay->addWidget(txtDebug);
    lay->addLayout(status);
    lay->addLayout(bottom);

    mnuPopUp = new QMenu(this);
    mnuPopUp->setObjectName(QStringLiteral("mnuPopUp"));
    using Command = void (frmFtpMain::*)();
    // An entry's position is its item number, which showPopup uses to say what to show, so an
    // entry put in the middle shifts the numbers there. Entry 0 is a filler that lets them count
    // from 1, and an entry without a command becomes a separator. A longer table also needs the
    // bound of 9 changed, here and in showPopup.
    const struct { const char* caption; Command command; } items[] = {
        {nullptr, nullptr},
        {"MkDir", &frmFtpMain::cmdMakeDir_Click},
        {"RmDir", &frmFtpMain::cmdRemoveDir_Click},
        {"Rename", &frmFtpMain::cmdRename_Click},
        {"Delete", &frmFtpMain::cmdDelete_Click},
        {"-", nullptr},
        {"Upload", &frmFtpMain::cmdUpload_Click},
        {"Download", &frmFtpMain::cmdDnload_Click},
        {"-", nullptr},
        {"Set as startup folder", &frmFtpMain::setAsStartupFolder},
    };
    for (int i = 1; i <= 9; ++i) {
        if (!items[i].command) {
            mnuPopUpItem[i] = mnuPopUp->addSeparator();
            continue;
        }
        mnuPopUpItem[i] = mnuPopUp->addAction(QString::fromLatin1(items[i].caption));
        connect(mnuPopUpItem[i], &QAction::triggered, this, items[i].command);
    }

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
    connect(btnList, &QToolButton::clicked, this, [this] { ListView1->setListView(true); });
    connect(btnDetails, &QToolButton::clicked, this, [this] { ListView1->setListView(false); });
    // activated comes only from the user's own choice and does the full switch, with the startup
    // setting and the local folder. currentIndexChanged also comes when code changes the box, as
    // fillHosts does, and just keeps the profile in step.
    connect(cboRemoteHost, &QComboBox::activated, this, &frmFtpMain::chooseHost);
    connect(cboRemoteHost, &QComboBox::currentIndexChanged, this, &frmFtpMain::followHostBox);
    // Handle 1 is the edge between the local pane and the buttons. Its position arrives in pixels,
    // so 200 becomes 3000 twips; SizeControls may correct x, and the corrected value is the one
    // kept. setSizes does not emit splitterMoved, so this does not call itself.
    connect(splitter, &QSplitter::splitterMoved, this, [this](int pos, int index) {
        if (index != 1)
            return;
        double x = pos * kTwipsPerPixel;
        SizeControls(x);
        m_splitterTwips = x;
    });

    connect(dirLocal, &QListWidget::itemClicked, this, [this] { choose(Pane::LocalFolder); });
    // The local folder is kept as a clean path without a trailing slash, so absolutePath() of it
    // is its parent: "/home/a/b" leads to "/home/a". An entry for which nameInFolder gives no path
    // is ignored.
    connect(dirLocal, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        if (item->text() == QStringLiteral("..")) {
            setLocalFolder(QFileInfo(m_localFolder).absolutePath());
        } else if (const auto path = nameInFolder(m_localFolder, item->text())) {
            setLocalFolder(*path);
        }
    });
    connect(filLocal, &QListWidget::itemClicked, this, [this] { choose(Pane::LocalFile); });
    connect(ListView1, &RemoteList::clicked, this, [this] { choose(Pane::Remote); });
    connect(ListView1, &RemoteList::doubleClicked, this, &frmFtpMain::openRemoteEntry);
    connect(ListView1, &RemoteList::contextMenu, this, [this](const QPoint& at) { showPopup(ListView1, at); });
    for (QListWidget* list : {dirLocal, filLocal}) {
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(list, &QWidget::customContextMenuRequested, this,
                [this, list](const QPoint& at) { showPopup(list, list->viewport()->mapToGlobal(at)); });
    }

    connect(m_session, &FtpSession::stateChanged, this, &frmFtpMain::updateLineControls);
    connect(m_session, &FtpSession::folderChanged, this, &frmFtpMain::showRemoteFolder);
    // The old entries go as soon as a new listing starts, so nobody can act on an entry of the
    // folder being left.
    connect(m_session, &FtpSession::listingStarted, this, [this] {
        ListView1->clear();
        setBusy(true);
    });
    connect(m_session, &FtpSession::listed, this, &frmFtpMain::onListed);
    connect(m_session, &FtpSession::fileStarted, this, &frmFtpMain::onFileStarted);
    connect(m_session, &FtpSession::fileReceived, this, &frmFtpMain::onFileReceived);
    connect(m_session, &FtpSession::runEnded, this, &frmFtpMain::onRunEnded);
    connect(m_session, &FtpSession::refused, this, &frmFtpMain::onRefused);
    connect(m_session, &FtpSession::retryScheduled, this, &frmFtpMain::onRetryScheduled);
    connect(m_session, &FtpSession::lineLost, this, &frmFtpMain::reportLostConnection);
    connect(m_session, &FtpSession::closed, this, &frmFtpMain::setDisconnected);
    connect(&m_session->client(), &FtpClient::TraceLine, this, &frmFtpMain::onTrace);
    connect(&m_session->client(), &FtpClient::TransferProgress, this, &frmFtpMain::onProgress);
    connect(m_passwords.get(), &PasswordStore::keyringUnavailable, this,
            [this](const QString& message) { warn(message); });

    // Place and size: stored, else centred over the main window.
    const double w = configTwips(QStringLiteral("frmFtpMainWidth"), 7300);
    const double h = configTwips(QStringLiteral("frmFtpMainHeight"), 6550);
    // A stored size below the minimum is raised to it: a width of 3000 is taken as 6400.
    resize(int(std::max(kMinWidth, w) / kTwipsPerPixel), int(std::max(kMinHeight, h) / kTwipsPerPixel));
    placeWindow(*this, QStringLiteral("frmFtpMain"), centredOn(*this, host.hostWindow()));
    if (const auto s = parseStoredNumber(ftpSetting(QStringLiteral("splitter")), 0, kMaxStoredTwips))
        m_splitterTwips = *s;
    cboSound->setCurrentIndex(int(parseStoredNumber(ftpSetting(QStringLiteral("Sound")), 0, 2).value_or(2)));
    // "2" is the List view. Anything else, a missing setting included, gives Details, which
    // closeEvent stores as "3".
    ListView1->setListView(ftpSetting(QStringLiteral("viewStat")) == QStringLiteral("2"));

    setDisconnected();
    // setDisconnected has just lit the local arrow; it is put out again because no list has been
    // clicked yet.
    showArrow(0);
    setLocalFolder(host.panelFolder());
    fillHosts();
    if (m_rows.isEmpty()) {
        cmdSetup->setEnabled(false);
        // The setup window opens once this window shows, so nothing runs a dialog in here.
        QMetaObject::invokeMethod(this, &frmFtpMain::cmdSetup_Click, Qt::QueuedConnection);
    } else {
        const int start = storedHostRow();
        // The stored row can lie past a list that has become shorter: row 5 of 3 hosts falls back
        // to row 0.
        chooseHost(start < m_rows.size() ? start : 0);
    }
}

frmFtpMain::~frmFtpMain()
{
    // The QPointer would turn null only later, in the base class's destructor, so it is cleared
    // here first. A window that was not made by open() leaves it alone.
    if (theWindow() == this)
        theWindow() = nullptr;
}

bool frmFtpMain::connected() const
{
    return m_session->connected();
}

QString frmFtpMain::remoteFolder() const
{
    return m_session->remoteFolder();
}

// The window's boxes belong to it, and it stays in front once they close.
int frmFtpMain::warn(const QString& text, int style, const QString& title)
{
    // A style of 0 counts as not given and becomes the exclamation mark with Ok; an empty title
    // becomes the usual warning title.
    return MsgBoxOver(*this, text, style ? style : (vbExclamation | vbOKOnly), title.isEmpty() ? kWarningTitle : title);
}

bool frmFtpMain::confirm(const QString& lead, const QString& name)
{
    // The second button is the default, so a stray Enter answers No, and any answer but Yes counts
    // as No. The lead brings its own spaces: " Deleting  " and a.txt give  Deleting  "a.txt" on
    // the first line.
    return warn(lead + u'"' + name + QStringLiteral("\"\r\n Do you want to continue ?"),
                vbYesNo | vbExclamation | vbDefaultButton2, kDeleteTitle)
           == vbYes;
}

bool frmFtpMain::confirmReplace(const QString& name)
{
    return warn(u'"' + name + QStringLiteral("\" already exists. Replace it?"), vbYesNo | vbExclamation | vbDefaultButton2)
           == vbYes;
}

// ---- hosts ----

void frmFtpMain::fillHosts()
{
    const HostList list = FillHostList();
    // The rows must be in place before the box changes, because followHostBox looks its row up in
    // them. clear() reports row -1, which empties the profile; the first addItem then makes row 0
    // current, which loads that host's profile.
    m_rows = list.rows;
    cboRemoteHost->clear();
    for (const HostListRow& r : m_rows)
        cboRemoteHost->addItem(r.shownName());
    if (!list.error.isEmpty())
        MsgBox(list.error, vbOKOnly, QString(), this);
}

// The window's profile is always the host box's: none when the box has no entry chosen.
void frmFtpMain::followHostBox(int row)
{
    if (row < 0 || row >= m_rows.size()) {
        m_profile = FtpHostProfile{};
        m_profileKey.clear();
        return;
    }
    m_profileKey = m_rows[row].key;
    // A host that cannot be read gives a blank profile but keeps its key, which cmdConnect_Click
    // uses to look it up again and report it as gone.
    m_profile = readHostProfile(m_profileKey).value_or(FtpHostProfile{});
}

void frmFtpMain::chooseHost(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    cboRemoteHost->setCurrentIndex(row);
    // setCurrentIndex emits nothing when the row is already current, so the profile is read again
    // by hand. setAsStartupFolder depends on this to get the folder it has just stored into
    // m_profile.
    followHostBox(row);
    saveStartupHost();
    // The host's local folder, else the file panel's.
    if (isFolderOnDisk(m_profile.localDir))
        setLocalFolder(m_profile.localDir);
    else
        setLocalFolder(m_host.panelFolder());
}

void frmFtpMain::cmdSetup_Click()
{
    cmdSetup->setEnabled(false);
    // Setup works on this window's password store and is told which host the box shows.
    frmFtpSetup setup(this, *m_passwords, m_profileKey);
    const int outcome = setup.exec();
    // Setup was switched off above; this sets the button again by the state of the line, also when
    // the window began without hosts.
    updateLineControls();
    // The close box leaves the host box as it was.
    if (outcome == frmFtpSetup::Confirmed)
        refillHostsAfterSetup(setup.chosenRow());
    else if (outcome == frmFtpSetup::Cancelled)
        refillHostsAfterSetup(storedHostRow());
    raise();
    activateWindow();
}

void frmFtpMain::refillHostsAfterSetup(int chosen)
{
    // Filling the box makes its first host current by itself. A row outside the list must
    // therefore be turned into no choice explicitly, which also empties the profile, so that
    // Connect asks for a host instead of using the first one.
    fillHosts();
    if (chosen >= 0 && chosen < m_rows.size())
        chooseHost(chosen);
    else
        cboRemoteHost->setCurrentIndex(-1);
}

// The host box's host, as the row it has in the store: the setting is read against a box filled
// afresh, while this box may still list the hosts from before Setup's close box. A host that is
// no longer stored leaves the setting as it is.
void frmFtpMain::saveStartupHost()
{
    // No chosen host stores row 0. Otherwise the row is counted in a fresh list: if the box still
    // shows A, B, C but B has been removed from the store, choosing C stores 1 and not 2.
    const int row = m_profileKey.isEmpty() ? 0 : storedRowOfHost(m_profileKey);
    if (row >= 0)
        saveFtpSetting(QStringLiteral("Host startup"), QString::number(row));
}

void frmFtpMain::setAsStartupFolder()
{
    const int row = cboRemoteHost->currentIndex();
    if (row < 0 || row >= m_rows.size())
        return;
    const RemoteEntry* e = remoteEntry();
    // With no current entry the folder on show is meant, the same as for the way up. A file
    // matches neither branch below, and the stored folder stays as it was.
    const RemoteKind kind = e ? e->kind : RemoteKind::Parent;
    // A slash is added only where one is missing: "docs" in "/pub" gives "/pub/docs", and in "/"
    // it gives "/docs".
    const QString folder = m_session->remoteFolder();
    if (kind == RemoteKind::Folder)
        setHostRemoteDir(m_rows[row].key, (folder.endsWith(u'/') ? folder : folder + u'/') + e->name);
    else if (kind == RemoteKind::Parent)
        setHostRemoteDir(m_rows[row].key, folder);
    // Choosing the same row again reloads the profile with the folder just stored. It also takes
    // the local pane back to the host's local folder, or else to the file panel's.
    chooseHost(row);
}

// ---- local side ----

void frmFtpMain::setLocalFolder(const QString& folder)
{
    QDir dir(folder);
    // A folder that is gone or was never set leads to the home folder, so the pane has something
    // to show.
    if (!isFolderOnDisk(folder))
        dir = QDir::home();
    // Kept absolute and clean, because the way up and the paths built with nameInFolder start from
    // it.
    m_localFolder = QDir::cleanPath(dir.absolutePath());
    refreshLocal();
}

void frmFtpMain::refreshLocal()
{
    QDir dir(m_localFolder);
    lblLocalPath->setText(m_localFolder);
    // Both lists are filled anew, so their current row and selection are lost; callers that need a
    // name take it before they refresh. The root has no ".." row, and hidden entries are listed in
    // both.
    dirLocal->clear();
    if (!dir.isRoot())
        dirLocal->addItem(QStringLiteral(".."));
    dirLocal->addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name | QDir::IgnoreCase));
    filLocal->clear();
    filLocal->addItems(dir.entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase));
}

void frmFtpMain::choose(Pane pane)
{
    // The pane is set first because updateCommandButtons reads it. Status texts of an earlier run
    // are cleared at the same time.
    m_pane = pane;
    clearLabels();
    if (pane == Pane::LocalFolder || pane == Pane::LocalFile)
        showArrow(1);
    else if (pane == Pane::Remote)
        showArrow(2);
    updateCommandButtons();
}

void frmFtpMain::showArrow(int which)
{
    // Any number but 1 and 2 hides both arrows, which is what the constructor uses 0 for.
    imgArrow[1]->setVisible(which == 1);
    imgArrow[2]->setVisible(which == 2);
}

void frmFtpMain::updateCommandButtons()
{
    // Local commands need just an idle session, connected or not, while anything sent to the
    // server needs the connection as well. That keeps local files from being renamed or removed
    // under a running transfer.
    const bool idle = m_session->idle();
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
        // Goes by the current row and not by the selection, which is why renameCancelled resets
        // the current row too.
        cmdRename->setEnabled(idle && filLocal->currentItem());
        cmdDelete->setEnabled(idle && filLocal->currentItem());
        break;
    case Pane::Remote: {
        const RemoteEntry* e = remoteEntry();
        const bool folder = e && e->kind == RemoteKind::Folder;
        const bool file = e && e->kind == RemoteKind::File;
        cmdMakeDir->setEnabled(link);
        // Remote folders can be removed but not renamed with the button, and files can be renamed
        // or deleted; the ".." row allows MkDir alone.
        cmdRemoveDir->setEnabled(link && folder);
        cmdRename->setEnabled(link && file);
        cmdDelete->setEnabled(link && file);
        break;
    }
    }
    const RemoteEntry* e = m_pane == Pane::Remote ? remoteEntry() : nullptr;
    // Upload goes by the files selected in the local list, so it stays available while the local
    // folder list, or no list, is the chosen one. Download is enabled by the current remote entry,
    // but cmdDnload_Click then takes each file in the selection.
    cmdUpload->setEnabled(link && m_pane != Pane::Remote && !filLocal->selectedItems().isEmpty());
    cmdDnload->setEnabled(link && e && e->kind == RemoteKind::File);
}

std::optional<int> frmFtpMain::documentShowing(const QString& path)
{
    // The number returned is the one reloadDocument takes. Callers test the optional and not the
    // number, so 0 would also count as found.
    for (const ToolHost::OpenFile& f : m_host.openFiles())
        if (samePath(f.path, path))
            return f.index;
    return std::nullopt;
}

// ---- remote side ----

const RemoteEntry* frmFtpMain::remoteEntry() const
{
    return ListView1->current();
}

void frmFtpMain::openRemoteEntry()
{
    const RemoteEntry* e = remoteEntry();
    // A double click can still arrive while a run is under way or the line is down, so the state
    // is checked here and not left to the buttons.
    if (!e || !connected() || !m_session->idle())
        return;
    if (e->kind == RemoteKind::Folder) {
        // The folder that RmDir would act on is about to leave the list, so the button goes off
        // before the answer comes.
        cmdRemoveDir->setEnabled(false);
        setBusy(true);
        m_session->changeFolder(e->remote);
    } else if (e->kind == RemoteKind::Parent) {
        setBusy(true);
        m_session->parentFolder();
    }
}

void frmFtpMain::onListed(const RemoteListing& listing)
{
    setBusy(false);
    // The list is filled before the buttons are set, since they depend on its current entry, and
    // before the warning, so the folder is on show behind the box.
    ListView1->setEntries(listing.entries);
    updateCommandButtons();
    if (!listing.refusedNames.isEmpty()) {
        QStringList shown;
        for (const QString& n : listing.refusedNames) {
            QString s = n;
            // A null character would not be visible in the message, so it is written out as \0.
            s.replace(QChar(0), QStringLiteral("\\0"));
            shown.append(QStringLiteral("  ") + s);
        }
        warn(QStringLiteral("These remote entries have names that cannot be used safely and are not listed:\n")
             + shown.join(u'\n'));
    }
}

// The current remote folder; a long one is shown as "..." and as much of its end as fits beside
// the remote pane.
void frmFtpMain::showRemoteFolder()
{
    const QString folder = m_session->remoteFolder();
    // The width of the remote pane stands for the room the label has, so SizeControls calls this
    // again whenever the panes change.
    const int room = splitter->widget(2)->width();
    const QFontMetrics metrics(lblCurDirectory->font());
    QString shown = folder;
    // The three dots take the place of the characters cut, so 4 is the first cut that makes the
    // text shorter: "/pub/files/new" with 14 characters becomes ".../files/new" with 13. One more
    // character goes each round until the text fits, and in a very narrow pane only the dots
    // remain; the tooltip keeps the whole path.
    for (qsizetype cut = 4; metrics.horizontalAdvance(shown) > room && cut <= folder.size(); ++cut)
        shown = QStringLiteral("...") + folder.mid(cut);
    lblCurDirectory->setText(shown);
    lblCurDirectory->setToolTip(folder);
}

// ---- connection ----

void frmFtpMain::cmdConnect_Click()
{
    // The session is not in use yet while the passwords are being read, so that wait is checked
    // separately; otherwise a second connect could start during it.
    if (m_session->inUse() || m_awaitingPassword)
        return;
    if (cboRemoteHost->currentIndex() < 0 || m_profileKey.isEmpty()) {
        warn(QStringLiteral("Please choose a remote host first."));
        return;
    }
    // The host as stored now: Setup may have changed or removed it since it was chosen.
    const std::optional<FtpHostProfile> stored = readHostProfile(m_profileKey);
    if (!stored) {
        warn(QStringLiteral("The remote host \"") + cboRemoteHost->currentText()
             + QStringLiteral("\" is no longer stored.\nPlease choose a remote host first."));
        return;
    }
    m_profile = *stored;
    txtDebug->clear();
    setBusy(true);
    // The passwords come from the keyring, which may take its time (an unlock prompt): the
    // login waits for them.
    m_awaitingPassword = true;
    // Each connect gets its own number, and setDisconnected raises it too. If connect 5 is given
    // up the number moves to 6 and the next connect is 7, so a late password for 5 fits neither
    // and is dropped.
    const int attempt = ++m_connectNumber;
    updateLineControls();
    // The keyring can answer after the window has been closed and deleted; the QPointer is then
    // null, and the callbacks do nothing.
    QPointer<frmFtpMain> self(this);
    const QString key = m_profileKey;
    auto current = [self, attempt] { return self && self->m_awaitingPassword && self->m_connectNumber == attempt; };
    // The second read starts inside the answer to the first, so loginWith runs once both are
    // there. The check is made after each answer, because the user may press Disconnect during
    // either wait.
    m_passwords->readPassword(key, PasswordStore::kLogonKey, [self, key, current](const QString& password) {
        if (!current())
            return;
        self->m_passwords->readPassword(key, PasswordStore::kFirewallKey, [self, password, current](const QString& fw) {
            if (current())
                self->loginWith(password, fw);
        });
    });
}

void frmFtpMain::loginWith(const QString& password, const QString& firewallPassword)
{
    // m_awaitingPassword is still set while the user is being asked, so the line controls stay
    // locked behind the password dialog.
    QString logon = password;
    if (logon.isEmpty()) {
        // Nothing stored (no keyring, or a new run without one): asked for, used once.
        const std::optional<QString> typed = askFtpPassword(this, m_profile.user, m_profile.address);
        if (!typed) {
            // Cancel in the password dialog gives up the whole connect and frees the line
            // controls.
            setDisconnected();
            return;
        }
        logon = *typed;
    }
    // From here on the session itself says whether the line is in use. The early return above
    // clears the flag through setDisconnected.
    m_awaitingPassword = false;
    FtpLogin login;
    std::tie(login.address, login.port) = splitHostAndPort(m_profile.address);
    login.user = m_profile.user;
    login.password = logon;
    login.type = m_profile.binary ? TransferMode::Binary : TransferMode::Ascii;
    login.passiveOff = !m_profile.passive;
    // Without the switch, or with a type of 0 or below, the firewall part of the login stays at
    // its defaults, even if a firewall password was read.
    if (m_profile.useFirewall && m_profile.firewallType > 0) {
        login.firewall.kind = FirewallType(m_profile.firewallType);
        login.firewall.host = m_profile.firewallHost;
        // A stored port that firewallPortValue does not accept is passed on as 0.
        login.firewall.port = firewallPortValue(m_profile.firewallPort).value_or(0);
        login.firewall.logon = m_profile.firewallLogon;
        login.firewall.password = firewallPassword;
    }
    login.startFolder = m_profile.remoteDir;
    m_session->open(login);
}

void frmFtpMain::cmdDisconnect_Click()
{
    // While the passwords are being read the session has not been opened, so there is nothing to
    // close; setDisconnected drops the answers still to come.
    if (m_awaitingPassword) {
        setDisconnected();
        return;
    }
    m_session->close();
    ListView1->clear();
    setPanesEnabled(true);
    imgArrow[2]->hide();
}

void frmFtpMain::cmdAbort_Click()
{
    // Read before abort(), which ends the run; afterwards it could no longer be told whether a
    // transfer was cut off.
    const FtpSession::Run run = m_session->run();
    const bool transferring = run == FtpSession::Run::Download || run == FtpSession::Run::Upload;
    // onRunEnded stays silent for an aborted run, so the message about an incomplete file comes
    // from here.
    m_session->abort();
    clearLabels();
    cmdAbort->hide();
    if (transferring)
        warn(QStringLiteral("Transfer of file was ABORTED!\nPlease check file size at destination location,\n"
                            "incomplete file may exist!"));
    setBusy(false);
    ListView1->clear();
    setPanesEnabled(true);
    imgArrow[2]->hide();
    txtDebug->appendPlainText(QStringLiteral("Connection closed, please reset."));
}

// Connect, the host box and Setup while the line is free; Disconnect while it is in use (also
// while the passwords are on their way and while a lost line waits to be tried again).
void frmFtpMain::updateLineControls()
{
    // Covers the two stages of a connection: waiting for passwords, which the session knows
    // nothing about, and the session itself.
    const bool inUse = m_awaitingPassword || m_session->inUse();
    cmdConnect->setEnabled(!inUse);
    cboRemoteHost->setEnabled(!inUse);
    cmdSetup->setEnabled(!inUse);
    cmdDisconnect->setEnabled(inUse);
    const FtpSession::Run run = m_session->run();
    // Abort is offered for downloads and uploads, not for other runs such as deleting.
    cmdAbort->setVisible(run == FtpSession::Run::Download || run == FtpSession::Run::Upload);
    // The order matters. setPanesEnabled can switch the command buttons off but not on, and
    // updateCommandButtons then sets them by the chosen pane and the state of the line.
    setPanesEnabled(m_session->idle());
    updateCommandButtons();
}

void frmFtpMain::setDisconnected()
{
    m_awaitingPassword = false;
    // Makes password answers still on their way outdated, so they cannot log in after the user has
    // disconnected.
    ++m_connectNumber;
    setBusy(false);
    clearLabels();
    lblCurDirectory->clear();
    lblCurDirectory->setToolTip(QString());
    ListView1->clear();
    showArrow(1);
    // The remote list is empty now, so a choice made in it no longer holds. A choice in a local
    // list survives, and its commands go on working without a connection.
    if (m_pane == Pane::Remote)
        m_pane = Pane::None;
    // Comes last, as it reads the flag and the pane set above.
    updateLineControls();
}

void frmFtpMain::setPanesEnabled(bool on)
{
    for (QWidget* w : {static_cast<QWidget*>(ListView1), static_cast<QWidget*>(filLocal),
                       static_cast<QWidget*>(dirLocal), static_cast<QWidget*>(cboSound)})
        w->setEnabled(on);
    // Switching off includes the command buttons. Switching on leaves them alone, because which of
    // them may be used depends on the chosen pane.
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
    // Nothing is added to the trace while an upload runs. Otherwise each line is shown as it
    // comes, except that one beginning with PASS is replaced as a whole, because the rest of it is
    // the password.
    if (m_session->run() == FtpSession::Run::Upload)
        return;
    if (line == QStringLiteral("Send"))
        return;
    // Plain text only: a server reply is never read as markup.
    txtDebug->appendPlainText(line.startsWith(QStringLiteral("PASS")) ? QStringLiteral("PASS (hidden)") : line);
    // Keeps the newest line in view.
    txtDebug->verticalScrollBar()->setValue(txtDebug->verticalScrollBar()->maximum());
}

void frmFtpMain::onProgress(qint64 bytes)
{
    lblStatus->setText(m_progressPrefix + QString::number(bytes));
    const FtpSession::Run run = m_session->run();
    // m_expected is -1 between runs. Without a size above 0 the byte count is shown alone, which
    // also keeps the division from meeting a zero.
    if (m_expected > 0 && (run == FtpSession::Run::Upload || run == FtpSession::Run::Download)) {
        // Adding half the size before dividing rounds to the nearest percent: 2000 of 3000 bytes
        // is (200000 + 1500) / 3000, which gives 67 and not 66. The cap holds if more bytes pass
        // than the size announced.
        const qint64 percent = std::min<qint64>(100, (bytes * 100 + m_expected / 2) / m_expected);
        lblPercent->setText(QString::number(percent) + QStringLiteral("% Completed"));
        lblPercent->setStyleSheet(percent >= 100 ? QStringLiteral("color: rgb(255, 0, 0)") : QString());
    }
}

void frmFtpMain::onRetryScheduled(bool lineLost, int attempt)
{
    // The delay is in milliseconds, and dividing by 1000.0 keeps the fraction: 2500 is shown as
    // 2.5.
    txtDebug->appendPlainText((lineLost ? QStringLiteral("Lost connection") : QStringLiteral("The transfer broke off"))
                              + QStringLiteral(", trying again in %1 seconds (%2 of %3).")
                                    .arg(m_session->retryDelay() / 1000.0)
                                    .arg(attempt)
                                    .arg(FtpSession::kRetries));
    // Stays on through the wait; onFileStarted takes it away once a file is under way again.
    setBusy(true);
}

// The trace says so and the window is disconnected. A box only when an upload was cut off (its
// file may linger on the server) or when the line could not be got back by trying again; a line
// lost at the login or while idle has none.
void frmFtpMain::reportLostConnection(FtpSession::Run run, int tried)
{
    // The window is put into its disconnected state before warn() opens a box, so the controls
    // behind the box already match.
    setDisconnected();
    // Replaces the whole trace, where the other messages are added at its end.
    txtDebug->setPlainText(QStringLiteral("Lost connection, please reset."));
    txtDebug->verticalScrollBar()->setValue(txtDebug->verticalScrollBar()->maximum());
    if (run != FtpSession::Run::Upload && tried == 0)
        return;
    QString text = run == FtpSession::Run::Upload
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

void frmFtpMain::onRefused(int op, int error, const QString& text)
{
    // The answer has come, even if it is a refusal, so the waiting bar goes first.
    setBusy(false);
    // A folder that could not be listed still shows the way up.
    if (op == FtpOp::ListFolder)
        ListView1->setEntries(parseListing(QStringList{}).entries);
    // A refusal carries the server's reply code added to ServerRefusal, so this picks out reply
    // 550, FTP's code for a file or folder that is not available.
    if (error == FtpError::ServerRefusal + 550 && op != FtpOp::RemoveFolder) {
        setPanesEnabled(true);
        clearLabels();
    }
    warn(ftpErrorMessage(op, error, text));
    // Called last, after the list and the panes may have changed above.
    updateCommandButtons();
}

// ---- runs ----

void frmFtpMain::cmdDnload_Click()
{
    if (!connected() || !m_session->idle())
        return;
    QList<RemoteEntry> files;
    // Remembers a No, so that turning down each file ends quietly instead of starting a run with
    // nothing in it. A No skips that file alone; the others are still asked about and fetched.
    bool declined = false;
    for (const RemoteEntry& e : ListView1->selectedEntries()) {
        if (e.kind != RemoteKind::File)
            continue;
        // A local file is replaced only when the user says so; a document showing it then shows
        // the download.
        const std::optional<QString> target = nameInFolder(m_localFolder, e.name);
        // At most one question per file: the one about an open document covers the file on disk
        // too, so the plain question is left for a name no document shows.
        bool replace = true;
        if (target && documentShowing(*target))
            replace = warn(u'"' + e.name + QStringLiteral("\" is open in a document.\r\nDo you want to replace the "
                                                           "file and the document's text with the download?"),
                           vbYesNo | vbExclamation | vbDefaultButton2)
                      == vbYes;
        else if (target && occupied(*target))
            replace = confirmReplace(e.name);
        if (!replace) {
            declined = true;
            continue;
        }
        files.append(e);
    }
    if (files.isEmpty() && declined) {
        clearLabels();  // nothing arrives, so nothing is reported as received
        return;
    }
    m_session->download(files, m_localFolder);
}

// A document showing the file that arrived shows the download (the user agreed to replace it).
void frmFtpMain::onFileReceived(const QString& name)
{
    // The list is read again for each file, so the files of a long run appear one by one as they
    // arrive.
    refreshLocal();
    // The panes and the host box are off while a run goes on, so m_localFolder is still the folder
    // the download was started with.
    const std::optional<QString> path = nameInFolder(m_localFolder, name);
    const std::optional<int> document = path ? documentShowing(*path) : std::nullopt;
    if (document && !m_host.reloadDocument(*document))
        warn(u'"' + name + QStringLiteral("\" was received, but its document could not show it and still holds "
                                          "the earlier text."));
}

void frmFtpMain::cmdUpload_Click()
{
    if (!connected() || !m_session->idle())
        return;
    QStringList paths;
    // Goes through the rows instead of selectedItems(), which does not promise the list's order,
    // so the files are sent from top to bottom.
    for (int i = 0; i < filLocal->count(); ++i) {
        QListWidgetItem* item = filLocal->item(i);
        if (!item->isSelected())
            continue;
        if (const auto path = nameInFolder(m_localFolder, item->text()))
            paths.append(*path);
        // A file that has been taken is deselected, so the next Upload begins with a new choice.
        item->setSelected(false);
    }
    m_session->upload(paths);
}

void frmFtpMain::onFileStarted(FtpSession::Run run, const QString&, qint64 size)
{
    setBusy(false);  // the run goes on (also after a wait to try again)
    // Kept for onProgress, which works out the percentage from it; the percentage of the file
    // before is cleared along with it.
    m_expected = size;
    lblPercent->clear();
    lblPercent->setStyleSheet(QString());
    if (run == FtpSession::Run::Download)
        m_progressPrefix = QStringLiteral("Retrieving File. Bytes Received = ");
    else if (run == FtpSession::Run::Upload)
        m_progressPrefix = QStringLiteral("Sending File. Bytes Transmitted = ");
    else
        return;
    // Reached for transfers alone. Other runs, such as deleting, have returned above and leave the
    // status text as it is.
    lblStatus->setText(m_progressPrefix + u'0');
}

void frmFtpMain::onRunEnded(const FtpSession::RunEnd& end)
{
    // The prefix and the size belong to the run that has just ended; with a size of -1, onProgress
    // shows no percentage.
    m_progressPrefix.clear();
    m_expected = -1;
    setBusy(false);
    // The controls are set before any message, so the window is usable again as soon as the box is
    // closed.
    updateLineControls();
    if (end.outcome == FtpSession::Outcome::Aborted)
        return;  // Abort says so itself
    // A completed run of another kind, such as deleting, ends here with neither a text nor a
    // sound.
    if (end.outcome == FtpSession::Outcome::Completed) {
        if (end.run == FtpSession::Run::Download) {
            lblStatus->setText(QStringLiteral("File received successfully!"));
            playCompletionSound();
        } else if (end.run == FtpSession::Run::Upload) {
            lblStatus->setText(QStringLiteral("File sent successfully!"));
            playCompletionSound();
        }
        return;
    }
    // A run that failed names the files it did not get to, after the error itself, so the user can
    // see what is left to do.
    clearLabels();
    QString text = ftpErrorMessage(end.op, end.error, end.text);
    if (!end.notDone.isEmpty()) {
        const QString lead = end.run == FtpSession::Run::Upload     ? QStringLiteral("These files were not sent:")
                             : end.run == FtpSession::Run::Download ? QStringLiteral("These files were not received:")
                                                                    : QStringLiteral("These files were not deleted:");
        text += QStringLiteral("\n\n") + lead;
        for (const QString& name : end.notDone)
            text += QStringLiteral("\n  ") + name;
    }
    warn(text);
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
    // The button is meant for the two lists that can hold a new folder. With the local file list
    // or no list chosen nothing happens, even if the call comes from elsewhere.
    if (m_pane != Pane::LocalFolder && m_pane != Pane::Remote)
        return;
    if (m_pane == Pane::Remote && !connected())
        return;
    const QString name = showNewFolderDialog(this);
    if (name.isEmpty())
        return;
    if (m_pane == Pane::Remote) {
        m_session->makeFolder(name);
        return;
    }
    // mkdir creates one level and fails when the name is already taken; that and a name for which
    // nameInFolder gives no path end in the same message.
    const std::optional<QString> path = nameInFolder(m_localFolder, name);
    if (!path || !QDir().mkdir(*path))
        warn(QStringLiteral("The folder \"") + name + QStringLiteral("\" could not be created."));
    refreshLocal();
    // The main window's file panel may be showing the same folder, so it is told after each local
    // change.
    m_host.refreshFilePanel();
}

void frmFtpMain::cmdRemoveDir_Click()
{
    if (m_pane == Pane::Remote) {
        const RemoteEntry* e = remoteEntry();
        if (!connected() || !e || e->kind != RemoteKind::Folder)
            return;
        // A copy, because e points into the list, and the list can be refilled while the question
        // is open.
        const RemoteEntry entry = *e;
        if (!confirm(QStringLiteral(" Removing  "), entry.name)) {
            ListView1->view()->setFocus();
            return;
        }
        m_session->removeFolder(entry.remote);
        return;
    }
    if (m_pane != Pane::LocalFolder || !dirLocal->currentItem())
        return;
    const QString entry = dirLocal->currentItem()->text();
    const std::optional<QString> path = nameInFolder(m_localFolder, entry);
    if (!path)
        return;
    // Hidden and system entries count as content. Without them a folder holding just a dot file
    // would pass as empty, and rmdir would then fail with the less helpful message below.
    if (!QDir(*path).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        warn(QStringLiteral("Directory is not empty!\nPlease delete files first."), vbExclamation | vbOKOnly,
             QStringLiteral("Quirnel FTP info"));
        return;
    }
    if (!confirm(QStringLiteral(" Removing  "), *path))
        return;
    if (!QDir().rmdir(*path))
        warn(QStringLiteral("The folder \"") + *path + QStringLiteral("\" could not be removed."));
    refreshLocal();
    m_host.refreshFilePanel();
}

void frmFtpMain::cmdRename_Click()
{
    if (m_pane == Pane::Remote) {
        const RemoteEntry* e = remoteEntry();
        // A row can stay current after Ctrl and a click have deselected it, so the selection is
        // checked as well; what does not look chosen is not renamed.
        if (!connected() || !m_session->idle() || !e || e->kind == RemoteKind::Parent
            || !ListView1->selection->isSelected(ListView1->selection->currentIndex()))
            return;
        // Copied before the name dialog opens, since the list behind it may change and e would
        // then point to nothing.
        const RemoteEntry entry = *e;
        const auto newName = askNewName(this, entry.name);
        if (!newName)
            return renameCancelled();
        const QString to = newName->trimmed();
        if (to.isEmpty())
            return;
        // A name already there is replaced only when the user says so: a name the folder lists
        // at once, one it does not list (a hidden dot file) once the server says it is taken.
        if (to != entry.name && !ListView1->shownNames().contains(to)) {
            // The question is handed over as a callback, to be asked later. It carries its own
            // copy of the name, because this function has returned by then.
            m_session->renameUnlisted(entry.remote, to, [this, to] { return confirmReplace(to); });
        } else {
            if (to != entry.name && !confirmReplace(to))
                return;
            m_session->rename(entry.remote, to);
        }
        // Both go off until the next updateCommandButtons, so a second command does not use the
        // old name.
        cmdRename->setEnabled(false);
        cmdDelete->setEnabled(false);
        return;
    }
    // With no list chosen there is nothing to rename, and the ".." row stands for the parent
    // folder, not for an entry of this one.
    QListWidget* list = m_pane == Pane::LocalFolder ? dirLocal : m_pane == Pane::LocalFile ? filLocal : nullptr;
    if (!list || !list->currentItem() || list->currentItem()->text() == QStringLiteral(".."))
        return;
    const QString oldName = list->currentItem()->text();
    const auto newName = askNewName(this, oldName);
    if (!newName)
        return renameCancelled();
    const std::optional<QString> from = nameInFolder(m_localFolder, oldName);
    const std::optional<QString> to = nameInFolder(m_localFolder, *newName);
    // An unchanged name ends here, before the checks below would find the file itself in its own
    // way and ask to replace it.
    if (!from || !to || *to == *from)
        return;
    // A document showing that name would write its text over the renamed file at its next save.
    if (documentShowing(*to)) {
        warn(openInDocumentMessage(*to), vbExclamation | vbOKOnly, QStringLiteral("Rename"));
        return;
    }
    if (occupied(*to)) {
        if (!confirmReplace(*newName))
            return;
        // A folder is not replaced, nor is a link to one, since isDir() follows links; the test
        // comes first, so remove() is not tried on them. A file has to be removed beforehand,
        // because QDir::rename does not overwrite an existing one.
        if (QFileInfo(*to).isDir() || !QFile::remove(*to)) {
            warn(QStringLiteral("\"") + *newName + QStringLiteral("\" could not be replaced."));
            return;
        }
    }
    if (!QDir().rename(*from, *to))
        warn(QStringLiteral("\"") + oldName + QStringLiteral("\" could not be renamed."));
    cmdRename->setEnabled(false);
    cmdDelete->setEnabled(false);
    refreshLocal();
    m_host.refreshFilePanel();
}

// Cancel in the rename dialog leaves nothing to rename or delete, and no local file chosen.
void frmFtpMain::renameCancelled()
{
    cmdRename->setEnabled(false);
    cmdDelete->setEnabled(false);
    // The current row and the selection are separate in Qt, and both are cleared:
    // updateCommandButtons goes by the current row for Rename and Delete and by the selection for
    // Upload.
    filLocal->setCurrentRow(-1);
    filLocal->clearSelection();
}

void frmFtpMain::cmdDelete_Click()
{
    if (m_pane == Pane::Remote) {
        if (!connected() || !m_session->idle())
            return;
        // One question per file; No ends the run, the files confirmed before it are deleted.
        QList<RemoteEntry> confirmed;
        // selectedEntries() returns copies, so the entries stay valid while the questions are
        // open. Folders and the ".." row in the selection are passed over without a question.
        for (const RemoteEntry& e : ListView1->selectedEntries()) {
            if (e.kind != RemoteKind::File)
                continue;
            if (!confirm(QStringLiteral(" Deleting  "), e.name))
                break;
            confirmed.append(e);
        }
        cmdRename->setEnabled(false);
        cmdDelete->setEnabled(false);
        if (!confirmed.isEmpty())
            m_session->deleteFiles(confirmed);
        return;
    }
    if (m_pane != Pane::LocalFile)
        return;
    // The names are collected before the first question, so the loop below does not depend on the
    // list staying the same.
    QStringList chosen;  // in list order, however they were chosen
    for (int i = 0; i < filLocal->count(); ++i)
        if (filLocal->item(i)->isSelected())
            chosen.append(filLocal->item(i)->text());
    for (const QString& name : chosen) {
        const std::optional<QString> path = nameInFolder(m_localFolder, name);
        // Here a No skips one file and the questions go on, while in the remote list a No ends
        // them.
        if (!path || !confirm(QStringLiteral(" Deleting  "), name))
            continue;
        if (!QFile::remove(*path))
            warn(QStringLiteral("\"") + name + QStringLiteral("\" could not be deleted."));
    }
    cmdRename->setEnabled(false);
    cmdDelete->setEnabled(false);
    refreshLocal();
    m_host.refreshFilePanel();
}

void frmFtpMain::showPopup(QWidget* list, const QPoint& globalPos)
{
    // Shows the listed items and hides the rest, by their position in the constructor's table: {3,
    // 4} leaves Rename and Delete.
    auto show = [this](std::initializer_list<int> shown) {
        for (int i = 1; i <= 9; ++i)
            mnuPopUpItem[i]->setVisible(std::find(shown.begin(), shown.end(), i) != shown.end());
    };
    // A right click chooses in its own list first.
    if (list == dirLocal) {
        if (QListWidgetItem* item = dirLocal->itemAt(dirLocal->viewport()->mapFromGlobal(globalPos)))
            dirLocal->setCurrentItem(item);
        // Called after the clicked row has been made current, since the buttons are set from that
        // row.
        choose(Pane::LocalFolder);
        show({1, 2, 3});
    } else if (list == filLocal) {
        QListWidgetItem* item = filLocal->itemAt(filLocal->viewport()->mapFromGlobal(globalPos));
        // A right click inside an existing selection keeps it, so the menu can act on several
        // files; a click on another file chooses that one alone.
        if (item && !item->isSelected())
            filLocal->setCurrentItem(item);
        choose(Pane::LocalFile);
        // An empty list offers nothing. With a connection the separator and Upload, 5 and 6, join
        // Rename and Delete.
        if (filLocal->count() == 0)
            show({});
        else if (connected())
            show({3, 4, 5, 6});
        else
            show({3, 4});
    } else {
        if (ListView1->count() == 0)
            return;
        // A right click beside the names with nothing current would leave the menu without an
        // entry to go by, so the first one is taken.
        ListView1->ensureCurrent();
        choose(Pane::Remote);
        const RemoteEntry* e = remoteEntry();
        if (e && e->kind == RemoteKind::Folder)
            show({1, 2, 3, 8, 9});
        else if (e && e->kind == RemoteKind::File)
            show({1, 3, 4, 5, 7});
        else
            show({1, 8, 9});
    }
    // With each item hidden, as for an empty local file list, no menu opens. The search skips
    // element 0, which has no action.
    if (std::any_of(std::begin(mnuPopUpItem) + 1, std::end(mnuPopUpItem), [](QAction* a) { return a->isVisible(); }))
        mnuPopUp->popup(globalPos);
}

// ---- window ----

void frmFtpMain::SizeControls(double& x)
{
    const double width = this->width() * kTwipsPerPixel;
    // x comes and goes in twips and is corrected for the caller. In a window 500 pixels wide, or
    // 7500 twips, the pane may take at most 7500 - 4020 = 3480, so 5000 becomes 3480, or 232
    // pixels. At the smallest window width the right limit is 2380, still above the left one of
    // 1900, so the two do not clash.
    if (x < kMinLeftPane)
        x = kMinLeftPane;
    if (x > width - kRightOfLeftPane)
        x = width - kRightOfLeftPane;
    const QList<int> sizes = splitter->sizes();
    const int total = std::accumulate(sizes.begin(), sizes.end(), 0);
    // Before the first layout the sizes can add up to 0, and there is nothing to divide yet;
    // showEvent calls again later.
    if (total > 0) {
        const int left = int(std::lround(x / kTwipsPerPixel));
        // The buttons get the width they need, and the remote pane takes what is left, which is
        // kept from going below 0.
        const int middle = splitter->widget(1)->minimumSizeHint().width();
        splitter->setSizes({left, middle, std::max(0, total - left - middle)});
    }
    showRemoteFolder();
}

void frmFtpMain::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The panes have their sizes once the window is laid out.
    QMetaObject::invokeMethod(this, [this] {
        // SizeControls changes its argument, so it gets a copy and the stored width stays as it
        // is.
        double x = m_splitterTwips;
        SizeControls(x);
    }, Qt::QueuedConnection);
}

void frmFtpMain::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Again a copy: when the window is made narrow and then wide, the pane returns to the width
    // the user gave it. Once the window is built, only dragging the edge changes m_splitterTwips.
    double x = m_splitterTwips;
    SizeControls(x);
}

void frmFtpMain::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Minimizing hands the keyboard to the main window, if there is one.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && m_host.hostWindow())
        m_host.hostWindow()->activateWindow();
}

void frmFtpMain::closeEvent(QCloseEvent* event)
{
    saveStartupHost();
    // Stored in twips, the unit the constructor reads it back in.
    saveFtpSetting(QStringLiteral("splitter"), QString::number(m_splitterTwips));
    saveFtpSetting(QStringLiteral("Sound"), QString::number(cboSound->currentIndex()));
    saveFtpSetting(QStringLiteral("viewStat"), ListView1->isListView() ? QStringLiteral("2") : QStringLiteral("3"));
    saveWindowPlace(*this, QStringLiteral("frmFtpMain"));
    saveConfigTwips(QStringLiteral("frmFtpMainWidth"), width() * kTwipsPerPixel);
    saveConfigTwips(QStringLiteral("frmFtpMainHeight"), height() * kTwipsPerPixel);
    // Cut off before the session is closed, because its closing signals would otherwise run
    // setDisconnected and the other handlers, or open a box, in a window that is going away.
    disconnect(m_session, nullptr, this, nullptr);
    disconnect(&m_session->client(), nullptr, this, nullptr);
    m_session->close();
    // Downloads and local changes made here may concern the folder the main window shows.
    m_host.refreshFilePanel();
    // The active document again, as a click on its tab makes it: its editor takes the
    // keys, not the file panel's list or whatever had them in the main window before. There is
    // none while the main window shuts down.
    if (const int active = m_host.activeDocument(); active > 0)
        m_host.activateDocument(active);
    if (m_host.hostWindow())
        m_host.hostWindow()->activateWindow();
    event->accept();
}

}  // namespace quirnel
