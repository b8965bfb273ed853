#include "ui/controls/SkinDialog.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>

#include "platform/Metrics.h"
#include "skin/RegionFromColour.h"
#include "ui/controls/DialogControls.h"
#include "ui/controls/SkinButton.h"
#include "ui/controls/SkinPaint.h"
#include "ui/controls/SkinSlider.h"
#include "ui/controls/SkinStatic.h"
#include "ui/controls/WindowBufferCache.h"

namespace {

// Thickness of a plain window border (pixels).
constexpr int kBorderThickness = 1;
constexpr int kButtonIds[4] = {SkinDialog::kMinimiseButtonId, SkinDialog::kMaximiseButtonId,
                               SkinDialog::kRestoreButtonId, SkinDialog::kCloseButtonId};
enum { kMinimise, kMaximise, kRestore, kClose };

bool IsEdge(SkinDialog::HitZone zone) {
    return zone >= SkinDialog::kHitLeft;
}

Qt::Edges EdgesOf(SkinDialog::HitZone zone) {
    switch (zone) {
        case SkinDialog::kHitLeft:
            return Qt::LeftEdge;
        case SkinDialog::kHitRight:
            return Qt::RightEdge;
        case SkinDialog::kHitTop:
            return Qt::TopEdge;
        case SkinDialog::kHitBottom:
            return Qt::BottomEdge;
        case SkinDialog::kHitTopLeft:
            return Qt::TopEdge | Qt::LeftEdge;
        case SkinDialog::kHitTopRight:
            return Qt::TopEdge | Qt::RightEdge;
        case SkinDialog::kHitBottomLeft:
            return Qt::BottomEdge | Qt::LeftEdge;
        case SkinDialog::kHitBottomRight:
            return Qt::BottomEdge | Qt::RightEdge;
        default:
            return {};
    }
}

}  // namespace

SkinDialog::SkinDialog(QWidget* parent, std::uint32_t windowStyle) : QDialog(parent) {
    SetWindowStyle(windowStyle);
    setMouseTracking(true);
    for (int i = 0; i < 4; ++i) {
        buttons_[i] = new SkinButton(SkinButton::kPush, this);
        buttons_[i]->hide();
        buttons_[i]->setFocusPolicy(Qt::NoFocus);
        buttons_[i]->setAutoDefault(false);
        const int id = kButtonIds[i];
        connect(buttons_[i], &QAbstractButton::clicked, this,
                [this, id] { CaptionButtonClicked(id); });
    }
}

SkinDialog::~SkinDialog() {
    WindowBufferCache::Instance().Drop(this);
}

void SkinDialog::SetWindowStyle(std::uint32_t windowStyle) {
    savedStyle_ = windowStyle;
    if (windowStyle & WindowStyle::kChild) {
        setWindowFlags(Qt::Widget);
    } else {
        const Qt::WindowType type =
            (windowStyle & WindowStyle::kMinimizeBox) ? Qt::Window : Qt::Dialog;
        setWindowFlags(type | Qt::FramelessWindowHint);
    }
}

bool SkinDialog::ApplyDialogStyle(std::uint32_t styleId) {
    bool complete = LoadDialogLook(styleId, look_);
    const std::uint32_t buttonStyles[4] = {look_.record.btnMinRes, look_.record.btnMaxRes,
                                           look_.record.btnResRes, look_.record.btnClsRes};
    for (int i = 0; i < 4 && complete; ++i) {
        if (buttonStyles[i] != 0 && !buttons_[i]->ApplyButtonStyle(buttonStyles[i])) {
            complete = false;
        }
    }
    complete = complete && ResolveDialogLook(look_);
    BuildCornerRegions();
    if (complete) {
        styleId_ = styleId;
    }
    UpdateShape();
    PlaceCaptionButtons();
    RedrawFrame();
    return complete;
}

bool SkinDialog::HasAllFrameImages() const {
    return !look_.captionLeft.isNull() && !look_.captionMid.isNull() &&
           !look_.captionRight.isNull() && !look_.borderLeft.isNull() &&
           !look_.background.isNull() && !look_.borderRight.isNull() &&
           !look_.bottomLeft.isNull() && !look_.bottomMid.isNull() && !look_.bottomRight.isNull();
}

bool SkinDialog::IsTransparent() const {
    return !HasAllFrameImages() && look_.record.bkgColor == kSkinKeyColour;
}

