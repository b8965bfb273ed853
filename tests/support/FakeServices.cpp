// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/FakeServices.h"

#include "platform/VideoDevices.h"

namespace {

// Pops the front entry of a non-empty script: a present entry yields its path, and an empty
// optional yields nullopt, which stands for a cancelled dialog.
std::optional<QString> TakeAnswer(std::deque<std::optional<QString>>& answers) {
    const bool chosen = answers.front().has_value();
    const QString path = answers.front().value_or(QString());
    answers.pop_front();
    if (!chosen) {
        return std::nullopt;
    }
    return path;
}

}  // namespace

int FakeDialogs::MessageBox(QWidget*, const QString& text, const QString& caption, unsigned flags) {
    const MessageBoxCall call{text, caption, flags};
    messageBoxes.append(call);
    // Answers follow the order the boxes open in, also when one opens while another is open.
    int answer = (flags & 0xF) == MB_YESNO ? IDNO : IDOK;
    // The scripted answer is popped before whileOpen runs, so a box opened inside whileOpen takes
    // the next entry in the queue.
    if (!messageAnswers.empty()) {
        answer = messageAnswers.front();
        messageAnswers.pop_front();
    }
    if (whileOpen) {
        whileOpen(call);
    }
    return answer;
}

// The request is logged before the script is checked, and an empty script cancels the dialog.
std::optional<QString> FakeDialogs::GetSaveFileName(QWidget*, FileDialogRequest& request) {
    fileRequests.append(request);
    if (fileAnswers.empty()) {
        return std::nullopt;
    }
    return TakeAnswer(fileAnswers);
}

// Open and save dialogs share one log and one script, so both kinds draw from fileAnswers in call
// order.
std::optional<QString> FakeDialogs::GetOpenFileName(QWidget* owner, FileDialogRequest& request) {
    return GetSaveFileName(owner, request);
}

// The title and the starting folder go into two parallel lists, one entry per call.
std::optional<QString> FakeDialogs::BrowseForFolder(QWidget*, const QString& title,
                                                    const QString& initialFolder) {
    folderTitles.append(title);
    folderStarts.append(initialFolder);
    if (folderAnswers.empty()) {
        return std::nullopt;
    }
    return TakeAnswer(folderAnswers);
}

bool FakeShell::Open(const QString& pathOrUrl) {
    opened.append(pathOrUrl);
    return succeed;
}

bool FakeShell::Start(const QString& program, const QStringList& arguments) {
    // Each start is stored as one list, so started[i][0] is the program.
    started.append(QStringList{program} + arguments);
    return succeed;
}

bool FakeSoundPlayer::Play(const QString& filePath) {
    played.append(filePath);
    return true;
}

// While accept is false, the formats stored earlier stay as they were.
bool FakeClipboard::SetFormats(const QList<ClipboardFormat>& newFormats) {
    if (!accept) {
        return false;
    }
    formats = newFormats;
    return true;
}

// Returns the data of the first format with that MIME type, or an empty array when none matches.
QByteArray FakeClipboard::DataOf(const QString& mimeType) const {
    for (const ClipboardFormat& format : formats) {
        if (format.mimeType == mimeType) {
            return format.data;
        }
    }
    return {};
}

// The receiver is recorded even when first is false.
bool FakeSingleInstance::Claim(QObject* wakeReceiver) {
    receiver = wakeReceiver;
    return first;
}

FakeServices::FakeServices() {
    auto d = std::make_unique<FakeDialogs>();
    auto s = std::make_unique<FakeShell>();
    auto p = std::make_unique<FakeSoundPlayer>();
    auto c = std::make_unique<FakeClipboard>();
    auto i = std::make_unique<FakeSingleInstance>();
    // The typed pointers are taken before the unique_ptrs are moved into services, because the
    // moved-from pointers are empty afterwards.
    dialogs = d.get();
    shell = s.get();
    sound = p.get();
    clipboard = c.get();
    singleInstance = i.get();
    services.dialogs = std::move(d);
    services.shell = std::move(s);
    services.sound = std::move(p);
    services.clipboard = std::move(c);
    services.singleInstance = std::move(i);
}
