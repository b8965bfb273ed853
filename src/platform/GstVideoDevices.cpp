// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/GstVideoDevices.h"

#include <QObject>

#include <gst/gst.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "platform/CameraWorker.h"
#include "platform/DeviceChangeEvent.h"
#include "platform/GstCapturePipeline.h"
#include "platform/GstInit.h"
#include "platform/TestCameraProvider.h"
#include "platform/TestCameras.h"
#include "platform/ThreadRelay.h"

namespace {

// One listed camera: what Devices() reports, the node path for picture controls (v4l2 only), the
// device itself, and the index of the provider that found it.
struct Entry {
    VideoDevice info;
    QByteArray v4l2Path;
    GstDevice* device;  // our reference
    int provider;       // index in the order providers are looked at
};

// A provider being watched: its bus, and our handler on it.
struct Watched {
    GstDeviceProvider* provider;
    GstBus* bus;
    gulong handler;
};

// How long the end waits for the first look, and for pipelines to close their devices.
constexpr int kExitWaitMs = 2000;

// Gives an empty string when the structure is null or lacks the field, so callers can compare it
// without checks.
QString StringField(const GstStructure* properties, const char* field) {
    const gchar* value =
        properties != nullptr ? gst_structure_get_string(properties, field) : nullptr;
    return value != nullptr ? QString::fromUtf8(value) : QString();
}

// Orders ids as a person reads them: runs of digits by their value ("test:2" before "test:10"),
// everything else ignoring case.
int NaturalCompare(const QString& a, const QString& b) {
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            // Skips leading zeros but keeps a run's last digit, so "007" and "7" both compare as
            // "7", and "0" stays "0".
            while (i < a.size() - 1 && a[i] == u'0' && a[i + 1].isDigit()) {
                ++i;
            }
            while (j < b.size() - 1 && b[j] == u'0' && b[j + 1].isDigit()) {
                ++j;
            }
            qsizetype endA = i;
            qsizetype endB = j;
            while (endA < a.size() && a[endA].isDigit()) {
                ++endA;
            }
            while (endB < b.size() && b[endB].isDigit()) {
                ++endB;
            }
            // Without leading zeros the longer run is the larger number.
            if (endA - i != endB - j) {
                return endA - i < endB - j ? -1 : 1;
            }
            // Runs of equal length compare digit by digit, which matches numeric order; "12"
            // against "19" is decided at the second digit.
            const int digits =
                QStringView(a).mid(i, endA - i).compare(QStringView(b).mid(j, endB - j));
            if (digits != 0) {
                return digits;
            }
            i = endA;
            j = endB;
            continue;
        }
        // Other characters are compared one at a time, ignoring case.
        const int c = QString(a[i]).compare(QString(b[j]), Qt::CaseInsensitive);
        if (c != 0) {
            return c;
        }
        ++i;
        ++j;
    }
    // If one string still has characters left, it sorts later: "cam" against "cam2" gives -1.
    // Strings that match to the end give 0, which includes "cam007" against "cam7".
    return (a.size() - i > 0 ? 1 : 0) - (b.size() - j > 0 ? 1 : 0);
}

}  // namespace

// The owner, the looker thread and each provider's bus handler all share this through shared_ptr,
// so it outlives the owner when the looker is detached. lock guards every field except closing.
struct GstVideoDevices::State {
    mutable std::mutex lock;
    QList<Entry> entries;  // in the order Devices() gives
    // Set once the first look ends. Until then, arrivals and removals are not announced one by
    // one; only the single listing notice goes out.
    bool listed = false;
    ThreadRelay* relay = nullptr;  // the owner's, on the user-interface thread; null once it left
    GstVideoDevices* owner = nullptr;
    std::vector<Watched> watched;
    // lookDone and lookFinished let the destructor wait for Look to finish.
    bool lookDone = false;
    std::condition_variable lookFinished;
    // Look reads this without the lock, so an owner that is shutting down stops further providers
    // from starting.
    std::atomic<bool> closing{false};

