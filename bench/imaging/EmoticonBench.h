// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// imaging_bench gifset SET DIR [N]: the emoticon of one frame set (four 640×480 shots), built
// N times (median times): the whole series through the image library, then the palette and
// GIF stage alone for ours and for libimagequant at speeds 1, 4 and 8, all on the same four
// 320×240 frames in memory. Writes DIR/ref0..3.png (those frames), DIR/ours.gif and
// DIR/liq1.gif, liq4.gif, liq8.gif; prints one line of times.
int RunGifSet(const QString& set, const QString& dir, int repeats);

// imaging_bench psnr GIF DIR: frames, size, loop, delays, bytes, mean PSNR and far-off pixels
// of GIF against DIR/ref*.png.
int RunPsnr(const QString& gifPath, const QString& dir);

// imaging_bench shots SET DIR: the set's four camera shots as DIR/shot0..3.png, to look at.
int RunShots(const QString& set, const QString& dir);
