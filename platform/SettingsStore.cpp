/*
 * Stores string settings in INI files, reached through a cache that holds one QSettings object per
 * application name. Each call finds or opens that object, encodes section and key, and joins them
 * with "/". Writes and removals sync at once, so the file does not lag behind the cache. The cache
 * has no lock, so calls must not overlap between threads.
 */
#include "platform/SettingsStore.h"

#include <QDir>
#include <QHash>
#include <QSettings>
#include <QStandardPaths>
#include <memory>

namespace quirnel {
namespace {

// Percent-encodes the characters QSettings would read as structure.
QString encodeName(const QString& name)
{
    QString out;
    out.reserve(name.size());
    for (QChar c : name) {
        // "a/b" becomes "a%002fb". The percent sign is encoded too, so that decodeName() can tell
        // an escape from a literal one.
        if (c == u'%' || c == u'/' || c == u'\\' || c.unicode() < 32) {
            out += u'%';
            out += QStringLiteral("%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    return out;
}

QString decodeName(const QString& name)
{
    QString out;
    out.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        // An escape needs four more characters that parse as hex; any other "%" is kept as it
        // stands.
        if (name[i] == u'%' && i + 4 < name.size()) {
            bool ok = false;
            const ushort u = name.mid(i + 1, 4).toUShort(&ok, 16);
            if (ok) {
                out += QChar(u);
                i += 4;
                continue;
            }
        }
        out += name[i];
    }
    return out;
}

QHash<QString, std::shared_ptr<QSettings>>& cache()
{
    static QHash<QString, std::shared_ptr<QSettings>> c;
    return c;
}

// The reference stays valid until reset(): when the hash grows it moves the shared pointers, not
// the QSettings objects.
QSettings& settingsFor(const QString& app)
{
    auto& c = cache();
    auto it = c.find(app);
    if (it == c.end()) {
        auto s = std::make_shared<QSettings>(SettingsStore::filePath(app), QSettings::IniFormat);
        it = c.insert(app, s);
    }
    return *it.value();
}

QString fullKey(const QString& section, const QString& key)
{
    return encodeName(section) + u'/' + encodeName(key);
}

}  // namespace

QString SettingsStore::filePath(const QString& app)
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // Separators become dashes, so an application name cannot lead into another folder: "a/b"
    // gives "a-b.ini".
    QString file = app;
    file.replace(u'\\', u'-');
    file.replace(u'/', u'-');
    return QDir(base).filePath(QStringLiteral("Quirnel/") + file + QStringLiteral(".ini"));
}

void SettingsStore::reset()
{
    // Pending changes are written before the objects are let go.
    for (auto& s : cache())
        s->sync();
    cache().clear();
}

QString SettingsStore::GetSetting(const QString& app, const QString& section, const QString& key,
                                  const QString& defaultValue)
{
    const QVariant v = settingsFor(app).value(fullKey(section, key));
    // Validity is tested, not emptiness, so a stored empty string is returned in place of the
    // default.
    return v.isValid() ? v.toString() : defaultValue;
}

bool SettingsStore::HasSetting(const QString& app, const QString& section, const QString& key)
{
    return settingsFor(app).contains(fullKey(section, key));
}

void SettingsStore::SaveSetting(const QString& app, const QString& section, const QString& key,
                                const QString& value)
{
    QSettings& s = settingsFor(app);
    s.setValue(fullKey(section, key), value);
    s.sync();
}

void SettingsStore::DeleteSetting(const QString& app, const QString& section, const QString& key)
{
    QSettings& s = settingsFor(app);
    s.remove(fullKey(section, key));
    s.sync();
}

void SettingsStore::DeleteSection(const QString& app, const QString& section)
{
    QSettings& s = settingsFor(app);
    s.remove(encodeName(section));
    s.sync();
}

QList<QPair<QString, QString>> SettingsStore::GetAllSettings(const QString& app, const QString& section)
{
    QSettings& s = settingsFor(app);
    QList<QPair<QString, QString>> out;
    // The object is cached and shared, so the group must be ended again below; left open, it would
    // prefix the keys of later calls.
    s.beginGroup(encodeName(section));
    const QStringList keys = s.childKeys();
    // Values are looked up by the encoded key; only the name handed out is decoded.
    for (const QString& k : keys)
        out.append({decodeName(k), s.value(k).toString()});
    s.endGroup();
    return out;
}

// Takes the section before the application, the reverse of SaveSetting().
void SaveSettingValue(const QString& section, const QString& application, const QString& key,
                      const QString& value)
{
    SettingsStore::SaveSetting(application, section, key, value);
}

}  // namespace quirnel
