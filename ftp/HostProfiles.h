#pragma once
// FTP host profiles in the settings store, application "Quirnel 2.x\Ftp": the section "Hosts"
// lists the profile names (value "-1"), each profile has a section of its own. The store encodes
// section and key names, so a profile name can never nest inside or collide with another
// section; the index's own name "Hosts" is refused. Passwords are never part of the settings:
// "pwd" and "FWpass" are written empty and the secrets go to the password store. Widget-free.

#include <QList>
#include <QString>

#include <optional>

namespace quirnel {

const QString& ftpProfilesApp();     // "Quirnel 2.x\Ftp"
const QString& ftpHostsSection();    // "Hosts"

// One stored profile; the defaults are those of a new profile in the setup window.
struct FtpHostProfile {
    QString name;          // "Hostname", the section's name and its key in "Hosts"
    QString address;       // "Hostadd"
    QString user;          // "Username"
    QString mailAddr;      // "MailAddr"
    QString remoteDir;     // "RemoteDir"
    QString localDir;      // "LocalDir"
    bool passive = false;  // "optDisablePASV(0)" / "(1)": false = Active
    bool binary = true;    // "optType(0)" / "(1)"
    bool useFirewall = false;  // "optFirewall(0)" / "(1)"
    int firewallType = 0;  // "FWtype": 0..7, -1 when no type is chosen
    QString firewallHost;  // "FWhost"
    QString firewallPort;  // "FWport", as typed
    QString firewallLogon; // "FWlogname"

    bool isAnonymous() const { return user.compare(QStringLiteral("anonymous"), Qt::CaseInsensitive) == 0; }
    friend bool operator==(const FtpHostProfile&, const FtpHostProfile&) = default;
};

// Why a profile name cannot be used (the message to show); empty when it can. Refused: a name
// that is empty or blank once its trailing blanks are stripped, one with leading blanks or
// control characters (NUL, line breaks), and "Hosts" in any letter case.
QString hostProfileNameProblem(const QString& name);

// Strips the space characters at the end of a text (as Save does with every box).
QString stripTrailingBlanks(const QString& text);

// The profile stored under `name` (keys compared without regard to case); nullopt when the
// name is not listed in "Hosts" with "-1" or has no section.
std::optional<FtpHostProfile> readHostProfile(const QString& name);
// Writes the index entry and every key of the profile (passwords as ""); false, writing nothing,
// when the name is refused. Empty "Hostname"/"Hostadd" are left out.
bool writeHostProfile(const FtpHostProfile& profile);
// Removes exactly this profile's section and index entry; false for a refused name.
bool removeHostProfile(const QString& name);
// Stores a remote start folder for a listed profile ("Set as startup folder").
bool setHostRemoteDir(const QString& name, const QString& folder);

// One row of the host lists: the 90-character text (the shown name from column 1, the key from
// column 60) and the profile's key, by which every lookup goes.
struct HostListRow {
    QString text;
    QString key;
    QString shownName() const { return text.left(59).trimmed(); }
    friend bool operator==(const HostListRow&, const HostListRow&) = default;
};

struct HostList {
    QList<HostListRow> rows;
    // "GetAllSettingsErr:" and why, when a listed profile could not be read; rows before stay.
    QString error;
};

// The rows of the stored profiles in the store's order: every "Hosts" key whose value reads as
// -1 and whose section has a "Hostname" key. A listed profile without a section stops the list
// with an error.
HostList FillHostList();

// Overwrites the characters of `row` from the 1-based `column` on with `value`, as many as
// fit; the row keeps its length; an empty value changes nothing.
void PutTextAtColumn(QString& row, const QString& value, int column);

// The sample texts of a new profile. The sample password comes from the setting "SamplePassword"
// of section "Ftp" ("tulip" when unset); host and address are reserved example names.
QString sampleHostAddress();
QString sampleMailAddress();
QString samplePassword();

}  // namespace quirnel
