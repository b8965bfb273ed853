// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QJsonValue>
#include <QObject>
#include <QPointer>

#include <functional>

class CExternal;

// What the page's window.external talks to over the web channel. Each call is queued to the
// scripting object, so that the download dialog's loop never runs inside the browser's message
// handling; the page has had its 0 already. Arguments arrive as the page passed them: a string
// or a number is a text, undefined and null are missing.
class ExternalScriptObject : public QObject {
    Q_OBJECT

  public:
    explicit ExternalScriptObject(CExternal& external, QObject* parent = nullptr);

    Q_INVOKABLE int ShowDialog(const QJsonValue& first, const QJsonValue& second);
    Q_INVOKABLE int ShowDialog2(const QJsonValue& first, const QJsonValue& second,
                                const QJsonValue& width, const QJsonValue& height);
    Q_INVOKABLE int InstallFrame(const QJsonValue& first, const QJsonValue& second);
    Q_INVOKABLE int InstallMark(const QJsonValue& url, const QJsonValue& second);

  private:
    void Queue(std::function<void(CExternal&)> call);

    QPointer<CExternal> external_;
};
