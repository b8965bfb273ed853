// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/ApplySceneEvent.h"

#include <memory>

// wParam is always 0 and lParam 1 or 0, matching addToList(), which tests lParam() == 1.
ApplySceneEvent::ApplySceneEvent(QString path, bool addToList)
    : MessageEvent(WM_APPLY_SCENE, 0, addToList ? 1 : 0), path_(std::move(path)) {}

ApplySceneEvent::~ApplySceneEvent() = default;

bool SendApplyScene(QObject* receiver, const QString& path, bool addToList) {
    if (receiver == nullptr) {
        return false;
    }
    // The event lives on the stack because sending delivers it at once; only a result of exactly 1
    // counts as success.
    ApplySceneEvent message(path, addToList);
    return SendMessage(receiver, message) == 1;
}

bool PostApplyScene(QObject* receiver, const QString& path, bool addToList) {
    // The queue takes ownership of the heap event, which carries its own path.
    return PostMessage(receiver, std::make_unique<ApplySceneEvent>(path, addToList));
}
