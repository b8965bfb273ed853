// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/MainLayout.h"

#include <QWidget>

#include <algorithm>

#include "platform/Metrics.h"
#include "resources/TemplateMainWindow.h"
#include "ui/controls/SkinDialog.h"
#include "ui/controls/WidgetItem.h"

namespace {

using namespace MainWindowIds;

std::unique_ptr<LayoutItem> Gap(int width, int height) {
    return std::make_unique<LayoutItem>(QSize(width, height), 0);
}

std::unique_ptr<LayoutItem> Spring() {
    return std::make_unique<LayoutItem>(QSize(0, 0), 0, 1);
}

// A row takes its width from its parent and only fixes its height.
std::unique_ptr<LayoutBox> Row(int height) {
    return std::make_unique<LayoutBox>(QSize(0, height), kLayoutHorizontal);
}

// Space kept free at the bottom, above the bottom border picture.
constexpr int kBottomGap = 10;

}  // namespace

// The box tree is built once here; nothing is placed until Arrange runs.
MainLayout::MainLayout(SkinDialog& window, const MainLayoutWindows& windows)
    : window_(window), windows_(windows) {
    Build();
}

MainLayout::~MainLayout() = default;

void MainLayout::Build() {
    // Wraps a control of the window's template, found by its id, as a layout item.
    const auto item = [this](int id, QSize size, std::uint32_t flags) {
        return MakeWidgetItem(window_.control(id), size, flags);
    };
    const std::uint32_t leftMiddle = kLayoutAlignLeft | kLayoutCentreV;

    root_ = std::make_unique<LayoutBox>(QSize(600, 300), kLayoutHorizontal);

    // Left column: the camera group, the mirror switch and the effect group.
    auto* left = root_->Add(std::make_unique<LayoutBox>(QSize(150, 0), kLayoutVertical));
    // left_, centre_ and right_ point into the tree that root_ owns; MinimumWindowSize reads their
    // least sizes.
    left_ = left;
    left->Add(Gap(0, 5));
    auto* cameraRow = left->Add(Row(28));
    cameraRow->Add(Gap(12, 0));
    cameraRow->Add(item(kCameraCaption, {60, 22}, leftMiddle));
    cameraRow->Add(Spring());
    cameraRow->Add(item(kResetCamera, {42, 17}, kLayoutCentreV));
    cameraRow->Add(Gap(11, 0));
    // Label and slider share the column's 150 pixels, so the slider ends where the reset
    // button does.
    const std::array<std::pair<int, int>, 4> sliders = {{{kBrightnessLabel, kBrightness},
                                                         {kContrastLabel, kContrast},
                                                         {kSaturationLabel, kSaturation},
                                                         {kSharpnessLabel, kSharpness}}};
    // Each row is 12 + 46 + 81 = 139 pixels, leaving 11 of the 150; that is the same gap the reset
    // buttons keep from the edge.
    for (const auto& [label, slider] : sliders) {
        auto* row = left->Add(Row(28));
        row->Add(Gap(12, 0));
        row->Add(item(label, {46, 22}, leftMiddle));
        row->Add(item(slider, {81, 24}, leftMiddle));
    }
    // The two springs split the room left by the two 54-pixel switches, so the pair sits centred
    // in the column.
    auto* mirrorRow = left->Add(Row(28));
    mirrorRow->Add(Spring());
    mirrorRow->Add(item(kMirror, {54, 22}, kLayoutCentre));
    mirrorRow->Add(item(kTrueSide, {54, 22}, kLayoutCentre));
    mirrorRow->Add(Spring());
    left->Add(Gap(0, 6));
    auto* effectRow = left->Add(Row(30));
    effectRow->Add(Gap(12, 0));
    effectRow->Add(item(kEffectCaption, {60, 22}, leftMiddle));
    effectRow->Add(Spring());
    effectRow->Add(item(kResetEffect, {42, 17}, kLayoutCentreV));
    effectRow->Add(Gap(11, 0));
    left->Add(item(kEffectList, {92, 427}, kLayoutAlignTop | kLayoutCentreH));

    // Centre column: the preview keeps its size and takes the spare height, centred; short of
    // room it shrinks keeping its aspect ratio.
    auto* centre =
        root_->Add(std::make_unique<LayoutBox>(QSize(), kLayoutVertical | kLayoutFill, 1));
    centre_ = centre;
    centre->Add(MakeWidgetItem(window_.control(kPreview), kPreviewSize,
                               kLayoutCentre | kLayoutKeepAspect | kLayoutMarginTop, 1, 8));
    centre->Add(
        MakeWidgetItem(windows_.shootBar, kShootBarSize, kLayoutFill | kLayoutMarginAll, 0, 1));
    centre->Add(Gap(0, 3));
    centre->Add(MakeWidgetItem(windows_.photoStrip, kStripSize, kLayoutFill));

    // Right column: the gallery tabs and the gallery.
    auto* right =
        root_->Add(std::make_unique<LayoutBox>(QSize(231, 0), kLayoutVertical | kLayoutFill));
    right_ = right;
    right->Add(Gap(0, 5));
    auto* tabs = right->Add(Row(30));
    tabs->Add(Spring());
    tabs->Add(item(kOnlineTab, {70, 26}, kLayoutAlignTop | kLayoutCentreH));
    tabs->Add(item(kLocalTab, {70, 26}, kLayoutAlignTop | kLayoutCentreH));
    tabs->Add(Spring());
    right->Add(MakeWidgetItem(windows_.gallery, {224, 100},
                              kLayoutFill | kLayoutMarginLeft | kLayoutMarginRight, 1, 7));
    right->Add(Gap(0, kBottomGap));
}

