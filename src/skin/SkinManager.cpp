// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/SkinManager.h"

#include <QCoreApplication>

#include "skin/FontRecord.h"
#include "skin/ImageRecord.h"
#include "skin/NumberStream.h"
#include "skin/SkinSource.h"
#include "skin/StyleReader.h"
#include "skin/StyleTypeRegistry.h"
#include "skin/XmlDocument.h"

namespace {

void ClearInstanceOnExit() {
    SkinManager::Instance().Clear();
}

}  // namespace

SkinManager::SkinManager() = default;

SkinManager::~SkinManager() = default;

SkinManager& SkinManager::Instance() {
    static SkinManager manager;
    // Fonts and cursors must go before the application object does.
    static bool cleanupRegistered = false;
    // Registration waits until a QCoreApplication exists, so a call made before it is created
    // retries on a later call; the routine then clears the records when the application object is
    // destroyed.
    if (!cleanupRegistered && QCoreApplication::instance() != nullptr) {
        qAddPostRoutine(&ClearInstanceOnExit);
        cleanupRegistered = true;
    }
    return manager;
}

bool SkinManager::Load(const QString& path) {
    // lastError_ is emptied first, so after a successful load it is empty.
    lastError_.clear();
    // The current records are set aside, so a failed load leaves the previous skin in place and
    // drops whatever the failed load had read.
    Registry previous = std::move(records_);
    records_.clear();
    if (LoadInto(path)) {
        return true;
    }
    records_ = std::move(previous);
    return false;
}

bool SkinManager::LoadInto(const QString& path) {
    SkinSource source;
    if (!source.Open(path)) {
        lastError_ = source.LastError();
        return false;
    }
    XmlDocument document(0);
    if (!source.LoadConfig(document)) {
        lastError_ = source.LastError();
        return false;
    }
    auto fail = [this](const QString& message) {
        lastError_ = QStringLiteral("config.xml: ") + message;
        return false;
    };
    // The config must hold, in order, a SkinMgr root with a Global element that has a Version
    // child, then a ResSection element.
    if (!document.NextElement(u"SkinMgr") || !document.Descend()) {
        return fail(QStringLiteral("the root element is not SkinMgr"));
    }
    if (!document.NextElement(u"Global")) {
        return fail(QStringLiteral("SkinMgr has no Global element"));
    }
    if (!document.NextChild(u"Version")) {
        return fail(QStringLiteral("Global has no Version element"));
    }
    const std::u16string versionText = document.ChildText();
    uint32_t version = 0;
    // Only the leading number counts, so "1x" passes like "1"; any other value, or no number,
    // stops the load.
    if (!ParseUnsigned(versionText, version) || version != 1) {
        return fail(QStringLiteral("Version is \"%1\"; this program reads version 1")
                        .arg(QString::fromStdU16String(versionText)));
    }
    if (!document.NextElement(u"ResSection")) {
        return fail(QStringLiteral("no ResSection element after Global"));
    }

    int position = 0;
    while (document.NextChild()) {
        // position counts from 1 and names the record in error messages.
        ++position;
        const QString typeName = QString::fromStdU16String(document.ChildName());
        const std::u16string idText = document.ChildAttribute(u"Id");
        const QString where = QStringLiteral("record %1 of ResSection, <%2 Id=\"%3\">")
                                  .arg(position)
                                  .arg(typeName, QString::fromStdU16String(idText));
        uint32_t id = 0;
        // An Id of "-1" also reads, wrapping to 4294967295, as ParseUnsigned allows.
        if (!ParseUnsigned(idText, id)) {
            return fail(where + QStringLiteral(": the attribute Id (spelt with that case) is "
                                               "missing or not a number"));
        }
        const StyleTypeEntry* type = FindStyleType(document.ChildName());
        if (type == nullptr) {
            return fail(where + QStringLiteral(": there is no record type of that name"));
        }
        // The reader works on the record's children; Ascend returns to the ResSection level so
        // NextChild moves on to the next record.
        document.Descend();
        // The reader gets this manager, whose records_ holds only the records read before this
        // one.
        StyleReader reader(document, *this, source);
        std::unique_ptr<StyleRecord> record = type->read(reader);
        document.Ascend();
        if (record == nullptr) {
            return fail(
                where +
                QStringLiteral(": key %1: %2").arg(reader.FailedKey(), reader.FailureReason()));
        }
        // The first record under an Id stays; a later one is dropped.
        records_.emplace(id, std::move(record));
    }
    return true;
}

const StyleRecord* SkinManager::FindStyle(uint32_t id, StyleTypeCode type) const {
    // An id found with another record type counts as not found.
    const auto it = records_.find(id);
    if (it == records_.end() || it->second->TypeCode() != type) {
        return nullptr;
    }
    return it->second.get();
}

const QFont* SkinManager::FontHandle(uint32_t id) const {
    const FontRecord* record = FindStyle<FontRecord>(id);
    // The pointer leads into a record this manager owns and stays valid only until Load replaces
    // the records or Clear removes them.
    return record != nullptr ? &record->font : nullptr;
}

const QImage* SkinManager::ImageOf(uint32_t id) const {
    const ImageRecord* record = FindStyle<ImageRecord>(id);
    return record != nullptr ? &record->image : nullptr;
}

void SkinManager::Clear() {
    records_.clear();
}
