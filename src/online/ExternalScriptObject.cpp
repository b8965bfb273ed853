// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/ExternalScriptObject.h"

#include <QMetaObject>

#include <optional>

#include "online/External.h"

namespace {

// Script values as the scripting object's texts: what a page would see converted to a string.
std::optional<QString> TextOf(const QJsonValue& value) {
    // Only strings, numbers and booleans become text. A number uses 17 significant digits, so 3
    // gives "3" and 0.1 gives "0.10000000000000001". Null, undefined, arrays and objects give no
    // text.
    switch (value.type()) {
        case QJsonValue::String:
            return value.toString();
        case QJsonValue::Double:
            return QString::number(value.toDouble(), 'g', 17);
        case QJsonValue::Bool:
            return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        default:
            return std::nullopt;
    }
}

}  // namespace

ExternalScriptObject::ExternalScriptObject(CExternal& external, QObject* parent)
    : QObject(parent), external_(&external) {}

void ExternalScriptObject::Queue(std::function<void(CExternal&)> call) {
    // Once the scripting object is destroyed, calls are dropped without a trace.
    if (external_ == nullptr) {
        return;
    }
    QMetaObject::invokeMethod(
        external_.data(),
        [external = external_, call = std::move(call)] {
            // This is checked again when the call runs, since the object may go away between
            // queuing and running.
            if (external != nullptr) {
                call(*external);
            }
        },
        Qt::QueuedConnection);
}

int ExternalScriptObject::ShowDialog(const QJsonValue& first, const QJsonValue& second) {
    // For these methods a missing argument becomes an empty text, because only InstallMark tells
    // missing from empty.
    Queue([a = TextOf(first).value_or(QString()), b = TextOf(second).value_or(QString())](
              CExternal& external) { external.ShowDialog(a, b); });
    return 0;
}

int ExternalScriptObject::ShowDialog2(const QJsonValue& first, const QJsonValue& second,
                                      const QJsonValue& width, const QJsonValue& height) {
    Queue([a = TextOf(first).value_or(QString()), b = TextOf(second).value_or(QString()),
           w = width.toInt(),
           h = height.toInt()](CExternal& external) { external.ShowDialog2(a, b, w, h); });
    return 0;
}

int ExternalScriptObject::InstallFrame(const QJsonValue& first, const QJsonValue& second) {
    Queue([a = TextOf(first).value_or(QString()), b = TextOf(second).value_or(QString())](
              CExternal& external) { external.InstallFrame(a, b); });
    return 0;
}

int ExternalScriptObject::InstallMark(const QJsonValue& url, const QJsonValue& second) {
    Queue(
        [u = TextOf(url), s = TextOf(second)](CExternal& external) { external.InstallMark(u, s); });
    return 0;
}
