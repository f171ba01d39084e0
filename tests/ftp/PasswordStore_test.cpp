#include "ftp/PasswordStore.h"

#include "ftp/Scramble.h"
#include "platform/SettingsStore.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QMap>
#include <QTimer>
#include <gtest/gtest.h>

using namespace quirnel;

namespace {

// A keyring that answers later, as the real one does, and can be switched off.
class FakeKeyring : public SecretBackend {
public:
    QMap<QString, QString> entries;
    bool available = true;

    void read(const QString& key, std::function<void(bool, const QString&)> done) override
    {
        QTimer::singleShot(0, [this, key, done] { done(available, available ? entries.value(key) : QString()); });
    }
    void write(const QString& key, const QString& secret, std::function<void(bool)> done) override
    {
        QTimer::singleShot(0, [this, key, secret, done] {
            if (available)
                entries.insert(key, secret);
            done(available);
        });
    }
    void remove(const QString& key, std::function<void(bool)> done) override
    {
        QTimer::singleShot(0, [this, key, done] {
            if (available)
                entries.remove(key);
            done(available);
        });
    }
};

// One whose writes and removals land some time after they are asked, reads at once.
class SlowWritingKeyring : public FakeKeyring {
public:
    explicit SlowWritingKeyring(int delayMs) : m_delayMs(delayMs) {}
    void write(const QString& key, const QString& secret, std::function<void(bool)> done) override
    {
        QTimer::singleShot(m_delayMs, [this, key, secret, done] { FakeKeyring::write(key, secret, done); });
    }
    void remove(const QString& key, std::function<void(bool)> done) override
    {
        QTimer::singleShot(m_delayMs, [this, key, done] { FakeKeyring::remove(key, done); });
    }

private:
    int m_delayMs;
};

template <typename F>
void waitUntil(F ready)
{
    QDeadlineTimer deadline(10000);
    while (!ready() && !deadline.hasExpired()) {
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

QString readNow(PasswordStore& store, const QString& profile, const QString& key)
{
    std::optional<QString> got;
    store.readPassword(profile, key, [&](const QString& s) { got = s; });
    waitUntil([&] { return got.has_value(); });
    return got.value_or("<no answer>");
}

void storeNow(PasswordStore& store, const QString& profile, const QString& key, const QString& secret)
{
    bool done = false;
    store.storePassword(profile, key, secret, [&] { done = true; });
    waitUntil([&] { return done; });
}

class PasswordStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SettingsStore::reset();
        QFile::remove(SettingsStore::filePath(PasswordStore::kProfilesApp));
        PasswordStore::resetForTests();
    }
};

}  // namespace

TEST_F(PasswordStoreTest, OldScrambledValuesMoveIntoTheKeyring)
{
    auto backend = std::make_unique<FakeKeyring>();
    FakeKeyring& keyring = *backend;
    PasswordStore store(std::move(backend));
    SettingsStore::SaveSetting(PasswordStore::kProfilesApp, "Work", "pwd", ScrambleText("tulip"));
    SettingsStore::SaveSetting(PasswordStore::kProfilesApp, "Work", "FWpass", ScrambleText("gate"));
    SettingsStore::SaveSetting(PasswordStore::kProfilesApp, "Work", "Hostadd", "ftp.example");

    EXPECT_EQ(readNow(store, "Work", "pwd"), "tulip");
    EXPECT_EQ(readNow(store, "Work", "FWpass"), "gate");
    EXPECT_EQ(keyring.entries.value("Work/pwd"), "tulip");
    EXPECT_EQ(keyring.entries.value("Work/FWpass"), "gate");
    EXPECT_FALSE(SettingsStore::HasSetting(PasswordStore::kProfilesApp, "Work", "pwd"));
    EXPECT_FALSE(SettingsStore::HasSetting(PasswordStore::kProfilesApp, "Work", "FWpass"));
    EXPECT_EQ(SettingsStore::GetSetting(PasswordStore::kProfilesApp, "Work", "Hostadd"), "ftp.example");
    // Read again, now from the keyring.
    EXPECT_EQ(readNow(store, "Work", "pwd"), "tulip");

    // Storing writes the keyring only; an empty password removes the entry.
    storeNow(store, "Work", "pwd", "new one");
    EXPECT_EQ(keyring.entries.value("Work/pwd"), "new one");
    EXPECT_FALSE(QString::fromUtf8([] {
                     QFile f(SettingsStore::filePath(PasswordStore::kProfilesApp));
                     return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
                 }()).contains("new one"));
    bool removed = false;
    store.removePasswords("Work", [&] { removed = true; });
    waitUntil([&] { return removed; });
    EXPECT_TRUE(keyring.entries.isEmpty());
    EXPECT_FALSE(store.usingMemory());
}

