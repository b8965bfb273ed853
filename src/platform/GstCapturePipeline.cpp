// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/GstCapturePipeline.h"

#include <QObject>

#include <gst/gst.h>
#include <gst/video/video.h>

#include <atomic>
#include <mutex>

#include "platform/BalanceControls.h"
#include "platform/CameraControls.h"
#include "platform/DeviceClaims.h"
#include "platform/ThreadRelay.h"
#include "platform/V4l2Controls.h"

// Holds the state that the pipeline object and the worker share. TearDown's task holds it by
// shared pointer, so it lasts past the object's destruction.
struct GstCapturePipeline::Shared {
    // The bin that owns every element below; the other element pointers are borrowed from it.
    GstElement* pipeline = nullptr;
    GstElement* source = nullptr;
    GstElement* filter = nullptr;
    GstElement* convert = nullptr;
    GstElement* sink = nullptr;
    QString deviceId;
    QByteArray v4l2Path;
    // The preferred capture mode. Start sets it before Play reads it on the worker.
    int preferredWidth = 640;
    int preferredHeight = 480;
    int preferredFps = 20;

    // The frame handlers run under handlerLock, so clearing them waits for a frame in progress.
    std::mutex handlerLock;
    FrameHandler onFrame;
    ShowHandler onShow;

    // Reports go to the owner through relay, a user-interface object; null once the owner left.
    std::mutex relayLock;
    QObject* relay = nullptr;

    // Once a frame has arrived, bus failures are reported as Lost instead of as start-up statuses.
    std::atomic<bool> firstFrameSeen{false};
    // Set by the destructor; it cancels the claim wait and mutes bus reports.
    std::atomic<bool> closing{false};
    // Set as soon as Play holds the device claim, and TearDown releases the claim only when this
    // is set.
    bool claimed = false;                           // worker thread only
    std::unique_ptr<CameraControls> controlsOwner;  // worker thread until published
    // MakeControls publishes this with release order and Controls reads it with acquire order, so
    // a reader sees a finished object. It is null before publishing and again after TearDown.
    std::atomic<CameraControls*> controls{nullptr};
};