// The window's rectangle inset by the frame on three sides; the top also clears the caption, and
// the bottom clears the bottom border picture plus kBottomGap.
QRect MainLayout::ComputeRootArea() const {
    const int side = Metrics::kFrameThickness;
    const int bottomBorder = window_.Look().bottomLeft.height();
    const QRect client = window_.rect();
    return QRect(QPoint(client.left() + side, client.top() + side + window_.CaptionHeight()),
                 QPoint(client.right() - side, client.bottom() - side - bottomBorder - kBottomGap));
}

// Counts on Build having run in the constructor, since the column pointers are read without
// checks.
QSize MainLayout::MinimumWindowSize() const {
    const QSize left = left_->GetMinSize();
    const QSize right = right_->GetMinSize();
    // The preview scaled to the centre's least width stands in for its full height.
    const int previewHeight = kPreviewSize.height() * kLeastCentreWidth / kPreviewSize.width();
    // The centre's least height with the full 480 swapped for the scaled 369.
    const int centreHeight = centre_->GetMinSize().height() - kPreviewSize.height() + previewHeight;
    const int rootWidth = left.width() + kLeastCentreWidth + right.width();
    // The columns stand side by side, so the tallest one sets the height.
    const int rootHeight = std::max({left.height(), centreHeight, right.height()});
    const int side = Metrics::kFrameThickness;
    const int bottom = window_.Look().bottomLeft.height() + kBottomGap;
    // The frame counts on both sides in each direction; the caption and the bottom border picture
    // with its gap count once each.
    return QSize(2 * side + rootWidth, 2 * side + window_.CaptionHeight() + bottom + rootHeight);
}

void MainLayout::Arrange() {
    rootArea_ = ComputeRootArea();
    // Must come before the hand placement below, which copies geometry the box layout has just
    // set.
    root_->Layout(rootArea_.topLeft(), rootArea_.size(), nullptr);

    // The mode tabs sit on the caption's bottom edge: tabTop is the caption height less 29.
    const int tabTop = window_.CaptionHeight() - kModeTabSize.height();
    window_.control(kPhotoTab)->setGeometry(QRect(QPoint(kPhotoTabX, tabTop), kModeTabSize));
    window_.control(kEmoticonTab)->setGeometry(QRect(QPoint(kEmoticonTabX, tabTop), kModeTabSize));
    // The settings link keeps 140 pixels from the right edge however wide the window is, 1 pixel
    // below the top.
    window_.control(kSettingsLink)
        ->setGeometry(
            QRect(QPoint(window_.width() - kSettingsLinkFromRight, 1), kSettingsLinkSize));

    // The picture view and the no-camera panel cover exactly the preview, the scene list covers
    // the gallery and the emoticon strip covers the photo strip, so each pair swaps in the same
    // place.
    const QRect preview = window_.control(kPreview)->geometry();
    window_.control(kPictureView)->setGeometry(preview);
    windows_.noCameraPanel->setGeometry(preview);
    window_.control(kSceneList)->setGeometry(windows_.gallery->geometry());
    windows_.emoticonStrip->setGeometry(windows_.photoStrip->geometry());
}