TEST_F(PasswordStoreTest, WithoutAKeyringPasswordsLastTheRunAndTheUserIsToldOnce)
{
    auto backend = std::make_unique<FakeKeyring>();
    backend->available = false;
    PasswordStore store(std::move(backend));
    QStringList told;
    QObject::connect(&store, &PasswordStore::keyringUnavailable, [&](const QString& m) { told << m; });

    SettingsStore::SaveSetting(PasswordStore::kProfilesApp, "Old", "pwd", ScrambleText("abc"));
    EXPECT_EQ(readNow(store, "Old", "pwd"), "abc");
    // The old value is not dropped while there is nowhere safe to put it.
    EXPECT_TRUE(SettingsStore::HasSetting(PasswordStore::kProfilesApp, "Old", "pwd"));

    storeNow(store, "New", "pwd", "typed");
    storeNow(store, "New", "FWpass", "fw");
    EXPECT_EQ(readNow(store, "New", "pwd"), "typed");
    EXPECT_EQ(readNow(store, "New", "FWpass"), "fw");
    EXPECT_EQ(readNow(store, "Nobody", "pwd"), "");
    EXPECT_TRUE(store.usingMemory());
    EXPECT_EQ(told.size(), 1);

    // A second store in the same run does not tell again.
    auto again = std::make_unique<FakeKeyring>();
    again->available = false;
    PasswordStore second(std::move(again));
    int toldAgain = 0;
    QObject::connect(&second, &PasswordStore::keyringUnavailable, [&] { ++toldAgain; });
    EXPECT_EQ(readNow(second, "New", "pwd"), "typed");
    EXPECT_EQ(toldAgain, 0);
}

// A read asked after a write answers with what was written, whenever the write lands: without a
// keyring (the run's memory), and with a keyring that finishes writes after later reads.
TEST_F(PasswordStoreTest, AReadAfterAWriteSeesTheWrittenPassword)
{
    struct Case {
        const char* name;
        bool available;
        int writeDelayMs;
    };
    for (const Case& c : {Case{"no keyring", false, 0}, Case{"no keyring, slow", false, 50},
                          Case{"keyring with slow writes", true, 50}}) {
        SCOPED_TRACE(c.name);
        PasswordStore::resetForTests();
        auto backend = std::make_unique<SlowWritingKeyring>(c.writeDelayMs);
        backend->available = c.available;
        PasswordStore store(std::move(backend));
        // The first Save, then a second one with a new password that is read back at once, as
        // the host setup does after Save.
        storeNow(store, "Work", "pwd", "first");
        std::optional<QString> got;
        store.storePassword("Work", "pwd", "second");
        store.readPassword("Work", "pwd", [&](const QString& s) { got = s; });
        waitUntil([&] { return got.has_value(); });
        EXPECT_EQ(got.value_or("<no answer>"), "second");
        // Removing it is a write too.
        store.storePassword("Work", "pwd", "");
        EXPECT_EQ(readNow(store, "Work", "pwd"), "");
        // Once everything has landed, the last word holds.
        storeNow(store, "Work", "pwd", "third");
        EXPECT_EQ(readNow(store, "Work", "pwd"), "third");
    }
}