void SkinDialog::BuildCornerRegions() {
    cornerRegions_ = {};
    shaped_ = false;
    if (!(look_.record.style & 1) || look_.captionLeft.isNull() || look_.captionRight.isNull() ||
        look_.bottomLeft.isNull() || look_.bottomRight.isNull()) {
        return;
    }
    cornerRegions_[0] = RegionFromColour(look_.captionLeft, kSkinKeyColour);
    cornerRegions_[1] = RegionFromColour(look_.captionRight, kSkinKeyColour);
    cornerRegions_[2] = RegionFromColour(look_.bottomLeft, kSkinKeyColour);
    cornerRegions_[3] = RegionFromColour(look_.bottomRight, kSkinKeyColour);
    shaped_ = true;
}

void SkinDialog::UpdateShape() {
    if (!shaped_) {
        clearMask();
        return;
    }
    const int w = width();
    const int h = height();
    QRegion region(0, 0, w, h);
    region -= cornerRegions_[0];
    region -= cornerRegions_[1].translated(w - look_.captionRight.width(), 0);
    region -= cornerRegions_[2].translated(0, h - look_.bottomLeft.height());
    region -=
        cornerRegions_[3].translated(w - look_.bottomRight.width(), h - look_.bottomRight.height());
    setMask(region);
}

QSize SkinDialog::WindowSizeForClient(QSize client) const {
    int side = 0;
    if (savedStyle_ & WindowStyle::kThickFrame) {
        side = Metrics::kFrameThickness;
    } else if (savedStyle_ & WindowStyle::kBorder) {
        side = kBorderThickness;
    }
    const int top = WindowStyle::HasCaption(savedStyle_) ? CaptionHeight() : side;
    return client + QSize(2 * side, top + side);
}

int SkinDialog::CaptionHeight() const {
    return look_.record.captionHeight != 0 ? int(look_.record.captionHeight)
                                           : Metrics::kCaptionHeight;
}

bool SkinDialog::InitDialog() {
    if (initialised_) {
        return true;
    }
    initialised_ = true;
    // Tooltips of the controls show even while the window is not active.
    setAttribute(Qt::WA_AlwaysShowToolTips);

    // The controls were placed in the client area under the system's caption and inside its
    // border; that area now starts at the window's corner.
    int dx = 0;
    int dy = 0;
    if (savedStyle_ & WindowStyle::kThickFrame) {
        dx = dy = Metrics::kFrameThickness;
    } else if (savedStyle_ & WindowStyle::kBorder) {
        dx = dy = kBorderThickness;
    }
    if (WindowStyle::HasCaption(savedStyle_)) {
        dy = CaptionHeight();
    }
    if (dx != 0 || dy != 0) {
        for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isWindow() ||
                std::find(buttons_.begin(), buttons_.end(), child) != buttons_.end()) {
                continue;
            }
            child->move(child->pos() + QPoint(dx, dy));
        }
    }

    if (savedStyle_ & WindowStyle::kSysMenu) {
        buttonCreated_[kMinimise] = (savedStyle_ & WindowStyle::kMinimizeBox) != 0;
        buttonCreated_[kMaximise] = buttonCreated_[kRestore] =
            (savedStyle_ & WindowStyle::kMaximizeBox) != 0;
        buttonCreated_[kClose] = true;
        buttons_[kMinimise]->setVisible(buttonCreated_[kMinimise]);
        buttons_[kClose]->show();
        SyncCaptionButtons();
    }
    PlaceCaptionButtons();
    return OnInitDialog();
}

void SkinDialog::setVisible(bool visible) {
    if (visible && !initialised_) {
        InitDialog();
    }
    QDialog::setVisible(visible);
}

QWidget* SkinDialog::control(int id) const {
    if (SkinButton* button = CaptionButton(id)) {
        return button;
    }
    return FindControl(this, id);
}

SkinButton* SkinDialog::CaptionButton(int id) const {
    for (int i = 0; i < 4; ++i) {
        if (kButtonIds[i] == id && buttonCreated_[i]) {
            return buttons_[i];
        }
    }
    return nullptr;
}

void SkinDialog::PlaceCaptionButtons() {
    const DialogRecord& r = look_.record;
    const StyleRect places[4] = {r.btnMinRect, r.btnMaxRect, r.btnMaxRect, r.btnClsRect};
    for (int i = 0; i < 4; ++i) {
        if (buttonCreated_[i]) {
            const int* place = places[i].values;
            buttons_[i]->setGeometry(width() - place[0], place[1], place[2], place[3]);
        }
    }
}

