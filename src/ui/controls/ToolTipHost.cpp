#include "ui/controls/ToolTipHost.h"

#include <QString>
#include <QWidget>

void RegisterToolTip(QWidget* control, const QString& text) {
    if (auto* host = dynamic_cast<ToolTipHost*>(control->parentWidget())) {
        host->AddTool(control, text);
    } else {
        control->setToolTip(text);
    }
}

void RemoveToolTip(QWidget* control) {
    if (auto* host = dynamic_cast<ToolTipHost*>(control->parentWidget())) {
        host->DelTool(control);
    } else {
        control->setToolTip(QString());
    }
}
