#pragma once

// Video input devices: listing, watching for arrival and removal, opening a pipeline source.
// (Filled in by the camera capture work.)
class VideoDevices {
  public:
    virtual ~VideoDevices() = default;
};
