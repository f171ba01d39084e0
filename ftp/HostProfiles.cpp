/*
 * Keeps FTP host profiles in the settings store and builds the text rows of the host list from
 * them. A profile lives in two places under ftpProfilesApp(): an entry in the "Hosts" section
 * lists its name, and a section of that name holds its values. Writing fills both, removing
 * deletes both, and reading needs both. The name doubles as a section name, so
 * hostProfileNameProblem() is checked before a profile is read, written, removed or shown.
 */
#include "ftp/HostProfiles.h"

#include "core/StoredNumber.h"
#include "platform/SettingsStore.h"

namespace quirnel {
namespace {

// Accepts "True" in any letter case, "-1" and "1", with blanks around them ignored; everything
// else counts as false.
bool readTruth(const QString& value)
{
    return value.trimmed().compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0
           || value.trimmed() == QStringLiteral("-1") || value.trimmed() == QStringLiteral("1");
}

// Both bounds are -1, the value writeHostProfile() stores for a listed host.
bool isListed(const QString& value)
{
    return parseStoredNumber(value, -1, -1).has_value();
}

// Applies one stored key (any letter case) to the profile; unknown keys are ignored.
void applyKey(FtpHostProfile& p, const QString& key, const QString& value)
{
    // Each option is stored as a pair of keys, (0) and (1), with opposite meanings. Either one
    // alone sets the field; if the two disagree, the one applied later wins.
    const QString k = key.toUpper();
    if (k == u"HOSTNAME")
        p.name = value;
    else if (k == u"HOSTADD")
        p.address = value;
    else if (k == u"USERNAME")
        p.user = value;
    else if (k == u"MAILADDR")
        p.mailAddr = value;
    else if (k == u"REMOTEDIR")
        p.remoteDir = value;
    else if (k == u"LOCALDIR")
        p.localDir = value;
    else if (k == u"OPTDISABLEPASV(0)")
        p.passive = readTruth(value);
    else if (k == u"OPTDISABLEPASV(1)")
        p.passive = !readTruth(value);
    else if (k == u"OPTTYPE(0)")
        p.binary = !readTruth(value);
    else if (k == u"OPTTYPE(1)")
        p.binary = readTruth(value);
    else if (k == u"OPTFIREWALL(0)")
        p.useFirewall = !readTruth(value);
    else if (k == u"OPTFIREWALL(1)")
        p.useFirewall = readTruth(value);
    else if (k == u"FWTYPE")
        p.firewallType = int(parseStoredNumber(value, -1, 7).value_or(-1));
    else if (k == u"FWHOST")
        p.firewallHost = value;
    else if (k == u"FWPORT")
        p.firewallPort = value;
    else if (k == u"FWLOGNAME")
        p.firewallLogon = value;
}

}  // namespace

const QString& ftpProfilesApp()
{
    static const QString a = QStringLiteral("Quirnel 2.x\\Ftp");
    return a;
}

const QString& ftpHostsSection()
{
    static const QString s = QStringLiteral("Hosts");
    return s;
}

// Removes only the space character, and only at the end; tabs and leading blanks stay.
QString stripTrailingBlanks(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == u' ')
        --n;
    return text.left(n);
}

// Returns the message to show, or an empty string when the name can be used. Trailing blanks are
// ignored, so callers that store the name have to strip them as well.
QString hostProfileNameProblem(const QString& name)
{
    const QString stripped = stripTrailingBlanks(name);
    if (stripped.trimmed().isEmpty())
        return QStringLiteral("Please give the host a name.");
    // front() needs a non-empty string, which the check above guarantees.
    if (stripped.front().isSpace())
        return QStringLiteral("A host name cannot begin with a blank.");
    for (QChar c : stripped)
        if (c.unicode() < 32 || c.unicode() == 127)
            return QStringLiteral("A host name cannot hold control characters or line breaks.");
    // A profile of this name would share its section with the list of hosts. The comparison
    // ignores case, so "HOSTS" is refused too.
    if (stripped.compare(ftpHostsSection(), Qt::CaseInsensitive) == 0)
        return QStringLiteral("\"") + stripped + QStringLiteral("\" is reserved and cannot be used as a host name.");
    return {};
}

std::optional<FtpHostProfile> readHostProfile(const QString& name)
{
    if (!hostProfileNameProblem(name).isEmpty())
        return std::nullopt;
    // A section alone is not enough: a name without its entry in the list is treated as no
    // profile.
    if (!isListed(SettingsStore::GetSetting(ftpProfilesApp(), ftpHostsSection(), name)))
        return std::nullopt;
    const auto values = SettingsStore::GetAllSettings(ftpProfilesApp(), name);
    if (values.isEmpty())
        return std::nullopt;
    FtpHostProfile p;
    // Without a stored Username the user stays empty, whatever default the struct brings.
    p.user.clear();
    p.name = name;
    for (const auto& [key, value] : values)
        applyKey(p, key, value);
    p.name = name;  // the key names the profile, whatever "Hostname" says
    return p;
}