namespace {

using Shared = GstCapturePipeline::Shared;

// Carries reports to the pipeline object on the user-interface thread. It outlives the pipeline
// object a little (deleted later), so a report may destroy the pipeline while being delivered.
class Relay : public ThreadRelay {
  public:
    GstCapturePipeline* owner = nullptr;  // null once the pipeline object is gone
};

// Any thread: hands a status to the owner on the user-interface thread.
void Report(Shared* shared, CaptureStatus status) {
    // relayLock stops the destructor from clearing relay between the check and Post, so a report
    // is either posted whole or dropped.
    std::lock_guard<std::mutex> guard(shared->relayLock);
    if (shared->relay == nullptr) {
        return;
    }
    auto* relay = static_cast<Relay*>(shared->relay);
    // The owner check runs at delivery, so a report posted just before destruction finds owner
    // null and does nothing.
    relay->Post([relay, status] {
        if (relay->owner != nullptr) {
            relay->owner->Deliver(status);
        }
    });
}

// Errors that mean the pictures cannot be turned into colour, rather than a device fault.
bool IsFormatError(GstMessage* message) {
    // Stream errors for format, wrong type or missing codec count as format errors, and so does a
    // missing plugin.
    GError* error = nullptr;
    gst_message_parse_error(message, &error, nullptr);
    bool format = false;
    if (error != nullptr) {
        format = (error->domain == GST_STREAM_ERROR &&
                  (error->code == GST_STREAM_ERROR_FORMAT ||
                   error->code == GST_STREAM_ERROR_WRONG_TYPE ||
                   error->code == GST_STREAM_ERROR_CODEC_NOT_FOUND)) ||
                 (error->domain == GST_CORE_ERROR && error->code == GST_CORE_ERROR_MISSING_PLUGIN);
        g_error_free(error);
    }
    // A not-negotiated flow return in the error details also counts: the elements could not agree
    // on caps.
    const GstStructure* details = nullptr;
    gst_message_parse_error_details(message, &details);
    gint flow = GST_FLOW_OK;
    if (details != nullptr && gst_structure_get_int(details, "flow-return", &flow) &&
        flow == GST_FLOW_NOT_NEGOTIATED) {
        format = true;
    }
    return format;
}

// A sync handler runs on whichever thread posted the message, the streaming thread included. Every
// message is dropped and unreffed here, so nothing queues on the bus, and failures are ignored
// once closing is set.
GstBusSyncReply OnBusMessage(GstBus*, GstMessage* message, gpointer data) {
    auto* shared = static_cast<Shared*>(data);
    const GstMessageType type = GST_MESSAGE_TYPE(message);
    // A camera has no end: the end of its stream is a failure like an error.
    if ((type == GST_MESSAGE_ERROR || type == GST_MESSAGE_EOS) && !shared->closing.load()) {
        // After a first frame any failure is Lost. Before it, a format error gives NoTrueColour
        // and anything else, end of stream included, gives CannotOpen.
        if (shared->firstFrameSeen.load()) {
            Report(shared, CaptureStatus::Lost);
        } else if (type == GST_MESSAGE_ERROR && IsFormatError(message)) {
            Report(shared, CaptureStatus::NoTrueColour);
        } else {
            Report(shared, CaptureStatus::CannotOpen);
        }
    }
    gst_message_unref(message);
    return GST_BUS_DROP;
}

// Cleanup for the QImage handed to onShow. It unmaps the frame and drops the buffer reference
// taken for it, and deletes the frame last because the buffer pointer is read from it.
void ReleaseShownFrame(void* data) {
    auto* frame = static_cast<GstVideoFrame*>(data);
    GstBuffer* buffer = frame->buffer;
    gst_video_frame_unmap(frame);
    gst_buffer_unref(buffer);
    delete frame;
}

// Gives the running time now, the clock's time minus the pipeline's base time in seconds. For
// example, clock 12.5 s with base 10 s gives 2.5 s; without a clock, or before base time, it gives
// -1.
double RunningTimeNowSec(GstElement* pipeline) {
    GstClock* clock = gst_element_get_clock(pipeline);
    if (clock == nullptr) {
        return -1.0;
    }
    const GstClockTime now = gst_clock_get_time(clock);
    gst_object_unref(clock);
    const GstClockTime base = gst_element_get_base_time(pipeline);
    return now >= base ? static_cast<double>(now - base) / GST_SECOND : -1.0;
}

// Running time of a buffer's timestamp on the pad's current segment, in seconds; -1 if unknown.
double RunningTimeSec(GstPad* pad, GstBuffer* buffer) {
    const GstClockTime pts = GST_BUFFER_PTS(buffer);
    GstEvent* event = gst_pad_get_sticky_event(pad, GST_EVENT_SEGMENT, 0);
    // Both a valid timestamp and a segment are needed, and the event reference is dropped on every
    // path.
    if (!GST_CLOCK_TIME_IS_VALID(pts) || event == nullptr) {
        if (event != nullptr) {
            gst_event_unref(event);
        }
        return -1.0;
    }
    const GstSegment* segment = nullptr;
    gst_event_parse_segment(event, &segment);
    const GstClockTime running = gst_segment_to_running_time(segment, GST_FORMAT_TIME, pts);
    gst_event_unref(event);
    return GST_CLOCK_TIME_IS_VALID(running) ? static_cast<double>(running) / GST_SECOND : -1.0;
}

// NO_REF stops the frame map from taking its own buffer reference, so a buffer that was writable
// stays writable. For the read map, the explicit gst_buffer_ref is the one ReleaseShownFrame gives
// back.
constexpr auto kWriteMap =
    static_cast<GstMapFlags>(static_cast<unsigned>(GST_MAP_READWRITE) |
                             static_cast<unsigned>(GST_VIDEO_FRAME_MAP_FLAG_NO_REF));
constexpr auto kReadMap = static_cast<GstMapFlags>(
    static_cast<unsigned>(GST_MAP_READ) | static_cast<unsigned>(GST_VIDEO_FRAME_MAP_FLAG_NO_REF));

// Streaming thread, every converted frame on its way into the sink. The frame is processed in
// place while the pipeline's reference is the only one, so no copy is made unless its memory is
// shared; afterwards a reference is kept for the screen.
GstPadProbeReturn OnFrameBuffer(GstPad* pad, GstPadProbeInfo* info, gpointer data) {
    auto* shared = static_cast<Shared*>(data);
    GstCaps* caps = gst_pad_get_current_caps(pad);
    GstVideoInfo videoInfo;
    const bool known = caps != nullptr && gst_video_info_from_caps(&videoInfo, caps) &&
                       GST_VIDEO_INFO_FORMAT(&videoInfo) == GST_VIDEO_FORMAT_BGRx;
    if (caps != nullptr) {
        gst_caps_unref(caps);
    }
    // Only BGRx frames are processed; frames in any other format, or with no caps yet, pass on
    // untouched.
    if (!known) {
        return GST_PAD_PROBE_OK;
    }
    // What the probe's data holds is the pipeline's to release, also when the frame is dropped.
    GstBuffer* buffer = gst_buffer_make_writable(GST_PAD_PROBE_INFO_BUFFER(info));
    // make_writable may hand back a copy in place of the original, so the probe data must point at
    // the buffer that travels on.
    GST_PAD_PROBE_INFO_DATA(info) = buffer;
    GstVideoFrame frame;
    if (!gst_video_frame_map(&frame, &videoInfo, buffer, kWriteMap)) {
        // Memory shared with another buffer: work on a copy of our own.
        GstBuffer* copy = gst_buffer_copy_deep(buffer);
        if (copy == nullptr) {
            return GST_PAD_PROBE_DROP;
        }
        // The copy goes downstream instead, so the pipeline's reference to the old buffer is given
        // up.
        gst_buffer_unref(buffer);
        buffer = copy;
        GST_PAD_PROBE_INFO_DATA(info) = buffer;
        if (!gst_video_frame_map(&frame, &videoInfo, buffer, kWriteMap)) {
            return GST_PAD_PROBE_DROP;
        }
    }

    CaptureFrame captured;
    captured.sampleTimeSec = RunningTimeSec(pad, buffer);
    const double now = RunningTimeNowSec(shared->pipeline);
    // Age is how long ago the frame was taken, on the running clock. For example, sample 3.20 s
    // and now 3.25 s give 0.05 s; it is 0 when either time is unknown or now comes before the
    // sample.
    captured.ageSec = captured.sampleTimeSec >= 0 && now >= captured.sampleTimeSec
                          ? now - captured.sampleTimeSec
                          : 0.0;
    // Wraps the mapped pixels without copying. In memory, BGRx has the byte order of Format_RGB32
    // on little-endian machines.
    captured.image = QImage(static_cast<uchar*>(GST_VIDEO_FRAME_PLANE_DATA(&frame, 0)),
                            GST_VIDEO_FRAME_WIDTH(&frame), GST_VIDEO_FRAME_HEIGHT(&frame),
                            GST_VIDEO_FRAME_PLANE_STRIDE(&frame, 0), QImage::Format_RGB32);
    // Held until the probe returns, so it covers onShow as well.
    std::lock_guard<std::mutex> guard(shared->handlerLock);
    if (shared->onFrame) {
        // onFrame sees the mapped pixels only during this call and with write access, so changes
        // it makes reach the shown frame and the sink.
        shared->onFrame(captured);
    }
    // Dropped before unmapping, so the image no longer points at the mapped memory.
    captured.image = QImage();
    gst_video_frame_unmap(&frame);

    // The shown image gets its own reference and mapping, which last until Qt's last copy of that
    // image calls ReleaseShownFrame. If mapping fails, the reference is given back at once.
    if (shared->onShow) {
        auto* shown = new GstVideoFrame;
        gst_buffer_ref(buffer);
        if (gst_video_frame_map(shown, &videoInfo, buffer, kReadMap)) {
            shared->onShow(QImage(static_cast<const uchar*>(GST_VIDEO_FRAME_PLANE_DATA(shown, 0)),
                                  GST_VIDEO_FRAME_WIDTH(shown), GST_VIDEO_FRAME_HEIGHT(shown),
                                  GST_VIDEO_FRAME_PLANE_STRIDE(shown, 0), QImage::Format_RGB32,
                                  ReleaseShownFrame, shown));
        } else {
            gst_buffer_unref(buffer);
            delete shown;
        }
    }
    // exchange makes only the first frame report Running.
    if (!shared->firstFrameSeen.exchange(true)) {
        Report(shared, CaptureStatus::Running);
    }
    return GST_PAD_PROBE_OK;
}

// Caps of the given media at the preferred size and frame rate, for example 640x480 at 20/1.
GstCaps* PreferredCaps(const char* media, const Shared& shared) {
    return gst_caps_new_simple(media, "width", G_TYPE_INT, shared.preferredWidth, "height",
                               G_TYPE_INT, shared.preferredHeight, "framerate", GST_TYPE_FRACTION,
                               shared.preferredFps, 1, nullptr);
}

// Tells whether the offered caps intersect media, limited to the preferred width and height when
// sizeOf is given. Frame rate is never compared.
bool Offers(GstCaps* offered, const char* media, const Shared* sizeOf) {
    GstCaps* wanted = gst_caps_new_empty_simple(media);
    if (sizeOf != nullptr) {
        gst_caps_set_simple(wanted, "width", G_TYPE_INT, sizeOf->preferredWidth, "height",
                            G_TYPE_INT, sizeOf->preferredHeight, nullptr);
    }
    const bool offers = gst_caps_can_intersect(offered, wanted);
    gst_caps_unref(wanted);
    return offers;
}

// Falls back to the first source pad when there is no static pad named src. The caller owns the
// returned reference, which may be null.
GstPad* SourcePad(GstElement* source) {
    GstPad* pad = gst_element_get_static_pad(source, "src");
    if (pad == nullptr) {
        GstIterator* pads = gst_element_iterate_src_pads(source);
        GValue item = G_VALUE_INIT;
        if (gst_iterator_next(pads, &item) == GST_ITERATOR_OK) {
            pad = static_cast<GstPad*>(gst_object_ref(g_value_get_object(&item)));
        }
        g_value_unset(&item);
        gst_iterator_free(pads);
    }
    return pad;
}

// Worker thread, device open: picks the format and links the chain. False when the device
// offers nothing that can be turned into colour.
bool LinkForOfferedFormat(Shared* shared) {
    GstPad* pad = SourcePad(shared->source);
    GstCaps* offered = pad != nullptr ? gst_pad_query_caps(pad, nullptr) : nullptr;
    if (pad != nullptr) {
        gst_object_unref(pad);
    }
    if (offered == nullptr) {
        return false;
    }
    // Preference order is raw at the preferred size, then JPEG at that size, then raw at any size,
    // then JPEG at any size. For example, a camera offering raw only at 1280x720 and JPEG at
    // 640x480, with 640x480 preferred, is read as JPEG.
    const char* media = nullptr;
    if (Offers(offered, "video/x-raw", shared)) {
        media = "video/x-raw";
    } else if (Offers(offered, "image/jpeg", shared)) {
        media = "image/jpeg";
    } else if (Offers(offered, "video/x-raw", nullptr)) {
        media = "video/x-raw";
    } else if (Offers(offered, "image/jpeg", nullptr)) {
        media = "image/jpeg";
    }
    gst_caps_unref(offered);
    if (media == nullptr) {
        return false;
    }
    // The preferred mode first, so that the source settles on it or on the nearest it has.
    GstCaps* caps = PreferredCaps(media, *shared);
    gst_caps_append(caps, gst_caps_new_empty_simple(media));
    g_object_set(shared->filter, "caps", caps, nullptr);
    // The filter keeps its own reference to the caps, so this one is dropped.
    gst_caps_unref(caps);

    GstElement* decoder = nullptr;
    if (g_strcmp0(media, "image/jpeg") == 0) {
        // JPEG needs jpegdec between the filter and convert. The decoder is added to the bin, so
        // the bin frees it even if a link below fails.
        decoder = gst_element_factory_make("jpegdec", nullptr);
        if (decoder == nullptr) {
            return false;
        }
        gst_bin_add(GST_BIN(shared->pipeline), decoder);
    }
    if (!gst_element_link(shared->source, shared->filter)) {
        return false;
    }
    if (decoder != nullptr) {
        return gst_element_link_many(shared->filter, decoder, shared->convert, nullptr);
    }
    return gst_element_link(shared->filter, shared->convert);
}

// Searches the source bin at every depth for an element made by the videobalance factory and stops
// at the first one. No reference is added to the result; the bin keeps it alive.
GstElement* FindBalance(GstElement* source) {
    if (!GST_IS_BIN(source)) {
        return nullptr;
    }
    GstIterator* children = gst_bin_iterate_recurse(GST_BIN(source));
    GstElement* found = nullptr;
    GValue item = G_VALUE_INIT;
    while (found == nullptr && gst_iterator_next(children, &item) == GST_ITERATOR_OK) {
        auto* element = static_cast<GstElement*>(g_value_get_object(&item));
        GstElementFactory* factory = gst_element_get_factory(element);
        if (factory != nullptr && g_strcmp0(GST_OBJECT_NAME(factory), "videobalance") == 0) {
            found = element;
        }
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(children);
    return found;
}

// V4L2 controls are used when a device path is known. Otherwise a videobalance inside the source
// is used if there is one; otherwise controls stay null.
void MakeControls(Shared* shared) {
    if (!shared->v4l2Path.isEmpty()) {
        shared->controlsOwner = V4l2Controls::Open(shared->v4l2Path);
    } else if (GstElement* balance = FindBalance(shared->source)) {
        shared->controlsOwner = std::make_unique<BalanceControls>(balance);
    }
    shared->controls.store(shared->controlsOwner.get(), std::memory_order_release);
}

// Worker thread: opens the device and starts streaming.
void Play(Shared* shared) {
    // closing also serves as the cancel flag, so destroying the object while this waits for the
    // previous holder ends the wait without opening anything.
    if (!DeviceClaims::Acquire(shared->deviceId, shared->closing)) {
        return;
    }
    // Recorded at once, so TearDown releases the claim even when a step below fails.
    shared->claimed = true;
    // The source is brought to READY before its pad is asked what it offers and before linking.
    if (gst_element_set_state(shared->pipeline, GST_STATE_READY) == GST_STATE_CHANGE_FAILURE) {
        Report(shared, CaptureStatus::CannotOpen);
        return;
    }
    // If destroyed while opening, it goes no further; TearDown closes whatever was opened.
    if (shared->closing.load()) {
        return;
    }
    if (!LinkForOfferedFormat(shared)) {
        Report(shared, CaptureStatus::NoTrueColour);
        return;
    }
    // Controls are made after linking and before PLAYING.
    MakeControls(shared);
    if (gst_element_set_state(shared->pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        Report(shared, CaptureStatus::CannotOpen);
    }
}

// Worker thread: closes the device and frees everything.
void TearDown(const std::shared_ptr<Shared>& shared) {
    // NULL stops streaming before the sync handler is removed and the elements are freed.
    gst_element_set_state(shared->pipeline, GST_STATE_NULL);
    GstBus* bus = gst_element_get_bus(shared->pipeline);
    gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
    gst_object_unref(bus);
    // From here on Controls returns null, before the object it pointed to is destroyed.
    shared->controls.store(nullptr);
    shared->controlsOwner.reset();
    // Unreffing the pipeline frees every element in it, the source included.
    gst_object_unref(shared->pipeline);
    shared->pipeline = nullptr;
    if (shared->claimed) {
        DeviceClaims::Release(shared->deviceId);
    }
}

}  // namespace

// Takes the source into a new pipeline bin and makes the capsfilter, converter and fakesink; the
// source and filter are linked later in Play. A factory that fails leaves its pointer null, and
// Start reports that as NoTrueColour.
GstCapturePipeline::GstCapturePipeline(GstElement* source, const QString& deviceId,
                                       const QByteArray& v4l2Path)
    : shared_(std::make_shared<Shared>()), relay_(new Relay) {
    static_cast<Relay*>(relay_)->owner = this;
    Shared* shared = shared_.get();
    shared->deviceId = deviceId;
    shared->v4l2Path = v4l2Path;
    shared->relay = relay_;
    shared->pipeline = gst_pipeline_new("capture");
    shared->source = source;
    shared->filter = gst_element_factory_make("capsfilter", "preference");
    shared->convert = gst_element_factory_make("videoconvert", nullptr);
    shared->sink = gst_element_factory_make("fakesink", nullptr);
    gst_bin_add(GST_BIN(shared->pipeline), source);
    for (GstElement* element : {shared->filter, shared->convert, shared->sink}) {
        if (element != nullptr) {
            gst_bin_add(GST_BIN(shared->pipeline), element);
        }
    }
    // The converter is fixed to BGRx output, the only format OnFrameBuffer processes.
    if (shared->convert != nullptr && shared->sink != nullptr) {
        GstCaps* caps =
            gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "BGRx", nullptr);
        gst_element_link_filtered(shared->convert, shared->sink, caps);
        gst_caps_unref(caps);
        // Frames go on as soon as they come: a live source paces them already.
        g_object_set(shared->sink, "sync", FALSE, "enable-last-sample", FALSE, nullptr);
        GstPad* pad = gst_element_get_static_pad(shared->sink, "sink");
        // The probe gets a raw Shared pointer, which stays valid because TearDown holds the Shared
        // until the pipeline is in NULL.
        gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, OnFrameBuffer, shared, nullptr);
        gst_object_unref(pad);
    }
    GstBus* bus = gst_element_get_bus(shared->pipeline);
    // The sync handler also gets the raw pointer, and TearDown removes the handler before the
    // Shared can go.
    gst_bus_set_sync_handler(bus, OnBusMessage, shared, nullptr);
    gst_object_unref(bus);
}

