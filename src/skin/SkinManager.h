// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QImage>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>

#include "skin/StyleRecord.h"
#include "skin/StyleTypeCode.h"

// The one place every window and control takes its look from. Load reads a skin's config.xml
// into style records kept under their numeric Ids; windows then ask for the record with an Id and
// a type. Pictures, fonts and cursors are made once, during the load, and live as long as the
// records that hold them: until the next successful Load or Clear.
//
// Typical use:  const ButtonRecord* look = SkinManager::Instance().FindStyle<ButtonRecord>(100006);
class SkinManager {
  public:
    using Registry = std::map<uint32_t, std::unique_ptr<StyleRecord>>;

    SkinManager();
    ~SkinManager();
    SkinManager(const SkinManager&) = delete;
    SkinManager& operator=(const SkinManager&) = delete;

    // The process-wide manager. Its records are released when the application object goes
    // away (or at process exit without one).
    static SkinManager& Instance();

    // Loads the skin folder or package at path and replaces all records; on any failure the
    // records from before stay as they were, and LastError() says what failed.
    bool Load(const QString& path);

    // The record with this Id when its type is `type`; null otherwise.
    const StyleRecord* FindStyle(uint32_t id, StyleTypeCode type) const;
    // The same, typed: FindStyle<ButtonRecord>(id).
    template <class Record>
    const Record* FindStyle(uint32_t id) const {
        return static_cast<const Record*>(FindStyle(id, Record::kTypeCode));
    }
    // The font of the Font record with this Id, or null.
    const QFont* FontHandle(uint32_t id) const;
    // The picture of the Image record with this Id, or null.
    const QImage* ImageOf(uint32_t id) const;
    // Destroys every record.
    void Clear();

    const Registry& Records() const { return records_; }
    // Why the last Load failed, in words for the skin's author; empty after a success.
    const QString& LastError() const { return lastError_; }

  private:
    bool LoadInto(const QString& path);

    Registry records_;
    QString lastError_;
};
