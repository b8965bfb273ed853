// SPDX-License-Identifier: GPL-3.0-or-later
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
#include "ui/controls/DialogControls.h"
#include "ui/controls/SkinButton.h"
#include "ui/controls/SkinPaint.h"
#include "ui/controls/SkinSlider.h"
#include "ui/controls/SkinStatic.h"
#include "ui/controls/WindowBufferCache.h"

namespace {

// Thickness of a plain window border (pixels).
constexpr int kBorderThickness = 1;
// The ids are in the order of the index names below and of buttons_: minimise, maximise, restore,
// close.
constexpr int kButtonIds[4] = {SkinDialog::kMinimiseButtonId, SkinDialog::kMaximiseButtonId,
                               SkinDialog::kRestoreButtonId, SkinDialog::kCloseButtonId};
enum { kMinimise, kMaximise, kRestore, kClose };

}  // namespace

// All four caption buttons are made here but stay hidden, out of the focus chain and never
// default; InitDialog decides which show. Each click passes its id to CaptionButtonClicked.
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

// Frees the back buffer that WindowBufferCache keeps for this window.
SkinDialog::~SkinDialog() {
    WindowBufferCache::Instance().Drop(this);
}

// A child style makes an embedded panel. Any other style gets a frameless top-level: a normal
// window when it has a minimise box, a dialog otherwise. setWindowFlags hides a widget that is
// already shown, so this belongs before showing.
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

// Button looks are loaded only while everything so far loaded completely, and a zero id leaves
// that button's look alone. Shape, button places and the frame are refreshed even for an
// incomplete look; only StyleId waits for a complete one.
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
    shape_ = FrameShape(look_);
    if (complete) {
        styleId_ = styleId;
    }
    UpdateShape();
    PlaceCaptionButtons();
    RedrawFrame();
    return complete;
}

bool SkinDialog::IsTransparent() const {
    return ShowsParentPicture(look_);
}

void SkinDialog::UpdateShape() {
    if (shape_.IsShaped()) {
        setMask(shape_.Outline(size()));
    } else {
        clearMask();
    }
}

// Example: a thick frame of thickness f and a caption of height c turn a client of w by h into w +
// 2f by h + c + f. With no caption, the top takes f like the other sides.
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
    return FrameCaptionHeight(look_.record, Metrics::kCaptionHeight);
}

// Runs once; setVisible calls it before the first show.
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
    // With a caption, the caption height replaces the top border in the shift, while the left
    // shift stays the border's.
    if (WindowStyle::HasCaption(savedStyle_)) {
        dy = CaptionHeight();
    }
    if (dx != 0 || dy != 0) {
        for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Other windows and the caption buttons keep their places; PlaceCaptionButtons places
            // the buttons.
            if (child->isWindow() ||
                std::find(buttons_.begin(), buttons_.end(), child) != buttons_.end()) {
                continue;
            }
            child->move(child->pos() + QPoint(dx, dy));
        }
    }

    // Maximise and restore share one flag because SyncCaptionButtons shows one of them at a time.
    // Close always exists with a system menu.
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
    // The result is that of OnInitDialog; a second call returns true without calling it.
    return OnInitDialog();
}

void SkinDialog::setVisible(bool visible) {
    if (visible && !initialised_) {
        InitDialog();
    }
    QDialog::setVisible(visible);
}

