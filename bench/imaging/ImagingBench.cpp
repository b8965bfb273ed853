// SPDX-License-Identifier: GPL-3.0-or-later
// Measures the imaging code against established tools in the same run:
//   imaging_bench pipeline            per-frame pipeline: ours and GStreamer's elements
//   imaging_bench gifset SET DIR [N]  the emoticon of one frame set: ours and libimagequant
//   imaging_bench psnr GIF DIR        quality of GIF against DIR/ref*.png (EmoticonBench.h)
//   imaging_bench shots SET DIR       the camera shots of a frame set, to look at
//   imaging_bench frame PNG           one processed frame (mirror, nostalgic wash, scene), to look
//                                     at
#include <QElapsedTimer>
#include <QGuiApplication>

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gst/app/gstappsrc.h>
#include <gst/gst.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "BenchScenes.h"
#include "EmoticonBench.h"
#include "ImagingTestUtil.h"
#include "imaging/FrameGrabberCB.h"
#include "skin/ImageWrapper.h"

namespace {

// Enough frames that each one has long left the caches when it comes round again.
constexpr size_t kRingBytes = size_t(768) << 20;

// All frames lie in one contiguous buffer, 4 bytes per pixel, with no row padding. Frame(i) wraps
// i modulo count, so callers may index past the end. count must be at least 1.
struct FrameRing {
    int width = 0;
    int height = 0;
    size_t frameBytes = 0;
    int count = 0;
    std::vector<uint8_t> bytes;
    uint8_t* Frame(int i) { return bytes.data() + frameBytes * (i % count); }
};

FrameRing MakeRing(int width, int height) {
    FrameRing ring;
    ring.width = width;
    ring.height = height;
    ring.frameBytes = size_t(width) * height * 4;
    // e.g. 640×480: 1,228,800 bytes per frame gives 655 frames; 1280×720: 3,686,400 bytes gives
    // 218.
    ring.count = static_cast<int>(kRingBytes / ring.frameBytes);
    ring.bytes.resize(ring.frameBytes * ring.count);
    // Only four shots are drawn; the rest of the ring repeats them in order through i % 4.
    for (int i = 0; i < 4; ++i) {
        const QImage shot = MakeTestShot(width, height, i);
        std::memcpy(ring.Frame(i), shot.constBits(), ring.frameBytes);
    }
    for (int i = 4; i < ring.count; ++i) {
        std::memcpy(ring.Frame(i), ring.Frame(i % 4), ring.frameBytes);
    }
    return ring;
}

// Gray, mirror, a wash and an animated scene with alpha, the scene changing every third frame.
double OursMsPerFrame(FrameRing& ring) {
    CFrameGrabberCB grabber;
    quint32 nowMs = 0;
    // The clock is a local counter advanced 50 ms per frame, so the overlay's progress depends on
    // the frame count, not on how fast BufferCB runs.
    grabber.SetTickSource([&nowMs] { return nowMs; });
    grabber.SetGrayscale(true);
    grabber.SetMirror(true);
    grabber.SetTint(0x3CFFFF00);
    grabber.SetOverlay(std::make_unique<ImageWrapper>(MakeBenchScene(ring.width, ring.height, 4),
                                                      QList<int>{10, 10, 10, 10}));
    const int stride = ring.width * 4;
    // BufferCB writes into the ring (RunFrame saves its result from the same buffer), so the timed
    // pass works on frames the warm-up already processed.
    for (int i = 0; i < ring.count; ++i) {  // once round, untimed
        nowMs += 50;
        grabber.BufferCB(0, ring.Frame(i), ring.width, ring.height, stride);
    }
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < ring.count; ++i) {
        nowMs += 50;
        grabber.BufferCB(0, ring.Frame(i), ring.width, ring.height, stride);
    }
    return timer.nsecsElapsed() / 1e6 / ring.count;
}

