// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/UpdatePromptDlg.h"

#include <QPainter>
#include <QPlainTextEdit>
#include <QUrl>

#include "platform/Services.h"
#include "resources/ControlFactory.h"
#include "resources/TemplateUpdatePrompt.h"
#include "skin/SkinManager.h"
#include "ui/controls/SkinButton.h"
#include "ui/controls/SkinStatic.h"

namespace {

using namespace UpdatePromptIds;

constexpr std::uint32_t kSentenceFontId = 10040;
constexpr QRgb kTextColour = 0xFF4D4D4D;

}  // namespace

// Window pixels from (30,45) to (312,74); DrawFrame paints Sentence inside this box.
const QRect CUpdatePromptDlg::kSentenceRect(QPoint(30, 45), QPoint(312, 74));

bool IsWebAddress(const QString& address) {
    // StrictMode rejects loosely formed addresses; an address also needs a host and the http or
    // https scheme, so file and relative paths are refused.
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

CUpdatePromptDlg::CUpdatePromptDlg(const ZmrUpdateInfo& info, Services& services, QWidget* parent)
    : SkinDialog(parent), info_(info), services_(services) {
    ApplyDialogStyle(kWindowStyleId);
    CreateDialogFromTemplate(*this, kTemplateId);
}

QString CUpdatePromptDlg::Sentence() const {
    return QStringLiteral("Zemra拍照检测到有最新版本%1, 您是否要升级到最新版本?")
        .arg(UpdateInfoText(info_.version));
}

bool CUpdatePromptDlg::OnInitDialog() {
    control<SkinStatic>(kSentence)->setText(Sentence());

    QString improvements = UpdateInfoText(info_.improvements);
    // The improvements text carries line breaks as a backslash followed by n; they become real
    // line breaks here.
    improvements.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    auto* list = control<QPlainTextEdit>(kImprovements);
    list->setPlainText(improvements);
    QPalette colours = list->palette();
    colours.setColor(QPalette::Text, QColor::fromRgb(kTextColour));
    colours.setColor(QPalette::Base, Qt::white);
    list->setPalette(colours);
    // Uses the same skin font as the drawn sentence when the skin has it; otherwise the list keeps
    // its own font.
    if (const QFont* font = SkinManager::Instance().FontHandle(kSentenceFontId)) {
        list->setFont(*font);
    }

    connect(control<SkinButton>(kUpgradeButton), &QAbstractButton::clicked, this,
            [this] { done(kUpgradeButton); });
    connect(control<SkinButton>(kLaterButton), &QAbstractButton::clicked, this,
            [this] { done(kLaterButton); });
    connect(control<SkinButton>(kDetailsButton), &QAbstractButton::clicked, this,
            &CUpdatePromptDlg::OpenDetails);
    return true;
}

void CUpdatePromptDlg::reject() {
    // Escape and the close box end like the later button, so the caller sees a decline.
    done(kLaterButton);
}

void CUpdatePromptDlg::OpenDetails() {
    const QString details = UpdateInfoText(info_.detailsUrl);
    if (IsWebAddress(details)) {
        services_.shell->Open(details);
    }
}

void CUpdatePromptDlg::DrawFrame(QPainter& painter, const QSize& size) {
    // The sentence is repainted only when the middle row of the frame is part of this redraw.
    const bool middle = RedrawParts() & kMiddleRow;
    SkinDialog::DrawFrame(painter, size);
    if (!middle) {
        return;
    }
    painter.save();
    if (const QFont* font = SkinManager::Instance().FontHandle(kSentenceFontId)) {
        painter.setFont(*font);
    }
    painter.setPen(QColor::fromRgb(kTextColour));
    // Word wrap keeps the sentence inside kSentenceRect; save and restore keep the font and pen
    // from carrying into later drawing.
    painter.drawText(kSentenceRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, Sentence());
    painter.restore();
}
