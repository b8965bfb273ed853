#pragma once

#include <QByteArray>
#include <QString>

// Code page 936 (GBK), the encoding of Chinese texts that do not say otherwise.
// Characters GBK cannot hold become '?'.
QByteArray ToGbk(const QString& text);
// Bytes that are not valid GBK become U+FFFD.
QString FromGbk(const QByteArray& bytes);
