// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/GstSoundPlayer.h"

#include <QFileInfo>
#include <QUrl>

#include <gst/gst.h>

#include "platform/GstInit.h"

namespace {

// Releases the audio device as soon as a sound has ended.
gboolean OnBusMessage(GstBus*, GstMessage* message, gpointer data) {
    // This is the playbin given to the bus watch in EnsurePipeline; the callback takes no
    // reference of its own.
    auto* playbin = static_cast<GstElement*>(data);
    if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS ||
        GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
        // Dropping to NULL after the end or an error releases the audio device, so IsPlaying then
        // reports false and the next Play starts clean.
        gst_element_set_state(playbin, GST_STATE_NULL);
    }
    // Returning TRUE keeps the watch installed for later sounds.
    return TRUE;
}

}  // namespace

GstSoundPlayer::GstSoundPlayer() = default;

// The pipeline is stopped before its watch is removed and the last reference is dropped.
GstSoundPlayer::~GstSoundPlayer() {
    if (playbin_ != nullptr) {
        gst_element_set_state(playbin_, GST_STATE_NULL);
        if (busWatch_ != 0) {
            // A zero id means no watch was installed, so there is nothing to remove.
            g_source_remove(busWatch_);
        }
        gst_object_unref(playbin_);
    }
}

// Builds the playbin on first use. If the element cannot be made, playbin_ stays null and the next
// call tries again.
bool GstSoundPlayer::EnsurePipeline() {
    if (playbin_ != nullptr) {
        return true;
    }
    if (!EnsureGStreamer()) {
        return false;
    }
    playbin_ = gst_element_factory_make("playbin", nullptr);
    if (playbin_ == nullptr) {
        return false;
    }
    // Audio only: no video or subtitle branches.
    g_object_set(playbin_, "flags", 0x2, nullptr);
    // An unset or empty variable leaves playbin's own sink choice in place.
    const QByteArray sinkDescription = qgetenv("ZEMRA_AUDIO_SINK");
    if (!sinkDescription.isEmpty()) {
        GError* error = nullptr;
        // TRUE ghosts the bin's unlinked pads so it acts as a single sink; when no bin comes back,
        // the default sink stays.
        GstElement* sink =
            gst_parse_bin_from_description(sinkDescription.constData(), TRUE, &error);
        if (sink != nullptr) {
            g_object_set(playbin_, "audio-sink", sink, nullptr);
        }
        if (error != nullptr) {
            g_error_free(error);
        }
    }
    GstBus* bus = gst_element_get_bus(playbin_);
    // The watch runs on the default main context, so end and error messages are handled only while
    // the program's main loop runs.
    busWatch_ = gst_bus_add_watch(bus, OnBusMessage, playbin_);
    gst_object_unref(bus);
    return true;
}

bool GstSoundPlayer::Play(const QString& filePath) {
    const QFileInfo info(filePath);
    if (!info.isFile() || !EnsurePipeline()) {
        return false;
    }
    // Cut off whatever is playing, then start the new file from its beginning.
    gst_element_set_state(playbin_, GST_STATE_NULL);
    // The absolute path becomes an encoded file URI, which is what playbin's uri property takes.
    const QByteArray uri = QUrl::fromLocalFile(info.absoluteFilePath()).toEncoded();
    g_object_set(playbin_, "uri", uri.constData(), nullptr);
    currentFile_ = info.absoluteFilePath();
    // A change still in progress counts as success, and only an outright failure returns false;
    // currentFile_ is already set either way.
    return gst_element_set_state(playbin_, GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE;
}

void GstSoundPlayer::Stop() {
    if (playbin_ != nullptr) {
        gst_element_set_state(playbin_, GST_STATE_NULL);
    }
}

bool GstSoundPlayer::IsPlaying() const {
    if (playbin_ == nullptr) {
        return false;
    }
    GstState state = GST_STATE_NULL;
    GstState pending = GST_STATE_VOID_PENDING;
    // A zero timeout returns at once, so a switch to PLAYING still under way is caught through
    // pending instead of being waited for.
    gst_element_get_state(playbin_, &state, &pending, 0);
    return state == GST_STATE_PLAYING || pending == GST_STATE_PLAYING;
}

double GstSoundPlayer::PositionSeconds() const {
    gint64 position = 0;
    if (playbin_ == nullptr || !gst_element_query_position(playbin_, GST_FORMAT_TIME, &position)) {
        return -1.0;
    }
    // The position comes in nanoseconds; for example, 1500000000 / GST_SECOND gives 1.5.
    return static_cast<double>(position) / GST_SECOND;
}
