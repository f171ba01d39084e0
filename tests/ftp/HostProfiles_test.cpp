/*
 * Checks how FTP host profiles are stored, listed, read back and removed through the settings
 * store. A profile lives in two places, a section under its own name and an entry in the "Hosts"
 * index, and several tests write one without the other to see which the reader needs. Each test
 * starts from the fixture's emptied store, then goes through the profile functions or plants raw
 * settings first. The last tests cover the fixed-column row text and the sample password.
 */
#include "ftp/HostProfiles.h"
#include "platform/SettingsStore.h"

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

using namespace quirnel;

namespace {
class HostProfilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Tests count rows and compare whole key lists, so a profile left by an earlier test would
        // break them.
        SettingsStore::reset();
        QFile::remove(SettingsStore::filePath(ftpProfilesApp()));
    }
    // Only the name varies, so comparing a profile read back with a fresh sample(n) checks its
    // other fields too.
    static FtpHostProfile sample(const QString& name)
    {
        FtpHostProfile p;
        p.name = name;
        p.address = "ftp.example.net";
        p.user = "ann";
        p.mailAddr = "ann@example.net";
        p.remoteDir = "/www";
        p.localDir = "/home/ann/site";
        p.passive = true;
        p.binary = false;
        p.useFirewall = true;
        p.firewallType = 5;
        p.firewallHost = "proxy.example.net";
        p.firewallPort = "2121";
        p.firewallLogon = "fw";
        return p;
    }
    static QStringList keys()
    {
        QStringList out;
        for (const HostListRow& r : FillHostList().rows)
            out.append(r.key);
        return out;
    }
};
}  // namespace

TEST_F(HostProfilesTest, AwkwardNamesRoundTripWithoutNestingOrColliding)
{
    // "a" and "a/b" would nest if a slash split groups, "%41" would turn into "A" if it were
    // percent-decoded unescaped, "Alpha" and "alpha" differ only in case, and "Hosts2" sits next
    // to the index section's name.
    const QStringList names = {"Alpha", "a/b", "a", "back\\slash", "%41", "General", "Hosts2", "[x]", "semi;colon=#",
                               "ünï", "alpha"};
    for (const QString& n : names)
        ASSERT_TRUE(writeHostProfile(sample(n))) << n.toStdString();
    SettingsStore::reset();  // read back from the file
    const QStringList listed = keys();
    // Compared as sets, so the listing order is left open.
    EXPECT_EQ(QSet<QString>(listed.begin(), listed.end()), QSet<QString>(names.begin(), names.end()));
    for (const QString& n : names) {
        const auto p = readHostProfile(n);
        ASSERT_TRUE(p) << n.toStdString();
        EXPECT_EQ(*p, sample(n)) << n.toStdString();
    }
    // Removing "a" leaves "a/b" (no nesting) and "Alpha"/"alpha" stay apart.
    ASSERT_TRUE(removeHostProfile("a"));
    EXPECT_FALSE(readHostProfile("a"));
    EXPECT_TRUE(readHostProfile("a/b"));
    ASSERT_TRUE(removeHostProfile("alpha"));
    EXPECT_TRUE(readHostProfile("Alpha"));
    // Eleven names less the two removed gives nine, so neither removal took a neighbour with it.
    EXPECT_EQ(keys().size(), names.size() - 2);
}

TEST_F(HostProfilesTest, RefusedNamesWriteAndRemoveNothing)
{
    ASSERT_TRUE(writeHostProfile(sample("kept")));
    // "Hosts" is the index section itself, refused in any case and with a trailing blank. The NUL
    // is appended as a QChar because a C string literal would end there.
    for (const QString& bad : {QString(""), QString("   "), QString("Hosts"), QString("hosts "), QString(" lead"),
                               QString("a\nb"), QString("nul") + QChar(0)}) {
        EXPECT_FALSE(hostProfileNameProblem(bad).isEmpty()) << bad.toStdString();
        EXPECT_FALSE(writeHostProfile(sample(bad))) << bad.toStdString();
        EXPECT_FALSE(removeHostProfile(bad)) << bad.toStdString();
    }
    // Had removing "Hosts" gone through, the index would be gone and "kept" no longer listed.
    EXPECT_EQ(keys(), QStringList{"kept"});
    EXPECT_TRUE(readHostProfile("kept"));
    EXPECT_TRUE(SettingsStore::HasSetting(ftpProfilesApp(), ftpHostsSection(), "kept"));
}

