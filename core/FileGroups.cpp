/*
 * Keeps named groups of document paths in the settings store and lists the files of a folder that
 * can go into one. A group lives in two places that must stay in step: an entry in the group list
 * and a section of its own keyed by file path. Saving and deleting touch both, while reading
 * starts from the list and then looks into the sections.
 */
#include "core/FileGroups.h"

#include "core/FilePanelRules.h"
#include "core/StoredNumber.h"
#include "core/ToolsText.h"
#include "platform/SettingsStore.h"

#include <QDir>

namespace quirnel {

const QString& groupsApp()
{
    static const QString a = QStringLiteral("Quirnel 2.x\\Groups");
    return a;
}

const QString& groupListSection()
{
    static const QString s = QStringLiteral("Group List");
    return s;
}

bool isReservedGroupName(const QString& name)
{
    return name.compare(groupListSection(), Qt::CaseInsensitive) == 0;
}

QString groupNameProblem(const QString& name)
{
    if (isReservedGroupName(name))
        return QStringLiteral("\"") + name + QStringLiteral("\" is reserved and cannot be used as a group name.");
    if (!isUsableName(name))
        return unusableNameMessage(name, QStringLiteral("a group name"));
    return {};
}

QStringList readGroupNames(const QString& application, const QString& section)
{
    QStringList out;
    for (const auto& [name, value] : SettingsStore::GetAllSettings(application, section)) {
        // A range from -1 to -1 accepts just the list mark -1, so other entries in the section are
        // passed over.
        if (!parseStoredNumber(value, -1, -1) || isReservedGroupName(name))
            continue;
        // A listed group whose files are gone is skipped; the groups after it still show.
        if (!readGroupFiles(application, name).isEmpty())
            out.append(name);
    }
    return out;
}

QStringList readGroupFiles(const QString& application, const QString& section)
{
    QStringList out;
    for (const auto& [key, value] : SettingsStore::GetAllSettings(application, section))
        if (!value.isEmpty())
            out.append(key);
    return out;
}

bool saveGroup(const QString& name, const QStringList& files, bool replace)
{
    if (!groupNameProblem(name).isEmpty())
        return false;
    // The name check has to come before this: a reserved name would delete the group list itself.
    if (replace)
        SettingsStore::DeleteSection(groupsApp(), name);
    SaveSettingValue(groupListSection(), groupsApp(), name, QStringLiteral("-1"));
    // The index counts skipped empty paths too: "a.htm", an empty entry and "b.htm" are stored
    // with 0 and 2.
    for (qsizetype i = 0; i < files.size(); ++i)
        if (!files[i].isEmpty())
            SaveSettingValue(name, groupsApp(), files[i], QString::number(i));
    return true;
}

void deleteGroup(const QString& name)
{
    if (isReservedGroupName(name))
        return;
    SettingsStore::DeleteSection(groupsApp(), name);
    SettingsStore::DeleteSetting(groupsApp(), groupListSection(), name);
}

QStringList groupFolderFiles(const QString& folder)
{
    static const char* const patterns[] = {"*.htm;*.html", "*.txt", "*.sht;*.shtml", "*.css"};
    const QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
    QStringList out;
    // Patterns form the outer loop, so a.txt, b.css and c.htm come out as c.htm, a.txt, b.css. No
    // name fits two of the patterns, so a file is added once.
    for (const char* pattern : patterns)
        for (const QString& name : names)
            if (matchesFilePattern(name, QString::fromLatin1(pattern)))
                if (const std::optional<QString> path = nameInFolder(folder, name))
                    out.append(*path);
    return out;
}

}  // namespace quirnel