void SkinDialog::SyncCaptionButtons() {
    if (!buttonCreated_[kMaximise]) {
        return;
    }
    // Whatever maximised or restored the window, exactly one of the two shows.
    const bool maximised = isMaximized();
    buttons_[kRestore]->setVisible(maximised);
    buttons_[kMaximise]->setVisible(!maximised);
}

void SkinDialog::Maximise() {
    if (isWindow() && !isMaximized()) {
        normalGeometry_ = geometry();
    }
    showMaximized();
    SyncCaptionButtons();
    QTimer::singleShot(kWindowSystemGraceMs, this, &SkinDialog::SettleGeometry);
}

void SkinDialog::Restore() {
    showNormal();
    SyncCaptionButtons();
    QTimer::singleShot(kWindowSystemGraceMs, this, &SkinDialog::SettleGeometry);
}

void SkinDialog::SettleGeometry() {
    if (!isWindow() || !isVisible() || isMinimized() || screen() == nullptr) {
        return;
    }
    const QRect workArea = screen()->availableGeometry();
    if (isMaximized()) {
        if (geometry() != workArea) {
            maximisedItself_ = true;
            setGeometry(workArea);
            // Moving a window by hand counts as restoring it; it is still maximised.
            setWindowState(windowState() | Qt::WindowMaximized);
        }
    } else if (maximisedItself_) {
        maximisedItself_ = false;
        if (geometry() == workArea && normalGeometry_.isValid()) {
            setGeometry(normalGeometry_);
        }
    }
}

void SkinDialog::CaptionButtonClicked(int id) {
    switch (id) {
        case kMinimiseButtonId:
            showMinimized();
            break;
        case kMaximiseButtonId:
            Maximise();
            break;
        case kRestoreButtonId:
            Restore();
            break;
        case kCloseButtonId:
            close();
            break;
        default:
            break;
    }
}

SkinDialog::HitZone SkinDialog::HitTest(const QPoint& p) const {
    const int fx = Metrics::kFrameThickness;
    const int fy = Metrics::kFrameThickness;
    const int right = width();
    const int bottom = height();
    const int x = p.x();
    const int y = p.y();
    // A maximised window cannot be resized by its edges.
    if ((savedStyle_ & WindowStyle::kThickFrame) && !isMaximized()) {
        if (x <= fx) {
            return y <= 2 * fy ? kHitTopLeft : y < bottom - 2 * fy ? kHitLeft : kHitBottomLeft;
        }
        if (x >= right - fx) {
            return y <= 2 * fy ? kHitTopRight : y < bottom - 2 * fy ? kHitRight : kHitBottomRight;
        }
        if (y <= fy) {
            return x <= 2 * fx ? kHitTopLeft : x < right - 2 * fx ? kHitTop : kHitTopRight;
        }
        if (y >= bottom - fy) {
            return x <= 2 * fx ? kHitBottomLeft : x < right - 2 * fx ? kHitBottom : kHitBottomRight;
        }
    }
    if (!WindowStyle::HasCaption(savedStyle_)) {
        return kHitClient;
    }
    if (y >= 0 && y < CaptionHeight()) {
        return kHitCaption;
    }
    return kHitClient;
}

void SkinDialog::RedrawFrame(std::uint32_t parts) {
    redrawParts_ |= parts;
    update();
}

void SkinDialog::AddTool(QWidget* control, const QString& text) {
    tools_.insert(control);
    control->setToolTip(text);
}

void SkinDialog::DelTool(QWidget* control) {
    tools_.remove(control);
    control->setToolTip(QString());
}

bool SkinDialog::event(QEvent* event) {
    if (event->type() == QEvent::WindowBlocked) {
        // A window under a modal one gets no mouse events until it is free again, so nothing in
        // it may keep showing the mouse over it.
        for (QWidget* child : findChildren<QWidget*>()) {
            if (qobject_cast<SkinButton*>(child) || qobject_cast<SkinStatic*>(child) ||
                qobject_cast<SkinSlider*>(child)) {
                QEvent leave(QEvent::Leave);
                QCoreApplication::sendEvent(child, &leave);
            }
        }
    }
    return QDialog::event(event);
}

