// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Code page 936 (GBK), the encoding of Chinese texts that do not say otherwise.
// Characters GBK cannot hold become '?'.
QByteArray ToGbk(const QString& text);
// Bytes that are not valid GBK become U+FFFD.
QString FromGbk(const QByteArray& bytes);

// GB 18030, the superset of GBK that holds every Unicode character: the code page of settings
// files from older installations. Bytes that are not valid GB 18030 become U+FFFD; characters
// that cannot be written (a lone surrogate) become '?'.
QByteArray ToGb18030(const QString& text);
QString FromGb18030(const QByteArray& bytes);
