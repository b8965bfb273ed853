// SPDX-License-Identifier: GPL-3.0-or-later
#include <QPainter>
#include <QPainterPath>

#include <functional>

#include "ArtCanvas.h"
#include "ArtGlyphs.h"
#include "ArtPalette.h"
#include "ArtSet.h"

namespace {

// The enum's order isn't the frame order. The order comes from the state lists passed to PushStrip
// and PairStrip.
enum class State { kNormal, kPressed, kDisabled, kHover };

using Painter = std::function<void(QPainter&, const QRectF&, State, bool checked)>;

// A strip with one frame per state, in the order the record's StateLayout lists them.
QImage PushStrip(int width, int height, const QList<State>& states, const Painter& paint) {
    // Each state gets a freshly blanked and prepared frame. checked is always false here, and the
    // frames reach art::Strip in the list's order.
    QList<QImage> frames;
    for (State state : states) {
        QImage frame = art::Blank(width, height);
        QPainter p(&frame);
        art::Prepare(p);
        paint(p, QRectF(0, 0, width, height), state, false);
        frames << frame;
    }
    return art::Strip(frames);
}

// A check or radio strip: for each state a pair of frames, unchecked then checked.
QImage PairStrip(int width, int height, const QList<State>& states, const Painter& paint) {
    // State is the outer loop and checked the inner one. With kThree the six frames are
    // normal/unchecked, normal/checked, pressed/unchecked, pressed/checked, hover/unchecked and
    // hover/checked.
    QList<QImage> frames;
    for (State state : states) {
        for (bool checked : {false, true}) {
            QImage frame = art::Blank(width, height);
            QPainter p(&frame);
            art::Prepare(p);
            paint(p, QRectF(0, 0, width, height), state, checked);
            frames << frame;
        }
    }
    return art::Strip(frames);
}

// kThree has no disabled frame. kFour puts disabled third, before hover, so the two lists must
// match what the skin expects.
const QList<State> kThree = {State::kNormal, State::kPressed, State::kHover};
const QList<State> kFour = {State::kNormal, State::kPressed, State::kDisabled, State::kHover};

// Face and border of a light button in a state.
struct Look {
    // top and bottom are the ends of the face's vertical gradient.
    QColor top, bottom, border;
};

Look LightLook(State state) {
    switch (state) {
        case State::kNormal:
            return {palette::kWhite, QColor(0xEE, 0xF6, 0xFD), QColor(0xA9, 0xCB, 0xE8)};
        case State::kHover:
            return {QColor(0xF5, 0xFB, 0xFF), QColor(0xDE, 0xEF, 0xFD), QColor(0x62, 0xA9, 0xE6)};
        case State::kPressed:
            return {QColor(0xD3, 0xE8, 0xFA), QColor(0xE2, 0xF0, 0xFC), QColor(0x3A, 0x8A, 0xD3)};
        case State::kDisabled:
            return {palette::kDisabledFace, palette::kDisabledFace, palette::kDisabledLine};
    }
    // This is reached only if state holds a value outside the four enumerators.
    return {};
}

void LightFace(QPainter& p, const QRectF& r, qreal radius, State state) {
    const Look look = LightLook(state);
    art::Box(p, r, radius, art::Vertical(r, look.top, look.bottom), look.border);
}

// A label with an icon in front of it, centred in box.
void IconLabel(QPainter& p, const QRectF& box, const QString& text, const QFont& font,
               const QColor& colour, int iconSize,
               const std::function<void(QPainter&, const QRectF&, const QColor&)>& icon) {
    // The icon, a 6 px gap and the text are measured as one group and centred, with left floored
    // to a whole pixel. For example, a 16 px icon with 40 px of text gives width 62; in a box
    // centred at 49, left is floor(49 − 31) = 18 and the text starts at 40.
    const QFontMetricsF metrics(font);
    const qreal gap = 6;
    const qreal width = iconSize + gap + metrics.horizontalAdvance(text);
    const qreal left = std::floor(box.center().x() - width / 2);
    icon(p, QRectF(left, std::floor(box.center().y() - iconSize / 2.0), iconSize, iconSize),
         colour);
    // The text rectangle is as wide as the whole group, more than the text needs. Because it is
    // left-aligned, the text still starts right after the gap.
    art::Text(p, QRectF(left + iconSize + gap, box.top(), width, box.height()), text, font, colour,
              Qt::AlignLeft | Qt::AlignVCenter);
}

QImage DialogButton() {
    // Four frames of 60×24 with a 3 px corner radius.
    return PushStrip(60, 24, kFour,
                     [](QPainter& p, const QRectF& r, State s, bool) { LightFace(p, r, 3, s); });
}

QImage Radio() {
    // 14×15 frames centred at (7, 7.5), six frames in all.
    return PairStrip(14, 15, kThree, [](QPainter& p, const QRectF&, State s, bool checked) {
        const QPointF c(7, 7.5);
        QColor border(0x9D, 0xB5, 0xCB), fill = palette::kWhite, dot = palette::kAccent;
        if (s == State::kHover) {
            border = palette::kAccentHover;
            fill = QColor(0xF3, 0xF9, 0xFF);
            dot = palette::kAccentHover;
        } else if (s == State::kPressed) {
            border = palette::kAccentPressed;
            fill = QColor(0xDC, 0xED, 0xFB);
            dot = palette::kAccentPressed;
        }
        // A checked radio at rest gets the accent border. The hover and pressed states already set
        // their own accent colours.
        if (checked && s == State::kNormal) {
            border = palette::kAccent;
        }
        p.setPen(QPen(border, 1.1));
        p.setBrush(fill);
        p.drawEllipse(c, 6.0, 6.0);
        if (checked) {
            p.setPen(Qt::NoPen);
            p.setBrush(dot);
            p.drawEllipse(c, 3.1, 3.1);
        }
    });
}

// One half of a two-part switch; the left half draws the seam between them.
QImage Segment(bool left) {
    // Each half is a 54×22 strip of six frames.
    return PairStrip(54, 22, kThree, [left](QPainter& p, const QRectF& r, State s, bool checked) {
        QColor fill = palette::kWhite;
        // The checked fill wins over hover, so a hovered checked half looks like a resting checked
        // half.
        if (checked) {
            fill = s == State::kPressed ? QColor(0xBF, 0xDF, 0xFA) : QColor(0xD2, 0xE9, 0xFC);
        } else if (s == State::kHover) {
            fill = QColor(0xEE, 0xF7, 0xFF);
        } else if (s == State::kPressed) {
            fill = QColor(0xDC, 0xED, 0xFB);
        }
        const QColor border = QColor(0x9F, 0xC8, 0xEB);
        const qreal radius = 4;
        QPainterPath shape;
        const QRectF o = r.adjusted(0.5, 0.5, left ? -0.5 : 0.5, -0.5);
        if (left) {
            // The left half is closed with a straight right edge, and stroking that edge draws the
            // seam.
            shape.moveTo(o.right(), o.top());
            shape.lineTo(o.left() + radius, o.top());
            shape.arcTo(QRectF(o.left(), o.top(), 2 * radius, 2 * radius), 90, 90);
            shape.lineTo(o.left(), o.bottom() - radius);
            shape.arcTo(QRectF(o.left(), o.bottom() - 2 * radius, 2 * radius, 2 * radius), 180, 90);
            shape.lineTo(o.right(), o.bottom());
            shape.closeSubpath();
        } else {
            // The right half starts 1 px left of its box and is never closed. Its left side is
            // therefore filled but not stroked, which leaves the seam to the left half.
            shape.moveTo(o.left() - 1, o.top());
            shape.lineTo(o.right() - radius, o.top());
            shape.arcTo(QRectF(o.right() - 2 * radius, o.top(), 2 * radius, 2 * radius), 90, -90);
            shape.lineTo(o.right(), o.bottom() - radius);
            shape.arcTo(
                QRectF(o.right() - 2 * radius, o.bottom() - 2 * radius, 2 * radius, 2 * radius), 0,
                -90);
            shape.lineTo(o.left() - 1, o.bottom());
        }
        p.setPen(QPen(border, 1));
        p.setBrush(fill);
        p.drawPath(shape);
        if (checked) {
            // A stroke along the bottom marks the chosen half.
            p.setPen(Qt::NoPen);
            p.setBrush(palette::kAccent);
            // For a 54 px half, the 2 px bar is 44 px wide. It runs 6..50 on the left half and
            // 4..48 on the right half, mirroring the insets.
            p.drawRect(QRectF(r.left() + (left ? 6 : 4), r.bottom() - 3, r.width() - 10, 2));
        }
    });
}

using IconFn = std::function<void(QPainter&, const QRectF&, const QColor&)>;

// A mode tab in the caption band: the chosen one is a white tab joined to the window below.
QImage CaptionTab(const QString& text, const IconFn& icon) {
    // Capturing by reference is fine because PairStrip calls the painter only before it returns,
    // while text and icon still exist.
    return PairStrip(98, 29, kThree, [&](QPainter& p, const QRectF& r, State s, bool checked) {
        QPainterPath tab;
        const qreal radius = 5;
        // The bottom edge extends 1 px past the frame, and the path is left open, so no bottom
        // line shows and the tab looks open underneath.
        const QRectF o = r.adjusted(0.5, 0.5, -0.5, 1);
        tab.moveTo(o.left(), o.bottom());
        tab.lineTo(o.left(), o.top() + radius);
        tab.arcTo(QRectF(o.left(), o.top(), 2 * radius, 2 * radius), 180, -90);
        tab.lineTo(o.right() - radius, o.top());
        tab.arcTo(QRectF(o.right() - 2 * radius, o.top(), 2 * radius, 2 * radius), 90, -90);
        tab.lineTo(o.right(), o.bottom());
        QColor ink = palette::kText;
        if (checked) {
            p.setPen(QPen(QColor(0xA9, 0xCF, 0xEE), 1));
            p.setBrush(palette::kWhite);
            p.drawPath(tab);
            // A white line over the last row makes the chosen tab run into the window below it.
            p.fillRect(QRectF(1, r.bottom() - 1, r.width() - 2, 1), palette::kWhite);
            ink = palette::kAccentText;
        } else if (s != State::kNormal) {
            p.setPen(Qt::NoPen);
            // An unchecked tab gets a white wash only under the pointer or when pressed, at alpha
            // 140 or 210.
            p.setBrush(QColor(255, 255, 255, s == State::kPressed ? 210 : 140));
            p.drawPath(tab);
        }
        // The content drops 2 px below the top edge, and 1 px more when pressed.
        const QRectF content = r.adjusted(0, 2, 0, 0).translated(0, s == State::kPressed ? 1 : 0);
        IconLabel(p, content, text, art::Font(13, checked), ink, 16, icon);
    });
}

// A round-cornered tool button with an icon above a short caption.
QImage ToolButton(int width, int height, const QString& text, const IconFn& icon, int iconSize,
                  bool framed) {
    // Capturing by copy keeps its own text and icon inside the painter.
    return PushStrip(width, height, kThree, [=](QPainter& p, const QRectF& r, State s, bool) {
        // An unframed button is fully transparent at rest and shows a face only on hover or press.
        QColor fill = framed ? QColor(0xEE, 0xF7, 0xFE) : QColor(Qt::transparent);
        QColor border = framed ? QColor(0xCF, 0xE6, 0xF8) : QColor(Qt::transparent);
        if (s == State::kHover) {
            fill = QColor(0xE1, 0xF1, 0xFE);
            border = framed ? palette::kAccentHover : QColor(0xC4, 0xE1, 0xF8);
        } else if (s == State::kPressed) {
            fill = QColor(0xD0, 0xE8, 0xFC);
            border = framed ? palette::kAccentPressed : QColor(0xA9, 0xD2, 0xF4);
        }
        // A framed face is inset 3 px with a 10 px radius; an unframed face is inset 1 px with a 6
        // px radius.
        const QRectF face = framed ? r.adjusted(3, 3, -3, -3) : r.adjusted(1, 1, -1, -1);
        art::Box(p, face, framed ? 10 : 6, fill, border);
        const qreal shift = s == State::kPressed ? 1 : 0;
        const qreal textHeight = 14;
        // The icon, a 2 px gap and 14 px of text are centred as one block. For the 58×58 clear
        // button with a 22 px icon, the face is 52 high from y = 3, so top = 3 + (52 − 38)/2 = 10.
        const qreal top = face.top() + (face.height() - iconSize - textHeight - 2) / 2 + shift;
        icon(p, QRectF(face.center().x() - iconSize / 2.0, top, iconSize, iconSize),
             palette::kAccentText);
        // The caption box reaches 4 px beyond each side of the face.
        art::Text(p, QRectF(face.left() - 4, top + iconSize + 2, face.width() + 8, textHeight),
                  text, art::Font(11), palette::kText, Qt::AlignHCenter | Qt::AlignVCenter);
    });
}

QImage Shutter() {
    return PushStrip(66, 67, kThree, [](QPainter& p, const QRectF&, State s, bool) {
        // Pressing moves the button down 1 px, but the shadow below stays at (33, 34).
        const QPointF c(33, 32 + (s == State::kPressed ? 1 : 0));
        // A soft shadow, a light halo, then the button.
        p.setPen(Qt::NoPen);
        // The rings go from radius 32 (alpha 10) down to 29 (alpha 28). Each smaller, stronger
        // ring covers the one before, so the shadow darkens inward.
        for (int i = 4; i >= 1; --i) {
            p.setBrush(QColor(0x1D, 0x5F, 0x9E, 10 + (4 - i) * 6));
            p.drawEllipse(QPointF(33, 34), 28.0 + i, 28.0 + i);
        }
        p.setBrush(s == State::kHover ? QColor(0xC7, 0xE4, 0xFB) : QColor(0xD8, 0xEC, 0xFD));
        p.drawEllipse(c, 30.5, 30.5);
        QColor top = palette::kAccentHover, bottom = palette::kAccent;
        if (s == State::kHover) {
            top = QColor(0x62, 0xB4, 0xF3);
            bottom = QColor(0x35, 0x98, 0xE6);
        } else if (s == State::kPressed) {
            top = palette::kAccentPressed;
            bottom = palette::kAccent;
        }
        // The gradient spans exactly the 52 px circle drawn next.
        p.setBrush(art::Vertical(QRectF(c.x() - 26, c.y() - 26, 52, 52), top, bottom));
        p.setPen(QPen(QColor(0x1A, 0x6E, 0xBA, 160), 1));
        p.drawEllipse(c, 26.0, 26.0);
        glyph::Camera(p, QRectF(c.x() - 14, c.y() - 14, 28, 28), palette::kWhite);
    });
}

QImage ModeButton() {
    return PushStrip(83, 38, kFour, [](QPainter& p, const QRectF& r, State s, bool) {
        // The face is 30 px tall and the radius is 15, half of it, so the ends are fully round.
        const QRectF face(1, 4, r.width() - 2, 30);
        LightFace(p, face, 15, s);
        // The chevron sits at a fixed spot near the right end and greys out in the disabled frame.
        glyph::ChevronDown(p, QRectF(69, 16, 7, 7),
                           s == State::kDisabled ? palette::kDisabledText : palette::kGlyph);
    });
}

QImage Pill(int width, const QString& text, const IconFn& icon, bool primary) {
    return PushStrip(width, 41, kThree, [=](QPainter& p, const QRectF& r, State s, bool) {
        // A 33 px face with the 16.5 px radius below makes round ends.
        const QRectF face(1, 4, r.width() - 2, 33);
        QColor top, bottom, border, ink;
        if (primary) {
            top = s == State::kHover
                      ? QColor(0x5C, 0xB0, 0xF1)
                      : (s == State::kPressed ? palette::kAccentPressed : palette::kAccentHover);
            bottom = s == State::kPressed ? QColor(0x23, 0x82, 0xD2) : palette::kAccent;
            border = QColor(0x1F, 0x78, 0xC6);
            ink = palette::kWhite;
        } else {
            const Look look = LightLook(s);
            top = look.top;
            bottom = look.bottom;
            // A secondary pill at rest takes its own border instead of the light look's.
            border = s == State::kNormal ? QColor(0x9C, 0xC9, 0xEE) : look.border;
            ink = palette::kAccentText;
        }
        art::Box(p, face, 16.5, art::Vertical(face, top, bottom), border);
        IconLabel(p, face.translated(0, s == State::kPressed ? 1 : 0), text, art::Font(13), ink, 16,
                  icon);
    });
}

QImage ResetButton() {
    // The reset button covers the whole 42×17 frame, and the 8.5 px radius is half its height.
    return PushStrip(42, 17, kThree, [](QPainter& p, const QRectF& r, State s, bool) {
        QColor fill = palette::kWhite, border(0xBB, 0xDA, 0xF2);
        if (s == State::kHover) {
            fill = QColor(0xE6, 0xF3, 0xFD);
            border = palette::kAccentHover;
        } else if (s == State::kPressed) {
            fill = QColor(0xD3, 0xEA, 0xFB);
            border = palette::kAccentPressed;
        }
        art::Box(p, r, 8.5, fill, border);
    });
}

QImage GalleryTab() {
    return PairStrip(70, 26, kThree, [](QPainter& p, const QRectF& r, State s, bool checked) {
        // The unchecked resting frame stays fully transparent.
        QColor fill = Qt::transparent, border = Qt::transparent;
        if (checked) {
            fill = palette::kWhite;
            // A checked tab's border turns to the hover accent in both the hover and pressed
            // frames.
            border = s == State::kNormal ? QColor(0xA9, 0xCF, 0xEE) : palette::kAccentHover;
        } else if (s == State::kHover) {
            fill = QColor(0xD9, 0xEE, 0xFD);
        } else if (s == State::kPressed) {
            fill = QColor(0xC9, 0xE5, 0xFB);
        }
        art::Box(p, r.adjusted(1, 1, -1, -1), 12, fill, border);
    });
}

QImage StripArrow(bool right) {
    return PushStrip(23, 81, kThree, [right](QPainter& p, const QRectF& r, State s, bool) {
        QColor fill(0xF1, 0xF8, 0xFE), ink = palette::kGlyph;
        if (s == State::kHover) {
            fill = QColor(0xE0, 0xF0, 0xFD);
            ink = palette::kAccent;
        } else if (s == State::kPressed) {
            fill = QColor(0xCD, 0xE7, 0xFB);
            ink = palette::kAccentPressed;
        }
        art::Box(p, r.adjusted(1, 1, -1, -1), 4, fill, QColor(0xD3, 0xE7, 0xF7));
        // The chevron's 12×16 box is centred in the 23×81 frame.
        glyph::Chevron(p, QRectF(r.center().x() - 6, r.center().y() - 8, 12, 16), ink, right);
    });
}

QImage PageButton() {
    return PairStrip(135, 39, kThree, [](QPainter& p, const QRectF& r, State s, bool checked) {
        // The face is inset 2 px on every side.
        const QRectF face = r.adjusted(2, 2, -2, -2);
        if (checked) {
            art::Box(p, face, 4, palette::kWhite, QColor(0xC6, 0xDF, 0xF3));
            p.setPen(Qt::NoPen);
            p.setBrush(palette::kAccent);
            // The accent bar runs down the left side, 8 px clear of the face's top and bottom.
            p.drawRoundedRect(QRectF(face.left() + 1, face.top() + 8, 3, face.height() - 16), 1.5,
                              1.5);
        } else if (s != State::kNormal) {
            art::Box(p, face, 4,
                     s == State::kHover ? QColor(0xDD, 0xEF, 0xFD) : QColor(0xCD, 0xE7, 0xFB),
                     Qt::transparent);
        }
    });
}

}  // namespace

