// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImagingTestUtil.h"

#include <gif_lib.h>

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "modules/imagelib/DibImage.h"

// Converts image-library objects into top-down QImages and measures pictures for the tests.
// ToQImage and AlphaToQImage read rows from the bottom up, since row 0 of an object is the bottom.
// DecodeGif reads a whole GIF with giflib and rebuilds each frame as a viewer would, drawing it
// over the canvas left by the frames before. Psnr and FarOffPixels first convert both pictures to
// Format_RGB32, then compare them channel by channel. MakeTestShot paints a simple face with noise
// that is deterministic per shot index.
QImage ToQImage(ImageObject* object) {
    const int w = object->PixelWidth();
    const int h = object->PixelHeight();
    QImage out(w, h, QImage::Format_RGB32);
    // The cast is used only for 8-bit pictures, whose bytes are indices into the DibImage palette.
    const auto* dib = dynamic_cast<DibImage*>(object);
    for (int y = 0; y < h; ++y) {
        const uint8_t* in = object->RowAddress(h - 1 - y);
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // Any depth other than 8 is read as 3 bytes per pixel in blue, green, red order.
            if (object->BitsPerPixel() == 8) {
                line[x] = 0xFF000000u | dib->Palette().at(in[x]);
            } else {
                line[x] = qRgb(in[3 * x + 2], in[3 * x + 1], in[3 * x]);
            }
        }
    }
    return out;
}

QImage AlphaToQImage(ImageObject* object) {
    const int w = object->PixelWidth();
    const int h = object->PixelHeight();
    // A null QImage when the object has no alpha plane, which is what tests compare against.
    if (object->AlphaRowAddress(0, 0) == nullptr) {
        return {};
    }
    QImage out(w, h, QImage::Format_Grayscale8);
    for (int y = 0; y < h; ++y) {
        // Alpha rows are one byte per pixel and unpadded, so w bytes is a whole row.
        std::memcpy(out.scanLine(y), object->AlphaRowAddress(0, h - 1 - y), w);
    }
    return out;
}

DecodedGif DecodeGif(const QString& path) {
    DecodedGif result;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.toLocal8Bit().constData(), &error);
    if (gif == nullptr) {
        return result;
    }
    // DGifSlurp reads every frame and its extension blocks at once; on failure the file is closed
    // and ok stays false.
    if (DGifSlurp(gif) != GIF_OK) {
        DGifCloseFile(gif, &error);
        return result;
    }
    result.width = gif->SWidth;
    result.height = gif->SHeight;
    // The canvas starts black and is never cleared between frames, so transparent or uncovered
    // pixels show the earlier frames; disposal modes are not applied.
    QImage canvas(gif->SWidth, gif->SHeight, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        for (int e = 0; e < image.ExtensionBlockCount; ++e) {
            const ExtensionBlock& block = image.ExtensionBlocks[e];
            // The 11-byte NETSCAPE2.0 application extension is what marks the animation as
            // looping; a file without it reads loops = false.
            if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
                std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0) {
                result.loops = true;
            }
        }
        GraphicsControlBlock control{};
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        // The return value is ignored: a frame without a graphics control block keeps the preset
        // values, with no transparent colour and a zero delay.
        DGifSavedExtensionToGCB(gif, i, &control);
        const GifImageDesc& d = image.ImageDesc;
        // A frame's own colour map takes precedence over the global one.
        const ColorMapObject* map = d.ColorMap != nullptr ? d.ColorMap : gif->SColorMap;
        for (int y = 0; y < d.Height; ++y) {
            for (int x = 0; x < d.Width; ++x) {
                const int index = image.RasterBits[y * d.Width + x];
                // Transparent indices, frames with no colour map and indices past the map's end
                // leave the canvas pixel as it was.
                if (index == control.TransparentColor || map == nullptr ||
                    index >= map->ColorCount) {
                    continue;
                }
                const GifColorType c = map->Colors[index];
                // Parts of a frame beyond the logical screen are dropped rather than drawn.
                if (d.Left + x < canvas.width() && d.Top + y < canvas.height()) {
                    canvas.setPixel(d.Left + x, d.Top + y, qRgb(c.Red, c.Green, c.Blue));
                }
            }
        }
        result.frames.append(canvas.copy());
        result.frameRects.append(QRect(d.Left, d.Top, d.Width, d.Height));
        result.delaysCs.append(control.DelayTime);
    }
    DGifCloseFile(gif, &error);
    result.ok = true;
    return result;
}

