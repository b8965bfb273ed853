// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/UpdateMessages.h"

#include "platform/MessageEvent.h"

// Any status not listed maps to 0, and OnStatus then posts nothing for it.
int UpdateMessageForStatus(int statusCode) {
    switch (statusCode) {
        case ZMR_STATUS_CONNECTING:
            return WM_UPDATE_CONNECTING;
        case ZMR_STATUS_BEGIN_DOWNLOAD:
            return WM_UPDATE_STARTED;
        case ZMR_STATUS_DOWNLOADING:
            return WM_UPDATE_PROGRESS;
        case ZMR_STATUS_END_DOWNLOAD:
            return WM_UPDATE_FINISHED;
        case ZMR_STATUS_NO_NETWORK:
            return WM_UPDATE_NO_NETWORK;
        case ZMR_STATUS_FAILED:
            return WM_UPDATE_FAILED;
        default:
            return 0;
    }
}

// Runs on the module's download thread and only posts; the progress message alone carries numbers,
// with progress read as unsigned 32-bit so byte counts past the signed range still come out
// positive.
int PostingDownloadCallback::OnStatus(int progress, int progressMax, int statusCode) {
    const int message = UpdateMessageForStatus(statusCode);
    if (message == WM_UPDATE_PROGRESS) {
        PostMessage(window_, message, quintptr(quint32(progress)), qintptr(progressMax));
    } else if (message != 0) {
        PostMessage(window_, message);
    }
    return 0;
}
