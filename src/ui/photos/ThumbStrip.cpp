// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/photos/ThumbStrip.h"

#include <QApplication>
#include <QDrag>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QUrl>
#include <QWheelEvent>

#include "platform/MessageEvent.h"
#include "platform/Metrics.h"
#include "resources/ControlFactory.h"
#include "resources/TemplateThumbStrip.h"
#include "skin/SkinManager.h"
#include "ui/controls/SkinButton.h"

namespace {

using namespace ThumbStripIds;

constexpr QRgb kOutline = 0xFFC6C6C6;

}  // namespace

// The notify window starts as the parent until SetNotifyWindow changes it.
CThumbStrip::CThumbStrip(QWidget* parent)
    : SkinDialog(parent, WindowStyle::kChildPanel), notify_(parent) {
    ApplyDialogStyle(kWindowStyleId);
    CreateDialogFromTemplate(*this, kTemplateId);
}

CThumbStrip::~CThumbStrip() = default;

bool CThumbStrip::OnInitDialog() {
    // Without the skin image, selection_ stays null and the selected item is outlined like the
    // others.
    if (const QImage* image = SkinManager::Instance().ImageOf(kSelectionImageId)) {
        selection_ = *image;
    }
    // Both end buttons share one handler that picks the direction by id.
    for (int id : {kPrevious, kNext}) {
        auto* button = control<SkinButton>(id);
        // The keyboard stays with the main window.
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QAbstractButton::clicked, this,
                [this, id] { id == kPrevious ? Previous() : Next(); });
    }
    QScrollBar* bar = ScrollBar();
    bar->setFocusPolicy(Qt::NoFocus);
    bar->setSingleStep(1);
    // The bar's value is the first visible index; moving it scrolls the model and repaints at
    // once.
    connect(bar, &QScrollBar::valueChanged, this, [this](int position) {
        model_.ScrollTo(position);
        RepaintNow();
    });
    // The model must know how many items fit before the scroll bar range is computed.
    model_.Resize(width());
    UpdateScrollBar();
    return true;
}

QScrollBar* CThumbStrip::ScrollBar() const {
    return control<QScrollBar>(kScrollBar);
}

void CThumbStrip::Add(const QImage& thumbnail, const QString& path) {
    model_.Add(thumbnail, path);
    UpdateScrollBar();
    RepaintNow();
}

void CThumbStrip::Insert(int at, const QList<ThumbStripModel::Item>& items) {
    model_.Insert(at, items);
    UpdateScrollBar();
    // Schedules the repaint rather than repainting at once as Add does.
    RedrawFrame();
    update();
}

void CThumbStrip::Select(int index) {
    // Select returns false when the index is unchanged or −1, and then neither the frame nor the
    // scroll bar is touched.
    if (!model_.Select(index)) {
        return;
    }
    RedrawFrame();
    update();
    UpdateScrollBar();
}

void CThumbStrip::Clear() {
    model_.Clear();
    UpdateScrollBar();
}

void CThumbStrip::Previous() {
    Step(model_.Previous());
}

void CThumbStrip::Next() {
    Step(model_.Next());
}

void CThumbStrip::Step(ThumbStripModel::Step step) {
    // SelectedQuietly repaints but sends nothing; only SelectedAndShow tells the owner which item
    // to show.
    if (step == ThumbStripModel::Step::Nothing) {
        return;
    }
    UpdateScrollBar();
    RepaintNow();
    if (step == ThumbStripModel::Step::SelectedAndShow) {
        Notify(WM_SHOW_SELECTED, model_.Selected());
    }
}

void CThumbStrip::DeleteSelected() {
    const int index = model_.Selected();
    if (index >= 0 && index < model_.Count()) {
        RemoveAfterConfirmation(index);
    }
}

void CThumbStrip::RemoveAfterConfirmation(int index) {
    // The message is sent and answered synchronously; any nonzero answer keeps the item.
    if (Notify(WM_DELETE_SELECTED, index) != 0) {
        return;
    }
    // The owner may have changed the strip while it asked.
    if (index >= model_.Count() || model_.Selected() != index) {
        return;
    }
    const int show = model_.Remove(index);
    // Remove gives −1 when the strip became empty, and then no show message is sent.
    if (show >= 0) {
        Notify(WM_SHOW_SELECTED, show);
    }
    UpdateScrollBar();
    RepaintNow();
}

qintptr CThumbStrip::Notify(int message, int index) {
    // With no notify window, never set or already destroyed, the result is 0, which
    // RemoveAfterConfirmation takes as a confirmed delete.
    if (notify_ == nullptr) {
        return 0;
    }
    // The index goes in wParam; −1 becomes all bits set.
    return SendMessage(notify_, message, static_cast<quintptr>(index), 0);
}

void CThumbStrip::UpdateScrollBar() {
    QScrollBar* bar = ScrollBar();
    if (bar == nullptr) {
        return;
    }
    const ThumbStripModel::ScrollBar state = model_.ScrollBarState();
    // Blocking signals keeps these setters from firing valueChanged, which would call ScrollTo and
    // repaint again.
    const QSignalBlocker quiet(bar);
    bar->setRange(0, state.Limit());
    // The page count can be 0 on a narrow strip, so the page step is held at 1 or more.
    bar->setPageStep(std::max(state.page, 1));
    bar->setValue(state.position);
    bar->setVisible(state.visible);
}

void CThumbStrip::RepaintNow() {
    RedrawFrame();
    repaint();
}

