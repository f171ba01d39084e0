/*
 * Stores the dialogs' choices in one settings section, with one True/False flag per option of a
 * choice. Readers start from the defaults in the structs and replace them only with what is stored
 * and readable; writers go through save, which compares first.
 */
#include "elements/QuickOptions.h"

#include "core/StoredNumber.h"
#include "platform/ProgramName.h"
#include "platform/SettingsStore.h"

#include <optional>

namespace quirnel {

namespace {

const QString kConfig = QStringLiteral("Config");

// Keeps a missing key apart from one stored as empty text, so save still writes an empty value the
// first time.
std::optional<QString> config(const QString& key)
{
    if (!SettingsStore::HasSetting(settingsApp(), kConfig, key))
        return std::nullopt;
    return SettingsStore::GetSetting(settingsApp(), kConfig, key);
}

// Every write rewrites the settings file: a value already stored is left alone.
void save(const QString& key, const QString& value)
{
    if (config(key) != value)
        SettingsStore::SaveSetting(settingsApp(), kConfig, key, value);
}

// Any text other than True or False counts as missing.
std::optional<bool> flag(const QString& key)
{
    const std::optional<QString> v = config(key);
    if (!v)
        return std::nullopt;
    if (v->trimmed().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (v->trimmed().compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

QString indexed(const char* name, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i); }

}  // namespace

QuickLinkOptions readQuickLinkOptions()
{
    const std::optional<bool> name = flag(indexed("optHREFPath", 0));
    const std::optional<bool> full = flag(indexed("optHREFPath", 1));
    QuickLinkOptions o;
    // Only False for (0) with True for (1) selects the full path.
    if (name && full)
        o.fullPath = *full && !*name;
    return o;
}

void writeQuickLinkOptions(const QuickLinkOptions& o)
{
    save(indexed("optHREFPath", 0), flagText(!o.fullPath));
    save(indexed("optHREFPath", 1), flagText(o.fullPath));
}

bool storedNameOnlyLink()
{
    // A missing flag gives false here, although readQuickLinkOptions then defaults to the name
    // only.
    return flag(indexed("optHREFPath", 0)).value_or(false);
}

QuickImageOptions readQuickImageOptions()
{
    QuickImageOptions o;
    // Set in order, so the last stored True wins.
    for (int i = 0; i < 3; ++i)
        if (flag(indexed("optImage", i)).value_or(i == 0))
            o.pathOption = static_cast<ImagePath>(i);
    if (const std::optional<QString> rel = config(QStringLiteral("txtRelPath")))
        o.relPath = *rel;
    return o;
}

void writeQuickImagePathOption(ImagePath option)
{
    // All three flags are written, because an old True at a higher index would win on reading.
    for (int i = 0; i < 3; ++i)
        save(indexed("optImage", i), flagText(static_cast<int>(option) == i));
}

void writeQuickImageRelPath(const QString& relPath)
{
    save(QStringLiteral("txtRelPath"), relPath);
}

}  // namespace quirnel
