// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>

#include "platform/Services.h"

// Test doubles of the platform services. Each records what it was asked and answers from a
// script the test fills beforehand.

struct MessageBoxCall {
    QString text;
    QString caption;
    unsigned flags = 0;
};

class FakeDialogs : public Dialogs {
  public:
    int MessageBox(QWidget* owner, const QString& text, const QString& caption,
                   unsigned flags) override;
    std::optional<QString> GetSaveFileName(QWidget* owner, FileDialogRequest& request) override;
    std::optional<QString> GetOpenFileName(QWidget* owner, FileDialogRequest& request) override;
    std::optional<QString> BrowseForFolder(QWidget* owner, const QString& title,
                                           const QString& initialFolder) override;

    // Answers given in order; once used up, message boxes answer IDOK (or IDNO for Yes/No).
    std::deque<int> messageAnswers;
    // Runs while a message box is "open", before it answers: the person takes their time
    // (e.g. WaitFor something, letting events through as a modal box would).
    std::function<void(const MessageBoxCall&)> whileOpen;
    std::deque<std::optional<QString>> fileAnswers;
    std::deque<std::optional<QString>> folderAnswers;

    QList<MessageBoxCall> messageBoxes;
    QList<FileDialogRequest> fileRequests;
    QStringList folderTitles;
    QStringList folderStarts;  // the folder each browser opened at
};

class FakeShell : public Shell {
  public:
    bool Open(const QString& pathOrUrl) override;
    bool Start(const QString& program, const QStringList& arguments) override;

    bool succeed = true;  // what Open and Start answer
    QStringList opened;
    QList<QStringList> started;  // program first, then its arguments
};

class FakeSoundPlayer : public SoundPlayer {
  public:
    bool Play(const QString& filePath) override;
    void Stop() override { ++stops; }

    QStringList played;
    int stops = 0;
};

class FakeClipboard : public Clipboard {
  public:
    bool SetFormats(const QList<ClipboardFormat>& formats) override;

    bool accept = true;
    QList<ClipboardFormat> formats;
    QByteArray DataOf(const QString& mimeType) const;
};

class FakeSingleInstance : public SingleInstance {
  public:
    bool Claim(QObject* wakeReceiver) override;

    bool first = true;
    QObject* receiver = nullptr;
};

// Services made of the doubles above, with typed pointers to them for the test.
struct FakeServices {
    FakeServices();
    Services services;
    FakeDialogs* dialogs;
    FakeShell* shell;
    FakeSoundPlayer* sound;
    FakeClipboard* clipboard;
    FakeSingleInstance* singleInstance;
};
