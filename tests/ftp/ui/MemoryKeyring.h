#pragma once
// A keyring for window tests that keeps secrets in a hash and answers later, as the real one does.

#include "ftp/PasswordStore.h"

#include <QHash>
#include <QTimer>

namespace quirnel::test {

class MemoryKeyring : public SecretBackend {
public:
    explicit MemoryKeyring(QHash<QString, QString>& secrets) : m_secrets(secrets) {}
    void read(const QString& key, std::function<void(bool, const QString&)> done) override
    {
        const QString s = m_secrets.value(key);
        QTimer::singleShot(0, [done, s] { done(true, s); });
    }
    void write(const QString& key, const QString& secret, std::function<void(bool)> done) override
    {
        m_secrets[key] = secret;
        QTimer::singleShot(0, [done] { done(true); });
    }
    void remove(const QString& key, std::function<void(bool)> done) override
    {
        m_secrets.remove(key);
        QTimer::singleShot(0, [done] { done(true); });
    }

private:
    QHash<QString, QString>& m_secrets;
};

}  // namespace quirnel::test
