// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/VorelHtmlView.h"

#include <QPainter>
#include <QUrlQuery>

#include "online/External.h"
#include "online/ExternalScriptObject.h"
#include "online/GalleryModule.h"
#include "platform/Dialogs.h"
#include "platform/Services.h"

CVorelHtmlView::CVorelHtmlView(Services& services, const QString& programFolder, QWidget* parent)
    : QWidget(parent),
      services_(services),
      programFolder_(programFolder),
      external_(new CExternal(services, this)),
      scriptObject_(new ExternalScriptObject(*external_, this)) {
    // No context menu is shown over the view.
    setContextMenuPolicy(Qt::NoContextMenu);
}

CVorelHtmlView::~CVorelHtmlView() = default;

void CVorelHtmlView::Navigate(const QString& address) {
    // Anything other than an absolute http or https address with a host is replaced by
    // kNoGalleryPage.
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const bool web =
        url.isValid() && !url.host().isEmpty() &&
        (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
    address_ = web ? url : kNoGalleryPage;
    // Before Start the address is only stored; Start loads it.
    if (browser_ != nullptr) {
        browser_->Load(address_);
    }
}

bool CVorelHtmlView::HasBrowserModule() const {
    // Only checks that the module file exists; nothing is loaded.
    return !GalleryModule::Locate(programFolder_).isEmpty();
}

void CVorelHtmlView::Start() {
    // Start runs once: a failed load is not tried again, and the view keeps showing the
    // unavailable text.
    if (started_) {
        return;
    }
    started_ = true;
    // Load sets failure_ only when it returns null; Create then returns null too, so a non-null
    // export whose browser came out null leaves failure_ empty and gets the fallback text.
    const CreateGalleryBrowserFn create = GalleryModule::Load(programFolder_, &failure_);
    browser_.reset(GalleryModule::Create(create, GalleryBrowserSetup{this, this, scriptObject_}));
    if (browser_ == nullptr) {
        if (failure_.isEmpty()) {
            failure_ = QStringLiteral("the gallery module made no browser");
        }
        qWarning("The online gallery cannot be shown: %s", qUtf8Printable(failure_));
        update();
        return;
    }
    failure_.clear();
    QWidget* widget = browser_->Widget();
    // The browser widget fills the view, and resizeEvent keeps it that way.
    widget->setGeometry(rect());
    widget->show();
    browser_->Load(address_);
}

QWidget* CVorelHtmlView::Browser() const {
    return browser_ != nullptr ? browser_->Widget() : nullptr;
}

QUrl CVorelHtmlView::CurrentUrl() const {
    return browser_ != nullptr ? browser_->Url() : QUrl();
}

void CVorelHtmlView::Alert(const QString& text) {
    services_.dialogs->MessageBox(this, text, kMessageCaption, MB_OK | MB_ICONWARNING);
}

bool CVorelHtmlView::Confirm(const QString& text) {
    return services_.dialogs->MessageBox(this, text, kMessageCaption,
                                         MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

void CVorelHtmlView::LoadFailed(const QUrl& url) {
    // Only the gallery's own address failing to load leads to the bundled page about it; a link
    // the page refused or an error inside the gallery stays with the gallery.
    if (url != address_ || browser_ == nullptr) {
        return;
    }
    // The failed address goes to the bundled page as its fully encoded "address" query item.
    QUrl page = kUnreachablePage;
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("address"), address_.toString(QUrl::FullyEncoded));
    page.setQuery(query);
    browser_->Load(page);
}

void CVorelHtmlView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // The text appears only after a Start that made no browser, not before Start.
    if (started_ && browser_ == nullptr) {
        painter.setPen(QColor(0x80, 0x80, 0x80));
        // The text is wrapped and centred with a 12-pixel margin on each side.
        painter.drawText(rect().adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap,
                         kUnavailableText);
    }
}

void CVorelHtmlView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (browser_ != nullptr) {
        browser_->Widget()->setGeometry(rect());
    }
}
