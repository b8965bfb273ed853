// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/SceneError.h"

#include <QFileInfo>

// None gives an empty string; every other case names the file alone, not its folder. TooLarge
// fills both %1 with 4096, and FileTooBig shows 64 (the limit shifted right by 20).
QString SceneErrorText(const QString& path, SceneError error) {
    QString reason;
    switch (error) {
        case SceneError::None:
            return QString();
        case SceneError::Unreadable:
            reason = QStringLiteral("文件不存在或无法读取。");
            break;
        case SceneError::NotAPicture:
            reason = QStringLiteral("文件已损坏或不是图片。");
            break;
        case SceneError::TooLarge:
            reason = QStringLiteral("画面太大（最大 %1 × %1 像素）。").arg(kMaxSceneSide);
            break;
        case SceneError::FileTooBig:
            reason = QStringLiteral("文件太大（最大 %1 MB）。").arg(kMaxSceneFileBytes >> 20);
            break;
    }
    return QStringLiteral("场景“%1”无法使用：%2").arg(QFileInfo(path).fileName(), reason);
}
