// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QMetaObject>
#include <QRect>

#include <vector>

// Windows and controls that paint through the buffers draw their pictures with it.
#include "skin/DrawImagePart.h"

class QPainter;
class QWidget;

// The process-wide table of per-window back buffers through which skinned windows paint. A
// window renders its frame into its buffer only when needed and copies the buffer to the screen
// on every paint; its controls copy the part of it that lies behind them. User-interface thread
// only; entries stay sorted by window and are found by binary search.
class WindowBufferCache {
  public:
    static WindowBufferCache& Instance();

    // Makes sure the window has a buffer of width × height (logical pixels, at the window's
    // device pixel ratio). True when the buffer was made now — new, or made again at another size
    // — so that its content is blank and must be drawn; false when a buffer of that size already
    // exists or none can be made.
    bool Ensure(const QWidget* window, int width, int height);
    // The window's buffer, or null.
    QImage* Get(const QWidget* window);
    // Releases the window's buffer; false when it has none. A window's buffer is also released
    // when the window is destroyed.
    bool Drop(const QWidget* window);
    int Count() const { return static_cast<int>(entries_.size()); }

  private:
    struct Entry {
        const QWidget* window = nullptr;
        QImage buffer;
        QMetaObject::Connection destroyed;
    };
    std::vector<Entry>::iterator Find(const QWidget* window);

    std::vector<Entry> entries_;
};

// Copies into target, at rect's position, the part of the parent's buffer that lies behind the
// child: with a rect of positive width and height, the rect's size taken at the rect's position
// within the child; otherwise the child's whole size. False, copying nothing, when the parent has
// no buffer.
bool CopyParentPicture(const QWidget* parent, const QWidget* child, QPainter& target,
                       const QRect& rect = QRect());
