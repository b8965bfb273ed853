// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture/CaptureWnd.h"

#include <QPainter>

#include "capture/CaptureSession.h"

CCaptureWnd::CCaptureWnd(CaptureSession& session, QWidget* parent)
    : QWidget(parent), session_(&session) {
    // Every pixel is painted here, the frame or black around it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&session, &CaptureSession::frameChanged, this, qOverload<>(&QWidget::update));
}

QImage CCaptureWnd::CurrentFrame() const {
    return session_ ? session_->CurrentFrame() : QImage();
}

void CCaptureWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QImage frame = CurrentFrame();
    if (frame.isNull() || frame.width() <= 0 || frame.height() <= 0) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    // The whole picture, as large as fits, centred; black bars where the proportions differ.
    QSize scaled = frame.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2),
                       scaled);
    const QRegion bars = QRegion(rect()).subtracted(target);
    for (const QRect& bar : bars) {
        painter.fillRect(bar, Qt::black);
    }
    if (target.size() != frame.size()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    }
    painter.drawImage(target, frame);
}
