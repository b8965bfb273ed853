// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

#include "ui/settings/SettingsPage.h"

class QComboBox;
class QLineEdit;

// The general page (template 141): the camera, the countdown sound and the emoticons' watermark.
class CGeneralPage : public SettingsPage {
    Q_OBJECT

  public:
    CGeneralPage(const SettingsContext& context, QWidget* parent);
    ~CGeneralPage() override;

    // Always succeeds. A camera other than the configured one, or any camera while none runs,
    // is stored and the main window told to restart the camera; a custom watermark that is not
    // an existing file becomes the default watermark.
    bool Save() override;

    // The device ids behind the camera list's entries, in the same order.
    const QStringList& DeviceIds() const { return deviceIds_; }
    QComboBox* CameraList() const;
    QLineEdit* WatermarkPath() const;

  protected:
    bool OnInitDialog() override;
    void DrawFrame(QPainter& painter, const QSize& size) override;

  private:
    void FillCameraList();
    void ShowCustomWatermark(bool shown);
    void BrowseWatermark();

    QStringList deviceIds_;
    RadioGroup* sound_ = nullptr;
    RadioGroup* watermark_ = nullptr;
};
