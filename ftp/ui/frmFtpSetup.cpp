/*
 * Shows the stored host profiles in a list and loads the chosen one into the boxes, from where
 * Save writes it and its two passwords back. chooseRow turns a row into its profile's key, fills
 * the boxes and asks the password store for the secrets, which may answer later. EntriesChanged
 * records unsaved edits and leads to a question before a press on the list or OK goes on.
 * LastHostRow remembers the host behind the boxes, since a refill of the list loses its selection,
 * and m_loading keeps such refills from loading a profile.
 */
#include "ftp/ui/frmFtpSetup.h"

#include "ftp/HostProfiles.h"
#include "ftp/PasswordStore.h"
#include "ftp/ui/frmFtpFirewall.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/MessageBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quirnel {
namespace {

const QString kWarningTitle = QStringLiteral("Quirnel FTP Warning!");

// Index 0 is the first button and 1 the second, which chooseRow and cmdSave_Click rely on. Both
// buttons are children of their own group box, because Qt makes radio buttons exclusive among
// siblings: directly under the dialog, choosing Binary would uncheck Passive.
QGroupBox* optionPair(QWidget* parent, const QString& title, QRadioButton* (&buttons)[2], const QString& first,
                      const QString& second)
{
    auto* box = new QGroupBox(title, parent);
    auto* lay = new QVBoxLayout(box);
    buttons[0] = new QRadioButton(first, box);
    buttons[1] = new QRadioButton(second, box);
    lay->addWidget(buttons[0]);
    lay->addWidget(buttons[1]);
    return box;
}

}  // namespace

