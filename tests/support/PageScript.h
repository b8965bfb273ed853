// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QVariant>
#include <QWebEnginePage>

#include <optional>

#include "support/WaitFor.h"

// Runs a script in the page's main world and waits for its result (nothing on time-out).
// Header only: a test program that includes it links the web engine itself.
inline std::optional<QVariant> RunPageScript(QWebEnginePage& page, const QString& script,
                                             int timeoutMs = 10000) {
    auto result = std::make_shared<std::optional<QVariant>>();
    page.runJavaScript(script, [result](const QVariant& value) { *result = value; });
    WaitFor([&] { return result->has_value(); }, timeoutMs);
    return *result;
}

// Waits until the script's result is true.
inline bool WaitForPage(QWebEnginePage& page, const QString& condition, int timeoutMs = 20000) {
    return WaitFor(
        [&] {
            const std::optional<QVariant> value = RunPageScript(page, condition, 2000);
            return value && value->toBool();
        },
        timeoutMs);
}
