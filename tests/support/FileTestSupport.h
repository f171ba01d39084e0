#pragma once
// Writing and reading whole files in tests.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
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

// While it lives, a folder carries inode flags such as FS_IMMUTABLE_FL or FS_APPEND_FL, which bind
// every user, root too. ok() is false where they cannot be set (not root, or a file system
// without them); the folder's own flags come back afterwards.
class FolderFlags {
public:
    FolderFlags(const QString& folder, int flags)
        : fd_(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        if (fd_ < 0 || ::ioctl(fd_, FS_IOC_GETFLAGS, &old_) != 0)
            return;
        int set = old_ | flags;
        ok_ = ::ioctl(fd_, FS_IOC_SETFLAGS, &set) == 0;
    }
    ~FolderFlags()
    {
        if (ok_)
            ::ioctl(fd_, FS_IOC_SETFLAGS, &old_);
        if (fd_ >= 0)
            ::close(fd_);
    }
    FolderFlags(const FolderFlags&) = delete;
    FolderFlags& operator=(const FolderFlags&) = delete;
    bool ok() const { return ok_; }

private:
    int fd_;
    int old_ = 0;
    bool ok_ = false;
};

// While it lives, a tiny file system of its own is mounted on a folder, with room for only
// `inodes` entries (its root counts as one). ok() is false where it cannot be mounted (not root).
class TinyFileSystem {
public:
    TinyFileSystem(const QString& folder, int inodes) : folder_(QFile::encodeName(folder))
    {
        const QByteArray options = "size=64k,nr_inodes=" + QByteArray::number(inodes);
        ok_ = ::mount("tmpfs", folder_.constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~TinyFileSystem()
    {
        if (ok_)
            ::umount2(folder_.constData(), MNT_DETACH);
    }
    TinyFileSystem(const TinyFileSystem&) = delete;
    TinyFileSystem& operator=(const TinyFileSystem&) = delete;
    bool ok() const { return ok_; }

private:
    QByteArray folder_;
    bool ok_ = false;
};

}  // namespace quirnel::test
