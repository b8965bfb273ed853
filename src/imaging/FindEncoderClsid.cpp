// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/FindEncoderClsid.h"

#include <QBuffer>
#include <QImageWriter>
#include <QSaveFile>

#include "imaging/ToImageObject.h"
#include "skin/ImageWrapper.h"

namespace {

const char kGifMime[] = "image/gif";
const char kGifClsid[] = "gif";

// One entry per MIME type Qt can write, with that type's first format name as its clsid; types
// without a format are skipped.
QList<ImageEncoder> ListEncoders() {
    QList<ImageEncoder> encoders;
    bool gif = false;
    for (const QByteArray& mime : QImageWriter::supportedMimeTypes()) {
        const QList<QByteArray> formats = QImageWriter::imageFormatsForMimeType(mime);
        if (formats.isEmpty()) {
            continue;
        }
        encoders.append({QString::fromLatin1(mime), formats.constFirst()});
        gif = gif || mime == kGifMime;
    }
    // GIF is offered even when Qt cannot write it; EncodeImage and SaveImageFile then encode it
    // through the image library.
    if (!gif) {
        encoders.append({QString::fromLatin1(kGifMime), QByteArray(kGifClsid)});
    }
    return encoders;
}

// The image library is given 32-bit pixels, with alpha only when the frame has it.
QImage AsStoredFormat(const QImage& frame) {
    return frame.convertToFormat(frame.hasAlphaChannel() ? QImage::Format_ARGB32
                                                         : QImage::Format_RGB32);
}

// Each frame is converted and copied into animation frame i with its delay in centiseconds (0 when
// none is given); the first failure stops the loop.
bool SaveGif(const ImageWrapper& picture, const QString& path) {
    ImageObjectPtr animation = MakeImageObject();
    animation->SetKeepFrames(1);
    const QList<QImage>& frames = picture.Frames();
    const QList<int>& delaysCs = picture.FrameDelaysCs();
    bool ok = true;
    for (int i = 0; ok && i < frames.size(); ++i) {
        const ImageObjectPtr converted = ImageObjectFromImage(AsStoredFormat(frames.at(i)));
        ImageObject* frame = animation->FrameAt(i);
        ok = converted && frame != nullptr && frame->CopyFrom(converted.get(), 1, 1, 1, 1);
        if (ok) {
            frame->SetTransparentEntry(kImageNoTransparentEntry);
            frame->SetPlacement(0, 0);
            frame->SetFrameDuration(i < delaysCs.size() ? delaysCs.at(i) : 0);
            frame->SetFrameIndex(i);
        }
    }
    // Palette reduction and saving run only when every frame was copied; any failing step gives
    // false.
    return ok && animation->ReduceToPalette(8, 1, 1) && animation->SaveToFile(path, kImageFileGif);
}

}  // namespace

// Built once on first use and shared by every later call.
const QList<ImageEncoder>& ImageEncoders() {
    static const QList<ImageEncoder> encoders = ListEncoders();
    return encoders;
}

// Returns the index of the entry whose MIME type matches exactly, case included, and writes its
// clsid when asked; −1 leaves clsid untouched.
int FindEncoderClsid(const QString& mimeType, EncoderClsid* clsid) {
    const QList<ImageEncoder>& encoders = ImageEncoders();
    for (int i = 0; i < encoders.size(); ++i) {
        if (encoders.at(i).mimeType.compare(mimeType, Qt::CaseSensitive) == 0) {
            if (clsid != nullptr) {
                *clsid = encoders.at(i).clsid;
            }
            return i;
        }
    }
    return -1;
}

bool EncodeImage(const QImage& picture, const EncoderClsid& clsid, QByteArray* bytes,
                 int qualityPercent) {
    if (picture.isNull() || bytes == nullptr) {
        return false;
    }
    // Only a clsid from the list is accepted.
    bool known = false;
    for (const ImageEncoder& e : ImageEncoders()) {
        known = known || e.clsid == clsid;
    }
    if (!known) {
        return false;
    }
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    bool ok = false;
    // The library path is taken only for GIF when Qt has no GIF writer of its own.
    if (clsid == kGifClsid && !QImageWriter::supportedImageFormats().contains(kGifClsid)) {
        ImageObjectPtr animation = MakeImageObject();
        ImageObjectPtr converted = ImageObjectFromImage(AsStoredFormat(picture));
        ok = animation && converted && animation->CopyFrom(converted.get(), 1, 1, 1, 1) &&
             animation->ReduceToPalette(8, 1, 1) && animation->SaveToDevice(buffer, kImageFileGif);
    } else {
        // Otherwise the clsid serves as Qt's format name, and the quality is passed on unchanged.
        QImageWriter writer(&buffer, clsid);
        writer.setQuality(qualityPercent);
        ok = writer.write(picture);
    }
    // bytes is overwritten only on success.
    if (ok) {
        *bytes = std::move(encoded);
    }
    return ok;
}

bool SaveImageFile(ImageWrapper& picture, const QString& path, const EncoderClsid& clsid,
                   int qualityPercent) {
    // Every outcome sets the picture's last status: invalid parameter, unknown format, success or
    // a generic error.
    if (picture.IsNull() || path.isEmpty()) {
        picture.setLastStatus(kImageInvalidParameter);
        return false;
    }
    bool known = false;
    for (const ImageEncoder& e : ImageEncoders()) {
        known = known || e.clsid == clsid;
    }
    if (!known) {
        picture.setLastStatus(kImageUnknownFormat);
        return false;
    }
    bool ok = false;
    if (clsid == kGifClsid && !QImageWriter::supportedImageFormats().contains(kGifClsid)) {
        ok = SaveGif(picture, path);
    } else {
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
        // write leaves an existing file as it was.
        QSaveFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            QImageWriter writer(&file, clsid);
            writer.setQuality(qualityPercent);
            // Success needs both the write and the commit; a file that cannot be opened also ends
            // in a generic error.
            ok = writer.write(picture.image()) && file.commit();
            if (!ok) {
                file.cancelWriting();
            }
        }
    }
    picture.setLastStatus(ok ? kImageOk : kImageGenericError);
    return ok;
}
