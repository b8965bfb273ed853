// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/NewFile.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray Native(const QString& path) {
    return QFile::encodeName(path);
}

// Loops because write may take only part of the bytes. EINTR retries; any other failure returns
// its errno, and 0 means every byte went out.
int WriteAll(int descriptor, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(descriptor, data, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        data += written;
        left -= written;
    }
    return 0;
}

// The fallbacks of RenameNoReplace when the file system has no no-replace rename.
int LinkThenUnlink(const QByteArray& from, const QByteArray& to) {
    // link fails with EEXIST when the target name is taken, and that error is returned as it is.
    // On success the old name is dropped, leaving only the new one.
    if (::link(from.constData(), to.constData()) == 0) {
        ::unlink(from.constData());
        return 0;
    }
    const int error = errno;
    if (error != EPERM && error != ENOSYS && error != EOPNOTSUPP && error != EXDEV) {
        return error;
    }
    // No hard links here (some removable media): check the name, then rename.
    struct stat existing;
    // Uses lstat, not stat, so that a dangling symbolic link also counts as a taken name.
    if (::lstat(to.constData(), &existing) == 0) {
        return EEXIST;
    }
    return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

}  // namespace

TemporaryFileResult WriteTemporaryFile(const QString& folder, const QByteArray& bytes,
                                       const QString& suffix) {
    QString base = folder;
    if (!base.endsWith(u'/')) {
        base += u'/';
    }
    // mkostemps replaces the six X's that come before the suffix. Its length argument tells it how
    // many trailing bytes to keep; for example, ".jpg" gives 4 and a name like
    // ".zemra-a1B2c3.jpg".
    QByteArray pattern = Native(base + QStringLiteral(".zemra-XXXXXX") + suffix);
    const int descriptor =
        ::mkostemps(pattern.data(), static_cast<int>(Native(suffix).size()), O_CLOEXEC);
    if (descriptor < 0) {
        return {QString(), errno};
    }
    int error = WriteAll(descriptor, bytes);
    // EINVAL and EROFS from fsync are ignored, because those mean the file cannot be synced, not
    // that the write failed.
    if (error == 0 && ::fsync(descriptor) != 0 && errno != EINVAL && errno != EROFS) {
        error = errno;
    }
    // Permissions as any new file of the user (mkstemp makes it private).
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(descriptor, 0666 & ~mask);
    if (::close(descriptor) != 0 && error == 0) {
        error = errno;
    }
    // Any failure removes the half-made file, so callers get either a complete file or nothing.
    if (error != 0) {
        ::unlink(pattern.constData());
        return {QString(), error};
    }
    return {QFile::decodeName(pattern), 0};
}

int RenameNoReplace(const QString& from, const QString& to) {
    const QByteArray source = Native(from);
    const QByteArray target = Native(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) ==
        0) {
        return 0;
    }
    const int error = errno;
    // Only "not supported" answers take the fallback. EEXIST and every other error are returned
    // unchanged.
    if (error == EINVAL || error == ENOSYS || error == EOPNOTSUPP) {
        return LinkThenUnlink(source, target);
    }
    return error;
}

QString SystemErrorText(int error) {
    char buffer[256] = {};
    // The GNU variant returns the text, which may or may not be in the buffer.
    const char* text = ::strerror_r(error, buffer, sizeof buffer);
    return QString::fromLocal8Bit(text);
}
