/*
 * Checks how the settings dialog's values map to stored keys and texts. Values are written into an
 * in-memory map and compared key by key, then read back through a reader built from the same map.
 * Colours take a separate path: they are written with the rest, but on reading they come from the
 * scheme passed in. A second table feeds odd or missing texts and states the default each one
 * leads to.
 */
#include "core/SettingsValues.h"

#include <QMap>
#include <gtest/gtest.h>

using namespace quirnel;

namespace {

using Store = QMap<QString, QString>;

ConfigReader readerOf(const Store& store)
{
    // The lambda holds its own copy of the store, so it stays usable after the argument is gone.
    return [store](const QString& key) -> std::optional<QString> {
        if (!store.contains(key))
            return std::nullopt;
        return store.value(key);
    };
}

SettingsValues read(const Store& store, const ColorScheme& colours = ColorScheme())
{
    return readSettingsValues(readerOf(store), colours);
}

TEST(SettingsValues, WritesEveryKeyAndReadsItBack)
{
    SettingsValues v;
    v.internalBrowser = false;
    v.noImageMessage = true;
    v.browseMode = BrowseMode::SaveAutomatically;
    v.browserPath = {"/usr/bin/firefox", "", "/opt/a b/browser"};
    v.colors.CommentColor = "255";
    v.colors.BackgroundColor = "0";
    Store store;
    writeSettingsValues(v, [&](const QString& k, const QString& value) { store[k] = value; });
    // Choices are stored as one text per option button. With the internal browser off, Option3(0)
    // is False and Option3(1) is True; SaveAutomatically is the second browse option, so of the
    // three Option1 keys just number 1 is True. The whole map is compared, so an extra key fails
    // the test as well as a missing one.
    const Store expected = {
        {"txtBrowser0", "/usr/bin/firefox"}, {"txtBrowser1", ""}, {"txtBrowser2", "/opt/a b/browser"},
        {"Check1(7)", "1"}, {"Option3(0)", "False"}, {"Option3(1)", "True"},
        {"Option1(0)", "False"}, {"Option1(1)", "True"}, {"Option1(2)", "False"},
        {"color0", "255"}, {"color1", "2231735"}, {"color2", "16711680"}, {"color3", "32768"},
        {"color4", "0"}, {"color5", "0"},
    };
    EXPECT_EQ(store, expected);
    // Colours are shown from those in use, not read back from the store.
    EXPECT_EQ(read(store, v.colors), v);
    // The same store with the default scheme gives other colours than those in v, so the values
    // differ.
    EXPECT_FALSE(read(store) == v);
}

TEST(SettingsValues, StoredTextsAsTheDialogReadsThem)
{
    struct Case {
        const char* name;
        Store store;
        bool internalBrowser;
        bool noImageMessage;
        BrowseMode mode;
    };
    // In these rows a browse option is picked by a readable True in Option1(0) or Option1(1);
    // otherwise the result is TemporaryCopy, even when all three keys say False. Unreadable texts
    // act like missing keys, and the image note is on for "1" but not for "nan".
    const Case cases[] = {
        {"nothing stored", {}, true, false, BrowseMode::TemporaryCopy},
        {"first browse option", {{"Option1(0)", "True"}}, true, false, BrowseMode::PromptToSave},
        {"any letter case", {{"Option1(1)", "true"}}, true, false, BrowseMode::SaveAutomatically},
        {"third option alone never decides",
         {{"Option1(0)", "False"}, {"Option1(1)", "False"}, {"Option1(2)", "False"}},
         true, false, BrowseMode::TemporaryCopy},
        {"not a truth value", {{"Option1(0)", "yes"}}, true, false, BrowseMode::TemporaryCopy},
        {"image note checked", {{"Check1(7)", "1"}}, true, true, BrowseMode::TemporaryCopy},
        {"image note unchecked", {{"Check1(7)", "0"}}, true, false, BrowseMode::TemporaryCopy},
        {"image note not a number", {{"Check1(7)", "x"}}, true, false, BrowseMode::TemporaryCopy},
        {"image note nan", {{"Check1(7)", "nan"}}, true, false, BrowseMode::TemporaryCopy},
        {"browser disabled", {{"Option3(0)", "False"}, {"Option3(1)", "True"}}, false, false,
         BrowseMode::TemporaryCopy},
        {"disabled by the first key alone", {{"Option3(0)", "False"}}, false, false, BrowseMode::TemporaryCopy},
        {"unreadable browser choice", {{"Option3(0)", "??"}}, true, false, BrowseMode::TemporaryCopy},
    };
    for (const Case& c : cases) {
        const SettingsValues v = read(c.store);
        EXPECT_EQ(v.internalBrowser, c.internalBrowser) << c.name;
        EXPECT_EQ(v.noImageMessage, c.noImageMessage) << c.name;
        EXPECT_EQ(v.browseMode, c.mode) << c.name;
    }
}

}  // namespace