TEST_F(HostProfilesTest, SaveWritesEveryKeyWithoutSecretsAndStripsTrailingBlanks)
{
    FtpHostProfile p;
    p.name = "Alpha  ";
    p.address = "ftp.example.net ";
    p.user = "";
    ASSERT_TRUE(writeHostProfile(p));
    EXPECT_EQ(SettingsStore::GetSetting(ftpProfilesApp(), "Hosts", "Alpha"), "-1");
    QStringList stored;
    for (const auto& [k, v] : SettingsStore::GetAllSettings(ftpProfilesApp(), "Alpha"))
        stored.append(k + "=" + v);
    stored.sort();
    // Empty values are stored too, both password keys among them, and each option pair has exactly
    // one True.
    QStringList expected = {"FWhost=",  "FWlogname=", "FWpass=", "FWport=", "FWtype=0", "Hostadd=ftp.example.net",
                            "Hostname=Alpha", "LocalDir=", "MailAddr=", "RemoteDir=", "Username=",
                            "optDisablePASV(0)=False", "optDisablePASV(1)=True", "optFirewall(0)=True",
                            "optFirewall(1)=False", "optType(0)=False", "optType(1)=True", "pwd="};
    expected.sort();
    EXPECT_EQ(stored, expected);
}

TEST_F(HostProfilesTest, ReadingComparesKeysWithoutCaseAndNeedsTheIndexEntry)
{
    const QString& app = ftpProfilesApp();
    // SaveSettingValue takes the section before the app, while the SettingsStore calls take the
    // app first.
    SaveSettingValue("Old", app, "HOSTNAME", "Old");
    SaveSettingValue("Old", app, "username", "ANONYMOUS");
    SaveSettingValue("Old", app, "OPTTYPE(0)", "True");
    SaveSettingValue("Old", app, "OPTTYPE(1)", "False");
    SaveSettingValue("Old", app, "fwtype", "9");
    EXPECT_FALSE(readHostProfile("Old"));  // not listed yet
    SaveSettingValue("Hosts", app, "Old", "-1");
    const auto p = readHostProfile("Old");
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->isAnonymous());
    EXPECT_FALSE(p->binary);
    EXPECT_EQ(p->firewallType, -1);  // out of range: no type chosen
}

TEST_F(HostProfilesTest, FillHostListRowsAndStops)
{
    const QString& app = ftpProfilesApp();
    ASSERT_TRUE(writeHostProfile(sample("A")));
    SaveSettingValue("Hosts", app, "NotListed", "0");
    SaveSettingValue("NotListed", app, "Hostname", "NotListed");
    SaveSettingValue("Hosts", app, "B", "-1");  // listed, section without "Hostname": no row
    SaveSettingValue("B", app, "Hostadd", "x");
    HostList list = FillHostList();
    ASSERT_EQ(list.rows.size(), 1);
    EXPECT_TRUE(list.error.isEmpty());
    // The name starts at column 1 and the key at column 60: 1 + 58 + 1 + 30 makes 90 characters.
    const QString expected = QString("A") + QString(58, ' ') + "A" + QString(30, ' ');
    EXPECT_EQ(list.rows[0].text, expected);
    EXPECT_EQ(list.rows[0].key, "A");
    EXPECT_EQ(list.rows[0].shownName(), "A");

    // Unlike "B", which is merely skipped, a missing section ends the listing with an error.
    SaveSettingValue("Hosts", app, "C", "-1");  // listed, no section at all
    ASSERT_TRUE(writeHostProfile(sample("D")));
    list = FillHostList();
    EXPECT_TRUE(list.error.startsWith("GetAllSettingsErr:"));
    ASSERT_EQ(list.rows.size(), 1);  // rows before the failure stay, "D" after it is not read
    EXPECT_EQ(list.rows[0].key, "A");
}

TEST_F(HostProfilesTest, LongNamesAreFoundByTheirKey)
{
    // Seventy characters cannot fit before column 60, so the lookup must use the row's key, not
    // its text.
    const QString name = QString(70, 'n');
    ASSERT_TRUE(writeHostProfile(sample(name)));
    const HostList list = FillHostList();
    ASSERT_EQ(list.rows.size(), 1);
    EXPECT_EQ(list.rows[0].text.size(), 90);
    EXPECT_EQ(list.rows[0].key, name);
    EXPECT_TRUE(readHostProfile(list.rows[0].key));
}

TEST_F(HostProfilesTest, PutTextAtColumn)
{
    // Columns count from 1 and the row keeps its length: "abc" at column 4 of five has room for
    // "ab" only, and column 6 changes nothing.
    struct Case { QString row; QString value; int column; QString expected; };
    const Case cases[] = {
        {"     ", "abc", 4, "   ab"},
        {"     ", "", 2, "     "},
        {"     ", "abc", 1, "abc  "},
        {"     ", "abcdefg", 1, "abcde"},
        {"     ", "x", 5, "    x"},
        {"     ", "x", 6, "     "},
    };
    for (const Case& c : cases) {
        QString row = c.row;
        PutTextAtColumn(row, c.value, c.column);
        EXPECT_EQ(row, c.expected) << c.value.toStdString() << " @" << c.column;
    }
}

TEST_F(HostProfilesTest, SamplePasswordComesFromTheSettings)
{
    EXPECT_EQ(samplePassword(), "tulip");
    SaveSettingValue("Ftp", "Quirnel 2.x", "SamplePassword", "daisy");
    EXPECT_EQ(samplePassword(), "daisy");
    // Left in place, "daisy" could be read by a later run where "tulip" is expected.
    SettingsStore::DeleteSetting("Quirnel 2.x", "Ftp", "SamplePassword");
}
