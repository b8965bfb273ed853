// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QCursor>
#include <QImage>
#include <QString>

#include <vector>

#include "skin/SkinEntry.h"
#include "skin/SkinPackageListing.h"

class XmlDocument;

// Opens a skin — a folder, or a package file holding the same files behind a small header — and
// serves its files by their relative names ("\" or "/" between levels; letter case does not
// matter). It lives only while a skin loads: pictures and cursors made from it keep their own
// copies of the bytes. Every operation reports success or failure; LastError() then says why in
// words meant for a skin's author.
class SkinSource {
  public:
    SkinSource() = default;
    SkinSource(const SkinSource&) = delete;
    SkinSource& operator=(const SkinSource&) = delete;

    // Opens a folder or a package, closing what was open before. A package must have a good
    // header and checksum; its entries are listed up to the first damaged one.
    bool Open(const QString& path);
    void Close();

    bool IsPackage() const { return isPackage_; }
    // Folder mode: the folder, ending with "/" (empty in package mode).
    const QString& FolderPath() const { return folder_; }
    // Package mode: the listing made when it was opened.
    const SkinPackageListing& Listing() const { return listing_; }
    const std::vector<SkinEntry>& Entries() const { return listing_.entries; }

    // Package mode only: the bytes of the first entry with that name, inside the loaded package
    // (no copy). Fails for an entry whose data runs past the end of the file.
    bool Find(const QString& name, QByteArrayView* bytes) const;
    // A copy of a file's bytes; an empty file gives an empty array and success.
    bool ReadBytes(const QString& name, QByteArray* bytes) const;
    // A picture decoded from a file: ARGB32 when it has transparency, RGB32 otherwise.
    bool LoadImage(const QString& name, QImage* image) const;
    // A cursor from a cursor file or the first frame of an animated cursor. Needs a running GUI
    // application.
    bool LoadCursor(const QString& name, QCursor* cursor) const;
    // Parses config.xml of the skin into document (UTF-8 after a byte-order mark, else GBK).
    bool LoadConfig(XmlDocument& document) const;

    const QString& LastError() const { return error_; }

  private:
    // The file a name stands for in folder mode, letter case resolved; empty when the name
    // leaves the folder or is absolute.
    QString FolderFilePath(const QString& name) const;
    // The bytes of a file in either mode; non-empty when needNonEmpty.
    bool FileBytes(const QString& name, bool needNonEmpty, QByteArray* bytes) const;
    bool Fail(const QString& message) const;

    QString folder_;
    bool isPackage_ = false;
    QByteArray package_;
    SkinPackageListing listing_;
    mutable QString error_;
};
