// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/photos/NewPictureFile.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <limits>
#include <optional>

#include "platform/NewFile.h"
#include "ui/photos/PictureNames.h"

namespace {

// Maps errno values to the user-facing reason; codes grouped under one case share the same
// wording, and any other code falls back to SystemErrorText. EOVERFLOW is the value
// WriteNewPictureFile reports when no free number is left.
QString ReasonText(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return QStringLiteral("磁盘空间不足");
        case EACCES:
        case EPERM:
            return QStringLiteral("没有写入这个文件夹的权限");
        case EROFS:
            return QStringLiteral("这个文件夹所在的磁盘是只读的");
        case ENOENT:
        case ENOTDIR:
            return QStringLiteral("这个文件夹不存在");
        case EOVERFLOW:
            return QStringLiteral("文件夹里没有空闲的编号了");
        default:
            return SystemErrorText(error);
    }
}

}  // namespace

// The bytes are written once, to a .part file in the target folder, and only renamed afterwards.
// Every failure after that point removes the .part file, so a failed save leaves neither a partial
// file nor a picture name behind.
NewPictureFile WriteNewPictureFile(const QString& folder, QStringView extension,
                                   const QByteArray& bytes, int firstNumber) {
    if (folder.isEmpty()) {
        return {QString(), 0, ENOENT};
    }
    const TemporaryFileResult temporary =
        WriteTemporaryFile(folder, bytes, QStringLiteral(".part"));
    if (temporary.error != 0) {
        return {QString(), 0, temporary.error};
    }
    // After a lost race the search resumes just past the taken number rather than from
    // firstNumber, so a folder that fills up meanwhile is walked forward.
    int from = firstNumber;
    for (;;) {
        const std::optional<int> number = NextFreePictureNumber(folder, extension, from);
        if (!number) {
            QFile::remove(temporary.path);
            return {QString(), 0, EOVERFLOW};
        }
        const QString path = folder + PictureFileName(*number, extension);
        // RenameNoReplace reports EEXIST instead of overwriting, which catches a file created
        // after NextFreePictureNumber looked. Any other error ends the attempt.
        const int error = RenameNoReplace(temporary.path, path);
        if (error == 0) {
            return {path, *number, 0};
        }
        if (error != EEXIST) {
            QFile::remove(temporary.path);
            return {QString(), 0, error};
        }
        // Taken between the search and the rename: the next one.
        if (*number == std::numeric_limits<int>::max()) {
            QFile::remove(temporary.path);
            return {QString(), 0, EOVERFLOW};
        }
        // For example, if 41 was taken in between, the search runs again from 42. At the largest
        // int there is no next number to try, hence the EOVERFLOW just above.
        from = *number + 1;
    }
}

// The folder is shown with native separators. emoticon only chooses which word names the picture
// that was lost.
QString SaveFailedMessage(bool emoticon, const QString& folder, int error) {
    return QStringLiteral("%1没有保存：无法写入文件夹\n%2\n（%3）")
        .arg(emoticon ? QStringLiteral("表情") : QStringLiteral("照片"),
             QDir::toNativeSeparators(folder), ReasonText(error));
}