// The order matters. Setting closing cancels a waiting claim and mutes bus reports, and clearing
// the handlers waits for a frame in progress. Clearing relay stops new reports, clearing owner
// makes posted ones do nothing, and teardown is left to the worker.
GstCapturePipeline::~GstCapturePipeline() {
    Shared* shared = shared_.get();
    shared->closing.store(true);
    {
        std::lock_guard<std::mutex> guard(shared->handlerLock);
        shared->onFrame = nullptr;
        shared->onShow = nullptr;
    }
    {
        std::lock_guard<std::mutex> guard(shared->relayLock);
        shared->relay = nullptr;
    }
    static_cast<Relay*>(relay_)->owner = nullptr;
    relay_->deleteLater();
    worker_.Post([shared = shared_] { TearDown(shared); });
}

// Runs once; later calls do nothing. Preferences and handlers are stored before Play is posted, so
// the worker sees them.
void GstCapturePipeline::Start(FrameHandler onFrame, ShowHandler onShow, StatusHandler onStatus,
                               int preferredWidth, int preferredHeight, int preferredFps) {
    if (started_) {
        return;
    }
    started_ = true;
    onStatus_ = std::move(onStatus);
    Shared* shared = shared_.get();
    shared->preferredWidth = preferredWidth;
    shared->preferredHeight = preferredHeight;
    shared->preferredFps = preferredFps;
    {
        std::lock_guard<std::mutex> guard(shared->handlerLock);
        shared->onFrame = std::move(onFrame);
        shared->onShow = std::move(onShow);
    }
    // This status goes through the relay, so the status handler runs later and not inside Start.
    if (shared->filter == nullptr || shared->convert == nullptr || shared->sink == nullptr) {
        Report(shared, CaptureStatus::NoTrueColour);
        return;
    }
    worker_.Post([shared] { Play(shared); });
}

