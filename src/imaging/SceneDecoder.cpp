// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/SceneDecoder.h"

#include <algorithm>

#include "imaging/SceneReader.h"

namespace {

// The frames kept ready together take at most this much (and at least one frame is kept).
constexpr qint64 kAheadBytes = qint64(8) << 20;
// At most three frames wait ready, however small the canvas.
constexpr int kMostAhead = 3;

}  // namespace

// The 8 MiB budget is split by frame size and then clamped: 640×480×4 = 1,228,800 bytes gives 6,
// clamped to 3; 4096×4096×4 = 64 MiB gives 0, raised to 1; an empty canvas counts as 1 byte and
// gets 3.
int SceneDecoder::FramesAheadFor(qint64 frameBytes) {
    return static_cast<int>(
        std::clamp<qint64>(kAheadBytes / std::max<qint64>(1, frameBytes), 1, kMostAhead));
}

// reader_ is declared before ahead_, so it is already set when ahead_ reads its canvas.
SceneDecoder::SceneDecoder(std::unique_ptr<SceneReader> reader)
    : reader_(std::move(reader)),
      ahead_(static_cast<size_t>(
          FramesAheadFor(qint64(reader_->Canvas().width()) * reader_->Canvas().height() * 4))) {
    // The worker starts last, once every member it touches exists.
    worker_ = std::thread([this] { Run(); });
}

SceneDecoder::~SceneDecoder() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        stop_ = true;
    }
    wake_.notify_one();
    worker_.join();
}

// After the swap the caller holds the new frame and the deque's front holds the old one, whose
// picture moves to spent_ so the worker frees it; the notify also lets the worker decode a
// replacement.
bool SceneDecoder::TakeNext(SceneFrame& frame) {
    {
        std::lock_guard<std::mutex> hold(lock_);
        if (ready_.empty()) {
            return false;
        }
        std::swap(frame, ready_.front());
        spent_.push_back(std::move(ready_.front().image));
        ready_.pop_front();
    }
    wake_.notify_one();
    return true;
}

// Only the worker calls reader_. Decoding and freeing happen with the lock released, so TakeNext
// never blocks behind them. After ended_ the worker only frees frames it is handed back.
void SceneDecoder::Run() {
    for (;;) {
        std::vector<QImage> spent;
        bool decode = false;
        {
            std::unique_lock<std::mutex> hold(lock_);
            wake_.wait(hold, [this] {
                return stop_ || !spent_.empty() || (!ended_ && ready_.size() < ahead_);
            });
            if (stop_) {
                return;
            }
            spent.swap(spent_);
            decode = !ended_ && ready_.size() < ahead_;
        }
        // Handed-back pictures are freed here, outside the lock.
        spent.clear();
        if (!decode) {
            continue;
        }
        SceneFrame frame;
        const bool decoded = reader_->Next(frame);
        // The lock is taken again only to publish the frame or the end.
        std::lock_guard<std::mutex> hold(lock_);
        if (decoded) {
            ready_.push_back(std::move(frame));
        } else {
            ended_ = true;
        }
    }
}
