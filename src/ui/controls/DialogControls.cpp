// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/DialogControls.h"

#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace {

// Dynamic property names under which each control's id, template order and group start are stored.
constexpr char kIdProperty[] = "zemraControlId";
constexpr char kOrderProperty[] = "zemraControlOrder";
constexpr char kGroupProperty[] = "zemraGroupStart";

// Template order survives raise() and lower(), which reorder a widget's children.
qint64 NextOrder() {
    // Shared by all windows and only grows, so a control given its id later sorts after one given
    // it earlier.
    static qint64 order = 0;
    return ++order;
}

// Only direct children that went through SetControlId carry an order; other children are left out.
QList<QWidget*> ControlsInOrder(const QWidget* window) {
    QList<QWidget*> controls;
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->property(kOrderProperty).isValid()) {
            controls.append(child);
        }
    }
    std::stable_sort(controls.begin(), controls.end(), [](QWidget* a, QWidget* b) {
        return a->property(kOrderProperty).toLongLong() < b->property(kOrderProperty).toLongLong();
    });
    return controls;
}

}  // namespace

void SetControlId(QWidget* control, int id) {
    // Calling it again for the same control gives it a new order, moving it to the end.
    control->setProperty(kIdProperty, id);
    control->setProperty(kOrderProperty, NextOrder());
}

std::optional<int> ControlIdOf(const QWidget* control) {
    // A null control or one without an id gives no value.
    const QVariant id = control ? control->property(kIdProperty) : QVariant();
    if (!id.isValid()) {
        return std::nullopt;
    }
    return id.toInt();
}

QWidget* FindControl(const QWidget* window, int id) {
    if (window == nullptr) {
        return nullptr;
    }
    for (QWidget* control : ControlsInOrder(window)) {
        // An empty optional never equals id; with duplicate ids the control earliest in template
        // order is returned.
        if (ControlIdOf(control) == id) {
            return control;
        }
    }
    return nullptr;
}

void SetGroupStart(QWidget* control, bool start) {
    control->setProperty(kGroupProperty, start);
}

bool IsGroupStart(const QWidget* control) {
    // A control without the property reads as false.
    return control->property(kGroupProperty).toBool();
}

QList<QWidget*> DialogGroupOf(const QWidget* control) {
    // A control without a parent or an id belongs to no group.
    if (control == nullptr || control->parentWidget() == nullptr || !ControlIdOf(control)) {
        return {};
    }
    const QList<QWidget*> controls = ControlsInOrder(control->parentWidget());
    const auto self = std::find(controls.begin(), controls.end(), control);
    auto first = self;
    // Walks back to the nearest start at or before the control, else to the first control, so a
    // start control begins its own group.
    while (first != controls.begin() && !IsGroupStart(*first)) {
        --first;
    }
    auto end = self + 1;
    // The group ends before the next start after the control: with A (start), B, C, D (start), E,
    // the group of C is A, B, C and that of D is D, E.
    while (end != controls.end() && !IsGroupStart(*end)) {
        ++end;
    }
    return QList<QWidget*>(first, end);
}
