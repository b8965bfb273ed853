// SPDX-License-Identifier: GPL-3.0-or-later
#include "LoopingGif.h"

#include <QSaveFile>

#include <gif_lib.h>

#include <vector>

namespace LoopingGif {
namespace {

// giflib's output callback. EGifOpen stores &bytes as UserData, so every block giflib emits is
// appended to that QByteArray. Returning length tells giflib the whole block was written.
int WriteToBuffer(GifFileType* gif, const GifByteType* data, int length) {
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

// Maps the enum to giflib's disposal codes. Keep falls through the switch, as would any value
// outside the enum, and both give DISPOSE_DO_NOT.
int GifDisposal(Disposal disposal) {
    switch (disposal) {
        case Disposal::Clear:
            return DISPOSE_BACKGROUND;
        case Disposal::Restore:
            return DISPOSE_PREVIOUS;
        case Disposal::Keep:
            break;
    }
    return DISPOSE_DO_NOT;
}

}  // namespace

QVector<QRgb> CubePalette() {
    // There are 217 entries. Index 0 stays black, and Write makes it transparent through
    // TransparentColor 0. Indices 1 to 216 hold the cube.
    QVector<QRgb> palette(217, qRgb(0, 0, 0));
    for (int i = 0; i < 216; ++i) {
        // i is read as three base-6 digits (red i/36, green (i/6)%6, blue i%6), each scaled by 51
        // so a digit of 5 gives 255. For example, i = 43 gives digits 1, 1, 1 and the colour (51,
        // 51, 51) at index 44.
        palette[1 + i] = qRgb((i / 36) * 51, ((i / 6) % 6) * 51, (i % 6) * 51);
    }
    return palette;
}

unsigned char CubeIndex(QRgb c) {
    // Adding 25 before dividing by 51 rounds each channel to the nearest cube step. For example,
    // red 200 gives 225/51 = 4, which is 204. The result follows CubePalette's order plus one for
    // the transparent slot, so the largest index is 1 + 180 + 30 + 5 = 216.
    return static_cast<unsigned char>(1 + ((qRed(c) + 25) / 51) * 36 + ((qGreen(c) + 25) / 51) * 6 +
                                      (qBlue(c) + 25) / 51);
}

QByteArray Write(QSize canvas, const QVector<QRgb>& palette, const QList<Frame>& frames,
                 const IndexOf& indexOf) {
    if (palette.size() > 256) {
        return {};
    }
    // The map handed to giflib always has 256 entries. A shorter palette is padded with black,
    // which matches the 8-bit colour resolution given to EGifPutScreenDesc.
    std::vector<GifColorType> colours(256, GifColorType{0, 0, 0});
    for (int i = 0; i < palette.size(); ++i) {
        const QRgb c = palette[i];
        colours[i] =
            GifColorType{GifByteType(qRed(c)), GifByteType(qGreen(c)), GifByteType(qBlue(c))};
    }
    QByteArray bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, WriteToBuffer, &error);
    if (gif == nullptr) {
        return {};
    }
    ColorMapObject* map = GifMakeMapObject(256, colours.data());
    bool ok = map != nullptr &&
              EGifPutScreenDesc(gif, canvas.width(), canvas.height(), 8, 0, map) == GIF_OK;
    GifFreeMapObject(map);
    // Loop for ever.
    const unsigned char netscape[] = "NETSCAPE2.0";
    // Sub-block 1 with a little-endian loop count of 0, which means repeat without end.
    const unsigned char loop[] = {1, 0, 0};
    // Every giflib step is chained behind ok. After the first failure, no more blocks are written,
    // but the frame loop still runs through.
    ok = ok && EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, 11, netscape) == GIF_OK &&
         EGifPutExtensionBlock(gif, 3, loop) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
    for (const Frame& frame : frames) {
        // Converting to straight, non-premultiplied ARGB32 means the alpha test and indexOf see
        // unscaled colour channels, whatever format the frame came in.
        const QImage patch = frame.pixels.convertToFormat(QImage::Format_ARGB32);
        GraphicsControlBlock control{};
        control.DisposalMode = GifDisposal(frame.disposal);
        // GIF delays are in hundredths of a second, the same unit as delayCs.
        control.DelayTime = frame.delayCs;
        control.TransparentColor = 0;
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        ok = ok && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK &&
             EGifPutImageDesc(gif, frame.at.x(), frame.at.y(), patch.width(), patch.height(), false,
                              nullptr) == GIF_OK;
        std::vector<GifByteType> row(patch.width());
        for (int y = 0; ok && y < patch.height(); ++y) {
            const auto* pixels = reinterpret_cast<const QRgb*>(patch.constScanLine(y));
            for (int x = 0; x < patch.width(); ++x) {
                // Pixels under half opacity become index 0 without calling indexOf. All other
                // pixels rely on indexOf returning an index inside the palette.
                row[x] = qAlpha(pixels[x]) < 128 ? 0 : indexOf(pixels[x]);
            }
            ok = EGifPutLine(gif, row.data(), patch.width()) == GIF_OK;
        }
    }
    // EGifCloseFile sits left of && so it runs even after a failure, closing the handle. A failed
    // close also makes the result empty.
    ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
    return ok ? bytes : QByteArray();
}

bool Save(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // Empty bytes are refused before the file is opened, so a failed Write leaves path untouched.
    // QSaveFile replaces the target only on commit.
    return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) &&
           file.write(bytes) == bytes.size() && file.commit();
}

}  // namespace LoopingGif
