#pragma once
// Per-user settings: string values by application, section and key, kept in one INI file per
// application name under the user's configuration folder. Section and key names are encoded so
// that names coming from the user ("/", "\", "%") can never change the file's structure.

#include <QList>
#include <QPair>
#include <QString>

namespace quirnel {

class SettingsStore {
public:
    // Reads a value; a missing key gives defaultValue.
    static QString GetSetting(const QString& app, const QString& section, const QString& key,
                              const QString& defaultValue = QString());
    static bool HasSetting(const QString& app, const QString& section, const QString& key);
    static void SaveSetting(const QString& app, const QString& section, const QString& key,
                            const QString& value);
    static void DeleteSetting(const QString& app, const QString& section, const QString& key);
    static void DeleteSection(const QString& app, const QString& section);
    // Every key and value of a section, in key order.
    static QList<QPair<QString, QString>> GetAllSettings(const QString& app, const QString& section);

    // The INI file behind an application name.
    static QString filePath(const QString& app);
    // Forgets cached files (tests that swap the configuration folder).
    static void reset();
};

// Writes one value, creating section and key as needed. Used by the FTP windows and file groups.
void SaveSettingValue(const QString& section, const QString& application, const QString& key,
                      const QString& value);

}  // namespace quirnel