// Ignored before Start and after a failure was delivered. The task does nothing once closing is
// set or before the device is claimed. PAUSED stops frames without closing the pipeline, and a
// failed change reports Lost.
void GstCapturePipeline::SetRunning(bool run) {
    if (!started_ || failed_) {
        return;
    }
    worker_.Post([shared = shared_.get(), run] {
        if (shared->closing.load() || !shared->claimed) {
            return;
        }
        const GstState state = run ? GST_STATE_PLAYING : GST_STATE_PAUSED;
        if (gst_element_set_state(shared->pipeline, state) == GST_STATE_CHANGE_FAILURE) {
            Report(shared, CaptureStatus::Lost);
        }
    });
}

// Null until MakeControls publishes the object and again after TearDown; the object belongs to
// Shared.
CameraControls* GstCapturePipeline::Controls() {
    return shared_->controls.load(std::memory_order_acquire);
}

QString GstCapturePipeline::DeviceId() const {
    return shared_->deviceId;
}

void GstCapturePipeline::Deliver(CaptureStatus status) {
    // One failure is reported; nothing after it.
    if (failed_) {
        return;
    }
    // Any status other than Running sets failed_, which also makes SetRunning do nothing.
    if (status != CaptureStatus::Running) {
        failed_ = true;
    }
    // The handler may destroy this object; it runs from a copy and nothing here follows it.
    const StatusHandler handler = onStatus_;
    if (handler) {
        handler(status);
    }
}
