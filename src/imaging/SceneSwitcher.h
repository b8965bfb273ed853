// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "imaging/SceneError.h"
#include "imaging/SceneFile.h"
#include "platform/ThreadRelay.h"

class CFrameGrabberCB;

// Changes the frame pipeline's scene without the owner's thread waiting on a file: the file is
// read, checked and prepared on a worker thread, the scene on screen stays until the new one is
// ready, and then the two swap between two camera frames. The latest request wins: choosing
// again, or clearing, drops a scene still loading. Scenes that go are destroyed on the worker
// too (an animation's decoder may have a frame to finish).
//
// Everything but the worker runs on the thread that made the switcher (the UI thread).
class SceneSwitcher {
  public:
    using Opener = std::function<SceneLoadResult(const QString& path)>;
    struct Outcome {
        QString path;
        SceneError error = SceneError::None;
        QImage firstFrame;  // when the scene is on screen
    };
    using Done = std::function<void(const Outcome&)>;

    // `open` reads a scene file (OpenSceneFile unless a test slows it down).
    explicit SceneSwitcher(CFrameGrabberCB& grabber, Opener open = OpenSceneFile);
    ~SceneSwitcher();
    SceneSwitcher(const SceneSwitcher&) = delete;
    SceneSwitcher& operator=(const SceneSwitcher&) = delete;

    // Loads the scene file; once it is on screen, or refused (the scene on screen then stays),
    // `done` runs on this thread. When a later Choose or Clear comes first, `done` never runs.
    void Choose(const QString& path, Done done);
    // No scene from now on.
    void Clear();
    // A chosen scene has not reached the screen or been refused yet.
    bool IsLoading() const { return static_cast<bool>(done_); }
    // The file of the scene on screen; empty with none (or one not set through this switcher).
    QString ShownPath() const { return shownPath_; }

  private:
    struct Request {
        quint64 id;
        QString path;
    };
    void Run();
    void Delivered(quint64 id, const QString& path, SceneLoadResult& result);
    void Dispose(std::unique_ptr<PlayableScene> scene);

    CFrameGrabberCB& grabber_;
    const Opener open_;
    ThreadRelay relay_;
    // Owner's thread.
    quint64 latest_ = 0;
    Done done_;
    QString shownPath_;
    // Shared with the worker, under the lock.
    std::mutex lock_;
    std::condition_variable wake_;
    std::optional<Request> request_;
    std::vector<std::unique_ptr<PlayableScene>> trash_;
    bool stop_ = false;
    std::thread worker_;
};
