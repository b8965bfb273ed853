// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/WindowBufferCache.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <functional>

// A function-local static, made on first use and shared by every window in the process.
WindowBufferCache& WindowBufferCache::Instance() {
    static WindowBufferCache cache;
    return cache;
}

std::vector<WindowBufferCache::Entry>::iterator WindowBufferCache::Find(const QWidget* window) {
    // std::less gives a total order on pointers. lower_bound relies on entries_ staying sorted,
    // which the sorted insert in Ensure keeps.
    auto it = std::lower_bound(entries_.begin(), entries_.end(), window,
                               [](const Entry& entry, const QWidget* key) {
                                   return std::less<const QWidget*>()(entry.window, key);
                               });
    if (it != entries_.end() && it->window == window) {
        return it;
    }
    return entries_.end();
}

bool WindowBufferCache::Ensure(const QWidget* window, int width, int height) {
    if (window == nullptr || width <= 0 || height <= 0) {
        return false;
    }
    const qreal ratio = window->devicePixelRatioF();
    // Example: 101 × 50 logical pixels at ratio 1.5 gives 151.5 and 75, rounded up to 152 × 75
    // device pixels.
    const QSize pixels(int(std::ceil(width * ratio)), int(std::ceil(height * ratio)));

    auto it = Find(window);
    if (it != entries_.end()) {
        // The ratio is compared too, so a window moved to a screen with another ratio gets a new
        // buffer even at the same pixel size.
        if (it->buffer.size() == pixels && it->buffer.devicePixelRatio() == ratio) {
            return false;
        }
        QImage buffer(pixels, QImage::Format_ARGB32_Premultiplied);
        // When a new buffer cannot be made, the old one is dropped rather than kept at the wrong
        // size. Get then returns null and children copy nothing.
        if (buffer.isNull()) {
            Drop(window);
            return false;
        }
        buffer.setDevicePixelRatio(ratio);
        // Filled transparent so the caller starts from a blank buffer, as the true return
        // promises.
        buffer.fill(Qt::transparent);
        it->buffer = std::move(buffer);
        return true;
    }

    QImage buffer(pixels, QImage::Format_ARGB32_Premultiplied);
    if (buffer.isNull()) {
        return false;
    }
    buffer.setDevicePixelRatio(ratio);
    buffer.fill(Qt::transparent);
    Entry entry;
    entry.window = window;
    entry.buffer = std::move(buffer);
    // A window that goes away without dropping its buffer must not leave it behind for a later
    // window at the same address.
    entry.destroyed = QObject::connect(window, &QObject::destroyed,
                                       [window] { WindowBufferCache::Instance().Drop(window); });
    // Find found no entry, so inserting at the lower bound adds no duplicate and keeps the order.
    auto at = std::lower_bound(entries_.begin(), entries_.end(), window,
                               [](const Entry& e, const QWidget* key) {
                                   return std::less<const QWidget*>()(e.window, key);
                               });
    entries_.insert(at, std::move(entry));
    return true;
}

QImage* WindowBufferCache::Get(const QWidget* window) {
    auto it = Find(window);
    // The pointer points into the vector, so any later Ensure that inserts or Drop that erases may
    // leave it dangling.
    return it == entries_.end() ? nullptr : &it->buffer;
}

bool WindowBufferCache::Drop(const QWidget* window) {
    auto it = Find(window);
    if (it == entries_.end()) {
        return false;
    }
    // Disconnecting means the window's later destruction no longer calls Drop for an entry that is
    // already gone.
    QObject::disconnect(it->destroyed);
    entries_.erase(it);
    return true;
}

bool CopyParentPicture(const QWidget* parent, const QWidget* child, QPainter& target,
                       const QRect& rect) {
    if (parent == nullptr || child == nullptr) {
        return false;
    }
    const QImage* buffer = WindowBufferCache::Instance().Get(parent);
    if (buffer == nullptr) {
        return false;
    }
    // The offset is taken through global coordinates, so it also works for a child nested below
    // the window. Example: parent at (100,100) and child at (130,140) give an offset of (30,40). A
    // rect of (5,5,10,10) then reads (35,45,10,10) from the buffer.
    const QPoint offset = child->mapToGlobal(QPoint(0, 0)) - parent->mapToGlobal(QPoint(0, 0));
    QRect source;
    if (rect.width() > 0 && rect.height() > 0) {
        source = QRect(offset + rect.topLeft(), rect.size());
    } else {
        source = QRect(offset, child->size());
    }
    const qreal ratio = buffer->devicePixelRatio();
    // The source is in logical pixels and is scaled to the buffer's device pixels.
    const QRectF sourcePixels(source.x() * ratio, source.y() * ratio, source.width() * ratio,
                              source.height() * ratio);
    const QRectF destination(rect.topLeft(), source.size());
    const QPainter::CompositionMode mode = target.compositionMode();
    // Source mode replaces the target's pixels, alpha included, instead of blending over them. The
    // previous mode is put back afterwards.
    target.setCompositionMode(QPainter::CompositionMode_Source);
    target.drawImage(destination, *buffer, sourcePixels);
    target.setCompositionMode(mode);
    return true;
}
