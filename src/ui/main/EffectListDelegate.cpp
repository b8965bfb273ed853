// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/EffectListDelegate.h"

#include <QListWidget>
#include <QPainter>

#include "imaging/ColourEffects.h"
#include "resources/TemplateMainWindow.h"
#include "skin/SkinManager.h"
#include "ui/main/HandCursorOverItems.h"

namespace {

// Skin font used for effect names; paint falls back to the view's font when the skin has none
// under this id.
constexpr std::uint32_t kNameFontId = 10040;

}  // namespace

EffectListDelegate::EffectListDelegate(std::vector<QImage> pictures, QObject* parent)
    : QStyledItemDelegate(parent), pictures_(std::move(pictures)) {}

// The label takes the cell below the picture: a 90×85 cell at (0,0) gives the rectangle (0,64) of
// 90×21.
QRect EffectListDelegate::LabelRect(const QRect& cell) {
    return QRect(cell.left(), cell.top() + kPictureSize.height(), cell.width(),
                 cell.height() - kPictureSize.height());
}

void EffectListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    // Saving and restoring keeps the pen, brush and font set below from leaking into the view's
    // other painting.
    painter->save();
    const QRect cell = option.rect;
    // The highlight is filled first and the picture drawn over it, so with a 90×85 cell and an
    // 89×64 picture it shows only in the one-pixel column right of the picture and in the 21-pixel
    // label band.
    if (option.state & QStyle::State_Selected) {
        painter->fillRect(cell, QColor::fromRgb(kHighlight));
    }
    const int row = index.row();
    // Rows beyond the pictures, or with a null picture, draw no picture.
    if (row >= 0 && row < int(pictures_.size()) && !pictures_[row].isNull()) {
        painter->drawImage(cell.topLeft(), pictures_[row]);
    }
    // The chosen effect is framed like the chosen scene.
    if (option.state & QStyle::State_Selected) {
        painter->setPen(QPen(QColor::fromRgba(kChosenFrame), 2.0));
        painter->setBrush(Qt::NoBrush);
        // The 2-pixel pen is centred on the edges, so insetting the 89×64 rectangle by 1 puts the
        // frame on the picture's outer two pixels, inside the cell.
        painter->drawRect(QRectF(QRect(cell.topLeft(), kPictureSize)).adjusted(1, 1, -1, -1));
    }
    if (const QFont* font = SkinManager::Instance().FontHandle(kNameFontId)) {
        painter->setFont(*font);
    } else {
        painter->setFont(option.font);
    }
    painter->setPen(QColor::fromRgb(kTextColour));
    painter->drawText(LabelRect(cell), Qt::AlignCenter | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
}

QSize EffectListDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    // Every item has the same size, whatever the option or index.
    return kCellSize;
}

void SetUpEffectList(QListWidget* list) {
    std::vector<QImage> pictures;
    // One item per colour effect; its picture is the skin image at kFirstEffectPicture plus its
    // index, and a missing image leaves a null one, so that row draws no picture.
    for (size_t i = 0; i < kColourEffects.size(); ++i) {
        const QImage* picture =
            SkinManager::Instance().ImageOf(MainWindowIds::kFirstEffectPicture + uint32_t(i));
        pictures.push_back(picture != nullptr ? *picture : QImage());
        list->addItem(ColourEffectName(int(i)));
    }
    // The delegate and HandCursorOverItems below are parented to the list and go with it.
    list->setItemDelegate(new EffectListDelegate(std::move(pictures), list));
    list->setIconSize(EffectListDelegate::kPictureSize);
    list->setGridSize(EffectListDelegate::kCellSize);
    list->setSpacing(0);
    // Uniform sizes match sizeHint, which gives every item kCellSize.
    list->setUniformItemSizes(true);
    list->setFrameShape(QFrame::NoFrame);
    list->setFocusPolicy(Qt::NoFocus);
    QPalette palette = list->palette();
    palette.setColor(QPalette::Base, Qt::white);
    list->setPalette(palette);
    new HandCursorOverItems(list);
}
