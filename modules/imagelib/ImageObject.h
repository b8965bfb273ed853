// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cstdint>
#include <memory>

class QIODevice;

// A rectangle in picture coordinates (top-down, right and bottom exclusive).
struct ImageRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Values the operations below take.
enum ImageLibraryValue : int {
    kImageBitsTrueColour = 24,  // MakeBlank: 3 bytes per pixel, blue, green, red
    kImageFormatAuto = 0,       // LoadFromFile: the format is read from the content
    kImageFileGif = 2,          // SaveToFile: an animated GIF of every frame (or the picture)
    kImageResampleBicubic = 5,  // ScaleTo: antialiased bicubic resampling
    kImageBlendAlpha = 10,      // BlendFrom: the source's alpha plane weights it over this picture
    kImageNoTransparentEntry = -1,
};

// A picture of the image library: either one picture (24-bit rows stored bottom-up with an
// optional 8-bit alpha plane, or 8-bit palette indices after ReduceToPalette) or, in multi-frame
// mode, a container of frames, each itself an ImageObject owned by the container.
// Made by CreateImageObject and destroyed by DestroyImageObject.
class ImageObject {
  public:
    // Becomes a blank (black, no alpha plane) picture of width × height at bitsPerPixel (24).
    virtual bool MakeBlank(int width, int height, int bitsPerPixel, int flags) = 0;
    // Releases the picture: pixels, alpha plane and palette.
    virtual void ReleasePicture() = 0;
    // Releases the list of animation frames.
    virtual void ReleaseFrames() = 0;
    // Becomes a copy of the source: each non-zero flag copies its part (pixels, alpha plane,
    // palette, frame properties: delay, placement, transparent entry). Frames are not copied.
    virtual bool CopyFrom(const ImageObject* source, int pixels, int alpha, int palette,
                          int frameProperties) = 0;
    // Row `row` of the pixels; row 0 is the bottom row. Null outside the picture.
    virtual uint8_t* RowAddress(int row) = 0;
    virtual int PixelHeight() const = 0;
    virtual int PixelWidth() const = 0;
    // Bytes from one stored row to the next (a multiple of 4).
    virtual int RowPitch() const = 0;
    virtual void SetFrameDuration(int delayCs) = 0;
    virtual void SetPlacement(int left, int top) = 0;
    // Palette index shown as transparent, or kImageNoTransparentEntry.
    virtual void SetTransparentEntry(int index) = 0;
    // Non-zero: the object keeps a list of frames (an animation).
    virtual void SetKeepFrames(int on) = 0;
    // Frame number index, made when it does not exist yet; owned by this object. Null for a
    // negative index or one beyond the library's frame limit.
    virtual ImageObject* FrameAt(int index) = 0;
    virtual bool LoadFromFile(const QString& path, int format) = 0;
    // Writes the file completely or not at all; an existing file is replaced only on success.
    virtual bool SaveToFile(const QString& path, int format) = 0;
    virtual bool HasPicture() const = 0;
    virtual void SetFrameIndex(int index) = 0;
    // Resamples the picture (and its alpha plane) in place to width × height.
    virtual bool ScaleTo(int width, int height, int horizontalMode, int verticalMode, int reserved1,
                         int reserved2) = 0;
    // Makes an opaque alpha plane (255 everywhere) when there is none.
    virtual bool MakeAlphaPlane() = 0;
    // Row `row` of alpha plane `plane` (only 0 exists); bottom-up, PixelWidth() bytes per row.
    virtual uint8_t* AlphaRowAddress(int plane, int row) = 0;
    virtual bool PrepareAsFrame() = 0;
    // Draws the source rectangle of source with its top-left corner at (destX, destY) of this
    // picture (top-down coordinates), clipped to both pictures.
    virtual bool BlendFrom(const ImageObject* source, int mode, const ImageRect& sourceRect,
                           int destX, int destY, int reserved1, int reserved2) = 0;
    // Reduces the frames (or the picture when there are none) to one shared palette of at most
    // 2^bitsPerPixel colours, dithered.
    virtual bool ReduceToPalette(int bitsPerPixel, int dither, int shared) = 0;
    // Makes room for count frames.
    virtual bool ReserveFrames(int count, int reserved) = 0;

    // Not in the table of the operations above.
    // What SaveToFile writes, written to out instead (a file kept in memory, say); false on any
    // write error.
    virtual bool SaveToDevice(QIODevice& out, int format) = 0;
    // Read by the library itself and by tests.
    virtual int BitsPerPixel() const = 0;
    virtual int FrameCount() const = 0;
    virtual int FrameDurationCs() const = 0;

  protected:
    virtual ~ImageObject() = default;
    friend void DestroyImageObject(ImageObject** object);
};

// A new, empty object; `reserved` is always 0.
ImageObject* CreateImageObject(int reserved);
// Destroys *object (null is allowed) and sets *object to null.
void DestroyImageObject(ImageObject** object);

// Holders of an object destroy it through the library when they go; nobody frees it by hand.
struct ImageObjectDeleter {
    void operator()(ImageObject* object) const { DestroyImageObject(&object); }
};
using ImageObjectPtr = std::unique_ptr<ImageObject, ImageObjectDeleter>;

// A new, empty object, owned by the caller.
inline ImageObjectPtr MakeImageObject() {
    return ImageObjectPtr(CreateImageObject(0));
}
