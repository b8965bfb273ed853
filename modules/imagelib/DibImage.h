// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <vector>

#include "modules/imagelib/ImageObject.h"

// The library's picture: a device-independent bitmap (rows bottom-up, 4-byte aligned, 24-bit
// blue-green-red or 8-bit palette indices) with an optional alpha plane, the properties it has
// as an animation frame, and, in multi-frame mode, the frames it owns.
class DibImage final : public ImageObject {
  public:
    // More frames than this are refused (a GIF emoticon has four).
    static constexpr int kMaxFrames = 4096;
    // Larger pictures are refused (each side, in pixels).
    static constexpr int kMaxSide = 16384;

    DibImage() = default;
    ~DibImage() override = default;

    bool MakeBlank(int width, int height, int bitsPerPixel, int flags) override;
    void ReleasePicture() override;
    void ReleaseFrames() override;
    bool CopyFrom(const ImageObject* source, int pixels, int alpha, int palette,
                  int frameProperties) override;
    uint8_t* RowAddress(int row) override;
    int PixelHeight() const override { return height_; }
    int PixelWidth() const override { return width_; }
    int RowPitch() const override { return pitch_; }
    void SetFrameDuration(int delayCs) override { delayCs_ = delayCs; }
    void SetPlacement(int left, int top) override;
    void SetTransparentEntry(int index) override { transparent_ = index; }
    void SetKeepFrames(int on) override { keepFrames_ = on != 0; }
    ImageObject* FrameAt(int index) override;
    bool LoadFromFile(const QString& path, int format) override;
    bool SaveToFile(const QString& path, int format) override;
    bool SaveToDevice(QIODevice& out, int format) override;
    bool HasPicture() const override { return width_ > 0 && height_ > 0 && !pixels_.empty(); }
    void SetFrameIndex(int index) override { frameIndex_ = index; }
    bool ScaleTo(int width, int height, int horizontalMode, int verticalMode, int reserved1,
                 int reserved2) override;
    bool MakeAlphaPlane() override;
    uint8_t* AlphaRowAddress(int plane, int row) override;
    bool PrepareAsFrame() override;
    bool BlendFrom(const ImageObject* source, int mode, const ImageRect& sourceRect, int destX,
                   int destY, int reserved1, int reserved2) override;
    bool ReduceToPalette(int bitsPerPixel, int dither, int shared) override;
    bool ReserveFrames(int count, int reserved) override;

    int BitsPerPixel() const override { return bpp_; }
    int FrameCount() const override { return static_cast<int>(frames_.size()); }
    int FrameDurationCs() const override { return delayCs_; }

    const uint8_t* Row(int row) const;
    const uint8_t* AlphaRow(int row) const;
    bool HasAlpha() const { return !alpha_.empty(); }
    const std::vector<uint32_t>& Palette() const { return palette_; }

  private:
    // The frames SaveToFile writes: the frames holding pictures, or the picture itself.
    std::vector<const DibImage*> PicturesToSave() const;
    bool Allocate(int width, int height, int bitsPerPixel);

    int width_ = 0;
    int height_ = 0;
    int bpp_ = 0;
    int pitch_ = 0;
    std::vector<uint8_t> pixels_;
    std::vector<uint8_t> alpha_;
    std::vector<uint32_t> palette_;  // 0x00RRGGBB, for 8-bit pictures

    int delayCs_ = 0;
    int left_ = 0;
    int top_ = 0;
    int transparent_ = kImageNoTransparentEntry;
    int frameIndex_ = 0;

    bool keepFrames_ = false;
    std::vector<std::unique_ptr<DibImage>> frames_;
};
