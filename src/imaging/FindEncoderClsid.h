// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class ImageWrapper;  // skin/ImageWrapper.h
class QImage;

// An encoder's identity: the writer's format name ("jpeg", "png", …; "gif" is written by the
// image library).
using EncoderClsid = QByteArray;

struct ImageEncoder {
    QString mimeType;
    EncoderClsid clsid;
};

// The encoders: Qt's image writers in Qt's own order, then the image library's GIF writer.
const QList<ImageEncoder>& ImageEncoders();

// Index of the first encoder whose MIME type equals mimeType (case-sensitive) and its identity
// in *clsid; −1 and *clsid untouched when there is none.
int FindEncoderClsid(const QString& mimeType, EncoderClsid* clsid);

// The file the encoder makes of one picture, in memory; false (bytes untouched) when the encoder
// is unknown or failed. qualityPercent −1 is the encoder's default.
bool EncodeImage(const QImage& picture, const EncoderClsid& clsid, QByteArray* bytes,
                 int qualityPercent = -1);

// Writes the picture with the encoder, completely or not at all (an existing file is replaced
// only when the new one is complete). GIF keeps every frame of an animation with its delays;
// the other encoders write the active frame. qualityPercent −1 is the encoder's default.
// False when the encoder is unknown or the file could not be written; the status says which.
bool SaveImageFile(ImageWrapper& picture, const QString& path, const EncoderClsid& clsid,
                   int qualityPercent = -1);
