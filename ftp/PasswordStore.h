#pragma once
// The passwords of FTP host profiles ("pwd", the log-on password, and "FWpass", the firewall
// password) live in the system keyring, never in the settings file. A value that an older
// settings file still holds in scrambled form is read once, moved into the keyring and removed.
// Without a keyring a password is kept in memory for the run only, and the user is told once.
// Every call answers through its callback, later, on the same thread.

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace quirnel {

// Where secrets go. Answers arrive through the callbacks; `ok` false means the store itself
// failed (no keyring, access denied), not that an entry is missing.
class SecretBackend {
public:
    virtual ~SecretBackend() = default;
    virtual void read(const QString& key, std::function<void(bool ok, const QString& secret)> done) = 0;
    virtual void write(const QString& key, const QString& secret, std::function<void(bool ok)> done) = 0;
    virtual void remove(const QString& key, std::function<void(bool ok)> done) = 0;
};

// The system keyring through QtKeychain (Secret Service on Linux).
std::unique_ptr<SecretBackend> makeKeyringBackend();

class PasswordStore : public QObject {
    Q_OBJECT
public:
    // The settings application that holds the profiles, and the two password keys.
    static const QString kProfilesApp;
    static const QString kLogonKey;     // "pwd"
    static const QString kFirewallKey;  // "FWpass"

    explicit PasswordStore(std::unique_ptr<SecretBackend> backend = makeKeyringBackend(), QObject* parent = nullptr);

    // The password `key` ("pwd" or "FWpass") of a profile; empty when none is stored.
    void readPassword(const QString& profile, const QString& key, std::function<void(const QString&)> done);
    // Stores it (an empty password removes it); the settings file's key is emptied.
    void storePassword(const QString& profile, const QString& key, const QString& secret,
                       std::function<void()> done = {});
    // Forgets both passwords of a profile (when the profile is removed).
    void removePasswords(const QString& profile, std::function<void()> done = {});

    // Passwords held for this run only, because the keyring failed.
    bool usingMemory() const;
    // Forgets the run's memory and the told-once flag (tests).
    static void resetForTests();

signals:
    // Once per run, the first time the keyring fails: the text to show the user.
    void keyringUnavailable(const QString& message);

private:
    void fellBack();
    std::unique_ptr<SecretBackend> m_backend;
};

}  // namespace quirnel