frmFtpSetup::frmFtpSetup(QWidget* owner, PasswordStore& passwords, const QString& hostKey)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , List1(new QListWidget(this))
    , remotehostname(new QLineEdit(QStringLiteral("Any Name"), this))
    , remotehostadress(new QLineEdit(sampleHostAddress(), this))
    , UserName(new QLineEdit(QStringLiteral("anonymous"), this))
    , Password(new QLineEdit(samplePassword(), this))
    , MailAddr(new QLineEdit(sampleMailAddress(), this))
    , Anom(new QCheckBox(QStringLiteral("Anonymous"), this))
    , cmdAdvanced(new QPushButton(QStringLiteral("Advanced"), this))
    , txtLocal(new QLineEdit(this))
    , cmdSelect(new QPushButton(QStringLiteral("Select"), this))
    , txtRemote(new QLineEdit(this))
    , cmdSave(new QPushButton(QStringLiteral("Save"), this))
    , cmdNew(new QPushButton(QStringLiteral("New"), this))
    , cmdRemove(new QPushButton(QStringLiteral("Remove"), this))
    , cmdOK(new QPushButton(QStringLiteral("OK"), this))
    , cmdCancel(new QPushButton(QStringLiteral("Cancel"), this))
    , m_passwords(passwords)
{
    setObjectName(QStringLiteral("frmFtpSetup"));
    setWindowTitle(QStringLiteral("Quirnel FTP - Host Setup"));
    Password->setEchoMode(QLineEdit::Password);
    Password->setMaxLength(30);
    // At most 28 characters, so the address fits whole into the 30 of the password box when
    // Anom_Click copies it there.
    MailAddr->setMaxLength(28);
    txtRemote->setToolTip(QStringLiteral("Set in Remote window after Logon"));
    List1->setObjectName(QStringLiteral("List1"));
    // Mouse presses on a list widget arrive at its viewport, so a filter on List1 itself would
    // miss them.
    List1->viewport()->installEventFilter(this);

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Hosts"), this));
    left->addWidget(List1);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Name"), remotehostname);
    fields->addRow(QStringLiteral("Address"), remotehostadress);
    fields->addRow(QStringLiteral("Username:"), UserName);
    fields->addRow(QStringLiteral("Password:"), Password);
    fields->addRow(QStringLiteral("Email Address:"), MailAddr);

    auto* options = new QHBoxLayout;
    options->addWidget(optionPair(this, QStringLiteral("Connect Type"), optDisablePASV, QStringLiteral("Passive"),
                                  QStringLiteral("Active")));
    options->addWidget(optionPair(this, QStringLiteral("Transfer Type"), optType, QStringLiteral("ASCII"),
                                  QStringLiteral("Binary")));
    QGroupBox* fw = optionPair(this, QStringLiteral("Firewall"), optFirewall, QStringLiteral("Don't use "),
                               QStringLiteral("Use it"));
    fw->layout()->addWidget(cmdAdvanced);
    options->addWidget(fw);
    // Active, Binary and no firewall stand until a profile is loaded.
    optDisablePASV[1]->setChecked(true);
    optType[1]->setChecked(true);
    optFirewall[0]->setChecked(true);
    // Set by hand, as the toggled connection that drives this button is made further down.
    cmdAdvanced->setEnabled(false);
    // Tab reads the fields from the name down, the host list last.
    QWidget* const tabOrder[] = {remotehostname, remotehostadress, UserName, Password, MailAddr, Anom,
                                 optDisablePASV[0], optDisablePASV[1], optType[0], optType[1], optFirewall[0],
                                 optFirewall[1], cmdAdvanced, txtLocal, cmdSelect, txtRemote, cmdSave, cmdNew,
                                 cmdRemove, cmdOK, cmdCancel, List1};
    // Links each widget to the one before it, in order, so 22 entries give 21 links. The array
    // reads the radio button pointers, so it must come after the optionPair calls that create
    // them.
    for (size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    auto* local = new QHBoxLayout;
    local->addWidget(new QLabel(QStringLiteral("Local:"), this));
    local->addWidget(txtLocal);
    local->addWidget(cmdSelect);
    auto* remote = new QHBoxLayout;
    remote->addWidget(new QLabel(QStringLiteral("Remote:"), this));
    remote->addWidget(txtRemote);
    auto* profileButtons = new QHBoxLayout;
    profileButtons->addWidget(cmdSave);
    profileButtons->addWidget(cmdNew);
    profileButtons->addWidget(cmdRemove);

    auto* right = new QVBoxLayout;
    right->addLayout(fields);
    right->addWidget(Anom);
    right->addLayout(options);
    right->addWidget(new QLabel(QStringLiteral("Startup Directory"), this), 0, Qt::AlignHCenter);
    right->addLayout(local);
    right->addLayout(remote);
    right->addLayout(profileButtons);

    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(right, 2);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(cmdOK);
    bottom->addWidget(cmdCancel);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addLayout(bottom);

    connect(List1, &QListWidget::currentRowChanged, this, [this](int r) {
        if (!m_loading && r >= 0)
            chooseRow(r);
    });
    // Any key released in a box counts as a change, as does an edit by other means (a paste).
    for (QLineEdit* box : {remotehostname, remotehostadress, UserName, Password, MailAddr, txtLocal, txtRemote}) {
        box->installEventFilter(this);
        // textEdited, like clicked on the radio buttons below, reports what the user does and not
        // setText or setChecked, so loading a profile does not count as a change.
        connect(box, &QLineEdit::textEdited, this, [this] { EntriesChanged = true; });
    }
    for (QRadioButton* b : {optDisablePASV[0], optDisablePASV[1], optType[0], optType[1]})
        connect(b, &QRadioButton::clicked, this, [this] { EntriesChanged = true; });
    // "Don't use " only disables Advanced: the host keeps its firewall type for a later "Use it",
    // and a connection uses no firewall while the host's firewall option is off.
    connect(optFirewall[0], &QRadioButton::toggled, this, [this](bool on) { cmdAdvanced->setEnabled(!on); });
    connect(Anom, &QCheckBox::clicked, this, &frmFtpSetup::Anom_Click);
    connect(cmdAdvanced, &QPushButton::clicked, this, &frmFtpSetup::cmdAdvanced_Click);
    connect(cmdSelect, &QPushButton::clicked, this, &frmFtpSetup::cmdSelect_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmFtpSetup::cmdSave_Click);
    connect(cmdNew, &QPushButton::clicked, this, &frmFtpSetup::cmdNew_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &frmFtpSetup::cmdRemove_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmFtpSetup::cmdOK_Click);
    // Not reject(), which returns the same value as the close box and would hide the difference
    // from the caller.
    connect(cmdCancel, &QPushButton::clicked, this, [this] { done(Cancelled); });

    fillList();
    // Looked up by its key: the FTP window's host box may still list the hosts as they were
    // before an earlier Setup was closed by its close box, so its row numbers are not the list's.
    const int row = hostKey.isEmpty() ? 0 : rowOfKey(hostKey);
    // An empty key asks for row 0, which an empty list does not have; that case and the -1 of an
    // unknown key both end in the else branch.
    if (row >= 0 && row < List1->count()) {
        chooseRow(row);
    } else {
        // No host: the boxes as when nothing is stored, and a Save chooses the host it stores.
        UserName->clear();
        // Row -1 has an empty key, and on an empty key cmdSave_Click chooses the row of the name
        // it has just stored.
        LastHostRow = -1;
    }
    EntriesChanged = false;
    NewEntryPending = false;
    remotehostname->setFocus();
}

// Defined here, where frmFtpFirewall is a complete type, because the unique_ptr member must be
// able to delete it.
frmFtpSetup::~frmFtpSetup() = default;

void frmFtpSetup::fillList()
{
    // Clearing and refilling can move the current row, which must not load a profile. The flag is
    // down again before the error box opens, and the caller has to choose a row afterwards, as the
    // old selection is gone.
    m_loading = true;
    List1->clear();
    const HostList list = FillHostList();
    for (const HostListRow& r : list.rows) {
        auto* item = new QListWidgetItem(r.shownName(), List1);
        // The shown name may differ from the key, so look-ups go by this stored key and not by the
        // item's text.
        item->setData(Qt::UserRole, r.key);
    }
    m_loading = false;
    if (!list.error.isEmpty())
        MsgBoxOver(*this, list.error, vbOKOnly);
}

// A row outside the list, -1 included, gives an empty key.
QString frmFtpSetup::keyOfRow(int row) const
{
    const QListWidgetItem* item = List1->item(row);
    return item ? item->data(Qt::UserRole).toString() : QString();
}

int frmFtpSetup::rowOfKey(const QString& key) const
{
    for (int i = 0; i < List1->count(); ++i)
        if (keyOfRow(i) == key)
            return i;
    return -1;
}

// Moves the selection without running chooseRow, which calls this itself and would otherwise be
// entered again. The flag is a plain bool, so this must not be called while fillList still holds
// it.
void frmFtpSetup::selectRow(int row)
{
    m_loading = true;
    List1->setCurrentRow(row);
    m_loading = false;
}

void frmFtpSetup::setPasswordShown(bool clear)
{
    Password->setEchoMode(clear ? QLineEdit::Normal : QLineEdit::Password);
}

// Reads one secret into a box, a field or both; either may be null. The answer counts only while
// the load that asked for it is current: if host A asked at number 4 and host B has since raised
// it to 5, A's password is dropped.
void frmFtpSetup::readSecret(const QString& key, const QString& which, QLineEdit* box, QString* field)
{
    const int load = m_loadNumber;
    QPointer<frmFtpSetup> self(this);
    m_passwords.readPassword(key, which, [self, load, box, field](const QString& secret) {
        // The dialog is tested first: box and field belong to it, as does the number compared
        // next.
        if (!self || self->m_loadNumber != load)
            return;
        if (box)
            box->setText(secret);
        if (field)
            *field = secret;
        // A firewall dialog that already exists holds its own copy of the values and needs the
        // late password too.
        if (field && self->m_firewallDialog)
            self->m_firewallDialog->setFields(self->firewall);
    });
}

// A row outside the list falls back to the first. When no profile is found for the key, only the
// name box and the password masking are updated and the other boxes keep their contents.
void frmFtpSetup::chooseRow(int row)
{
    if (row < 0 || row >= List1->count())
        row = 0;
    LastHostRow = row;
    selectRow(row);
    const QString key = keyOfRow(row);
    // Raised before the new reads start, so answers still due for the previous host no longer
    // match.
    ++m_loadNumber;
    setPasswordShown(Anom->isChecked());
    remotehostname->setText(List1->item(row) ? List1->item(row)->text() : QString());
    const auto p = readHostProfile(key);
    if (!p)
        return;
    remotehostname->setText(p->name);
    remotehostadress->setText(p->address);
    UserName->setText(p->user);
    // setChecked does not emit clicked, so Anom_Click does not run and overwrite the user name and
    // password.
    Anom->setChecked(p->isAnonymous());
    setPasswordShown(p->isAnonymous());
    MailAddr->setText(p->mailAddr);
    txtRemote->setText(p->remoteDir);
    txtLocal->setText(p->localDir);
    // A passive, binary profile without firewall checks optDisablePASV[0], optType[1] and
    // optFirewall[0]; cmdSave_Click reads the same indexes back.
    optDisablePASV[p->passive ? 0 : 1]->setChecked(true);
    optType[p->binary ? 1 : 0]->setChecked(true);
    optFirewall[p->useFirewall ? 1 : 0]->setChecked(true);
    firewall = {p->firewallType, p->firewallHost, p->firewallPort, p->firewallLogon, QString()};
    if (m_firewallDialog)
        m_firewallDialog->setFields(firewall);
    // Emptied first, so the previous host's password does not stay in the box while the new one is
    // on its way.
    Password->clear();
    readSecret(key, PasswordStore::kLogonKey, Password, nullptr);
    readSecret(key, PasswordStore::kFirewallKey, nullptr, &firewall.password);
}

bool frmFtpSetup::eventFilter(QObject* watched, QEvent* event)
{
    // A press on the list offers to save the edits before another host is loaded.
    if (event->type() == QEvent::KeyRelease && qobject_cast<QLineEdit*>(watched))
        EntriesChanged = true;
    // The filter runs before the list handles the press, so the boxes and LastHostRow still belong
    // to the old host when Save runs. The event is then passed on and the list selects the pressed
    // row.
    if (watched == List1->viewport() && event->type() == QEvent::MouseButtonPress) {
        if (EntriesChanged
            && MsgBoxOver(*this,
                          QStringLiteral("Entries have changed. Would you like to Save them before changing Host?"),
                          vbYesNo | vbExclamation, kWarningTitle)
                   == vbYes)
            cmdSave_Click();
        EntriesChanged = false;
    }
    return QDialog::eventFilter(watched, event);
}

// Ticking the box makes the mail address the password and shows it readable; without an address
// the password is emptied and masked. Clearing the box goes back to what is stored for the host.
void frmFtpSetup::Anom_Click()
{
    if (Anom->isChecked()) {
        UserName->setText(QStringLiteral("anonymous"));
        const bool haveMail = !MailAddr->text().isEmpty();
        setPasswordShown(haveMail);
        Password->setText(haveMail ? MailAddr->text() : QString());
        return;
    }
    setPasswordShown(false);
    const QString key = keyOfRow(LastHostRow);
    if (List1->item(LastHostRow))
        remotehostname->setText(List1->item(LastHostRow)->text());
    const auto p = readHostProfile(key);
    // The stored login is itself anonymous, so there is no other user name to return to and both
    // boxes are left empty.
    if (p && p->user == QStringLiteral("anonymous")) {
        UserName->clear();
        Password->clear();
        return;
    }
    fillList();
    if (List1->count() > 0)
        chooseRow(LastHostRow);
}

void frmFtpSetup::cmdSelect_Click()
{
    txtLocal->setText(CommonDialog::pickFolder(this, QStringLiteral("Select directory of files to be added")));
    // setText does not emit textEdited, so the change has to be noted here.
    EntriesChanged = true;
    remotehostname->setFocus();
}

void frmFtpSetup::cmdNew_Click()
{
    for (QLineEdit* box : {remotehostadress, remotehostname, txtLocal, UserName, Password})
        box->clear();
    Anom->setChecked(false);
    setPasswordShown(false);
    ++m_loadNumber;  // a password still on its way belongs to the row left behind
    selectRow(-1);
    List1->clearSelection();
    EntriesChanged = true;
    // LastHostRow still names the host shown before, so this flag is what makes cmdSave_Click
    // choose the new entry.
    NewEntryPending = true;
}

void frmFtpSetup::cmdSave_Click()
{
    if (remotehostname->text().isEmpty() || remotehostadress->text().isEmpty()) {
        MsgBoxOver(*this, QStringLiteral("Please make all entries"), vbOKOnly);
        return;
    }
    const QString problem = hostProfileNameProblem(remotehostname->text());
    if (!problem.isEmpty()) {
        MsgBoxOver(*this, problem, vbExclamation | vbOKOnly, kWarningTitle);
        return;
    }
    EntriesChanged = false;
    Password->setText(stripTrailingBlanks(Password->text()));
    FtpHostProfile p;
    // The stripped name is also the key for both passwords and the later look-up: "Work  " is
    // stored as "Work". cmdRemove_Click strips in the same way to find it again.
    p.name = stripTrailingBlanks(remotehostname->text());
    p.address = remotehostadress->text();
    p.user = UserName->text();
    p.mailAddr = MailAddr->text();
    p.remoteDir = txtRemote->text();
    p.localDir = txtLocal->text();
    p.passive = optDisablePASV[0]->isChecked();
    p.binary = optType[1]->isChecked();
    p.useFirewall = optFirewall[1]->isChecked();
    p.firewallType = firewall.type;
    p.firewallHost = firewall.host;
    p.firewallPort = firewall.port;
    p.firewallLogon = firewall.logon;
    // The passwords are stored only once the profile is written, so a failed write leaves the
    // password store untouched.
    if (!writeHostProfile(p))
        return;
    m_passwords.storePassword(p.name, PasswordStore::kLogonKey, Password->text());
    m_passwords.storePassword(p.name, PasswordStore::kFirewallKey, firewall.password);

    // Taken before the refill, after which the row number may stand for another host.
    const QString before = keyOfRow(LastHostRow);
    fillList();
    if (List1->count() == 0)
        return;
    // With Alpha loaded and the name changed to Beta, the row of Alpha is chosen again; after New,
    // or with no host loaded before, it is the row of Beta. A key that is not found gives the
    // first row.
    int row = rowOfKey(NewEntryPending || before.isEmpty() ? p.name : before);
    NewEntryPending = false;
    chooseRow(row < 0 ? 0 : row);
    List1->setFocus();
}

void frmFtpSetup::cmdRemove_Click()
{
    const QString name = stripTrailingBlanks(remotehostname->text());
    // The profile is looked up only after a Yes, and a name that is not stored removes nothing.
    // Its passwords go with it, or they would remain under a key without a profile.
    if (MsgBoxOver(*this, QStringLiteral("Do you really want to remove ") + remotehostname->text(), vbYesNo) == vbYes
        && readHostProfile(name)) {
        removeHostProfile(name);
        m_passwords.removePasswords(name);
        fillList();
    }
    for (QLineEdit* box : {remotehostname, remotehostadress, UserName, Password})
        box->clear();
}

void frmFtpSetup::cmdOK_Click()
{
    if (EntriesChanged
        && MsgBoxOver(*this, QStringLiteral("Entries have changed. Would you like to Save them before closing?"),
                      vbYesNo | vbExclamation, kWarningTitle)
               == vbYes)
        cmdSave_Click();
    EntriesChanged = false;
    const QListWidgetItem* current = List1->currentItem();
    // Qt keeps the current row apart from the selection, so a current row that is not selected
    // counts as no choice and gives -1.
    m_chosenRow = current && current->isSelected() ? List1->currentRow() : -1;
    accept();
}

void frmFtpSetup::cmdAdvanced_Click()
{
    // Made on first use and then kept; from then on chooseRow passes it the values of each profile
    // it loads.
    if (!m_firewallDialog)
        m_firewallDialog = std::make_unique<frmFtpFirewall>(this, firewall);
    m_firewallDialog->exec();
    const FirewallFields chosen = m_firewallDialog->fields();
    // A negative type means that none was chosen, so the earlier one stays: with type 2 before and
    // -1 from the dialog, 2 is kept while the other fields are taken over.
    const int type = chosen.type < 0 ? firewall.type : chosen.type;
    firewall = chosen;
    firewall.type = type;
    // Checking this button also disables Advanced through its toggled connection.
    if (firewall.type == 0)
        optFirewall[0]->setChecked(true);
    EntriesChanged = true;
}

}  // namespace quirnel
