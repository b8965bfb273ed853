// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/CaptureFailureMessage.h"

#include "platform/Dialogs.h"

bool ShowCaptureFailure(Dialogs& dialogs, QWidget* owner, CaptureError error) {
    // True exactly when a message box was shown.
    switch (error) {
        case CaptureError::NoTrueColour:
            dialogs.MessageBox(owner,
                               QStringLiteral("您的摄像头不支持24位真色，无法使用Zemra拍照！"),
                               QStringLiteral("温馨提示"), MB_OK | MB_ICONINFORMATION);
            return true;
        case CaptureError::CannotOpen:
        // A failed open and an open that timed out get the same message.
        case CaptureError::OpenTimeout:
            dialogs.MessageBox(owner, QStringLiteral("无法打开摄像头， 请检查摄像头是否被占用。"),
                               QStringLiteral("无法打开摄像头"), MB_OK | MB_ICONINFORMATION);
            return true;
        // Any other error shows nothing and returns false, so the caller decides what to show.
        default:
            return false;
    }
}
