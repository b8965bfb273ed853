// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>

#include "skin/SkinManager.h"

// The fixture skin of tests/data/controls/skin: every picture is solid colours, so that one pixel
// tells which frame was drawn. The colours match make-skin-images.py there.
namespace fixture {

inline const QRgb kNormal = qRgb(220, 40, 40);
inline const QRgb kNormalChecked = qRgb(120, 20, 20);
inline const QRgb kPressed = qRgb(40, 180, 40);
inline const QRgb kPressedChecked = qRgb(20, 90, 20);
inline const QRgb kDisabled = qRgb(128, 128, 128);
inline const QRgb kFocused = qRgb(200, 200, 40);
inline const QRgb kHover = qRgb(40, 40, 220);
inline const QRgb kCloseNormal = qRgb(250, 120, 0);
inline const QRgb kIcon = qRgb(0, 128, 255);
inline const QRgb kCaptionLeft = qRgb(10, 60, 120);
inline const QRgb kCaptionMid = qRgb(20, 80, 140);
inline const QRgb kCaptionRight = qRgb(30, 90, 150);
inline const QRgb kBorderLeft = qRgb(50, 50, 50);
inline const QRgb kBackgroundA = qRgb(235, 240, 245);  // background columns 0 and 1
inline const QRgb kBackgroundB = qRgb(225, 230, 235);  // background columns 2 and 3
inline const QRgb kBorderRight = qRgb(60, 60, 60);
inline const QRgb kBottomLeft = qRgb(70, 70, 70);
inline const QRgb kBottomMid = qRgb(80, 80, 80);
inline const QRgb kBottomRight = qRgb(90, 90, 90);
inline const QRgb kSolidBackground = qRgb(10, 20, 30);
inline const QRgb kProgressFrame = qRgb(100, 100, 100);
inline const QRgb kProgressStep = qRgb(255, 140, 0);
inline const QRgb kProgressTileB = qRgb(255, 220, 0);
inline const QRgb kChannel = qRgb(90, 90, 160);

// Style ids.
enum : std::uint32_t {
    kPushButton = 100,
    kPushButton31 = 101,
    kCheckButton = 102,
    kBrokenButton = 120,
    kShapedDialog = 200,
    kPlainDialog = 201,
    kTransparentDialog = 202,
    kSolidDialog = 203,
    kBrokenDialog = 205,
    kLinkStatic = 300,
    kHoverStatic = 301,
    kProgressBar = 400,
    kTiledProgressBar = 401,
    kSlider = 500,
    kSliderWithDisabled = 501,
};

inline const char* kTipText = "打开设置\n第二行";

// Loads the fixture skin into the process-wide manager (once per test program).
inline void LoadFixtureSkin() {
    static const bool loaded = [] {
        const char* source = std::getenv("ZEMRA_SOURCE_DIR");
        const QString folder = QString::fromLocal8Bit(source ? source : ".") +
                               QStringLiteral("/tests/data/controls/skin");
        const bool ok = SkinManager::Instance().Load(folder);
        EXPECT_TRUE(ok) << SkinManager::Instance().LastError().toStdString();
        return ok;
    }();
    ASSERT_TRUE(loaded);
}

// The widget as it shows on the screen, in 32-bit colour.
inline QImage Grab(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Counts the pixels inside rect within `tolerance` of the colour in each channel (text is
// smoothed, so its strokes are rarely exactly the text colour).
inline int CountNear(const QImage& image, const QRect& rect, QRgb colour, int tolerance = 48) {
    int count = 0;
    const QRect inside = rect.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (std::abs(qRed(p) - qRed(colour)) <= tolerance &&
                std::abs(qGreen(p) - qGreen(colour)) <= tolerance &&
                std::abs(qBlue(p) - qBlue(colour)) <= tolerance) {
                ++count;
            }
        }
    }
    return count;
}

}  // namespace fixture

// Pixels compare as colours, so a failure prints something readable.
#define EXPECT_PIXEL(image, x, y, rgb)                                    \
    EXPECT_EQ(QColor((image).pixel((x), (y))).name(), QColor(rgb).name()) \
        << "at " << (x) << "," << (y)
