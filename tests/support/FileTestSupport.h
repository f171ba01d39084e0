#pragma once
// Writing and reading whole files in tests.

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <fcntl.h>
#include <linux/fs.h>
#include <linux/loop.h>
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

// While it lives, a small file system of its own ("ext4", "ext3" or "tmpfs") is mounted on a
// folder; an ext file system is made in the image file given and mounted from a loop device.
// ok() is false where it cannot be made, and why() says why (not root, no loop device, no mkfs).
class SmallFileSystem {
public:
    SmallFileSystem(const QString& type, const QString& folder, const QString& image)
        : folder_(QFile::encodeName(folder))
    {
        if (::geteuid() != 0) {
            why_ = "mounting a file system needs root";
            return;
        }
        if (type == QLatin1String("tmpfs")) {
            ok_ = ::mount("tmpfs", folder_.constData(), "tmpfs", 0, "size=512k") == 0;
            if (!ok_)
                why_ = "tmpfs cannot be mounted here";
            return;
        }
        const QString mkfs =
            QStandardPaths::findExecutable("mkfs." + type, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
        QFile img(image);
        if (mkfs.isEmpty() || !img.open(QIODevice::ReadWrite) || !img.resize(4 * 1024 * 1024)) {
            why_ = "no mkfs." + type.toStdString() + " or no image file";
            return;
        }
        // 1 KB blocks and no blocks kept back for root, so the free space is what a user sees.
        if (QProcess::execute(mkfs, {"-q", "-F", "-m", "0", "-b", "1024", image}) != 0) {
            why_ = "mkfs." + type.toStdString() + " failed";
            return;
        }
        const int control = ::open("/dev/loop-control", O_RDWR | O_CLOEXEC);
        if (control < 0) {
            why_ = "no loop device here";
            return;
        }
        // Another process may take the free device first: then the next one is tried.
        for (int attempt = 0; attempt < 20; ++attempt) {
            const int n = ::ioctl(control, LOOP_CTL_GET_FREE);
            const QByteArray device = "/dev/loop" + QByteArray::number(n);
            const int loop = n < 0 ? -1 : ::open(device.constData(), O_RDWR | O_CLOEXEC);
            if (loop < 0)
                break;
            loop_config config {};
            config.fd = uint32_t(img.handle());
            config.info.lo_flags = LO_FLAGS_AUTOCLEAR;  // let go of the image once unmounted
            const bool attached = ::ioctl(loop, LOOP_CONFIGURE, &config) == 0;
            const bool busy = !attached && errno == EBUSY;
            if (attached)
                ok_ = ::mount(device.constData(), folder_.constData(), type.toLatin1().constData(), 0, nullptr) == 0;
            ::close(loop);
            if (!busy)
                break;
        }
        ::close(control);
        if (!ok_)
            why_ = "no loop device could be set up and mounted here";
    }
    ~SmallFileSystem()
    {
        if (ok_)
            ::umount2(folder_.constData(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;
    bool ok() const { return ok_; }
    const std::string& why() const { return why_; }

    // Fills the file system with a file at its root until only about `bytes` are free.
    void leaveFree(qint64 bytes)
    {
        const QByteArray filler = folder_ + "/filler";
        const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        const QByteArray chunk(64 * 1024, 'f');
        while (::write(fd, chunk.constData(), size_t(chunk.size())) > 0) {
        }
        const off_t size = ::lseek(fd, 0, SEEK_END);
        EXPECT_EQ(::ftruncate(fd, std::max<off_t>(0, size - bytes)), 0);
        EXPECT_EQ(::fsync(fd), 0);
        ::close(fd);
    }

private:
    QByteArray folder_;
    bool ok_ = false;
    std::string why_;
};

}  // namespace quirnel::test