// Caption button ids win over controls, but only for buttons that InitDialog created.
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
    // Maximise and restore share btnMaxRect, as only one of them shows.
    const StyleRect places[4] = {r.btnMinRect, r.btnMaxRect, r.btnMaxRect, r.btnClsRect};
    for (int i = 0; i < 4; ++i) {
        if (buttonCreated_[i]) {
            buttons_[i]->setGeometry(CaptionButtonRect(places[i], width()));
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

// The normal geometry is kept only when leaving the normal state, so maximising twice does not
// overwrite it with the maximised one. After a grace period, SettleGeometry checks what the window
// system made of the request.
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

// The minimum size is first bounded by the work area, so the window can fit even if its minimum
// was larger. A window bigger than the area is cut to it, centred, and its top-left then pushed
// back inside the area.
void SkinDialog::PlaceOnWorkArea(QSize preferred) {
    if (!isWindow() || screen() == nullptr) {
        resize(preferred);
        return;
    }
    const QRect area = screen()->availableGeometry();
    setMinimumSize(minimumSize().boundedTo(area.size()));
    QRect geometry(QPoint(0, 0), preferred.boundedTo(area.size()).expandedTo(minimumSize()));
    geometry.moveCenter(area.center());
    geometry.moveTopLeft(
        QPoint(std::max(geometry.left(), area.left()), std::max(geometry.top(), area.top())));
    setGeometry(geometry);
}

// If the window system left a maximised window off the work area, the window is set to the work
// area and the maximised flag is put back. maximisedItself_ then lets a later restore that still
// finds the work-area geometry go back to normalGeometry_.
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
    return FrameHitTest(p, size(), savedStyle_, CaptionHeight(), isMaximized());
}

// Parts pile up until the next paint draws them all.
void SkinDialog::RedrawFrame(std::uint32_t parts) {
    redrawParts_ |= parts;
    update();
}

// tools_ records which controls got their tooltip here.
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
    // When Ensure reports a fresh buffer, the buffer is filled with the window colour and drawn
    // whole.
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
    // Without a buffer, the window is only filled with its colour.
    if (buffer == nullptr) {
        painter.fillRect(rect(), palette().window());
        return;
    }
    // The buffer is redrawn only when parts are pending; otherwise the last picture is copied as
    // it is.
    if (redrawParts_ != 0) {
        QPainter bufferPainter(buffer);
        DrawFrame(bufferPainter, QSize(width_, height_));
        redrawParts_ = 0;
    }
    painter.drawImage(QPoint(0, 0), *buffer);
}

// A transparent look shows the parent's picture instead of the frame rows. The caption is drawn
// over either one when its row is pending.
void SkinDialog::DrawFrame(QPainter& painter, const QSize& size) {
    if (IsTransparent()) {
        painter.fillRect(QRect(QPoint(0, 0), size), palette().window());
        CopyParentPicture(parentWidget(), this, painter);
    } else {
        PaintFrameRows(painter, look_, size, redrawParts_);
    }
    if (WindowStyle::HasCaption(savedStyle_) && (redrawParts_ & kCaptionRow)) {
        PaintFrameCaption(painter, look_, windowTitle(), font(), palette().windowText().color());
    }
}

void SkinDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // width_ and height_ set the back buffer's size at the next paint.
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
    // Only resize zones get a sizing cursor; caption and client take the widget's default.
    if (EdgesOf(zone) != Qt::Edges()) {
        setCursor(CursorOf(zone));
    } else {
        unsetCursor();
    }
}

void SkinDialog::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const HitZone zone = HitTest(event->position().toPoint());
        // A maximised window stays where it is.
        const bool drags = zone == kHitCaption ? !isMaximized() : EdgesOf(zone) != Qt::Edges();
        // Press refuses client zones; anything it does not take goes to QDialog.
        if (drags && drag_.Press(zone, event->globalPosition().toPoint())) {
            event->accept();
            return;
        }
    }
    QDialog::mousePressEvent(event);
}

void SkinDialog::mouseMoveEvent(QMouseEvent* event) {
    // A drag under way takes every move; otherwise the cursor follows the zone under the mouse.
    if (drag_.Move(event->globalPosition().toPoint(), event->buttons() & Qt::LeftButton)) {
        event->accept();
        return;
    }
    UpdateCursor(HitTest(event->position().toPoint()));
    QDialog::mouseMoveEvent(event);
}

void SkinDialog::mouseReleaseEvent(QMouseEvent* event) {
    // Only a release that ends a drag is consumed.
    if (event->button() == Qt::LeftButton && drag_.Release()) {
        event->accept();
        return;
    }
    QDialog::mouseReleaseEvent(event);
}

// The first press of a double-click may have armed a drag, so it is cancelled before toggling.
// With caption buttons, the visible one decides; without them, a maximise box lets the window
// state decide.
void SkinDialog::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && HitTest(event->position().toPoint()) == kHitCaption) {
        drag_.Cancel();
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
