// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "imaging/SceneFrameSource.h"

class SceneReader;

// Plays an animated scene as it decodes it: a worker thread of its own keeps a few frames ready
// ahead of the one on screen (fewer for large canvases) and decodes the next one whenever one is
// taken. The streaming thread only takes a ready frame; it never waits for decoding, and the
// frames it hands back are freed on the worker. Destroying the decoder stops its worker, which
// may first finish the frame it is decoding.
class SceneDecoder final : public SceneFrameSource {
  public:
    // Continues `reader` after the frames already taken from it.
    explicit SceneDecoder(std::unique_ptr<SceneReader> reader);
    ~SceneDecoder() override;
    SceneDecoder(const SceneDecoder&) = delete;
    SceneDecoder& operator=(const SceneDecoder&) = delete;

    bool TakeNext(SceneFrame& frame) override;

    // How many frames are kept ready for a canvas of that many bytes per frame.
    static int FramesAheadFor(qint64 frameBytes);

  private:
    void Run();

    std::unique_ptr<SceneReader> reader_;  // the worker's alone
    const size_t ahead_;
    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<SceneFrame> ready_;
    std::vector<QImage> spent_;
    bool ended_ = false;
    bool stop_ = false;
    std::thread worker_;
};
