// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "platform/MessageEvent.h"

class QObject;

// WM_APPLY_SCENE: a scene file the main window makes the current scene. The event owns the
// path, so it may be queued from any thread; lParam is 1 when the scene is new and joins the
// local scene list. A sent event's result is 1 when the file passed a first look and is
// being loaded.
class ApplySceneEvent : public MessageEvent {
  public:
    ApplySceneEvent(QString path, bool addToList);
    ~ApplySceneEvent() override;

    const QString& path() const { return path_; }
    bool addToList() const { return lParam() == 1; }

  private:
    QString path_;
};

// Delivers WM_APPLY_SCENE at once on the receiver's thread; true when the file passed a first
// look and is being loaded.
bool SendApplyScene(QObject* receiver, const QString& path, bool addToList);
// Queues WM_APPLY_SCENE for the receiver's thread; safe from any thread. False without a
// receiver.
bool PostApplyScene(QObject* receiver, const QString& path, bool addToList);