// The floor: one read-and-write pass over each frame.
double MemoryPassMsPerFrame(FrameRing& ring) {
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < ring.count; ++i) {
        auto* p = reinterpret_cast<uint32_t*>(ring.Frame(i));
        const size_t n = ring.frameBytes / 4;
        for (size_t k = 0; k < n; ++k) {
            p[k] |= 0xFF000000u;
        }
    }
    return timer.nsecsElapsed() / 1e6 / ring.count;
}

// Copied row by row because the pixbuf's rowstride may exceed width × 4. The caller owns the
// result and releases it with g_object_unref.
GdkPixbuf* ToPixbuf(const QImage& image) {
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, rgba.width(), rgba.height());
    for (int y = 0; y < rgba.height(); ++y) {
        std::memcpy(gdk_pixbuf_get_pixels(pixbuf) + y * gdk_pixbuf_get_rowstride(pixbuf),
                    rgba.constScanLine(y), rgba.width() * 4);
    }
    return pixbuf;
}

struct SceneSwitch {
    GstElement* overlay = nullptr;
    std::vector<GdkPixbuf*> frames;
    int buffers = 0;
    int shown = 0;
};

// Advances on every third buffer reaching the scene overlay and wraps round: buffers 3, 6, 9 and
// 12 show scene frames 1, 2, 3 and 0.
GstPadProbeReturn StepScene(GstPad*, GstPadProbeInfo*, gpointer data) {
    auto* s = static_cast<SceneSwitch*>(data);
    if (++s->buffers % 3 == 0) {
        s->shown = (s->shown + 1) % static_cast<int>(s->frames.size());
        g_object_set(s->overlay, "pixbuf", s->frames[s->shown], nullptr);
    }
    return GST_PAD_PROBE_OK;
}

// The same work with GStreamer's elements: flip, desaturate, a wash and the scene on top.
double GStreamerMsPerFrame(FrameRing& ring, int frames) {
    // block=true with max-buffers=4 makes pushes wait while four buffers are queued, so the loop
    // runs at the pipeline's pace. sync=false lets fakesink take buffers as fast as they come
    // instead of at 20 fps.
    const QString description =
        QStringLiteral(
            "appsrc name=src format=time block=true max-buffers=4 "
            "caps=video/x-raw,format=BGRx,width=%1,height=%2,framerate=20/1 ! "
            "videoflip video-direction=horiz ! videobalance saturation=0 ! "
            "gdkpixbufoverlay name=tint ! gdkpixbufoverlay name=scene ! fakesink sync=false")
            .arg(ring.width)
            .arg(ring.height);
    GError* error = nullptr;
    GstElement* pipeline = gst_parse_launch(description.toUtf8().constData(), &error);
    if (pipeline == nullptr) {
        std::fprintf(stderr, "gstreamer: %s\n", error != nullptr ? error->message : "?");
        return -1;
    }
    QImage wash(ring.width, ring.height, QImage::Format_ARGB32);
    wash.fill(qRgba(255, 255, 0, 60));
    GdkPixbuf* washPixbuf = ToPixbuf(wash);
    GstElement* tint = gst_bin_get_by_name(GST_BIN(pipeline), "tint");
    g_object_set(tint, "pixbuf", washPixbuf, nullptr);
    SceneSwitch scene;
    scene.overlay = gst_bin_get_by_name(GST_BIN(pipeline), "scene");
    for (const QImage& frame : MakeBenchScene(ring.width, ring.height, 4)) {
        scene.frames.push_back(ToPixbuf(frame));
    }
    g_object_set(scene.overlay, "pixbuf", scene.frames[0], nullptr);
    GstPad* pad = gst_element_get_static_pad(scene.overlay, "sink");
    gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, StepScene, &scene, nullptr);
    gst_object_unref(pad);

    GstElement* src = gst_bin_get_by_name(GST_BIN(pipeline), "src");
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < frames; ++i) {
        GstBuffer* buffer =
            gst_buffer_new_wrapped_full(GST_MEMORY_FLAG_READONLY, ring.Frame(i), ring.frameBytes, 0,
                                        ring.frameBytes, nullptr, nullptr);
        // Timestamps of i/20 s match the 20/1 framerate in the caps.
        GST_BUFFER_PTS(buffer) = i * GST_SECOND / 20;
        GST_BUFFER_DURATION(buffer) = GST_SECOND / 20;
        gst_app_src_push_buffer(GST_APP_SRC(src), buffer);
    }
    gst_app_src_end_of_stream(GST_APP_SRC(src));
    GstBus* bus = gst_element_get_bus(pipeline);
    // Timing includes draining the pipeline up to EOS or an error; with no timeout it waits until
    // one arrives.
    GstMessage* done = gst_bus_timed_pop_filtered(
        bus, GST_CLOCK_TIME_NONE, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    const double ms = timer.nsecsElapsed() / 1e6 / frames;
    const bool failed = done == nullptr || GST_MESSAGE_TYPE(done) == GST_MESSAGE_ERROR;
    if (done != nullptr) {
        gst_message_unref(done);
    }
    gst_object_unref(bus);
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(src);
    gst_object_unref(tint);
    gst_object_unref(scene.overlay);
    gst_object_unref(pipeline);
    g_object_unref(washPixbuf);
    for (GdkPixbuf* p : scene.frames) {
        g_object_unref(p);
    }
    return failed ? -1 : ms;
}