    // With lock held: tells the owner on its thread.
    void Tell(int message, const QString& deviceId) {
        // The destructor clears relay, so nothing is posted to an owner being torn down.
        if (relay == nullptr) {
            return;
        }
        // Message 0 means the first look has finished and runs OnListed; any other value is passed
        // on as a device change.
        GstVideoDevices* to = owner;
        relay->Post([to, message, deviceId] {
            if (message == 0) {
                to->OnListed();
            } else {
                to->OnChange(message, deviceId);
            }
        });
    }

    // Called from the looker and from provider threads; only video sources are kept. The id is
    // built outside the lock, then the duplicate check, the renaming, the reference and the sorted
    // insert all happen under it.
    void Add(GstDevice* device, int provider) {
        if (!gst_device_has_classes(device, "Video/Source")) {
            return;
        }
        GstStructure* properties = gst_device_get_properties(device);
        Entry entry{{}, {}, device, provider};
        const QString ownId = StringField(properties, "zemra.device-id");
        const QString path = StringField(properties, "device.path");
        // Only v4l2 devices get a node path for picture controls; for other devices v4l2Path stays
        // empty.
        if (StringField(properties, "device.api") == QLatin1String("v4l2")) {
            entry.v4l2Path = path.toLocal8Bit();
        }
        // A provider that sets zemra.device-id names the device itself. Otherwise the id comes
        // from the bus path, or from the node path when there is no bus path.
        if (!ownId.isEmpty()) {
            entry.info.id = ownId;
        } else {
            // The port the camera sits on outlives its node number, which changes with every plug.
            const QString busPath = StringField(properties, "device.bus_path");
            entry.info.id = QStringLiteral("v4l2:") + (busPath.isEmpty() ? path : busPath);
        }
        if (properties != nullptr) {
            gst_structure_free(properties);
        }
        gchar* name = gst_device_get_display_name(device);
        entry.info.friendlyName = QString::fromUtf8(name);
        g_free(name);

        std::lock_guard<std::mutex> guard(lock);
        for (const Entry& other : entries) {
            if (other.device == device) {
                return;
            }
            // An id that clashes with another, ignoring case, gets '#' and the node path appended;
            // two cameras on "v4l2:usb-1" would leave the second as "v4l2:usb-1#/dev/video2".
            if (other.info.id.compare(entry.info.id, Qt::CaseInsensitive) == 0) {
                entry.info.id += QLatin1Char('#') + path;
            }
        }
        // The caller keeps and later drops its own reference, so the entry takes a reference of
        // its own.
        gst_object_ref(device);
        qsizetype at = 0;
        // Devices from an earlier-looked provider come before those of a later one. Within a
        // provider the order is natural, so "test:2" goes before "test:10".
        while (at < entries.size() && (entries[at].provider < provider ||
                                       (entries[at].provider == provider &&
                                        NaturalCompare(entries[at].info.id, entry.info.id) < 0))) {
            ++at;
        }
        entries.insert(at, entry);
        if (listed) {
            Tell(WM_DEVICE_ARRIVED, entry.info.id);
        }
    }

    // Matches by device pointer, not by id, and a device that is not held is ignored. The entry's
    // reference is dropped before the removal is announced.
    void Remove(GstDevice* device) {
        std::lock_guard<std::mutex> guard(lock);
        for (qsizetype i = 0; i < entries.size(); ++i) {
            if (entries[i].device == device) {
                const Entry entry = entries.takeAt(i);
                gst_object_unref(entry.device);
                if (listed) {
                    Tell(WM_DEVICE_REMOVED, entry.info.id);
                }
                return;
            }
        }
    }
};

