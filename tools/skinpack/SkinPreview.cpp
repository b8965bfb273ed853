#include "SkinPreview.h"

#include <QPainter>

#include "skin/SkinManager.h"

QImage SkinPreview::Render() const {
    QImage sheet(400, 300, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    return sheet;
}
