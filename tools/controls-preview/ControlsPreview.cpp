// SPDX-License-Identifier: GPL-3.0-or-later
#include "ControlsPreview.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include "PreviewPictures.h"
#include "resources/ControlFactory.h"
#include "resources/Menus.h"
#include "resources/TemplateControlsPreview.h"
#include "skin/ImageWrapper.h"
#include "ui/controls/SkinButton.h"
#include "ui/controls/SkinPictureView.h"
#include "ui/controls/SkinProgress.h"
#include "ui/controls/SkinSlider.h"
#include "ui/controls/SkinStatic.h"

namespace {

using namespace ControlsPreviewIds;

// Tells a control the mouse has come over it at pos, as the window system would.
void PretendMouseOver(QWidget* control, QPoint pos) {
    // An enter event is sent and then a button-less move at the same point, with pos given both as
    // the local and the window position.
    const QPointF global = control->mapToGlobal(QPointF(pos));
    QEnterEvent enter(pos, pos, global);
    QCoreApplication::sendEvent(control, &enter);
    QMouseEvent move(QEvent::MouseMove, pos, pos, global, Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(control, &move);
}

}  // namespace

ControlsPreview::ControlsPreview(QWidget* parent) : SkinDialog(parent) {
    // The template call is the left operand of &&, so it runs even when the style failed.
    // complete_ ends up true only if both succeed.
    complete_ = ApplyDialogStyle(kWindowStyleId);
    complete_ = CreateDialogFromTemplate(*this, kControlsPreviewTemplate) && complete_;
}

// This sets the states that persist: pictures, progress and slider values, checks and the visited
// link. The states that depend on focus, press or hover are left to ShowStates, which runs last
// here and is called again by main once the window is exposed.
bool ControlsPreview::OnInitDialog() {
    control<SkinPictureView>(kPictureAnimated)->SetPicture(MakeAnimatedPicture());
    control<SkinPictureView>(kPictureLarge)->SetPicture(MakeLargePicture());
    control<SkinPictureView>(kPictureSmall)->SetPicture(MakeSmallPicture());
    control<SkinProgress>(kProgressEmpty)->setValue(0);
    control<SkinProgress>(kProgressHalf)->setValue(50);
    control<SkinProgress>(kProgressFull)->setValue(100);
    control<SkinSlider>(kSliderNormal)->setValue(20);
    control<SkinSlider>(kSliderHover)->setValue(50);
    control<SkinSlider>(kSliderDisabled)->setValue(80);
    control<SkinButton>(kCheckOn)->SetCheck(1);
    control<SkinButton>(kRadioNormal)->SetCheck(1);
    control<SkinButton>(kTabOnline)->SetCheck(1);
    control<SkinStatic>(kLinkVisited)->SetVisited(true);
    // Each click on the mode button reopens the menu through OpenModeMenu.
    connect(control<SkinButton>(kMenuButton), &QAbstractButton::clicked, this,
            &ControlsPreview::OpenModeMenu);
    ShowStates();
    return true;
}

void ControlsPreview::ShowStates() {
    control<SkinButton>(kPushPressed)->setDown(true);
    control<SkinButton>(kPushFocused)->setFocus();
    PretendMouseOver(control(kPushHover), QPoint(5, 5));
    PretendMouseOver(control(kLinkHover), QPoint(5, 5));
    auto* slider = control<SkinSlider>(kSliderHover);
    // The pointer goes to the centre of the thumb, wherever the value 50 has placed it, so the
    // hover lands on the thumb rather than on the track.
    PretendMouseOver(slider, slider->ThumbRect().center());
}

void ControlsPreview::OpenModeMenu() {
    // The menu is owned here and destroyed when the method returns, after TrackPopupMenu has given
    // back the chosen command.
    std::unique_ptr<QMenu> menu = LoadMenu(kMenuId);
    QWidget* button = control(kMenuButton);
    const int command =
        TrackPopupMenu(GetSubMenu(menu.get(), 0), button->mapToGlobal(QPoint(0, button->height())));
    // Any other result leaves the button's text as it was.
    if (command == kCommandSingle || command == kCommandSeries) {
        static_cast<SkinButton*>(button)->setText(
            command == kCommandSingle ? QStringLiteral("单拍模式") : QStringLiteral("连拍模式"));
    }
}

QImage ControlsPreview::Screenshot() {
    const qreal ratio = devicePixelRatioF();
    // The image is sized in device pixels. For example, a 400 × 300 window at ratio 1.5 gives 600
    // × 450. Setting the ratio lets the painter keep working in window coordinates.
    QImage shot((QSizeF(size()) * ratio).toSize(), QImage::Format_RGB32);
    shot.setDevicePixelRatio(ratio);
    // The fill comes before render, so pixels the window does not paint, such as the corners its
    // shape cuts away, keep the desk colour.
    shot.fill(QColor(0x4A, 0x55, 0x60));
    QPainter painter(&shot);
    render(&painter, QPoint(), QRegion(), RenderFlags(DrawWindowBackground | DrawChildren));
    return shot;
}
