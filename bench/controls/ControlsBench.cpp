// SPDX-License-Identifier: GPL-3.0-or-later
// Paint and layout costs of the skinned windows on the default skin, offscreen.
//   build/bench/controls_bench [--skin <path>] [benchmark options]

#include <QApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "skin/SkinManager.h"
#include "ui/controls/SkinButton.h"
#include "ui/controls/SkinDialog.h"
#include "ui/controls/SkinSlider.h"
#include "ui/controls/WidgetItem.h"
#include "ui/controls/layout/LayoutBox.h"

namespace {

// The main window's frame, the dialogs' push button and the camera sliders of the default skin.
constexpr std::uint32_t kMainWindowStyle = 100016;
constexpr std::uint32_t kPushButtonStyle = 100006;
constexpr std::uint32_t kSliderStyle = 100020;

// Redrawing the whole frame of a main window into its back buffer and copying it out, as after a
// resize.
void BM_FrameRedraw(benchmark::State& state) {
    SkinDialog window(nullptr, WindowStyle::kMainWindow);
    window.ApplyDialogStyle(kMainWindowStyle);
    window.resize(int(state.range(0)), int(state.range(1)));
    window.InitDialog();
    QImage screen(window.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        window.RedrawFrame();
        window.render(&screen, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    }
    state.SetLabel(std::to_string(state.range(0)) + "x" + std::to_string(state.range(1)));
}
BENCHMARK(BM_FrameRedraw)->Args({1056, 696})->Args({1920, 1050})->Unit(benchmark::kMicrosecond);

// A paint that reuses the buffer: the window only copies it out.
void BM_FramePaintFromBuffer(benchmark::State& state) {
    SkinDialog window(nullptr, WindowStyle::kMainWindow);
    window.ApplyDialogStyle(kMainWindowStyle);
    window.resize(1056, 696);
    window.InitDialog();
    QImage screen(window.size(), QImage::Format_ARGB32_Premultiplied);
    window.render(&screen, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    for (auto _ : state) {
        window.render(&screen, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    }
}
BENCHMARK(BM_FramePaintFromBuffer)->Unit(benchmark::kMicrosecond);

// One paint of a push button (as on hover): parent picture, frame, caption.
void BM_ButtonRepaint(benchmark::State& state) {
    SkinDialog window(nullptr, WindowStyle::kMainWindow);
    window.ApplyDialogStyle(kMainWindowStyle);
    window.resize(400, 300);
    auto* button = new SkinButton(QStringLiteral("确定"), SkinButton::kPush, &window);
    button->ApplyButtonStyle(kPushButtonStyle);
    button->setGeometry(40, 60, 75, 21);
    QImage screen(window.size(), QImage::Format_ARGB32_Premultiplied);
    window.render(&screen, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    QImage part(button->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        button->render(&part, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    }
}
BENCHMARK(BM_ButtonRepaint)->Unit(benchmark::kMicrosecond);

// One paint of a camera slider: parent picture, channel, thumb.
void BM_SliderRepaint(benchmark::State& state) {
    SkinDialog window(nullptr, WindowStyle::kMainWindow);
    window.ApplyDialogStyle(kMainWindowStyle);
    window.resize(400, 300);
    auto* slider = new SkinSlider(Qt::Horizontal, &window);
    slider->ApplySliderStyle(kSliderStyle);
    slider->setGeometry(40, 60, 150, 20);
    QImage screen(window.size(), QImage::Format_ARGB32_Premultiplied);
    window.render(&screen, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    QImage part(slider->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        slider->render(&part, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    }
}
BENCHMARK(BM_SliderRepaint)->Unit(benchmark::kMicrosecond);

// Laying out a main-window-like tree: three columns, rows of buttons, a keep-aspect preview.
void BM_LayoutTree(benchmark::State& state) {
    QWidget window;
    std::vector<QWidget*> widgets;
    const auto widget = [&] {
        widgets.push_back(new QWidget(&window));
        return widgets.back();
    };
    LayoutBox root(QSize(), kLayoutHorizontal);
    auto* left = root.Add(std::make_unique<LayoutBox>(QSize(160, 0), kLayoutVertical));
    for (int i = 0; i < 12; ++i) {
        left->Add(MakeWidgetItem(widget(), {150, 22}, kLayoutFill | kLayoutMarginAll, 0, 2));
    }
    auto* middle = root.Add(std::make_unique<LayoutBox>(QSize(), kLayoutVertical, 1));
    middle->Add(MakeWidgetItem(widget(), {640, 480}, kLayoutKeepAspect | kLayoutCentre, 1));
    auto* row = middle->Add(std::make_unique<LayoutBox>(QSize(), kLayoutHorizontal));
    for (int i = 0; i < 8; ++i) {
        row->Add(MakeWidgetItem(widget(), {60, 40}, kLayoutCentre, 1));
    }
    root.Add(MakeWidgetItem(widget(), {260, 400}, kLayoutFill));
    int width = 1000;
    for (auto _ : state) {
        width = width == 1000 ? 1200 : 1000;
        root.Layout({0, 0}, {width, 700}, nullptr);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(widgets.size()));
}
BENCHMARK(BM_LayoutTree)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char* argv[]) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    QString skin =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/Data/Skin/default.src");
    for (int i = 1; i + 1 < argc; ++i) {
        if (QString::fromLocal8Bit(argv[i]) == QStringLiteral("--skin")) {
            skin = QString::fromLocal8Bit(argv[i + 1]);
        }
    }
    if (!SkinManager::Instance().Load(skin)) {
        std::fprintf(stderr, "controls_bench: cannot load the skin %s\n", qPrintable(skin));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