bool writeHostProfile(const FtpHostProfile& p)
{
    if (!hostProfileNameProblem(p.name).isEmpty())
        return false;
    const QString& app = ftpProfilesApp();
    const QString name = stripTrailingBlanks(p.name);
    // The entry that makes the name count as listed; readHostProfile() and FillHostList() pass
    // over a section without it.
    SaveSettingValue(ftpHostsSection(), app, name, QStringLiteral("-1"));
    auto put = [&](const char* key, const QString& value) {
        SaveSettingValue(name, app, QString::fromLatin1(key), value);
    };
    put("Hostname", name);
    const QString address = stripTrailingBlanks(p.address);
    if (!address.isEmpty())
        put("Hostadd", address);
    put("Username", stripTrailingBlanks(p.user));
    put("pwd", QString());
    put("MailAddr", stripTrailingBlanks(p.mailAddr));
    put("RemoteDir", stripTrailingBlanks(p.remoteDir));
    put("LocalDir", stripTrailingBlanks(p.localDir));
    // Both keys of a pair are written with opposite flags, so applyKey() gets the same answer from
    // either: (0) is read directly and (1) inverted.
    put("optDisablePASV(0)", flagText(p.passive));
    put("optDisablePASV(1)", flagText(!p.passive));
    put("optType(0)", flagText(!p.binary));
    put("optType(1)", flagText(p.binary));
    put("optFirewall(0)", flagText(!p.useFirewall));
    put("optFirewall(1)", flagText(p.useFirewall));
    // Types outside 0 to 7 are stored as -1, the same value applyKey() falls back to.
    put("FWtype", QString::number(p.firewallType < 0 || p.firewallType > 7 ? -1 : p.firewallType));
    put("FWhost", p.firewallHost);
    put("FWport", p.firewallPort);
    put("FWlogname", p.firewallLogon);
    put("FWpass", QString());
    return true;
}

bool removeHostProfile(const QString& name)
{
    if (!hostProfileNameProblem(name).isEmpty())
        return false;
    // Stripped as in writeHostProfile(), so that the name matches the one stored.
    const QString stripped = stripTrailingBlanks(name);
    SettingsStore::DeleteSection(ftpProfilesApp(), stripped);
    SettingsStore::DeleteSetting(ftpProfilesApp(), ftpHostsSection(), stripped);
    return true;
}

bool setHostRemoteDir(const QString& name, const QString& folder)
{
    // Without this check a folder could be saved for a name that has no profile, leaving a section
    // that no list entry points to.
    if (!readHostProfile(name))
        return false;
    SaveSettingValue(name, ftpProfilesApp(), QStringLiteral("RemoteDir"), folder);
    return true;
}

// Overwrites part of a fixed-width row, with columns counted from 1. The row never grows: in a row
// of 90, column 60 starts at index 59 and leaves room for 31 characters, and the rest of a longer
// value is cut. A column outside the row changes nothing.
void PutTextAtColumn(QString& row, const QString& value, int column)
{
    if (value.isEmpty() || column < 1 || column > row.size())
        return;
    const qsizetype start = column - 1;
    const qsizetype n = std::min<qsizetype>(value.size(), row.size() - start);
    row.replace(start, n, value.left(n));
}

HostList FillHostList()
{
    HostList out;
    for (const auto& [key, value] : SettingsStore::GetAllSettings(ftpProfilesApp(), ftpHostsSection())) {
        // Entries that are not listed or have an unusable name are skipped without an error.
        if (!isListed(value) || !hostProfileNameProblem(key).isEmpty())
            continue;
        const auto values = SettingsStore::GetAllSettings(ftpProfilesApp(), key);
        if (values.isEmpty()) {
            // A listed host without a section stops the whole fill; the rows collected so far are
            // returned along with the error.
            out.error = QStringLiteral("GetAllSettingsErr:The profile \"") + key
                        + QStringLiteral("\" has no settings section 5");
            break;
        }
        for (const auto& [k, v] : values) {
            // A profile gets its row from this key, so one that has no Hostname is left out.
            if (k.compare(QStringLiteral("Hostname"), Qt::CaseInsensitive) != 0)
                continue;
            HostListRow row{QString(90, u' '), key};
            PutTextAtColumn(row.text, v, 1);
            // Written second, so the profile's key stays readable even when the Hostname text runs
            // past column 59.
            PutTextAtColumn(row.text, key, 60);
            out.rows.append(row);
            break;
        }
    }
    return out;
}

QString sampleHostAddress()
{
    return QStringLiteral("ftp.example.com");
}

QString sampleMailAddress()
{
    return QStringLiteral("user@example.com");
}

QString samplePassword()
{
    return SettingsStore::GetSetting(QStringLiteral("Quirnel 2.x"), QStringLiteral("Ftp"),
                                     QStringLiteral("SamplePassword"), QStringLiteral("tulip"));
}

}  // namespace quirnel
