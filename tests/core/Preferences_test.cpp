/*
 * Round-trips Preferences through a key/value store and checks that equality sees every stored
 * setting. An in-memory QMap takes the place of the real store: written() fills it through the
 * writer callback, and readFrom() answers the reader callback from it. A table of single changes
 * goes through that pair, first one at a time and then all together.
 */
#include "core/Preferences.h"

#include <QMap>
#include <gtest/gtest.h>

using namespace quirnel;

namespace {

using Store = QMap<QString, QString>;

Preferences readFrom(const Store& stored)
{
    return readPreferences([&](const QString& key) -> std::optional<QString> {
        auto it = stored.find(key);
        // A missing key yields nullopt, which the reader can tell apart from a key stored with an
        // empty text.
        return it == stored.end() ? std::nullopt : std::optional<QString>(*it);
    });
}

// The store comes in by value, so preferences can be written over earlier contents without
// touching the caller's map.
Store written(const Preferences& p, Store store = {})
{
    writePreferences(p, [&](const QString& key, const QString& value) { store[key] = value; });
    return store;
}

struct Case {
    const char* name;
    void (*change)(Preferences&);
};

const Case kCases[] = {
    {"comment colour", [](Preferences& p) { p.colors.CommentColor = "255"; }},
    {"background colour", [](Preferences& p) { p.colors.BackgroundColor = "0"; }},
    {"colour mode none", [](Preferences& p) { p.colorMode = ColorMode::None; }},
    {"colour mode minimal", [](Preferences& p) { p.colorMode = ColorMode::Minimal; }},
    {"lower-case elements", [](Preferences& p) { p.tagCase.ElementsUpperCase = false; }},
    {"upper-case attributes", [](Preferences& p) { p.tagCase.AttributesLowerCase = false; }},
    {"user font", [](Preferences& p) { p.EditorFontName = "DejaVu Sans Mono"; p.EditorFontSize = "11"; }},
    {"default name, other size", [](Preferences& p) { p.EditorFontSize = "12"; }},
    {"first browser", [](Preferences& p) { p.ExternalBrowserPath0 = "/usr/bin/firefox"; }},
    {"third browser", [](Preferences& p) { p.ExternalBrowserPath2 = "/opt/b/browser"; }},
    {"panel drive", [](Preferences& p) { p.PanelDrive = "/mnt"; }},
    {"panel folder", [](Preferences& p) { p.PanelFolder = "/home/u/pages"; }},
};

}  // namespace

TEST(Preferences, EmptyStoreGivesTheDefaults)
{
    EXPECT_EQ(readFrom({}), Preferences());
}

// Each preference survives writing and reading back on its own, and makes a difference to
// equality; all of them together survive as well.
TEST(Preferences, EveryPreferenceRoundTripsAndCounts)
{
    Preferences all;
    for (const Case& c : kCases) {
        Preferences p;
        c.change(p);
        EXPECT_NE(p, Preferences()) << c.name;
        EXPECT_EQ(readFrom(written(p)), p) << c.name;
        // The changes pile up in one object. Both colour mode rows set the same field, so the
        // later one, Minimal, is what the combined round trip sees.
        c.change(all);
    }
    EXPECT_EQ(readFrom(written(all)), all);
    // Back to the defaults over a store that held everything.
    EXPECT_EQ(readFrom(written(Preferences(), written(all))), Preferences());
}

TEST(Preferences, ColourTableEntriesDoNotCount)
{
    Preferences a, b;
    b.colors.TextColorEntry = "\\red1\\green2\\blue3;";
    EXPECT_EQ(a, b);
}
