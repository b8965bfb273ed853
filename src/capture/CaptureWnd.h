// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

class CaptureSession;

// The live preview: paints the capture session's newest processed frame, scaled to its size
// with the picture's proportions kept, black where there is no frame.
class CCaptureWnd : public QWidget {
    Q_OBJECT

  public:
    explicit CCaptureWnd(CaptureSession& session, QWidget* parent = nullptr);

    // The frame a paint draws now (null when none).
    QImage CurrentFrame() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // The session may go first when the window that owns both is taken down.
    QPointer<CaptureSession> session_;
};
