// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>

class SkinButton;

// Radio buttons that their window checks itself: a click on a button not yet checked checks it,
// clears the others and reports the change; a click on the checked one changes nothing.
class RadioGroup : public QObject {
    Q_OBJECT

  public:
    RadioGroup(const QList<SkinButton*>& buttons, QObject* parent);
    ~RadioGroup() override;

    // The checked button's index, -1 when none is.
    int Checked() const;
    // Checks the button at index and clears the others, without reporting it; an index out of
    // range clears them all.
    void Check(int index);
    int Count() const { return int(buttons_.size()); }
    SkinButton* Button(int index) const { return buttons_.value(index); }

  signals:
    // The user checked another button.
    void changed(int index);

  private:
    void Clicked(int index);

    QList<SkinButton*> buttons_;
};
