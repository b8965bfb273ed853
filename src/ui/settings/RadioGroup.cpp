// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/settings/RadioGroup.h"

#include "ui/controls/SkinButton.h"

RadioGroup::RadioGroup(const QList<SkinButton*>& buttons, QObject* parent)
    : QObject(parent), buttons_(buttons) {
    // Indices count only the buttons that remain: if the middle one of three ids has no control,
    // the third button becomes index 1.
    buttons_.removeAll(nullptr);
    for (int i = 0; i < Count(); ++i) {
        // The group decides; the buttons do not check themselves.
        buttons_[i]->SetAutoCheck(false);
        // The index is captured by value, so each button reports its own position.
        connect(buttons_[i], &QAbstractButton::clicked, this, [this, i] { Clicked(i); });
    }
}

RadioGroup::~RadioGroup() = default;

int RadioGroup::Checked() const {
    for (int i = 0; i < Count(); ++i) {
        if (buttons_[i]->GetCheck() == 1) {
            return i;
        }
    }
    return -1;
}

void RadioGroup::Check(int index) {
    for (int i = 0; i < Count(); ++i) {
        buttons_[i]->SetCheck(i == index ? 1 : 0);
    }
}

void RadioGroup::Clicked(int index) {
    // A click on the already-checked button neither re-checks nor emits changed.
    if (buttons_[index]->GetCheck() == 1) {
        return;
    }
    Check(index);
    emit changed(index);
}
