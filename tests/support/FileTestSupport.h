#pragma once
// Writing and reading whole files in tests.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace quirnel::test {

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// The permission bits of a file (symbolic links followed), -1 when it cannot be read.
inline int fileMode(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

inline void setFileMode(const QString& path, int mode)
{
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0) << path.toStdString();
}

// Whether file and folder permissions bind this process (they do not for root).
inline bool permissionsBind()
{
    return ::geteuid() != 0;
}

// While it lives, a folder cannot take new entries; its mode comes back afterwards so the
// temporary folder holding it can be cleaned up.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& folder) : folder_(folder), mode_(fileMode(folder))
    {
        setFileMode(folder_, 0555);
    }
    ~ReadOnlyFolder() { ::chmod(QFile::encodeName(folder_).constData(), mode_t(mode_)); }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    QString folder_;
    int mode_;
};

}  // namespace quirnel::test
