// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSize>

#include <cstdint>

#include "ui/controls/SkinDialog.h"
#include "ui/settings/SettingsContext.h"

class CAdvancedPage;
class CGeneralPage;
class SettingsPage;
class RadioGroup;
class SkinButton;

// The modal settings dialog "设置" (template 140, style 100033): the general and advanced
// pages behind two page buttons, and OK, Cancel and Apply. Apply stores both pages' values in
// the settings store, stopping at the first page that refuses one, and writes config.ini once
// both succeeded; OK applies and closes only when that succeeded; Cancel closes and keeps what
// was applied. Apply is enabled by any change the user makes.
class CSettingsDlg : public SkinDialog {
    Q_OBJECT

  public:
    static constexpr std::uint32_t kStyleId = 100033;
    // The pages' place in the window (window coordinates) and the page buttons' size.
    static constexpr QRect kPageRect{151, 40, 410, 340};
    static constexpr QSize kPageButtonSize{135, 39};
    // The frame drawn around the pages.
    static constexpr int kPageFrameImage = 10100;

    CSettingsDlg(const SettingsContext& context, QWidget* parent);
    ~CSettingsDlg() override;

    CGeneralPage* GeneralPage() const { return general_; }
    CAdvancedPage* AdvancedPage() const { return advanced_; }
    // The page shown now.
    SettingsPage* CurrentPage() const;
    bool IsApplyEnabled() const;

    // Saves the general page, then the advanced page; true when both succeeded (the settings
    // are then written to config.ini and Apply is disabled). The page that refused a value is
    // shown.
    bool Apply();

  protected:
    bool OnInitDialog() override;
    void DrawFrame(QPainter& painter, const QSize& size) override;

  private:
    SkinButton* Button(int id) const;
    void ShowPage(int index);
    void EnableApply();
    void Ok();

    SettingsContext context_;
    CGeneralPage* general_ = nullptr;
    CAdvancedPage* advanced_ = nullptr;
    RadioGroup* pageButtons_ = nullptr;
};
