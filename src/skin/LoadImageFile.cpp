// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/LoadImageFile.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

std::unique_ptr<ImageWrapper> LoadImageFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return nullptr;
    }
    // The whole file is read and closed before decoding; an unreadable or empty file yields null.
    QByteArray bytes = file.readAll();
    file.close();
    if (bytes.isEmpty()) {
        return nullptr;
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The format comes from the bytes themselves, since the buffer carries no file name.
    reader.setDecideFormatFromContent(true);

    QList<QImage> frames;
    QList<int> delaysCs;
    bool anyDelay = false;
    // A count of 0 or below sets no limit, leaving supportsAnimation() and canRead() to end the
    // loop.
    const int declared = reader.imageCount();
    while (true) {
        QImage frame = reader.read();
        if (frame.isNull()) {
            break;
        }
        const int delayMs = reader.nextImageDelay();
        anyDelay = anyDelay || delayMs > 0;
        // Milliseconds become hundredths by integer division, so 95 ms gives 9.
        delaysCs.append(delayMs / 10);
        frames.append(frame.hasAlphaChannel() ? frame.convertToFormat(QImage::Format_ARGB32)
                                              : frame.convertToFormat(QImage::Format_RGB32));
        if (!reader.supportsAnimation() || (declared > 0 && frames.size() >= declared) ||
            !reader.canRead()) {
            break;
        }
    }
    if (frames.isEmpty()) {
        return nullptr;
    }
    // Delays are kept only for an animation with at least one positive delay; three frames all at
    // 0 ms give an empty list.
    if (!anyDelay || frames.size() == 1) {
        delaysCs.clear();
    }
    return std::make_unique<ImageWrapper>(std::move(frames), std::move(delaysCs));
}
