// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QSet>

#include <array>
#include <cstdint>

#include "skin/FramePainter.h"
#include "skin/FrameShape.h"
#include "skin/SkinLooks.h"
#include "ui/controls/FrameDrag.h"
#include "ui/controls/FrameHitTest.h"
#include "ui/controls/ToolTipHost.h"
#include "ui/controls/WindowStyle.h"

class SkinButton;

// The base of every skinned window and panel. It draws its own caption, borders, background,
// icon, title and caption buttons from a `Dialog` record through a back buffer, answers hit
// tests itself (caption drags the window, edges and corners resize it), cuts its corners into
// shape from the corner images, and hosts the tooltips of its controls. As a top-level window it
// is frameless; with WindowStyle::kChild it is a panel inside its parent.
//
// Use: construct, ApplyDialogStyle(id), build the controls (CreateDialogFromTemplate does it from
// a window template), then show; InitDialog runs once before the first show (or when called).
class SkinDialog : public QDialog, public ToolTipHost {
    Q_OBJECT

  public:
    // Command ids of the caption buttons.
    static constexpr int kMinimiseButtonId = 0xABCD;
    static constexpr int kMaximiseButtonId = 0xABCE;
    static constexpr int kRestoreButtonId = 0xABCF;
    static constexpr int kCloseButtonId = 0xABD0;

    // Parts of the frame to draw into the back buffer at the next paint.
    enum FramePart : std::uint32_t {
        kCaptionRow = FrameRows::kCaption,  // with icon and title
        kMiddleRow = FrameRows::kMiddle,    // side borders and background
        kBottomRow = FrameRows::kBottom,
        kWholeFrame = FrameRows::kAll,
    };

    // Where a point of the window lies (FrameHitTest).
    using HitZone = FrameHitZone;
    using enum FrameHitZone;

    explicit SkinDialog(QWidget* parent = nullptr,
                        std::uint32_t windowStyle = WindowStyle::kPopupDialog);
    ~SkinDialog() override;

    // The window's style before its frame was taken over (WindowStyle bits). Set it before the
    // window is shown.
    void SetWindowStyle(std::uint32_t windowStyle);
    std::uint32_t SavedStyle() const { return savedStyle_; }

    // Takes the look of the `Dialog` record and its caption buttons' `Button` records. False,
    // keeping whatever was resolved, when the record or anything it names is missing.
    bool ApplyDialogStyle(std::uint32_t styleId);
    std::uint32_t StyleId() const { return styleId_; }
    const DialogLook& Look() const { return look_; }

    // The window size that gives this client size (in pixels, under the caption and inside the
    // borders that the style asks for).
    QSize WindowSizeForClient(QSize client) const;

    // Start-up, once: moves the controls below the caption and inside the border, creates the
    // caption buttons the style asks for, then calls OnInitDialog. Runs by itself before the
    // window is first shown.
    bool InitDialog();
    bool IsInitialised() const { return initialised_; }

    // The control with that numeric id (caption buttons included), or null.
    QWidget* control(int id) const;
    template <typename Control>
    Control* control(int id) const {
        return qobject_cast<Control*>(control(id));
    }
    // The caption button with that id if the style created it, else null.
    SkinButton* CaptionButton(int id) const;

    HitZone HitTest(const QPoint& clientPoint) const;
    int CaptionHeight() const;

    // Marks frame parts for drawing into the back buffer and schedules a paint.
    void RedrawFrame(std::uint32_t parts = kWholeFrame);
    std::uint32_t RedrawParts() const { return redrawParts_; }

    // Maximise and restore through the window system; where it leaves the geometry alone (no
    // window manager), the window sizes itself after a short grace period. Maximised, the window
    // covers exactly the work area of its screen.
    void Maximise();
    void Restore();
    static constexpr int kWindowSystemGraceMs = 200;

    // Places a top-level window on the work area of its screen: at preferred size where the
    // area holds it, else shrunk to the area (never below the minimum size, which is itself cut
    // to the area so that the caption and its buttons stay on the screen), and centred.
    void PlaceOnWorkArea(QSize preferred);

    // Tooltip hosting for the window's skinned controls.
    void AddTool(QWidget* control, const QString& text) override;
    void DelTool(QWidget* control) override;
    int ToolCount() const { return static_cast<int>(tools_.size()); }

    void setVisible(bool visible) override;

  protected:
    // The window's own start-up after the base's; true unless it failed.
    virtual bool OnInitDialog() { return true; }
    // Draws the frame parts marked in RedrawParts() into the back buffer (logical size `size`).
    // Windows that draw more override it and call the base first.
    virtual void DrawFrame(QPainter& painter, const QSize& size);

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    bool IsTransparent() const;
    void UpdateShape();
    void PlaceCaptionButtons();
    void SyncCaptionButtons();
    void CaptionButtonClicked(int id);
    void SettleGeometry();
    void UpdateCursor(HitZone zone);

    std::uint32_t redrawParts_ = kWholeFrame;
    std::uint32_t savedStyle_ = 0;
    std::array<SkinButton*, 4> buttons_{};  // minimise, maximise, restore, close
    std::array<bool, 4> buttonCreated_{};
    int width_ = 0;
    int height_ = 0;
    // The outline cut from the corner pictures.
    FrameShape shape_;
    std::uint32_t styleId_ = 0;
    DialogLook look_;
    QSet<QWidget*> tools_;
    bool initialised_ = false;
    FrameDrag drag_{*this};
    // Geometry before the last maximise, and whether the window maximised itself.
    QRect normalGeometry_;
    bool maximisedItself_ = false;
};
