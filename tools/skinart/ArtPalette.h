// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

// The default skin's colours: white and light blue surfaces, one saturated blue for accents,
// dark grey text (the windows paint 0xEBF8FF and 0xEBF3F9 themselves and write 0x4D4D4D).
namespace palette {
inline const QColor kText(0x4D, 0x4D, 0x4D);
inline const QColor kTextSoft(0x8A, 0x94, 0x9E);
inline const QColor kWhite(0xFF, 0xFF, 0xFF);
inline const QColor kPanel(0xEB, 0xF8, 0xFF);  // the main window's side bands
inline const QColor kPanelCool(0xEB, 0xF3, 0xF9);
inline const QColor kSky(0xDD, 0xF0, 0xFE);
inline const QColor kSkyDeep(0xC6, 0xE3, 0xFA);
inline const QColor kLine(0xBF, 0xDD, 0xF3);     // borders of light controls
inline const QColor kOutline(0x93, 0xBF, 0xE4);  // the window's outline
inline const QColor kAccent(0x2B, 0x8F, 0xE0);   // the blue of calls to action
inline const QColor kAccentHover(0x4A, 0xA4, 0xEC);
inline const QColor kAccentPressed(0x1D, 0x76, 0xC2);
inline const QColor kAccentText(0x1E, 0x7C, 0xC8);
inline const QColor kGlyph(0x5A, 0x6E, 0x82);  // caption button glyphs
inline const QColor kDanger(0xE8, 0x4A, 0x4F);
inline const QColor kDangerPressed(0xC7, 0x38, 0x3D);
inline const QColor kDisabledFace(0xF3, 0xF4, 0xF5);
inline const QColor kDisabledLine(0xD3, 0xD7, 0xDB);
inline const QColor kDisabledText(0xA8, 0xAE, 0xB4);
inline const QColor kKey(0xFF, 0x00, 0xFF);  // cut away by the window outline
}  // namespace palette
