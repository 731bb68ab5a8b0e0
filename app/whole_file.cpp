#include "whole_file.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lettrino {

namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString capText(qint64 cap)
{
    if (cap % (1024 * 1024) == 0)
        return QStringLiteral("%1 MB").arg(cap / (1024 * 1024));
    if (cap % 1024 == 0)
        return QStringLiteral("%1 KB").arg(cap / 1024);
    return QStringLiteral("%1 bytes").arg(cap);
}

FileRead failed(ReadFailure failure, const QString &reason)
{
    FileRead read;
    read.failure = failure;
    read.reason = reason;
    return read;
}

FileRead tooLarge(qint64 cap)
{
    return failed(ReadFailure::TooLarge, QStringLiteral("larger than %1").arg(capText(cap)));
}

// Reads `fd` to its end, stopping as soon as it has given more than `cap`
// bytes. `expected` sizes the first buffer.
FileRead readDescriptor(int fd, qint64 cap, qint64 expected, OverCap overCap = OverCap::Refuse)
{
    QByteArray bytes;
    // At least a page, never more than the cap and the byte that tells it
    // is passed (a cap under a page is allowed, so no std::clamp).
    bytes.resize(std::min<qint64>(std::max<qint64>(expected + 1, 4096), cap + 1));
    qint64 got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (got > cap)
                break;
            bytes.resize(std::min<qint64>(bytes.size() * 2, cap + 1));
        }
        const ssize_t n = ::read(fd, bytes.data() + got, static_cast<std::size_t>(bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return failed(ReadFailure::Unreadable, systemReason(errno));
        if (n == 0)
            break;
        got += n;
    }
    if (got > cap) {
        if (overCap == OverCap::Refuse)
            return tooLarge(cap);
        got = cap; // the head is all that is wanted
    }
    bytes.truncate(got);
    FileRead read;
    read.bytes = std::move(bytes);
    return read;
}

FileRead readResource(const QString &path, qint64 cap)
{
    QFile file(path);
    if (!file.exists())
        return failed(ReadFailure::Missing, QStringLiteral("no such file"));
    if (!file.open(QIODevice::ReadOnly))
        return failed(ReadFailure::Unreadable, file.errorString());
    if (file.size() > cap)
        return tooLarge(cap);
    FileRead read;
    read.bytes = file.readAll();
    return read;
}

} // namespace

FileRead readWholeFile(const QString &path, qint64 cap, OverCap overCap)
{
    if (path.startsWith(QLatin1Char(':')))
        return readResource(path, cap);
    const QByteArray native = QFile::encodeName(path);
    // Without O_NONBLOCK, opening a pipe waits for a writer that may never
    // come; regular files ignore the flag.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return failed(ReadFailure::Missing, QStringLiteral("no such file"));
        if (error == ENXIO || error == ENODEV)
            return failed(ReadFailure::NotRegular, QStringLiteral("not a regular file"));
        return failed(ReadFailure::Unreadable, systemReason(error));
    }
    struct stat status {};
    FileRead read;
    if (::fstat(fd, &status) != 0)
        read = failed(ReadFailure::Unreadable, systemReason(errno));
    else if (!S_ISREG(status.st_mode))
        read = failed(ReadFailure::NotRegular, QStringLiteral("not a regular file"));
    else if (status.st_size > cap && overCap == OverCap::Refuse)
        read = tooLarge(cap);
    else
        read = readDescriptor(fd, cap, std::min<qint64>(status.st_size, cap), overCap);
    ::close(fd);
    return read;
}

FileRead readStandardInput(qint64 cap)
{
    return readDescriptor(STDIN_FILENO, cap, 0);
}

std::optional<WriteFailure> writeWholeFile(const QString &path, QByteArrayView bytes)
{
    QSaveFile file(path);
    // No fallback to writing in place: a folder that refuses the new file
    // refuses the save, and the old file stays as it was.
    file.setDirectWriteFallback(false);
    // Unbuffered, so that a full disk fails the write itself rather than a
    // flush that commit() would not report.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return WriteFailure{false, file.errorString()};
    const auto fail = [&file](const QString &reason) {
        file.cancelWriting();
        return WriteFailure{true, reason};
    };
    // A write that the disk cuts short reports no error of its own: writing
    // the rest is what meets the disk's refusal, with its reason.
    for (qsizetype written = 0; written < bytes.size();) {
        errno = 0;
        const qint64 n = file.write(bytes.data() + written, bytes.size() - written);
        if (n <= 0)
            return fail(file.error() != QFileDevice::NoError || errno == 0 ? file.errorString() : systemReason(errno));
        written += n;
    }
    if (!file.flush() || file.error() != QFileDevice::NoError)
        return fail(file.errorString());
    // Some file systems report a full disk only when the data reaches it.
    // Those that cannot sync at all say EINVAL, and lose nothing by it.
    if (::fsync(file.handle()) != 0 && errno != EINVAL && errno != EROFS)
        return fail(systemReason(errno));
    if (!file.commit())
        return WriteFailure{true, file.errorString()};
    return std::nullopt;
}

} // namespace lettrino
