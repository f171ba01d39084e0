/*
 * Checks that SettingsStore saves, finds, lists and deletes values by application, section and
 * key, and that different applications get different files. The store is static and keeps a cache,
 * so the fixture clears both cache and file before each test.
 */
#include "platform/SettingsStore.h"

#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

using namespace quirnel;

namespace {
const QString kApp = QStringLiteral("Quirnel Test\\Store");

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Removing the file alone would leave values of an earlier test in the cache.
        SettingsStore::reset();
        QFile::remove(SettingsStore::filePath(kApp));
    }
};
}  // namespace

TEST_F(SettingsStoreTest, RoundTripOfAwkwardNames)
{
    // These names hold characters that can be special in a settings file: slashes, backslashes,
    // "%41", which would turn into "A" if decoded without having been encoded, and the section
    // name "General".
    struct Case { QString section, key, value; };
    const std::vector<Case> cases = {
        {"Config", "frmEditorTop", "1200"},
        {"Group List", "my/group\\name", "-1"},
        {"web/site", "C:\\pages\\index.htm", "x"},
        {"General", "percent%41key", "100%"},
        {"Config", "empty", ""},
        {"Config", "Option3(0)", "True"},
    };
    for (const auto& c : cases)
        SettingsStore::SaveSetting(kApp, c.section, c.key, c.value);
    SettingsStore::reset();  // read back from the file, not the cache
    for (const auto& c : cases) {
        // Presence is checked apart from the value because a stored empty string counts as a
        // setting and must not give way to the default.
        EXPECT_TRUE(SettingsStore::HasSetting(kApp, c.section, c.key)) << c.key.toStdString();
        EXPECT_EQ(SettingsStore::GetSetting(kApp, c.section, c.key, "default"), c.value)
            << c.key.toStdString();
    }
    // A user name with "/" stays one key of its own section.
    const auto all = SettingsStore::GetAllSettings(kApp, "Group List");
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all[0].first, "my/group\\name");
}

TEST_F(SettingsStoreTest, MissingKeysDeleteAndSections)
{
    EXPECT_EQ(SettingsStore::GetSetting(kApp, "Config", "nothing"), QString());
    EXPECT_EQ(SettingsStore::GetSetting(kApp, "Config", "nothing", "d"), "d");
    // SaveSettingValue takes the section before the application, the reverse of SaveSetting. Both
    // are strings, so swapping them still compiles.
    SaveSettingValue("Sec", kApp, "a", "1");
    SaveSettingValue("Sec", kApp, "b", "2");
    SaveSettingValue("Sec", kApp, "a", "3");  // replaces
    EXPECT_EQ(SettingsStore::GetSetting(kApp, "Sec", "a"), "3");
    SettingsStore::DeleteSetting(kApp, "Sec", "a");
    EXPECT_FALSE(SettingsStore::HasSetting(kApp, "Sec", "a"));
    // Only "b" is left, since the second save of "a" replaced the first instead of adding an
    // entry.
    EXPECT_EQ(SettingsStore::GetAllSettings(kApp, "Sec").size(), 1);
    SettingsStore::DeleteSection(kApp, "Sec");
    EXPECT_TRUE(SettingsStore::GetAllSettings(kApp, "Sec").isEmpty());
}

TEST_F(SettingsStoreTest, OneFilePerApplication)
{
    // Names that differ only after the backslash must not share a file.
    EXPECT_NE(SettingsStore::filePath("Quirnel 2.x"), SettingsStore::filePath("Quirnel 2.x\\Groups"));
    EXPECT_NE(SettingsStore::filePath("Quirnel 2.x\\Groups"), SettingsStore::filePath("Quirnel 2.x\\Ftp"));
}
