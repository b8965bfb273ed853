// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProgressBar>

#include <cstdint>

#include "skin/SkinLooks.h"

// A progress bar drawn from a `Progress` record: the frame image over the whole bar, and the
// step image filling the part inside the margins that the position has reached.
class SkinProgress : public QProgressBar {
    Q_OBJECT

  public:
    explicit SkinProgress(QWidget* parent = nullptr);

    // False, keeping what was resolved, when the record or one of its images is missing.
    bool ApplyProgressStyle(std::uint32_t styleId);
    std::uint32_t StyleId() const { return styleId_; }
    bool IsSkinned() const { return !look_.frame.isNull() && !look_.step.isNull(); }

    // Width of the filled part (pixels) for the current position.
    int FilledWidth() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::uint32_t styleId_ = 0;
    ProgressLook look_;
};
