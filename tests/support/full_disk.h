#pragma once

// A file system that is full: a 64 KB tmpfs mounted on a folder for one
// test, then filled to the last page by one file. Mounting needs root (the
// test command runs as root on CI); elsewhere skipReason() says why the test
// has to be skipped.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

class FullDisk {
public:
    explicit FullDisk(const QString &directory) : m_path(directory)
    {
        if (::geteuid() != 0) {
            m_skip = QStringLiteral("a full file system needs a tmpfs, and mounting one needs root");
            return;
        }
        QDir().mkpath(directory);
        if (::mount("tmpfs", QFile::encodeName(directory).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                    "size=64k,mode=0755")
            != 0) {
            m_skip = QStringLiteral("cannot mount a tmpfs on %1: %2")
                         .arg(directory, QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        m_mounted = true;
    }
    ~FullDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
    }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    QString skipReason() const { return m_skip; }
    QString path() const { return m_path; }
    QString filePath(const QString &name) const { return QDir(m_path).filePath(name); }

    // Writes one file until the file system refuses another byte. True when
    // it ends full (and not on some other error).
    bool fill()
    {
        const int fd = ::open(QFile::encodeName(filePath(QStringLiteral(".filler"))).constData(),
                              O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0)
            return false;
        const QByteArray block(4096, 'x');
        int error = 0;
        for (qsizetype chunk : {block.size(), qsizetype(1)}) {
            for (;;) {
                if (::write(fd, block.constData(), static_cast<std::size_t>(chunk)) < 0) {
                    error = errno;
                    break;
                }
            }
        }
        ::close(fd);
        return error == ENOSPC;
    }
    // Gives the room back.
    void empty() { QFile::remove(filePath(QStringLiteral(".filler"))); }

private:
    QString m_path;
    QString m_skip;
    bool m_mounted = false;
};