void SkinDialog::paintEvent(QPaintEvent*) {
    auto& cache = WindowBufferCache::Instance();
    if (cache.Ensure(this, width_, height_)) {
        redrawParts_ = kWholeFrame;
        cache.Get(this)->fill(palette().window().color());
    }
    // A window that shows its parent's picture copies it afresh: the parent may have changed or
    // the window moved over it.
    if (IsTransparent() && parentWidget() != nullptr && !isWindow()) {
        redrawParts_ = kWholeFrame;
    }
    QPainter painter(this);
    QImage* buffer = cache.Get(this);
    if (buffer == nullptr) {
        painter.fillRect(rect(), palette().window());
        return;
    }
    if (redrawParts_ != 0) {
        QPainter bufferPainter(buffer);
        DrawFrame(bufferPainter, QSize(width_, height_));
        redrawParts_ = 0;
    }
    painter.drawImage(QPoint(0, 0), *buffer);
}

void SkinDialog::DrawFrame(QPainter& painter, const QSize& size) {
    const int w = size.width();
    const int h = size.height();
    const auto whole = [](const QImage& image) { return QRect(QPoint(0, 0), image.size()); };

    if (HasAllFrameImages()) {
        const int ch = look_.captionLeft.height();
        const int bh = look_.bottomLeft.height();
        if (redrawParts_ & kCaptionRow) {
            const int lw = look_.captionLeft.width();
            const int rw = look_.captionRight.width();
            DrawImagePart(painter, look_.captionLeft, QRect(0, 0, lw, ch), whole(look_.captionLeft),
                          false);
            DrawImagePart(painter, look_.captionRight, QRect(w - rw, 0, rw, ch),
                          whole(look_.captionRight), false);
            DrawImagePart(painter, look_.captionMid, QRect(lw, 0, w - lw - rw, ch),
                          whole(look_.captionMid), false);
        }
        if (redrawParts_ & kBottomRow) {
            const int lw = look_.bottomLeft.width();
            const int rw = look_.bottomRight.width();
            const int top = h - bh;
            DrawImagePart(painter, look_.bottomLeft, QRect(0, top, lw, bh), whole(look_.bottomLeft),
                          false);
            DrawImagePart(painter, look_.bottomRight, QRect(w - rw, top, rw, bh),
                          whole(look_.bottomRight), false);
            DrawImagePart(painter, look_.bottomMid, QRect(lw, top, w - lw - rw, bh),
                          whole(look_.bottomMid), false);
        }
        if (redrawParts_ & kMiddleRow) {
            const int lw = look_.borderLeft.width();
            const int rw = look_.borderRight.width();
            const int mh = h - bh - ch;
            DrawImagePart(painter, look_.borderLeft, QRect(0, ch, lw, mh), whole(look_.borderLeft),
                          false);
            DrawImagePart(painter, look_.borderRight, QRect(w - rw, ch, rw, mh),
                          whole(look_.borderRight), false);
            DrawImagePart(painter, look_.background, QRect(lw, ch, w - lw - rw, mh),
                          whole(look_.background), look_.record.bkgImageAttri != 0);
        }
    } else if (look_.record.bkgColor == kSkinKeyColour) {
        painter.fillRect(QRect(0, 0, w, h), palette().window());
        CopyParentPicture(parentWidget(), this, painter);
    } else {
        painter.fillRect(QRect(0, 0, w, h), ToQColor(look_.record.bkgColor));
    }

    if (WindowStyle::HasCaption(savedStyle_) && (redrawParts_ & kCaptionRow)) {
        if (!look_.icon.isNull()) {
            DrawImagePart(painter, look_.icon, look_.record.iconRect.AsRect(), whole(look_.icon),
                          false);
        }
        if (!windowTitle().isEmpty() && !(look_.record.style & 2)) {
            painter.save();
            const QFont titleFont = look_.titleFont.value_or(font());
            painter.setFont(titleFont);
            painter.setPen(look_.record.titleColor == kSkinKeyColour
                               ? palette().windowText().color()
                               : ToQColor(look_.record.titleColor));
            const QFontMetrics metrics(titleFont);
            painter.drawText(look_.record.titleOffset.AsPoint() + QPoint(0, metrics.ascent()),
                             windowTitle());
            painter.restore();
        }
    }
}

void SkinDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    width_ = width();
    height_ = height();
    UpdateShape();
    PlaceCaptionButtons();
    update();
}

void SkinDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        SyncCaptionButtons();
    } else if (event->type() == QEvent::WindowTitleChange) {
        RedrawFrame(kCaptionRow);
    }
}

