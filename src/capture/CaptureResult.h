// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Why a camera operation did not do what was asked.
enum class CaptureError {
    None,
    // No such camera is plugged in (or none at all).
    NoDevice,
    // The camera's pictures cannot be turned into true colour.
    NoTrueColour,
    // The camera could not be opened: in use, gone, or refusing.
    CannotOpen,
    // The camera did not deliver a picture in time after it was asked to open.
    OpenTimeout,
    // A running camera stopped by itself.
    Lost,
    // The camera being opened went away before it ran.
    Aborted,
    // No camera runs at this moment (stopped, or still opening); asking again once it runs may
    // succeed.
    NotRunning,
    // The running camera lacks the property, or its driver refused the value.
    Unsupported,
};

// A value, or the reason there is none.
template <typename T>
struct CaptureResult {
    CaptureError error = CaptureError::None;
    T value{};

    bool Ok() const { return error == CaptureError::None; }
};