namespace {

using State = GstVideoDevices::State;

// Each bus connection owns one of these. It keeps State alive as long as the connection lasts and
// records which provider index the connection serves.
struct HandlerContext {
    std::shared_ptr<State> state;
    int provider;
};

// Destroy notify for the connection: runs when the handler is disconnected, freeing the context
// and its share of State.
void DropContext(gpointer data, GClosure*) {
    delete static_cast<HandlerContext*>(data);
}

// A provider's thread: a device came or went.
void OnSyncMessage(GstBus*, GstMessage* message, gpointer data) {
    // Runs synchronously on whichever thread posts to the provider's bus; State's lock orders it
    // against the looker and the owner.
    auto* context = static_cast<HandlerContext*>(data);
    GstDevice* device = nullptr;
    if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_DEVICE_ADDED) {
        gst_message_parse_device_added(message, &device);
        context->state->Add(device, context->provider);
    } else if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_DEVICE_REMOVED) {
        gst_message_parse_device_removed(message, &device);
        context->state->Remove(device);
    }
    // The parse calls hand out a reference; it is released here after Add has taken its own.
    if (device != nullptr) {
        gst_object_unref(device);
    }
}

// The looker thread: starts every provider and takes the devices each has.
void Look(const std::shared_ptr<State>& state) {
    // The push order fixes the provider index that orders Devices(): v4l2 first, then test
    // cameras. If GStreamer is unusable, the listing still completes, with no devices.
    std::vector<GstDeviceProvider*> providers;
    if (EnsureGStreamer()) {
        if (GstDeviceProvider* v4l2 =
                gst_device_provider_factory_get_by_name("v4l2deviceprovider")) {
            providers.push_back(v4l2);
        }
        if (TestCamerasEnabled()) {
            providers.push_back(TestCameraProvider());
        }
    }
    for (size_t index = 0; index < providers.size(); ++index) {
        GstDeviceProvider* provider = providers[index];
        // Once the owner is closing, the remaining providers are released without being started.
        if (state->closing.load()) {
            gst_object_unref(provider);
            continue;
        }
        GstBus* bus = gst_device_provider_get_bus(provider);
        // The handler is connected before the provider starts, so devices that appear while it
        // starts are not lost. Add ignores a device pointer it already holds, so a device seen
        // both ways is listed once.
        gst_bus_enable_sync_message_emission(bus);
        const gulong handler = g_signal_connect_data(
            bus, "sync-message", G_CALLBACK(OnSyncMessage),
            new HandlerContext{state, static_cast<int>(index)}, DropContext, GConnectFlags(0));
        // If the start fails, everything set up for this provider is undone and the provider is
        // skipped.
        if (!gst_device_provider_start(provider)) {
            g_signal_handler_disconnect(bus, handler);
            gst_bus_disable_sync_message_emission(bus);
            gst_object_unref(bus);
            gst_object_unref(provider);
            continue;
        }
        GList* devices = gst_device_provider_get_devices(provider);
        for (GList* item = devices; item != nullptr; item = item->next) {
            state->Add(GST_DEVICE(item->data), static_cast<int>(index));
        }
        g_list_free_full(devices, gst_object_unref);
        std::lock_guard<std::mutex> guard(state->lock);
        // The destructor later disconnects, stops and releases each watched provider.
        state->watched.push_back({provider, bus, handler});
    }
    std::lock_guard<std::mutex> guard(state->lock);
    // Both flags are set under the lock, and Tell(0) schedules OnListed to run the queued waiters.
    state->listed = true;
    state->lookDone = true;
    state->lookFinished.notify_all();
    state->Tell(0, QString());
}

}  // namespace

// The looker thread gets its own share of State, so even a detached looker never touches freed
// State.
GstVideoDevices::GstVideoDevices() : state_(std::make_shared<State>()), relay_(new ThreadRelay) {
    state_->relay = relay_;
    state_->owner = this;
    looker_ = std::thread([state = state_] { Look(state); });
}

