// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TestCameraProvider.h"

#include <QList>

#include <gst/gst.h>

#include <mutex>

#include "platform/GstInit.h"
#include "platform/TestCameraSource.h"
#include "platform/TestCameras.h"

namespace {

// ---- The device: makes a test camera source for its setup.

struct ZemraTestCameraDevice {
    // parent must stay the first member, because GObject casts instance pointers straight to this
    // struct.
    GstDevice parent;
    // Owned by the device: copied in NewDevice, deleted in DeviceFinalize.
    TestCameraSetup* setup;
};

struct ZemraTestCameraDeviceClass {
    GstDeviceClass parentClass;
};

// Set once in DeviceClassInit, so DeviceFinalize can chain up to the parent.
GObjectClass* deviceParentClass = nullptr;

// Called by GStreamer when a pipeline asks this device for its element. A null setup yields no
// element, and a given name is applied to the new source.
GstElement* CreateElement(GstDevice* device, const gchar* name) {
    const TestCameraSetup* setup = reinterpret_cast<ZemraTestCameraDevice*>(device)->setup;
    GstElement* element = setup != nullptr ? CreateTestCameraSource(*setup) : nullptr;
    if (element != nullptr && name != nullptr) {
        gst_object_set_name(GST_OBJECT(element), name);
    }
    return element;
}

// Frees the setup first, then chains to the parent finalize, which frees the device object itself.
void DeviceFinalize(GObject* object) {
    auto* self = reinterpret_cast<ZemraTestCameraDevice*>(object);
    delete self->setup;
    self->setup = nullptr;
    deviceParentClass->finalize(object);
}

void DeviceClassInit(gpointer klass, gpointer) {
    deviceParentClass = G_OBJECT_CLASS(g_type_class_peek_parent(klass));
    G_OBJECT_CLASS(klass)->finalize = DeviceFinalize;
    GST_DEVICE_CLASS(klass)->create_element = CreateElement;
}

// Registers the type on the first call only; a function-local static is initialised once, even
// with several threads.
GType DeviceType() {
    static const GType type = g_type_register_static_simple(
        GST_TYPE_DEVICE, "ZemraTestCameraDevice", sizeof(ZemraTestCameraDeviceClass),
        DeviceClassInit, sizeof(ZemraTestCameraDevice), nullptr, GTypeFlags(0));
    return type;
}

GstDevice* NewDevice(const QString& id, const TestCameraSetup& setup) {
    GstCaps* caps = nullptr;
    // The NoTrueColour fault advertises a made-up media type instead of raw video, matching what
    // its source produces.
    if (setup.fault == TestCameraFault::NoTrueColour) {
        caps = gst_caps_new_empty_simple("video/x-zemra-undecodable");
    } else {
        caps = gst_caps_new_empty_simple("video/x-raw");
    }
    // The id travels in the properties under "zemra.device-id". The temporaries from toUtf8 live
    // until the end of the whole call.
    GstStructure* properties =
        gst_structure_new("zemra-test-camera", "zemra.device-id", G_TYPE_STRING,
                          id.toUtf8().constData(), "device.api", G_TYPE_STRING, "test", nullptr);
    auto* device = static_cast<GstDevice*>(
        g_object_new(DeviceType(), "display-name", setup.name.toUtf8().constData(), "caps", caps,
                     "device-class", "Video/Source", "properties", properties, nullptr));
    // The local caps and structure references are released once the device holds them.
    gst_caps_unref(caps);
    gst_structure_free(properties);
    reinterpret_cast<ZemraTestCameraDevice*>(device)->setup = new TestCameraSetup(setup);
    // The new device starts floating; ref_sink turns that into the reference the registry keeps in
    // PluggedCamera.
    return static_cast<GstDevice*>(gst_object_ref_sink(device));
}

// ---- The plugged-in cameras, and the provider while it is started.

struct PluggedCamera {
    QString id;
    // Taken by NewDevice and dropped in UnplugTestCamera.
    GstDevice* device;  // our reference
};

struct Registry {
    // Recursive because ResetTestCameras holds the lock while calling UnplugTestCamera, which
    // locks again on the same thread.
    std::recursive_mutex lock;
    QList<PluggedCamera> cameras;
    // Only grows, so ids of unplugged cameras are not handed out again until ResetTestCameras sets
    // it back to 0.
    int lastNumber = 0;
    // Each public entry point calls EnsureDefaultLocked first, so the default camera is plugged
    // exactly once and gets number 1.
    bool defaultPlugged = false;
    // Plugs and unplugs are passed on to this provider only while it is set.
    GstDeviceProvider* started = nullptr;  // set between start and stop
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// With the registry locked.
QString PlugLocked(Registry& registry, TestCameraSetup setup) {
    // For example, after two plugs lastNumber is 2, so the next camera gets "test:3" and, when
    // unnamed, "测试摄像头 3".
    const int number = ++registry.lastNumber;
    const QString id = QStringLiteral("test:%1").arg(number);
    if (setup.name.isEmpty()) {
        setup.name = QStringLiteral("测试摄像头 %1").arg(number);
    }
    GstDevice* device = NewDevice(id, setup);
    registry.cameras.append({id, device});
    // A started provider is told at once. Otherwise Start announces the camera later, along with
    // the rest.
    if (registry.started != nullptr) {
        gst_device_provider_device_add(registry.started, device);
    }
    return id;
}

void EnsureDefaultLocked(Registry& registry) {
    if (!registry.defaultPlugged) {
        registry.defaultPlugged = true;
        PlugLocked(registry, TestCameraSetup{});
    }
}

// ---- The provider.

struct ZemraTestCameraProvider {
    GstDeviceProvider parent;
};

struct ZemraTestCameraProviderClass {
    GstDeviceProviderClass parentClass;
};

// A one-off probe returns no devices. The cameras are listed only while the provider is started,
// through the adds in Start and PlugLocked.
GList* Probe(GstDeviceProvider*) {
    return nullptr;
}

// Plugs the default camera if needed and records the provider. It then announces every camera
// already plugged, so later plugs and unplugs reach the provider too.
gboolean Start(GstDeviceProvider* provider) {
    Registry& registry = TheRegistry();
    std::lock_guard<std::recursive_mutex> guard(registry.lock);
    EnsureDefaultLocked(registry);
    registry.started = provider;
    for (const PluggedCamera& camera : registry.cameras) {
        gst_device_provider_device_add(provider, camera.device);
    }
    return TRUE;
}

void Stop(GstDeviceProvider*) {
    Registry& registry = TheRegistry();
    std::lock_guard<std::recursive_mutex> guard(registry.lock);
    // After stop, plugs and unplugs only change the list; a later Start announces whatever is
    // plugged then.
    registry.started = nullptr;
}

void ProviderClassInit(gpointer klass, gpointer) {
    auto* providerClass = GST_DEVICE_PROVIDER_CLASS(klass);
    providerClass->probe = Probe;
    providerClass->start = Start;
    providerClass->stop = Stop;
    // Device providers need class metadata to be registered; these strings are what GStreamer
    // shows for this provider.
    gst_device_provider_class_set_static_metadata(providerClass, "Test cameras", "Video/Source",
                                                  "Cameras whose picture is made in software",
                                                  "Zemra");
}

GType ProviderType() {
    static const GType type = g_type_register_static_simple(
        GST_TYPE_DEVICE_PROVIDER, "ZemraTestCameraProvider", sizeof(ZemraTestCameraProviderClass),
        ProviderClassInit, sizeof(ZemraTestCameraProvider), nullptr, GTypeFlags(0));
    return type;
}

}  // namespace

GstDeviceProvider* TestCameraProvider() {
    // Created on the first call and kept by this static for the life of the process. Each call
    // hands its caller an extra reference to release.
    static GstDeviceProvider* const provider = [] {
        EnsureGStreamer();
        return static_cast<GstDeviceProvider*>(
            gst_object_ref_sink(g_object_new(ProviderType(), nullptr)));
    }();
    return static_cast<GstDeviceProvider*>(gst_object_ref(provider));
}

bool TestCamerasEnabled() {
    // Only the exact value "1" enables the test cameras; any other value, or none, leaves them
    // off.
    return qgetenv("ZEMRA_TEST_CAMERA") == "1";
}

QString PlugTestCamera(const TestCameraSetup& setup) {
    EnsureGStreamer();
    Registry& registry = TheRegistry();
    std::lock_guard<std::recursive_mutex> guard(registry.lock);
    EnsureDefaultLocked(registry);
    return PlugLocked(registry, setup);
}

// Ids compare without regard to case, so "TEST:2" finds "test:2". The registry's reference is
// dropped, while others that still hold the device keep it alive.
bool UnplugTestCamera(const QString& id) {
    Registry& registry = TheRegistry();
    std::lock_guard<std::recursive_mutex> guard(registry.lock);
    EnsureDefaultLocked(registry);
    for (qsizetype i = 0; i < registry.cameras.size(); ++i) {
        if (registry.cameras[i].id.compare(id, Qt::CaseInsensitive) == 0) {
            GstDevice* device = registry.cameras.takeAt(i).device;
            if (registry.started != nullptr) {
                gst_device_provider_device_remove(registry.started, device);
            }
            gst_object_unref(device);
            return true;
        }
    }
    return false;
}

void ResetTestCameras() {
    EnsureGStreamer();
    Registry& registry = TheRegistry();
    std::lock_guard<std::recursive_mutex> guard(registry.lock);
    EnsureDefaultLocked(registry);
    // Unplugs from the end, each call removing the current last id. Numbering then restarts, so
    // the fresh default is "test:1" again.
    while (!registry.cameras.isEmpty()) {
        UnplugTestCamera(registry.cameras.constLast().id);
    }
    registry.lastNumber = 0;
    PlugLocked(registry, TestCameraSetup{});
}

void ReleaseHangingTestCameras() {
    ReleaseHangingTestCameraSources();
}

QString DefaultTestCameraId() {
    // The id the first PlugLocked gives, both in a new process and after ResetTestCameras.
    return QStringLiteral("test:1");
}
