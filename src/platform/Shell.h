// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// Hands things to the desktop: opening a document, folder or web address, starting a program.
class Shell {
  public:
    virtual ~Shell() = default;

    // Opens a file, folder or URL with the desktop's default handler.
    virtual bool Open(const QString& pathOrUrl) = 0;
    // Starts an executable with arguments, detached from this process.
    virtual bool Start(const QString& program, const QStringList& arguments) = 0;
};
