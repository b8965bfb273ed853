// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/SceneSwitcher.h"

#include "imaging/FrameGrabberCB.h"

// worker_ is declared last, so every member Run uses exists before the thread starts.
SceneSwitcher::SceneSwitcher(CFrameGrabberCB& grabber, Opener open)
    : grabber_(grabber), open_(std::move(open)) {
    worker_ = std::thread([this] { Run(); });
}

// A request still waiting is dropped, and the join waits for any open_ in progress. Scenes left in
// trash_ are destroyed with the members after the join.
SceneSwitcher::~SceneSwitcher() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        stop_ = true;
    }
    wake_.notify_one();
    worker_.join();
}

// latest_ numbers each request so Delivered can recognise a stale one. A null done becomes a no-op
// so that IsLoading stays true until delivery, and overwriting request_ means an earlier request
// the worker has not yet taken is never opened.
void SceneSwitcher::Choose(const QString& path, Done done) {
    const quint64 id = ++latest_;
    done_ = done ? std::move(done) : [](const Outcome&) {};
    {
        std::lock_guard<std::mutex> hold(lock_);
        request_ = Request{id, path};
    }
    wake_.notify_one();
}

// Raising latest_ makes any result still on its way count as stale, and SwapScene hands back the
// old scene so it is destroyed on the worker.
void SceneSwitcher::Clear() {
    ++latest_;
    done_ = nullptr;
    shownPath_.clear();
    {
        std::lock_guard<std::mutex> hold(lock_);
        request_.reset();
    }
    Dispose(grabber_.SwapScene(nullptr));
}

// Choose A (id 1) and then B (id 2): A's result arrives with id 1, is stale, and goes to the
// trash. done_ is cleared before the callback, so IsLoading is false inside it and a Choose made
// from it keeps its own done_. A result without an error but also without a scene is reported as
// NotAPicture.
void SceneSwitcher::Delivered(quint64 id, const QString& path, SceneLoadResult& result) {
    if (id != latest_) {
        Dispose(std::move(result.scene));
        return;
    }
    Done done = std::move(done_);
    done_ = nullptr;
    Outcome outcome{path, result.error, QImage()};
    if (result.error == SceneError::None && result.scene) {
        Dispose(grabber_.SwapScene(std::move(result.scene)));
        shownPath_ = path;
        outcome.firstFrame = std::move(result.firstFrame);
    } else if (outcome.error == SceneError::None) {
        outcome.error = SceneError::NotAPicture;
    }
    if (done) {
        done(outcome);
    }
}

// Nothing is freed on this thread; the worker frees it on its next wake.
void SceneSwitcher::Dispose(std::unique_ptr<PlayableScene> scene) {
    if (!scene) {
        return;
    }
    {
        std::lock_guard<std::mutex> hold(lock_);
        trash_.push_back(std::move(scene));
    }
    wake_.notify_one();
}

// Each wake empties the trash first and then opens at most one request; a request replaced in the
// meantime is simply not seen.
void SceneSwitcher::Run() {
    for (;;) {
        std::optional<Request> request;
        std::vector<std::unique_ptr<PlayableScene>> trash;
        {
            std::unique_lock<std::mutex> hold(lock_);
            wake_.wait(hold, [this] { return stop_ || request_ || !trash_.empty(); });
            if (stop_) {
                return;
            }
            request.swap(request_);
            trash.swap(trash_);
        }
        trash.clear();
        if (!request) {
            continue;
        }
        // The result travels in a shared holder because a relayed task must be copyable.
        auto result = std::make_shared<SceneLoadResult>(open_(request->path));
        // The id and path go into the task so Delivered can tell whether the result is still
        // wanted.
        relay_.Post([this, id = request->id, path = request->path, result] {
            Delivered(id, path, *result);
        });
    }
}