GstVideoDevices::~GstVideoDevices() {
    // Set before waiting, so Look stops starting providers while the destructor waits.
    state_->closing.store(true);
    {
        std::unique_lock<std::mutex> guard(state_->lock);
        // Cleared under the same lock that Tell runs under, so no new posts reach relay_ before it
        // is deleted below.
        state_->relay = nullptr;
        // A provider that hangs in its start is left behind rather than hanging the program.
        if (state_->lookFinished.wait_for(guard, std::chrono::milliseconds(kExitWaitMs),
                                          [this] { return state_->lookDone; })) {
            guard.unlock();
            looker_.join();
        } else {
            looker_.detach();
        }
    }
    delete relay_;
    // The watched list is taken out under the lock and handled without it, so a handler still
    // running on a provider's thread can take the lock while its provider stops.
    std::vector<Watched> watched;
    {
        std::lock_guard<std::mutex> guard(state_->lock);
        watched.swap(state_->watched);
    }
    for (const Watched& w : watched) {
        // Disconnecting triggers DropContext, which releases that handler's share of State.
        g_signal_handler_disconnect(w.bus, w.handler);
        gst_bus_disable_sync_message_emission(w.bus);
        gst_device_provider_stop(w.provider);
        gst_object_unref(w.bus);
        gst_object_unref(w.provider);
    }
    {
        std::lock_guard<std::mutex> guard(state_->lock);
        // Drops the references Add took.
        for (const Entry& entry : state_->entries) {
            gst_object_unref(entry.device);
        }
        state_->entries.clear();
    }
    // Gives open pipelines up to kExitWaitMs to close their devices.
    CameraWorker::WaitForAll(kExitWaitMs);
}

// Returns a copy made under the lock, so callers never see a list that is halfway through a
// change.
QList<VideoDevice> GstVideoDevices::Devices() const {
    std::lock_guard<std::mutex> guard(state_->lock);
    QList<VideoDevice> devices;
    devices.reserve(state_->entries.size());
    for (const Entry& entry : state_->entries) {
        devices.append(entry.info);
    }
    return devices;
}

bool GstVideoDevices::Listed() const {
    std::lock_guard<std::mutex> guard(state_->lock);
    return state_->listed;
}

// A null context or an empty callback is ignored. Once listed, done is queued to the context's
// thread, so it never runs inside this call; before that, it waits for OnListed.
void GstVideoDevices::WhenListed(QObject* context, std::function<void()> done) {
    if (context == nullptr || !done) {
        return;
    }
    if (Listed()) {
        QMetaObject::invokeMethod(context, std::move(done), Qt::QueuedConnection);
        return;
    }
    waiters_.append({context, std::move(done)});
}

void GstVideoDevices::Watch(QObject* receiver) {
    receiver_ = receiver;
}

// The id is matched ignoring case. The device reference is taken under the lock, so a concurrent
// Remove cannot free the device before the element is made. Returns null when no device matches or
// no element can be created.
std::unique_ptr<CapturePipeline> GstVideoDevices::Open(const QString& deviceId) {
    GstDevice* device = nullptr;
    QString id;
    QByteArray v4l2Path;
    {
        std::lock_guard<std::mutex> guard(state_->lock);
        for (const Entry& entry : state_->entries) {
            if (entry.info.id.compare(deviceId, Qt::CaseInsensitive) == 0) {
                device = static_cast<GstDevice*>(gst_object_ref(entry.device));
                id = entry.info.id;
                v4l2Path = entry.v4l2Path;
                break;
            }
        }
    }
    if (device == nullptr) {
        return nullptr;
    }
    GstElement* source = gst_device_create_element(device, nullptr);
    // This drops only the temporary reference taken above; the source element goes to the
    // pipeline, which sinks it.
    gst_object_unref(device);
    if (source == nullptr) {
        return nullptr;
    }
    return std::make_unique<GstCapturePipeline>(source, id, v4l2Path);
}

// Runs on the user-interface thread through the relay. The list is swapped out first, so callbacks
// that call WhenListed cannot change the list being walked.
void GstVideoDevices::OnListed() {
    const QList<Waiter> waiters = std::exchange(waiters_, {});
    for (const Waiter& waiter : waiters) {
        if (waiter.context != nullptr) {
            QMetaObject::invokeMethod(waiter.context, waiter.done, Qt::AutoConnection);
        }
    }
}

// Without a receiver set by Watch, changes are dropped. message is the WM_DEVICE_ARRIVED or
// WM_DEVICE_REMOVED that Add or Remove sent.
void GstVideoDevices::OnChange(int message, const QString& deviceId) {
    if (receiver_ != nullptr) {
        PostMessage(receiver_, std::make_unique<DeviceChangeEvent>(message, deviceId));
    }
}
