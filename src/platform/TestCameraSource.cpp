// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TestCameraSource.h"

#include <gst/gst.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

// fault is set right after construction in CreateTestCameraSource and read in ChangeState.
struct ZemraTestCameraSource {
    GstBin parent;
    TestCameraFault fault;
};

struct ZemraTestCameraSourceClass {
    GstBinClass parentClass;
};

// Set in ClassInit. ChangeState chains to it for every transition that it does not fail itself.
GstElementClass* sourceParentClass = nullptr;

// A hanging source waits here; a generation change releases every waiter at once.
struct HangGate {
    std::mutex lock;
    std::condition_variable released;
    // Each waiter remembers the generation it saw, so one increment releases every current waiter.
    // The predicate also guards against spurious wake-ups.
    unsigned generation = 0;
};

HangGate& TheHangGate() {
    static HangGate gate;
    return gate;
}

// Longest hang, so that a forgotten release cannot keep a test process alive for ever.
constexpr auto kLongestHang = std::chrono::seconds(60);

// Waits at most kLongestHang. Whether released or timed out, the caller goes on to fail the state
// change.
void HangUntilReleased() {
    HangGate& gate = TheHangGate();
    std::unique_lock<std::mutex> guard(gate.lock);
    const unsigned generation = gate.generation;
    gate.released.wait_for(guard, kLongestHang,
                           [&gate, generation] { return gate.generation != generation; });
}

GstStateChangeReturn ChangeState(GstElement* element, GstStateChange transition) {
    auto* self = reinterpret_cast<ZemraTestCameraSource*>(element);
    // Faults act only as the element leaves NULL for READY, that is, when a pipeline first opens
    // the camera.
    if (transition == GST_STATE_CHANGE_NULL_TO_READY) {
        if (self->fault == TestCameraFault::Hangs) {
            HangUntilReleased();
        }
        // A released Hangs camera still fails, as a busy device would. The error is posted on the
        // bus before the failure is returned.
        if (self->fault == TestCameraFault::CannotOpen || self->fault == TestCameraFault::Hangs) {
            GST_ELEMENT_ERROR(element, RESOURCE, BUSY, ("Device is busy."),
                              ("test camera opened with a fault"));
            return GST_STATE_CHANGE_FAILURE;
        }
    }
    // Every other transition, and every fault-free camera, goes through GstBin's own state
    // handling, which also moves the children.
    return sourceParentClass->change_state(element, transition);
}

void ClassInit(gpointer klass, gpointer) {
    sourceParentClass = GST_ELEMENT_CLASS(g_type_class_peek_parent(klass));
    auto* elementClass = GST_ELEMENT_CLASS(klass);
    elementClass->change_state = ChangeState;
    gst_element_class_set_static_metadata(elementClass, "Test camera", "Source/Video",
                                          "A camera whose picture is made in software", "Zemra");
}

GType SourceType() {
    static const GType type = g_type_register_static_simple(
        GST_TYPE_BIN, "ZemraTestCameraSource", sizeof(ZemraTestCameraSourceClass), ClassInit,
        sizeof(ZemraTestCameraSource), nullptr, GTypeFlags(0));
    return type;
}

// Width and height are set only when both are positive, and framerate only when fps is. For
// example, 640, 480 and 30 give width=640, height=480, framerate=30/1; zeros leave the choice to
// negotiation.
GstCaps* ModeCaps(const TestCameraSetup& setup) {
    GstCaps* caps = gst_caps_new_empty_simple("video/x-raw");
    if (setup.width > 0 && setup.height > 0) {
        gst_caps_set_simple(caps, "width", G_TYPE_INT, setup.width, "height", G_TYPE_INT,
                            setup.height, nullptr);
    }
    if (setup.fps > 0) {
        gst_caps_set_simple(caps, "framerate", GST_TYPE_FRACTION, setup.fps, 1, nullptr);
    }
    return caps;
}

void Discard(GstElement* element) {
    if (element != nullptr) {
        // Sinks a floating reference before dropping it, so an element that was never added to a
        // bin is freed all the same.
        gst_object_unref(gst_object_ref_sink(element));
    }
}

