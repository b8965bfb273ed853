// SPDX-License-Identifier: GPL-3.0-or-later
#include "LiqEncoder.h"

#include <QSaveFile>

#include <libimagequant.h>

#include <memory>
#include <vector>

#include "modules/imagelib/GifWriter.h"

namespace {

// These deleters let each unique_ptr below free its libimagequant object on every early return
// from Encode.
struct AttrDeleter {
    void operator()(liq_attr* p) const { liq_attr_destroy(p); }
};
struct HistogramDeleter {
    void operator()(liq_histogram* p) const { liq_histogram_destroy(p); }
};
struct ImageDeleter {
    void operator()(liq_image* p) const { liq_image_destroy(p); }
};
struct ResultDeleter {
    void operator()(liq_result* p) const { liq_result_destroy(p); }
};

// One entry fewer than a GIF palette holds: the writer uses the spare one for pixels that
// repeat the previous frame, as it does for ours.
constexpr int kColours = 255;

}  // namespace

// Each frame is converted once here, outside the timed Encode. rgba_ keeps the converted pixels
// alive for the liq_image objects that Encode builds on them.
LiqEncoder::LiqEncoder(const QList<QImage>& frames, int speed) : speed_(speed) {
    for (const QImage& f : frames) {
        rgba_.append(f.convertToFormat(QImage::Format_RGBA8888));
    }
}

// One shared palette is built from a histogram of all frames. Every frame is then remapped against
// it, and the frames are written with that single palette.
bool LiqEncoder::Encode(const QString& gifPath, int delayCs) const {
    std::unique_ptr<liq_attr, AttrDeleter> attr(liq_attr_create());
    if (!attr || liq_set_speed(attr.get(), speed_) != LIQ_OK ||
        liq_set_max_colors(attr.get(), kColours) != LIQ_OK) {
        return false;
    }
    std::unique_ptr<liq_histogram, HistogramDeleter> histogram(liq_histogram_create(attr.get()));
    std::vector<std::unique_ptr<liq_image, ImageDeleter>> images;
    for (const QImage& f : rgba_) {
        // Rows are read as packed width × 4 bytes. RGBA8888 rows never need padding to meet
        // QImage's 4-byte line alignment. Gamma 0 selects the library default.
        images.emplace_back(
            liq_image_create_rgba(attr.get(), f.constBits(), f.width(), f.height(), 0));
        if (!images.back() ||
            liq_histogram_add_image(histogram.get(), attr.get(), images.back().get()) != LIQ_OK) {
            return false;
        }
    }
    // raw is owned by the unique_ptr only once quantisation succeeds; on failure nothing was
    // allocated.
    liq_result* raw = nullptr;
    if (liq_histogram_quantize(histogram.get(), attr.get(), &raw) != LIQ_OK) {
        return false;
    }
    std::unique_ptr<liq_result, ResultDeleter> result(raw);
    // Dithering must be set before any remap. It applies to every frame.
    liq_set_dithering_level(result.get(), 1.0f);
    // These buffers must outlive WriteGif, because each GifFrameData keeps only a raw pointer into
    // them.
    std::vector<std::vector<uint8_t>> indices(images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        indices[i].resize(static_cast<size_t>(rgba_[i].width()) * rgba_[i].height());
        if (liq_write_remapped_image(result.get(), images[i].get(), indices[i].data(),
                                     indices[i].size()) != LIQ_OK) {
            return false;
        }
    }
    // The palette is read after remapping: remapping may still refine it.
    const liq_palette* entries = liq_get_palette(result.get());
    std::vector<uint32_t> palette;
    for (unsigned i = 0; i < entries->count; ++i) {
        const liq_color& c = entries->entries[i];
        // Packed as 0xRRGGBB with alpha dropped: r 0x12, g 0x34, b 0x56 give 0x123456.
        palette.push_back((uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b);
    }
    std::vector<GifFrameData> frames;
    for (size_t i = 0; i < images.size(); ++i) {
        GifFrameData f;
        f.indices = indices[i].data();
        f.width = rgba_[i].width();
        f.height = rgba_[i].height();
        // The index buffers have no row padding, so pitch equals width.
        f.pitch = f.width;
        f.delayCs = delayCs;
        // All frames point at the same palette vector, which stays alive until WriteGif returns.
        f.palette = &palette;
        frames.push_back(f);
    }
    // QSaveFile writes to a temporary file. Only commit replaces gifPath, so any failure before
    // that leaves an existing file untouched.
    QSaveFile file(gifPath);
    if (!file.open(QIODevice::WriteOnly) || !WriteGif(file, frames)) {
        return false;
    }
    return file.commit();
}
