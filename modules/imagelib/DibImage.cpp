// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/imagelib/DibImage.h"

#include <QImage>
#include <QImageReader>
#include <QSaveFile>

#include <algorithm>
#include <cstring>
#include <new>

#include "modules/imagelib/GifWriter.h"
#include "modules/imagelib/PaletteQuantizer.h"
#include "modules/imagelib/Resample.h"

namespace {

// Rows are padded to a multiple of 4 bytes; width 5 at 24 bits gives 15 bytes, then (15+3)&~3 =
// 16.
int PitchOf(int width, int bitsPerPixel) {
    return ((width * bitsPerPixel / 8) + 3) & ~3;
}

const DibImage* AsDib(const ImageObject* object) {
    return dynamic_cast<const DibImage*>(object);
}

// Computes (over·alpha + under·(255−alpha))/255, rounded, without dividing; for over=255, under=0
// and alpha=255, v=65153 and (65153+254)>>8 = 255.
inline uint8_t BlendByte(int over, int under, int alpha) {
    const int v = over * alpha + under * (255 - alpha) + 128;
    return static_cast<uint8_t>((v + (v >> 8)) >> 8);
}

}  // namespace

// The new buffer is filled before any member changes, so a refused size or failed allocation
// leaves the picture as it was. On success the old alpha plane and palette are dropped, as they no
// longer match.
bool DibImage::Allocate(int width, int height, int bitsPerPixel) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        (bitsPerPixel != 24 && bitsPerPixel != 8)) {
        return false;
    }
    const int pitch = PitchOf(width, bitsPerPixel);
    std::vector<uint8_t> pixels;
    try {
        pixels.assign(static_cast<size_t>(pitch) * height, 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    width_ = width;
    height_ = height;
    bpp_ = bitsPerPixel;
    pitch_ = pitch;
    pixels_ = std::move(pixels);
    alpha_.clear();
    palette_.clear();
    return true;
}

bool DibImage::MakeBlank(int width, int height, int bitsPerPixel, int) {
    if (bitsPerPixel != kImageBitsTrueColour) {
        return false;
    }
    return Allocate(width, height, bitsPerPixel);
}

// Swapping with empty vectors gives their memory back, which clear() would keep.
void DibImage::ReleasePicture() {
    width_ = height_ = bpp_ = pitch_ = 0;
    std::vector<uint8_t>().swap(pixels_);
    std::vector<uint8_t>().swap(alpha_);
    palette_.clear();
}

void DibImage::ReleaseFrames() {
    frames_.clear();
}

bool DibImage::CopyFrom(const ImageObject* source, int pixels, int alpha, int palette,
                        int frameProperties) {
    const DibImage* from = AsDib(source);
    if (from == nullptr) {
        return false;
    }
    if (from == this) {
        return true;
    }
    // Copying only the alpha plane from a picture of another size would give rows that do not
    // match this picture's pixels, so that case is refused.
    if (alpha != 0 && pixels == 0 && !from->alpha_.empty() &&
        (from->width_ != width_ || from->height_ != height_)) {
        return false;
    }
    if (pixels != 0) {
        width_ = from->width_;
        height_ = from->height_;
        bpp_ = from->bpp_;
        pitch_ = from->pitch_;
        pixels_ = from->pixels_;
        if (alpha == 0) {
            alpha_.clear();  // an alpha plane of another size would not fit
        }
    }
    // Runs after the pixel copy, so with both flags the alpha plane matches the new size.
    if (alpha != 0) {
        alpha_ = from->alpha_;
    }
    if (palette != 0) {
        palette_ = from->palette_;
    }
    if (frameProperties != 0) {
        delayCs_ = from->delayCs_;
        left_ = from->left_;
        top_ = from->top_;
        transparent_ = from->transparent_;
    }
    return true;
}

// Returns null for a row outside the picture or with no pixels. Rows are stored bottom-up, so row
// 0 is the bottom of the picture.
uint8_t* DibImage::RowAddress(int row) {
    if (row < 0 || row >= height_ || pixels_.empty()) {
        return nullptr;
    }
    return pixels_.data() + static_cast<size_t>(row) * pitch_;
}

const uint8_t* DibImage::Row(int row) const {
    return const_cast<DibImage*>(this)->RowAddress(row);
}

const uint8_t* DibImage::AlphaRow(int row) const {
    return const_cast<DibImage*>(this)->AlphaRowAddress(0, row);
}

void DibImage::SetPlacement(int left, int top) {
    left_ = std::max(0, left);
    top_ = std::max(0, top);
}

// Creates blank frames up to index on demand; an index at or past kMaxFrames gives null.
ImageObject* DibImage::FrameAt(int index) {
    if (index < 0 || index >= kMaxFrames) {
        return nullptr;
    }
    while (static_cast<int>(frames_.size()) <= index) {
        frames_.push_back(std::make_unique<DibImage>());
    }
    return frames_[index].get();
}

// Creates all count frames by asking for the last one.
bool DibImage::ReserveFrames(int count, int) {
    if (count < 0 || count > kMaxFrames) {
        return false;
    }
    frames_.reserve(count);
    return count == 0 || FrameAt(count - 1) != nullptr;
}

bool DibImage::LoadFromFile(const QString& path, int) {
    // Released first, so any failure below leaves no picture rather than a partly loaded one.
    ReleasePicture();
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QImage read = reader.read();
    if (read.isNull() || read.width() > kMaxSide || read.height() > kMaxSide) {
        return false;
    }
    const bool withAlpha = read.hasAlphaChannel();
    // Both formats use four bytes per pixel; on a little-endian machine these bytes are blue,
    // green, red, alpha, which the loop below copies as they stand.
    const QImage image =
        read.convertToFormat(withAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull() || !Allocate(image.width(), image.height(), 24) ||
        (withAlpha && !MakeAlphaPlane())) {
        ReleasePicture();
        return false;
    }
    for (int y = 0; y < height_; ++y) {
        const uchar* in = image.constScanLine(y);
        // Source row 0 is the top of the picture, so it goes into the last stored row.
        uint8_t* out = RowAddress(height_ - 1 - y);
        uint8_t* a = withAlpha ? AlphaRowAddress(0, height_ - 1 - y) : nullptr;
        for (int x = 0; x < width_; ++x) {
            out[3 * x] = in[4 * x];
            out[3 * x + 1] = in[4 * x + 1];
            out[3 * x + 2] = in[4 * x + 2];
            if (a != nullptr) {
                a[x] = in[4 * x + 3];
            }
        }
    }
    return true;
}

// The new plane is one byte per pixel with no row padding and starts fully opaque (255). An
// existing plane is kept.
bool DibImage::MakeAlphaPlane() {
    if (!HasPicture()) {
        return false;
    }
    if (alpha_.empty()) {
        try {
            alpha_.assign(static_cast<size_t>(width_) * height_, 255);
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    return true;
}

uint8_t* DibImage::AlphaRowAddress(int plane, int row) {
    if (plane != 0 || alpha_.empty() || row < 0 || row >= height_) {
        return nullptr;
    }
    return alpha_.data() + static_cast<size_t>(row) * width_;
}

bool DibImage::PrepareAsFrame() {
    return HasPicture();
}

// Resampling works on 3-byte pixels, so a palette picture is first turned back into true colour.
// The results are built in a separate image and are moved in only once both planes have been
// resampled.
bool DibImage::ScaleTo(int width, int height, int, int, int, int) {
    if (!HasPicture() || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        return false;
    }
    if (width == width_ && height == height_) {
        return true;
    }
    if (bpp_ == 8 && !ReduceToPalette(24, 0, 0)) {
        return false;
    }
    DibImage scaled;
    if (!scaled.Allocate(width, height, 24) ||
        !ResamplePlane(pixels_.data(), width_, height_, pitch_, 3, scaled.pixels_.data(), width,
                       height, scaled.pitch_)) {
        return false;
    }
    if (!alpha_.empty()) {
        if (!scaled.MakeAlphaPlane() ||
            !ResamplePlane(alpha_.data(), width_, height_, width_, 1, scaled.alpha_.data(), width,
                           height, width)) {
            return false;
        }
    }
    width_ = width;
    height_ = height;
    pitch_ = scaled.pitch_;
    pixels_ = std::move(scaled.pixels_);
    alpha_ = std::move(scaled.alpha_);
    return true;
}

bool DibImage::BlendFrom(const ImageObject* source, int mode, const ImageRect& sourceRect,
                         int destX, int destY, int, int) {
    const DibImage* from = AsDib(source);
    if (from == nullptr || !from->HasPicture() || !HasPicture() || mode != kImageBlendAlpha ||
        from->bpp_ != 24) {
        return false;
    }
    if (bpp_ == 8 && !ReduceToPalette(24, 0, 0)) {
        return false;
    }
    // Clip the source rectangle to the source, then the destination to this picture.
    int sx0 = std::max(0, sourceRect.left);
    int sy0 = std::max(0, sourceRect.top);
    int sx1 = std::min(from->width_, sourceRect.right);
    int sy1 = std::min(from->height_, sourceRect.bottom);
    // The destination moves by as much as the source's left edge was clipped; for sourceRect.left
    // = −3 and destX = 10, sx0 becomes 0 and dx 13.
    int dx = destX + (sx0 - sourceRect.left);
    int dy = destY + (sy0 - sourceRect.top);
    // A destination that starts left of this picture moves the source start right by the same
    // amount.
    if (dx < 0) {
        sx0 -= dx;
        dx = 0;
    }
    if (dy < 0) {
        sy0 -= dy;
        dy = 0;
    }
    // Stops the source at the last column or row that still lands inside this picture.
    sx1 = std::min(sx1, sx0 + (width_ - dx));
    sy1 = std::min(sy1, sy0 + (height_ - dy));
    if (sx1 <= sx0 || sy1 <= sy0) {
        return true;  // nothing of the source lands on this picture
    }
    const int columns = sx1 - sx0;
    for (int sy = sy0; sy < sy1; ++sy) {
        const int y = dy + (sy - sy0);
        // Source row sy is counted from the top, so it is stored at height−1−sy.
        const uint8_t* in = from->Row(from->height_ - 1 - sy) + 3 * sx0;
        const uint8_t* inAlpha =
            from->alpha_.empty() ? nullptr : from->AlphaRow(from->height_ - 1 - sy) + sx0;
        uint8_t* out = RowAddress(height_ - 1 - y) + 3 * dx;
        uint8_t* outAlpha = alpha_.empty() ? nullptr : AlphaRowAddress(0, height_ - 1 - y) + dx;
        for (int i = 0; i < columns; ++i) {
            // A source with no alpha plane is opaque and replaces the destination pixels.
            const int a = inAlpha != nullptr ? inAlpha[i] : 255;
            if (a == 0) {
                continue;
            }
            for (int ch = 0; ch < 3; ++ch) {
                out[3 * i + ch] = BlendByte(in[3 * i + ch], out[3 * i + ch], a);
            }
            if (outAlpha != nullptr) {
                // The destination's coverage becomes a + under·(255−a)/255, the usual "over"
                // result.
                outAlpha[i] = BlendByte(255, outAlpha[i], a);
            }
        }
    }
    return true;
}

// Acts on the frames that hold pictures, or on this picture when none do. A bitsPerPixel of 24
// only turns reduced pictures back into true colour.
bool DibImage::ReduceToPalette(int bitsPerPixel, int dither, int) {
    std::vector<DibImage*> targets;
    for (const auto& frame : frames_) {
        if (frame->HasPicture()) {
            targets.push_back(frame.get());
        }
    }
    if (targets.empty() && HasPicture()) {
        targets.push_back(this);
    }
    if (targets.empty()) {
        return false;
    }
    if (bitsPerPixel != 24 && (bitsPerPixel < 1 || bitsPerPixel > 8)) {
        return false;
    }
    // Back to true colour first: a reduced picture is reduced again from its palette colours.
    for (DibImage* t : targets) {
        if (t->bpp_ != 8) {
            continue;
        }
        DibImage full;
        if (!full.Allocate(t->width_, t->height_, 24)) {
            return false;
        }
        for (int y = 0; y < t->height_; ++y) {
            const uint8_t* in = t->Row(y);
            uint8_t* out = full.RowAddress(y);
            for (int x = 0; x < t->width_; ++x) {
                // Palette entries are 0x00RRGGBB and are written out as blue, green, red; an index
                // past the palette gives black.
                const uint32_t c = in[x] < t->palette_.size() ? t->palette_[in[x]] : 0;
                out[3 * x] = static_cast<uint8_t>(c);
                out[3 * x + 1] = static_cast<uint8_t>(c >> 8);
                out[3 * x + 2] = static_cast<uint8_t>(c >> 16);
            }
        }
        t->bpp_ = 24;
        t->pitch_ = full.pitch_;
        t->pixels_ = std::move(full.pixels_);
        t->palette_.clear();
    }
    if (bitsPerPixel == 24) {
        return true;
    }
    // An animation keeps one palette entry free for the GIF writer's "unchanged" pixels.
    int colours = 1 << bitsPerPixel;
    if (targets.size() > 1 && colours == 256) {
        colours = 255;
    }
    std::vector<std::vector<uint8_t>> indices(targets.size());
    std::vector<QuantizerFrame> frames;
    for (size_t i = 0; i < targets.size(); ++i) {
        DibImage* t = targets[i];
        const int pitch = PitchOf(t->width_, 8);
        try {
            indices[i].assign(static_cast<size_t>(pitch) * t->height_, 0);
        } catch (const std::bad_alloc&) {
            return false;
        }
        // Top row first, so the error diffusion runs down the picture.
        frames.push_back({t->Row(t->height_ - 1), -t->pitch_, t->width_, t->height_,
                          indices[i].data() + static_cast<size_t>(pitch) * (t->height_ - 1),
                          -pitch});
    }
    // The histogram and the mapping need memory in proportion to the pictures.
    std::vector<uint32_t> palette;
    // The targets are changed only after the palette and all the mappings succeed, so a failure
    // leaves no frame half reduced.
    try {
        palette = PaletteQuantizer::BuildPalette(frames, colours);
        PaletteQuantizer::MapFrames(frames, palette, dither != 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Every frame gets the same palette.
    for (size_t i = 0; i < targets.size(); ++i) {
        DibImage* t = targets[i];
        t->bpp_ = 8;
        t->pitch_ = PitchOf(t->width_, 8);
        t->pixels_ = std::move(indices[i]);
        t->palette_ = palette;
    }
    return true;
}

// Chooses the pictures in the same way ReduceToPalette chooses its targets.
std::vector<const DibImage*> DibImage::PicturesToSave() const {
    std::vector<const DibImage*> pictures;
    for (const auto& frame : frames_) {
        if (frame->HasPicture()) {
            pictures.push_back(frame.get());
        }
    }
    if (pictures.empty() && HasPicture()) {
        pictures.push_back(this);
    }
    return pictures;
}

// QSaveFile writes to a temporary file and replaces the target only on commit; cancelWriting keeps
// an existing file as it was when saving fails.
bool DibImage::SaveToFile(const QString& path, int format) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    if (!SaveToDevice(file, format)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool DibImage::SaveToDevice(QIODevice& out, int format) {
    if (format != kImageFileGif) {
        return false;
    }
    const std::vector<const DibImage*> pictures = PicturesToSave();
    if (pictures.empty()) {
        return false;
    }
    const bool allReduced = std::all_of(pictures.begin(), pictures.end(),
                                        [](const DibImage* p) { return p->bpp_ == 8; });
    if (!allReduced) {
        // Reduce copies: saving never changes the object being saved.
        DibImage copy;
        copy.SetKeepFrames(1);
        for (size_t i = 0; i < pictures.size(); ++i) {
            ImageObject* frame = copy.FrameAt(static_cast<int>(i));
            // The flags copy the pixels, palette and frame properties but not the alpha plane.
            if (frame == nullptr || !frame->CopyFrom(pictures[i], 1, 0, 1, 1)) {
                return false;
            }
        }
        // After the reduction every picture in the copy is 8-bit, so the second call goes on to
        // write.
        return copy.ReduceToPalette(8, 1, 1) && copy.SaveToDevice(out, format);
    }
    std::vector<GifFrameData> frames;
    for (const DibImage* p : pictures) {
        GifFrameData f;
        // Starts at the top row with a negative pitch, so the writer walks the picture from top to
        // bottom.
        f.indices = p->Row(p->height_ - 1);
        f.pitch = -p->pitch_;
        f.width = p->width_;
        f.height = p->height_;
        f.left = p->left_;
        f.top = p->top_;
        f.delayCs = p->delayCs_;
        // A transparent index outside the palette is passed on as −1.
        f.transparentIndex =
            p->transparent_ >= 0 && p->transparent_ < static_cast<int>(p->palette_.size())
                ? p->transparent_
                : -1;
        // Points at the palette held by the picture, which lasts until WriteGif returns.
        f.palette = &p->palette_;
        frames.push_back(f);
    }
    return WriteGif(out, frames);
}