void SkinDialog::UpdateCursor(HitZone zone) {
    switch (zone) {
        case kHitLeft:
        case kHitRight:
            setCursor(Qt::SizeHorCursor);
            break;
        case kHitTop:
        case kHitBottom:
            setCursor(Qt::SizeVerCursor);
            break;
        case kHitTopLeft:
        case kHitBottomRight:
            setCursor(Qt::SizeFDiagCursor);
            break;
        case kHitTopRight:
        case kHitBottomLeft:
            setCursor(Qt::SizeBDiagCursor);
            break;
        default:
            unsetCursor();
            break;
    }
}

void SkinDialog::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const HitZone zone = HitTest(event->position().toPoint());
        // A maximised window stays where it is.
        if ((zone == kHitCaption && !isMaximized()) || IsEdge(zone)) {
            // The drag starts with the first move, so that a double-click still arrives.
            Drag drag;
            drag.zone = zone;
            drag.pressGlobal = event->globalPosition().toPoint();
            drag.startGeometry = geometry();
            drag_ = drag;
            event->accept();
            return;
        }
    }
    QDialog::mousePressEvent(event);
}

void SkinDialog::mouseMoveEvent(QMouseEvent* event) {
    if (!drag_) {
        UpdateCursor(HitTest(event->position().toPoint()));
        QDialog::mouseMoveEvent(event);
        return;
    }
    if (!(event->buttons() & Qt::LeftButton)) {
        drag_.reset();
        return;
    }
    const QPoint global = event->globalPosition().toPoint();
    if (!drag_->started) {
        drag_->started = true;
        // Let the window system move or resize the window where it can; otherwise follow the
        // mouse here.
        QWindow* window = isWindow() ? windowHandle() : nullptr;
        const bool bySystem =
            window != nullptr &&
            (drag_->zone == kHitCaption ? window->startSystemMove()
                                        : window->startSystemResize(EdgesOf(drag_->zone)));
        if (bySystem) {
            drag_.reset();
            return;
        }
        drag_->manual = true;
    }
    DragTo(global);
    event->accept();
}

void SkinDialog::DragTo(const QPoint& global) {
    const QPoint delta = global - drag_->pressGlobal;
    QRect geometry = drag_->startGeometry;
    if (drag_->zone == kHitCaption) {
        geometry.moveTopLeft(geometry.topLeft() + delta);
        move(geometry.topLeft());
        return;
    }
    const QSize least = minimumSize().expandedTo(
        QSize(4 * Metrics::kFrameThickness + 1, 4 * Metrics::kFrameThickness + 1));
    const Qt::Edges edges = EdgesOf(drag_->zone);
    if (edges & Qt::LeftEdge) {
        geometry.setLeft(
            std::min(geometry.left() + delta.x(), geometry.right() + 1 - least.width()));
    }
    if (edges & Qt::RightEdge) {
        geometry.setRight(
            std::max(geometry.right() + delta.x(), geometry.left() + least.width() - 1));
    }
    if (edges & Qt::TopEdge) {
        geometry.setTop(
            std::min(geometry.top() + delta.y(), geometry.bottom() + 1 - least.height()));
    }
    if (edges & Qt::BottomEdge) {
        geometry.setBottom(
            std::max(geometry.bottom() + delta.y(), geometry.top() + least.height() - 1));
    }
    setGeometry(geometry);
}

void SkinDialog::mouseReleaseEvent(QMouseEvent* event) {
    if (drag_ && event->button() == Qt::LeftButton) {
        drag_.reset();
        event->accept();
        return;
    }
    QDialog::mouseReleaseEvent(event);
}

void SkinDialog::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && HitTest(event->position().toPoint()) == kHitCaption) {
        drag_.reset();
        if (buttonCreated_[kMaximise]) {
            if (!buttons_[kMaximise]->isHidden()) {
                Maximise();
            } else {
                Restore();
            }
        } else if (savedStyle_ & WindowStyle::kMaximizeBox) {
            isMaximized() ? Restore() : Maximise();
        }
        event->accept();
        return;
    }
    QDialog::mouseDoubleClickEvent(event);
}

void SkinDialog::keyPressEvent(QKeyEvent* event) {
    // A panel leaves Escape and Enter to the window it sits in.
    if (!isWindow()) {
        QWidget::keyPressEvent(event);
        return;
    }
    QDialog::keyPressEvent(event);
}
