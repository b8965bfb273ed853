// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QStyledItemDelegate>

#include <vector>

class QListWidget;

// Draws the effect list's items: the effect's picture at the item's top-left corner at its own
// size, its name centred on one line below; the chosen effect is framed and highlighted.
class EffectListDelegate : public QStyledItemDelegate {
  public:
    static constexpr QSize kCellSize{90, 85};
    static constexpr QSize kPictureSize{89, 64};
    static constexpr QRgb kTextColour = 0xFF4D4D4D;
    static constexpr QRgb kHighlight = 0xFFDCEEFD;
    static constexpr QRgb kChosenFrame = 0xFFFFAE17;

    EffectListDelegate(std::vector<QImage> pictures, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Where an item's name goes inside its cell.
    static QRect LabelRect(const QRect& cell);

  private:
    std::vector<QImage> pictures_;
};

// Fills the list with the five colour effects (pictures 10055 to 10059 of the skin) and gives
// it its look: white, no scrolling, 90×85 cells, the hand cursor over items.
void SetUpEffectList(QListWidget* list);
