#pragma once
// File groups: named lists of document paths kept in the settings store under the application
// "Quirnel 2.x\Groups". The section "Group List" names the groups (value "-1"); each group has a
// section of its own whose keys are the file paths. The store encodes every section and key
// name, so names and paths from the user never shape the file. Widget-free.

#include <QString>
#include <QStringList>

namespace quirnel {

const QString& groupsApp();         // "Quirnel 2.x\Groups"
const QString& groupListSection();  // "Group List"

// Whether a name is taken by the store's own layout ("Group List", in any letter case).
bool isReservedGroupName(const QString& name);
// Why a typed group name cannot be used (the message to show); empty when it can.
QString groupNameProblem(const QString& name);

// The groups listed with the value -1 in the section whose own section holds files, in the
// store's order. Groups without files, and reserved names, are left out.
QStringList readGroupNames(const QString& application, const QString& section);
// The key of every entry of the section whose value is not empty; nothing for a missing section.
QStringList readGroupFiles(const QString& application, const QString& section);

// Writes a group: its entry in the group list and one entry per file (value = its position).
// replace deletes the group's earlier files first; without it the files are added to them.
// A name groupNameProblem refuses is not written (false).
bool saveGroup(const QString& name, const QStringList& files, bool replace);
// Removes the group's files and its entry in the group list (never the list itself).
void deleteGroup(const QString& name);

// The files of a folder that Add Directory takes, by the patterns "*.htm", "*.txt", "*.sht" and
// "*.css" in this order (the first and third also take ".html" and ".shtml").
QStringList groupFolderFiles(const QString& folder);

}  // namespace quirnel
