// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPainter>
#include <QPoint>
#include <QSize>

class SkinManager;

// The parts of the preview sheet. Each draws at origin and returns the size it used.
namespace preview {

// The main window, laid out as the program lays it out, with no camera plugged in.
QSize DrawMainWindowMock(QPainter& painter, const SkinManager& skin, QPoint origin);
// The settings dialog, the update prompt and the download dialog.
QSize DrawDialogMocks(QPainter& painter, const SkinManager& skin, QPoint origin, int width);
// Every button in every state, every text style, the progress bar and the slider.
QSize DrawControlCatalogue(QPainter& painter, const SkinManager& skin, QPoint origin, int width);
// The countdown, the shot indicators, the effect pictures and the watermark.
QSize DrawPictureSection(QPainter& painter, const SkinManager& skin, QPoint origin, int width);

// A section heading on the sheet; returns its height.
int DrawSectionHeading(QPainter& painter, QPoint origin, int width, const QString& title,
                       const QString& note);

}  // namespace preview