int RunPipeline() {
    // MemoryPass, ours and GStreamer share one ring. GStreamer gets at most 300 frames, so at
    // 1280×720 it gets all 218.
    for (const QSize size : {QSize(640, 480), QSize(1280, 720)}) {
        FrameRing ring = MakeRing(size.width(), size.height());
        const double pass = MemoryPassMsPerFrame(ring);
        const double ours = OursMsPerFrame(ring);
        // With ZEMRA_BENCH_NO_GST set, GStreamer is skipped and both gstreamer_ms and speedup
        // print as 0; a failed run prints -1 and speedup 0.
        const double theirs = qEnvironmentVariableIsSet("ZEMRA_BENCH_NO_GST")
                                  ? 0.0
                                  : GStreamerMsPerFrame(ring, std::min(ring.count, 300));
        std::printf(
            "pipeline %dx%d frames=%d memory_pass_ms=%.3f ours_ms=%.3f gstreamer_ms=%.3f "
            "speedup=%.1f\n",
            size.width(), size.height(), ring.count, pass, ours, theirs,
            theirs > 0 ? theirs / ours : 0.0);
    }
    return 0;
}

// Unlike OursMsPerFrame there is no grayscale and no tick source, and the one frame is processed
// in place and saved.
int RunFrame(const QString& pngPath) {
    QImage frame = MakeTestShot(640, 480, 0);
    CFrameGrabberCB grabber;
    grabber.SetMirror(true);
    grabber.SetTint(0x3CFFFF00);
    grabber.SetOverlay(std::make_unique<ImageWrapper>(MakeBenchScene(640, 480, 1).first()));
    grabber.BufferCB(0, frame.bits(), frame.width(), frame.height(),
                     static_cast<int>(frame.bytesPerLine()));
    return frame.save(pngPath) ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Always set, replacing any QT_QPA_PLATFORM already in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    gst_init(&argc, &argv);
    const QStringList args = app.arguments();
    if (args.size() >= 2 && args[1] == QLatin1String("pipeline")) {
        return RunPipeline();
    }
    if (args.size() >= 4 && args[1] == QLatin1String("gifset")) {
        // N defaults to 7. Values below 1, including text that toInt reads as 0, become 1.
        return RunGifSet(args[2], args[3], args.size() >= 5 ? std::max(1, args[4].toInt()) : 7);
    }
    if (args.size() >= 4 && args[1] == QLatin1String("shots")) {
        return RunShots(args[2], args[3]);
    }
    if (args.size() >= 3 && args[1] == QLatin1String("frame")) {
        return RunFrame(args[2]);
    }
    if (args.size() >= 4 && args[1] == QLatin1String("psnr")) {
        return RunPsnr(args[2], args[3]);
    }
    std::fprintf(
        stderr,
        "usage: imaging_bench pipeline | gifset SET DIR [N] | psnr GIF DIR | shots SET DIR | "
        "frame PNG\n");
    return 2;
}
