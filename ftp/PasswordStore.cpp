/*
 * Keeps profile passwords in the system keyring, backed by a process-wide memory that covers
 * writes not yet answered and a keyring that fails. PasswordStore turns a profile and key into one
 * entry name and hands the work to its SecretBackend, which answers through callbacks. A read
 * looks at unanswered writes first, then at the fallback memory, then at the settings file, and
 * last at the keyring. All PasswordStore objects share one RunMemory, so a failure seen by one
 * changes how the others read.
 */
#include "ftp/PasswordStore.h"

#include "ftp/Scramble.h"
#include "platform/SettingsStore.h"

#include <QHash>
#include <QPointer>
#include <qt6keychain/keychain.h>

namespace quirnel {

namespace {

const QString kService = QStringLiteral("Quirnel FTP");

struct RunMemory {
    QHash<QString, QString> secrets;
    // Writes asked for and not yet answered: the latest value of each, and which write it was.
    struct Pending { QString secret; quint64 write = 0; };
    QHash<QString, Pending> pending;
    // Write numbers start at 1, so the 0 of a default Pending never equals a real write.
    quint64 writes = 0;
    bool inUse = false;
    bool told = false;
};

RunMemory& memory()
{
    static RunMemory m;
    return m;
}

void keepInMemory(const QString& id, const QString& secret)
{
    if (secret.isEmpty())
        memory().secrets.remove(id);
    else
        memory().secrets.insert(id, secret);
}

QString secretKey(const QString& profile, const QString& key)
{
    return profile + QLatin1Char('/') + key;
}

// A missing entry is a normal answer: reading it gives an empty password and deleting it succeeds.
bool storeFailed(QKeychain::Error e)
{
    return e != QKeychain::NoError && e != QKeychain::EntryNotFound;
}

// Each call starts a job that deletes itself once finished. The callbacks hold only `done`, so an
// answer can arrive after the PasswordStore is gone, which is why its methods guard with QPointer.
// Insecure fallback is off because QtKeychain could otherwise store secrets as plain text when it
// finds no keyring.
class KeyringBackend : public SecretBackend {
public:
    void read(const QString& key, std::function<void(bool, const QString&)> done) override
    {
        auto* job = new QKeychain::ReadPasswordJob(kService);
        job->setAutoDelete(true);
        job->setInsecureFallback(false);
        job->setKey(key);
        QObject::connect(job, &QKeychain::Job::finished, [done](QKeychain::Job* j) {
            done(!storeFailed(j->error()), j->error() == QKeychain::NoError
                                                ? static_cast<QKeychain::ReadPasswordJob*>(j)->textData()
                                                : QString());
        });
        job->start();
    }
    void write(const QString& key, const QString& secret, std::function<void(bool)> done) override
    {
        auto* job = new QKeychain::WritePasswordJob(kService);
        job->setAutoDelete(true);
        job->setInsecureFallback(false);
        job->setKey(key);
        job->setTextData(secret);
        QObject::connect(job, &QKeychain::Job::finished, [done](QKeychain::Job* j) { done(!storeFailed(j->error())); });
        job->start();
    }
    void remove(const QString& key, std::function<void(bool)> done) override
    {
        auto* job = new QKeychain::DeletePasswordJob(kService);
        job->setAutoDelete(true);
        job->setInsecureFallback(false);
        job->setKey(key);
        QObject::connect(job, &QKeychain::Job::finished, [done](QKeychain::Job* j) { done(!storeFailed(j->error())); });
        job->start();
    }
};

}  // namespace

const QString PasswordStore::kProfilesApp = QStringLiteral("Quirnel 2.x\\Ftp");
const QString PasswordStore::kLogonKey = QStringLiteral("pwd");
const QString PasswordStore::kFirewallKey = QStringLiteral("FWpass");

std::unique_ptr<SecretBackend> makeKeyringBackend()
{
    return std::make_unique<KeyringBackend>();
}

PasswordStore::PasswordStore(std::unique_ptr<SecretBackend> backend, QObject* parent)
    : QObject(parent), m_backend(std::move(backend))
{
}

bool PasswordStore::usingMemory() const
{
    return memory().inUse;
}

void PasswordStore::resetForTests()
{
    memory() = {};
}

// Sets `inUse` on each failure but emits once per run. The `told` flag is shared, so only the
// store that fails first sends the signal.
void PasswordStore::fellBack()
{
    memory().inUse = true;
    if (memory().told)
        return;
    memory().told = true;
    emit keyringUnavailable(tr("The system keyring cannot be reached. FTP passwords are kept only until "
                               "Quirnel closes and must be typed again next time."));
}

void PasswordStore::readPassword(const QString& profile, const QString& key, std::function<void(const QString&)> done)
{
    const QString id = secretKey(profile, key);
    // A read sees every write asked before it, landed or not.
    const auto pending = memory().pending.constFind(id);
    if (pending != memory().pending.constEnd() || (memory().inUse && memory().secrets.contains(id))) {
        const QString secret = pending != memory().pending.constEnd() ? pending->secret : memory().secrets.value(id);
        // Queued so that `done` runs after this call has returned; with `this` as context the
        // answer is dropped if the store is destroyed first.
        QMetaObject::invokeMethod(this, [done, secret] { done(secret); }, Qt::QueuedConnection);
        return;
    }

    // A scrambled value left by an older settings file is moved into the keyring.
    const QString old = SettingsStore::GetSetting(kProfilesApp, profile, key);
    if (!old.isEmpty()) {
        const QString secret = UnscrambleText(old);
        QPointer<PasswordStore> self(this);
        m_backend->write(id, secret, [self, profile, key, id, secret, done](bool ok) {
            if (!self)
                return;
            if (ok) {
                // The old value goes only once the keyring has taken the secret, so a failed write
                // leaves it for a later run.
                SettingsStore::DeleteSetting(kProfilesApp, profile, key);
            } else {
                // Inserted even when empty, unlike in keepInMemory, so later reads in this run
                // find it and do not repeat the move.
                memory().secrets.insert(id, secret);
                self->fellBack();
            }
            done(secret);
        });
        return;
    }
    QPointer<PasswordStore> self(this);
    m_backend->read(id, [self, id, done](bool ok, const QString& secret) {
        if (!self)
            return;
        if (!ok) {
            self->fellBack();
            return done(memory().secrets.value(id));
        }
        done(secret);
    });
}

void PasswordStore::storePassword(const QString& profile, const QString& key, const QString& secret,
                                  std::function<void()> done)
{
    const QString id = secretKey(profile, key);
    // The settings file never keeps a password, old or new.
    if (SettingsStore::HasSetting(kProfilesApp, profile, key))
        SettingsStore::SaveSetting(kProfilesApp, profile, key, QString());
    const quint64 write = ++memory().writes;
    memory().pending.insert(id, {secret, write});
    // Once memory is in use, readPassword prefers it to the keyring, so an older copy must be
    // replaced here even if the keyring write succeeds.
    if (memory().inUse)
        keepInMemory(id, secret);
    QPointer<PasswordStore> self(this);
    auto finished = [self, id, secret, write, done](bool ok) {
        // Only the latest write of a password has the last word; an earlier one landing late
        // changes nothing.
        const bool latest = memory().pending.value(id).write == write;
        // With write 1 ("a") and write 2 ("b") both open, the answer to 1 finds 2 pending and
        // leaves it, so reads still give "b"; the answer to 2 clears it.
        if (latest)
            memory().pending.remove(id);
        if (!ok && latest)
            keepInMemory(id, secret);
        // The shared memory is settled before this check because it outlives the store; `done` is
        // called only while the store exists.
        if (!self)
            return;
        if (!ok)
            self->fellBack();
        if (done)
            done();
    };
    if (secret.isEmpty())
        m_backend->remove(id, finished);
    else
        m_backend->write(id, secret, finished);
}

void PasswordStore::removePasswords(const QString& profile, std::function<void()> done)
{
    QPointer<PasswordStore> self(this);
    // The removals run in turn, so the store must live at least until the first is answered, or
    // the second never starts.
    storePassword(profile, kLogonKey, QString(), [self, profile, done] {
        if (self)
            self->storePassword(profile, kFirewallKey, QString(), done);
    });
}

}  // namespace quirnel
