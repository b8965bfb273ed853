// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Test cameras: with ZEMRA_TEST_CAMERA=1 the device list holds a camera whose picture is made
// here (a moving pattern, 640×480 at 20 frames per second) and that goes through the same
// pipeline as a real camera. Tests plug and unplug more of them while the program runs, some
// with the faults real cameras have.

enum class TestCameraFault {
    None,
    CannotOpen,    // the device refuses to open, as when another program uses it
    Hangs,         // opening never returns until ReleaseHangingTestCameras
    NoTrueColour,  // delivers pictures in a format nothing here can turn into colour
    Stops,         // a few frames, then the stream ends, as when a camera dies without notice
};

struct TestCameraSetup {
    QString name;  // empty: a numbered default name
    // The one mode the camera offers; 0 for any width, height or rate that is asked for.
    int width = 640;
    int height = 480;
    int fps = 20;
    TestCameraFault fault = TestCameraFault::None;
    // The colour bars stand still (grey on the left, blue on the right at the top), so that a
    // picture can be told from its mirror image.
    bool still = false;
};

// True when ZEMRA_TEST_CAMERA is 1.
bool TestCamerasEnabled();
// Plugs a test camera in and returns its id; a watching device list reports its arrival.
QString PlugTestCamera(const TestCameraSetup& setup = {});
// Pulls a test camera out; false when no such camera is plugged in.
bool UnplugTestCamera(const QString& id);
// Back to the default camera alone ("test:1"), each removal and arrival reported.
void ResetTestCameras();
// Lets every test camera that hangs in opening go on; it then fails to open.
void ReleaseHangingTestCameras();
// The id of the camera present from the start.
QString DefaultTestCameraId();
