// SPDX-License-Identifier: GPL-3.0-or-later
#include <QPainter>

#include "ArtCanvas.h"
#include "ArtGlyphs.h"
#include "ArtPalette.h"
#include "ArtSet.h"

namespace {

// Caption band height of the main window; the dialog's band below is 2 pixels shorter.
constexpr int kMainCaption = 32;
constexpr int kDialogCaption = 30;
// Corner pieces are 8 wide and the bottom band 6 high, so the radius x radius square that
// CutCorner rewrites fits inside each corner piece.
constexpr int kCornerRadius = 6;
constexpr int kCornerWidth = 8;
constexpr int kBottomHeight = 6;

const QColor kCaptionTop(0xEA, 0xF6, 0xFF);
const QColor kCaptionBottom(0xD5, 0xEB, 0xFC);
const QColor kCaptionSeparator(0xBF, 0xDC, 0xF3);

// One column or corner of a caption band: gradient, outline on top, separator at the bottom.
QImage CaptionPiece(int width, int height, bool leftEdge, bool rightEdge) {
    // Paint order matters: gradient first, then the separator on the last row, then the outline on
    // the first row and the side edges, so the lines sit on top of the gradient.
    QImage piece = art::Blank(width, height);
    {
        QPainter p(&piece);
        p.fillRect(0, 0, width, height,
                   art::Vertical(QRectF(0, 0, width, height), kCaptionTop, kCaptionBottom));
        p.fillRect(0, height - 1, width, 1, kCaptionSeparator);
        p.fillRect(0, 0, width, 1, palette::kOutline);
        if (leftEdge) {
            p.fillRect(0, 0, 1, height, palette::kOutline);
        }
        if (rightEdge) {
            p.fillRect(width - 1, 0, 1, height, palette::kOutline);
        }
    }
    // Plain ARGB32 lets CutCorner write the key colour exactly, without premultiplication.
    piece = piece.convertToFormat(QImage::Format_ARGB32);
    if (leftEdge) {
        art::CutCorner(piece, art::Corner::kTopLeft, kCornerRadius, palette::kOutline);
    }
    if (rightEdge) {
        art::CutCorner(piece, art::Corner::kTopRight, kCornerRadius, palette::kOutline);
    }
    return piece;
}

QImage BottomPiece(int width, bool leftEdge, bool rightEdge) {
    QImage piece = art::Blank(width, kBottomHeight, palette::kWhite);
    {
        QPainter p(&piece);
        p.fillRect(0, kBottomHeight - 1, width, 1, palette::kOutline);
        if (leftEdge) {
            p.fillRect(0, 0, 1, kBottomHeight, palette::kOutline);
        }
        if (rightEdge) {
            p.fillRect(width - 1, 0, 1, kBottomHeight, palette::kOutline);
        }
    }
    piece = piece.convertToFormat(QImage::Format_ARGB32);
    if (leftEdge) {
        art::CutCorner(piece, art::Corner::kBottomLeft, kCornerRadius, palette::kOutline);
    }
    if (rightEdge) {
        art::CutCorner(piece, art::Corner::kBottomRight, kCornerRadius, palette::kOutline);
    }
    return piece;
}

// The prefix is joined to each file name, giving for example "frame/main_caption_left.png". The
// 1-pixel-wide middle pieces have no side edges and no cut corners. Borders are solid 1 x 4
// outline pieces and the background is a white 4 x 4 square.
void Frame(ArtSet& art, const QString& prefix, int captionHeight) {
    art[prefix + "caption_left.png"] = CaptionPiece(kCornerWidth, captionHeight, true, false);
    art[prefix + "caption_mid.png"] = CaptionPiece(1, captionHeight, false, false);
    art[prefix + "caption_right.png"] = CaptionPiece(kCornerWidth, captionHeight, false, true);
    art[prefix + "border_left.png"] = art::Blank(1, 4, palette::kOutline);
    art[prefix + "border_right.png"] = art::Blank(1, 4, palette::kOutline);
    art[prefix + "background.png"] = art::Blank(4, 4, palette::kWhite);
    art[prefix + "bottom_left.png"] = BottomPiece(kCornerWidth, true, false);
    art[prefix + "bottom_mid.png"] = BottomPiece(1, false, false);
    art[prefix + "bottom_right.png"] = BottomPiece(kCornerWidth, false, true);
}

enum class CaptionGlyph { kMinimise, kMaximise, kRestore, kClose };

// Normal, pressed and hover frames of a caption button.
QImage CaptionButton(int width, int height, CaptionGlyph glyph) {
    QList<QImage> frames;
    const bool close = glyph == CaptionGlyph::kClose;
    const QColor backs[3] = {Qt::transparent,
                             close ? palette::kDangerPressed : QColor(0xB8, 0xDA, 0xF6),
                             close ? palette::kDanger : QColor(0xCB, 0xE5, 0xFA)};
    for (int state = 0; state < 3; ++state) {
        QImage frame = art::Blank(width, height);
        QPainter p(&frame);
        art::Prepare(p);
        if (state > 0) {
            p.setPen(Qt::NoPen);
            p.setBrush(backs[state]);
            p.drawRoundedRect(QRectF(2, 2, width - 4, height - 4), 4, 4);
        }
        // The close glyph turns white on the red pressed and hover backgrounds. Other glyphs are
        // darker only when pressed.
        const QColor ink = close && state > 0
                               ? palette::kWhite
                               : (state == 1 ? QColor(0x3E, 0x52, 0x66) : palette::kGlyph);
        const QRectF box(0, 0, width, height);
        switch (glyph) {
            case CaptionGlyph::kMinimise:
                glyph::Minimise(p, box, ink);
                break;
            case CaptionGlyph::kMaximise:
                glyph::Maximise(p, box, ink);
                break;
            case CaptionGlyph::kRestore:
                glyph::Restore(p, box, ink);
                break;
            case CaptionGlyph::kClose:
                glyph::Close(p, box, ink);
                break;
        }
        frames << frame;
    }
    return art::Strip(frames);
}

// A 16 x 16 rounded square with an accent gradient, topped by a white rounded body with a tab on
// top and an accent ring with a white centre. The half-pixel offsets keep the outer edge on pixel
// boundaries.
QImage AppIcon() {
    QImage icon = art::Blank(16, 16);
    QPainter p(&icon);
    art::Prepare(p);
    p.setPen(Qt::NoPen);
    p.setBrush(art::Vertical(QRectF(0, 0, 16, 16), palette::kAccentHover, palette::kAccentPressed));
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3.5, 3.5);
    p.setBrush(palette::kWhite);
    p.drawRoundedRect(QRectF(3, 5, 10, 7.5), 1.5, 1.5);
    p.drawRect(QRectF(6, 3.5, 4, 2));
    p.setBrush(palette::kAccent);
    p.drawEllipse(QPointF(8, 8.75), 2.3, 2.3);
    p.setBrush(palette::kWhite);
    p.drawEllipse(QPointF(8, 8.75), 1.0, 1.0);
    return icon;
}

}  // namespace

// The main and dialog frames differ only in caption height, 32 against 30. Each caption button is
// a three-frame strip, and the dialog's close button is one pixel narrower than the main one.
void DrawFrameArt(ArtSet& art) {
    Frame(art, "frame/main_", kMainCaption);
    Frame(art, "frame/dialog_", kDialogCaption);
    art["frame/app_icon.png"] = AppIcon();
    art["frame/caption_min.png"] = CaptionButton(31, 26, CaptionGlyph::kMinimise);
    art["frame/caption_max.png"] = CaptionButton(31, 26, CaptionGlyph::kMaximise);
    art["frame/caption_restore.png"] = CaptionButton(31, 26, CaptionGlyph::kRestore);
    art["frame/caption_close.png"] = CaptionButton(31, 26, CaptionGlyph::kClose);
    art["frame/dialog_close.png"] = CaptionButton(30, 26, CaptionGlyph::kClose);
}
