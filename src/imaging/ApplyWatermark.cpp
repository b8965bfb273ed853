#include "imaging/ApplyWatermark.h"

#include <QImage>

#include "app/Settings.h"
#include "imaging/ToImageObject.h"

void ApplyWatermark(ImageObject* frame, const QImage& skinWatermark) {
    const int kind = GetWatermarkKind();
    if (kind == 0 || frame == nullptr || !frame->HasPicture()) {
        return;
    }
    ImageObject* mark = nullptr;
    if (kind == 1) {
        if (skinWatermark.isNull()) {
            return;
        }
        mark = ImageObjectFromImage(skinWatermark.convertToFormat(
            skinWatermark.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32));
    } else {
        const QString path = GetWatermarkPath();
        if (path.isEmpty()) {
            return;
        }
        mark = CreateImageObject(0);
        if (!mark->LoadFromFile(path, kImageFormatAuto) || !mark->HasPicture()) {
            DestroyImageObject(&mark);
        }
    }
    if (mark == nullptr) {
        return;
    }
    const int width = mark->PixelWidth();
    const int height = mark->PixelHeight();
    const int x = frame->PixelWidth() - width - kWatermarkMarginPx;
    const int y = frame->PixelHeight() - height - kWatermarkMarginPx;
    frame->BlendFrom(mark, kImageBlendAlpha, ImageRect{0, 0, width, height}, x, y, 0, 1);
    DestroyImageObject(&mark);
}