void DrawButtonArt(ArtSet& art) {
    // Each key names one image in the set. Assigning to a key that is already there replaces the
    // earlier image.
    art["button/dialog.png"] = DialogButton();
    art["button/radio.png"] = Radio();
    art["button/mirror.png"] = Segment(true);
    art["button/true_side.png"] = Segment(false);
    // Both caption tabs share the same 98×29 shape and differ only in text and icon.
    art["button/tab_photo.png"] = CaptionTab(QStringLiteral("拍照"), glyph::Camera);
    art["button/tab_emoticon.png"] = CaptionTab(QStringLiteral("QQ表情"), glyph::Smiley);
    art["button/clear.png"] = ToolButton(58, 58, QStringLiteral("清除特效"), glyph::Wand, 22, true);
    art["button/folder_photo.png"] =
        ToolButton(39, 46, QStringLiteral("相册"), glyph::Folder, 22, false);
    art["button/folder_emoticon.png"] =
        ToolButton(39, 46, QStringLiteral("表情"), glyph::Folder, 22, false);
    art["button/shutter.png"] = Shutter();
    art["button/mode.png"] = ModeButton();
    art["button/save_as.png"] = Pill(98, QStringLiteral("另存为"), glyph::Save, false);
    art["button/editor.png"] = Pill(163, QStringLiteral("用Zemra影像编辑"), glyph::Pencil, false);
    art["button/copy_qq.png"] = Pill(118, QStringLiteral("复制到QQ"), glyph::Copy, false);
    art["button/live.png"] = Pill(113, QStringLiteral("返回拍照"), glyph::Back, true);
    art["button/reset.png"] = ResetButton();
    art["button/gallery_tab.png"] = GalleryTab();
    art["button/strip_left.png"] = StripArrow(false);
    art["button/strip_right.png"] = StripArrow(true);
    art["button/page.png"] = PageButton();
}
