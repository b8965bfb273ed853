// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

#include <cstdint>
#include <initializer_list>

#include "ui/controls/SkinDialog.h"
#include "ui/settings/SettingsContext.h"

class RadioGroup;

// A page of the settings dialog: a borderless child that shows the dialog behind it (style
// 100014), built from its template. It reports every change the user makes (changed), and
// stores its values in the settings store when the dialog applies them (Save).
class SettingsPage : public SkinDialog {
    Q_OBJECT

  public:
    static constexpr std::uint32_t kStyleId = 100014;
    // The message boxes' caption.
    static constexpr QStringView kMessageCaption = u"温馨提示";

    ~SettingsPage() override;

    // Stores the page's values in the settings store, in the page's order; false when a value
    // was refused (the page has told the user why). Values stored before the refusal stay.
    virtual bool Save() = 0;

  signals:
    void changed();
    // The page is about to tell the user why it refuses a value: it should be on show.
    void refusing();

  protected:
    SettingsPage(const SettingsContext& context, QWidget* parent);

    // Builds the page from its template; called by the page's own constructor.
    bool Build(int templateId);
    // A radio group of the page's controls, whose changes the page reports.
    RadioGroup* MakeGroup(std::initializer_list<int> ids);
    // Tells the user why a value is refused (an information box with the page's caption) and
    // puts the keyboard on the control that holds it.
    void Refuse(const QString& text, QWidget* culprit);
    // Posts the message to the main window.
    void Post(int message) const;
    // Separator pairs at these heights across the page (from x = 20 to 45 short of the right).
    void DrawSeparators(QPainter& painter, const QSize& size, std::initializer_list<int> heights);

    SettingsContext context_;
};