// Chains the elements inside the bin and exposes the last one's output as "src".
bool ChainAndExpose(GstBin* bin, GstElement* first, GstElement* filter, GstElement* last) {
    // When any element is missing, the others are freed. When last is the filter it is freed only
    // once.
    if (first == nullptr || filter == nullptr || last == nullptr) {
        Discard(first);
        Discard(filter);
        if (last != filter) {
            Discard(last);
        }
        return false;
    }
    // From here the bin owns the elements. If linking fails they stay inside it and are freed when
    // the caller discards the bin.
    gst_bin_add_many(bin, first, filter, nullptr);
    if (last != filter) {
        gst_bin_add(bin, last);
    }
    const bool linked = last == filter ? gst_element_link(first, filter) == TRUE
                                       : gst_element_link_many(first, filter, last, nullptr);
    if (!linked) {
        return false;
    }
    // The ghost pad lets the whole bin act as a single source element. The local pad reference is
    // dropped once the ghost pad is made.
    GstPad* pad = gst_element_get_static_pad(last, "src");
    gst_element_add_pad(GST_ELEMENT(bin), gst_ghost_pad_new("src", pad));
    gst_object_unref(pad);
    return true;
}

}  // namespace

GstElement* CreateTestCameraSource(const TestCameraSetup& setup) {
    // The bin starts floating until a pipeline takes it, or Discard sinks and frees it.
    auto* element = static_cast<GstElement*>(g_object_new(SourceType(), nullptr));
    reinterpret_cast<ZemraTestCameraSource*>(element)->fault = setup.fault;
    GstBin* bin = GST_BIN(element);
    bool built = false;
    if (setup.fault == TestCameraFault::NoTrueColour) {
        GstElement* source = gst_element_factory_make("fakesrc", nullptr);
        GstElement* filter = gst_element_factory_make("capsfilter", nullptr);
        if (source != nullptr && filter != nullptr) {
            // A live fakesrc sends arbitrary bytes under the made-up caps, so nothing expecting
            // raw video can use them.
            g_object_set(source, "is-live", TRUE, "sizetype", 2, "sizemax", 4096, nullptr);
            GstCaps* caps = gst_caps_new_empty_simple("video/x-zemra-undecodable");
            g_object_set(filter, "caps", caps, nullptr);
            gst_caps_unref(caps);
        }
        built = ChainAndExpose(bin, source, filter, filter);
    } else {
        GstElement* source = gst_element_factory_make("videotestsrc", nullptr);
        GstElement* filter = gst_element_factory_make("capsfilter", nullptr);
        // Created even when the source or filter fails; ChainAndExpose then frees it. It is named
        // "balance" so that it can be looked up by name in the bin.
        GstElement* balance = gst_element_factory_make("videobalance", "balance");
        if (source != nullptr && filter != nullptr) {
            // Colour bars sliding sideways: colours for the effects to work on, and every frame
            // differs from the one before.
            g_object_set(source, "is-live", TRUE, "horizontal-speed", setup.still ? 0 : 4, nullptr);
            // Set by its nick through string conversion.
            gst_util_set_object_arg(G_OBJECT(source), "pattern", "smpte");
            if (setup.fault == TestCameraFault::Stops) {
                // The Stops fault ends the stream after six frames.
                g_object_set(source, "num-buffers", 6, nullptr);
            }
            GstCaps* caps = ModeCaps(setup);
            g_object_set(filter, "caps", caps, nullptr);
            gst_caps_unref(caps);
        }
        built = ChainAndExpose(bin, source, filter, balance);
    }
    // Discard works on the bin too, freeing it together with any children already added.
    if (!built) {
        Discard(element);
        return nullptr;
    }
    return element;
}

void ReleaseHangingTestCameraSources() {
    // Increments and notifies under the lock, so a source that has just read the generation cannot
    // miss the release.
    HangGate& gate = TheHangGate();
    std::lock_guard<std::mutex> guard(gate.lock);
    ++gate.generation;
    gate.released.notify_all();
}