void CThumbStrip::resizeEvent(QResizeEvent* event) {
    SkinDialog::resizeEvent(event);
    const int w = width();
    const int h = height();
    const int buttonWidth = ThumbStripModel::kEndButtonWidth;
    // The end buttons take the full height at each side, and the scroll bar runs along the bottom
    // between them.
    if (QWidget* previous = control(kPrevious)) {
        previous->setGeometry(0, 0, buttonWidth, h);
    }
    if (QWidget* next = control(kNext)) {
        next->setGeometry(w - buttonWidth, 0, buttonWidth, h);
    }
    // The model is resized before UpdateScrollBar, which reads its new page count.
    model_.Resize(w);
    if (QScrollBar* bar = ScrollBar()) {
        const int s = Metrics::kHScrollHeight;
        bar->setGeometry(buttonWidth, h - s, w - 2 * buttonWidth, s);
    }
    UpdateScrollBar();
    RedrawFrame();
    update();
}

void CThumbStrip::DrawFrame(QPainter& painter, const QSize& size) {
    SkinDialog::DrawFrame(painter, size);
    painter.save();
    // The clip keeps a partly visible last cell from drawing over the end button area.
    painter.setClipRect(ThumbStripModel::ItemsClip(size));
    painter.setRenderHint(QPainter::Antialiasing, false);
    const int first = model_.FirstVisible();
    const int drawn = model_.DrawnCount();
    for (int cell = 0; cell < drawn; ++cell) {
        const int index = first + cell;
        const QImage& thumbnail = model_.ThumbnailAt(index);
        const QRect target = ThumbStripModel::PictureRect(cell, thumbnail.size());
        // A null thumbnail gives an empty rect, and then only its frame is drawn.
        if (!target.isEmpty()) {
            // Smoothing is used only when the picture is scaled down to fit its box.
            painter.setRenderHint(QPainter::SmoothPixmapTransform,
                                  target.size() != thumbnail.size());
            painter.drawImage(target, thumbnail);
        }
        const QRect frame = ThumbStripModel::FrameRect(cell);
        if (index == model_.Selected() && !selection_.isNull()) {
            painter.drawImage(frame, selection_);
        } else {
            painter.setPen(QPen(QColor::fromRgba(kOutline), 0));
            painter.setBrush(Qt::NoBrush);
            // Shrinking by one pixel keeps the outline inside the 83 × 63 frame.
            painter.drawRect(frame.adjusted(0, 0, -1, -1));
        }
    }
    painter.restore();
}

void CThumbStrip::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        SkinDialog::mousePressEvent(event);
        return;
    }
    event->accept();
    // Each press disarms any drag left over from the previous one.
    dragStart_.reset();
    const QPoint point = event->position().toPoint();
    const ThumbStripModel::Press press = model_.HitTest(point);
    switch (press.kind) {
        case ThumbStripModel::Press::Nothing:
            return;
        case ThumbStripModel::Press::SelectAndShow:
            // A click selects without scrolling, since the item is already drawn.
            model_.SetSelected(press.index);
            RepaintNow();
            break;
        case ThumbStripModel::Press::Delete:
            // A delete press neither arms a drag nor sends a show message.
            RemoveAfterConfirmation(press.index);
            return;
        case ThumbStripModel::Press::Show:
            break;
    }
    // SelectAndShow and Show both reach here: the drag is armed and the owner is told to show the
    // selected item.
    dragStart_ = point;
    dragIndex_ = press.index;
    Notify(WM_SHOW_SELECTED, model_.Selected());
}

void CThumbStrip::mouseMoveEvent(QMouseEvent* event) {
    // A drag starts once the pointer, left button held, moves at least startDragDistance in
    // Manhattan length; with a distance of 10, moving 6 right and 4 down starts it.
    if (dragStart_ && (event->buttons() & Qt::LeftButton) &&
        (event->position().toPoint() - *dragStart_).manhattanLength() >=
            QApplication::startDragDistance()) {
        dragStart_.reset();
        StartDrag(dragIndex_);
        return;
    }
    SkinDialog::mouseMoveEvent(event);
}

void CThumbStrip::mouseReleaseEvent(QMouseEvent* event) {
    // A release ends the chance of dragging this press.
    dragStart_.reset();
    SkinDialog::mouseReleaseEvent(event);
}

void CThumbStrip::StartDrag(int index) {
    // The index is checked again because the strip may have changed between the press and the
    // move.
    if (index < 0 || index >= model_.Count()) {
        return;
    }
    const QString path = model_.PathAt(index);
    if (!QFileInfo::exists(path)) {
        return;
    }
    // The drop data carries the file's URL and, when the file decodes, the picture itself; the
    // QDrag takes ownership of it.
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(path)});
    QImageReader reader(path);
    const QImage picture = reader.read();
    if (!picture.isNull()) {
        data->setImageData(picture);
    }
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    const QImage& thumbnail = model_.ThumbnailAt(index);
    if (!thumbnail.isNull()) {
        drag->setPixmap(QPixmap::fromImage(thumbnail));
        drag->setHotSpot(QPoint(thumbnail.width() / 2, thumbnail.height() / 2));
    }
    // exec runs its own event loop until the drop ends; only copying is offered.
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}

void CThumbStrip::wheelEvent(QWheelEvent* event) {
    QScrollBar* bar = ScrollBar();
    // The vertical delta is used, or the horizontal one when it is 0.
    const int steps =
        event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
    if (bar == nullptr || !bar->isVisible() || steps == 0) {
        event->ignore();
        return;
    }
    // Each wheel event moves one item whatever its size; the bar clamps the value and its
    // valueChanged does the scrolling.
    bar->setValue(bar->value() + (steps > 0 ? -1 : 1));
    event->accept();
}