double Psnr(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    // Mismatched sizes or a null picture give 0 dB, which fails any floor a test sets.
    if (x.size() != y.size() || x.isNull()) {
        return 0;
    }
    double sum = 0;
    for (int r = 0; r < x.height(); ++r) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(r));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(r));
        for (int c = 0; c < x.width(); ++c) {
            const int dr = qRed(p[c]) - qRed(q[c]);
            const int dg = qGreen(p[c]) - qGreen(q[c]);
            const int db = qBlue(p[c]) - qBlue(q[c]);
            sum += dr * dr + dg * dg + db * db;
        }
    }
    // Mean squared error over all three channels of every pixel; an error of 1 in every channel
    // gives mse = 1 and 10 × log10(65025) ≈ 48.1 dB.
    const double mse = sum / (3.0 * x.width() * x.height());
    // Identical pictures would give infinity, so they report 1000 dB instead.
    return mse == 0 ? 1000.0 : 10.0 * std::log10(255.0 * 255.0 / mse);
}

QImage MakeTestShot(int width, int height, int shotIndex) {
    QImage shot(width, height, QImage::Format_RGB32);
    QPainter painter(&shot);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient wall(0, 0, width, height);
    wall.setColorAt(0, QColor(70, 110, 160));
    wall.setColorAt(1, QColor(210, 190, 150));
    painter.fillRect(shot.rect(), wall);
    // Sizes are laid out for a 640-wide picture and scaled, so at 320 × 240 s = 0.5.
    const double s = width / 640.0;
    // Even shots shift the face left and odd ones right by 8 × s, and each shot moves it 3 × s
    // further down.
    const QPointF centre(width / 2.0 + (shotIndex % 2 == 0 ? -8 : 8) * s,
                         height / 2.0 + shotIndex * 3 * s);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(60, 40, 30));
    painter.drawEllipse(centre + QPointF(0, -40 * s), 130 * s, 120 * s);
    QRadialGradient skin(centre + QPointF(-30 * s, -30 * s), 150 * s);
    skin.setColorAt(0, QColor(250, 210, 180));
    skin.setColorAt(1, QColor(200, 140, 110));
    painter.setBrush(skin);
    painter.drawEllipse(centre, 110 * s, 140 * s);
    painter.setBrush(QColor(40, 60, 90));
    // Shot 2 raises the eyes by 2 × s, shot 3 narrows them to 3 × s, and the mouth opens further
    // with each shot.
    const double eyeY = -30 * s - (shotIndex == 2 ? 2 * s : 0);
    painter.drawEllipse(centre + QPointF(-40 * s, eyeY), 14 * s, shotIndex == 3 ? 3 * s : 10 * s);
    painter.drawEllipse(centre + QPointF(40 * s, eyeY), 14 * s, shotIndex == 3 ? 3 * s : 10 * s);
    painter.setBrush(QColor(190, 60, 70));
    painter.drawEllipse(centre + QPointF(0, 60 * s), 40 * s, (10 + 8 * shotIndex) * s);
    painter.setBrush(QColor(30, 120, 60));
    painter.drawRect(QRectF(0, height * 0.82, width, height * 0.18));
    painter.end();
    // Sensor noise: small, independent in each channel, different on every shot.
    quint32 state = 0x9E3779B9u * static_cast<quint32>(shotIndex + 1);
    auto noise = [&state] {
        state = state * 1664525u + 1013904223u;
        // The top byte of a linear congruential state, taken modulo 7 and shifted, gives an offset
        // from -3 to 3.
        return static_cast<int>((state >> 24) % 7) - 3;
    };
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(shot.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb c = line[x];
            const int r = qRed(c) + noise();
            const int g = qGreen(c) + noise();
            const int b = qBlue(c) + noise();
            // Clamped so noise at black or white does not wrap.
            line[x] = qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
        }
    }
    return shot;
}

long long FarOffPixels(const QImage& a, const QImage& b, int limit) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    if (x.size() != y.size()) {
        // -1 for mismatched sizes, so a test expecting 0 still fails.
        return -1;
    }
    long long count = 0;
    for (int r = 0; r < x.height(); ++r) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(r));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(r));
        for (int c = 0; c < x.width(); ++c) {
            // A pixel counts when its worst channel differs by more than limit; limit 38 means off
            // by more than about 15 % of 255.
            const int d =
                std::max({std::abs(qRed(p[c]) - qRed(q[c])), std::abs(qGreen(p[c]) - qGreen(q[c])),
                          std::abs(qBlue(p[c]) - qBlue(q[c]))});
            count += d > limit;
        }
    }
    return count;
}
