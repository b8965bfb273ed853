// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The names of photos and emoticons: the brand word, three spaces and a number of at least four
// digits ("zemra   0001.jpg"), and how the strips read such names back.

// "jpg" for photos and contact sheets, "gif" for emoticons.
inline constexpr char16_t kPhotoExtension[] = u"jpg";
inline constexpr char16_t kEmoticonExtension[] = u"gif";

// "zemra   %.4d.<extension>": 7 → "zemra   0007.jpg", 10000 → "zemra   10000.jpg".
QString PictureFileName(int number, QStringView extension);

// The number a strip reads from a file name, as the pattern "zemra   %d.<extension>" reads it:
// the brand word, any white space (also none), a decimal number with an optional sign; what
// follows the number is not looked at. Nothing when the name does not start that way.
std::optional<int> ScanPictureNumber(QStringView fileName);

// The smallest n ≥ from for which folder + PictureFileName(n) does not exist (folder ends with
// "/"). Nothing when every number up to the largest int is taken.
std::optional<int> NextFreePictureNumber(const QString& folder, QStringView extension,
                                         int from = 1);

// The pictures a strip lists from folder: the files (not folders) whose extension is
// `extension` in any letter case and whose name ScanPictureNumber reads, as full paths in name
// order (FileNameLess). An unreadable or missing folder lists nothing.
QStringList ListPictureFiles(const QString& folder, QStringView extension);

// Name order as the desktop's file lists show it: letters compared without regard to case,
// character by character; names equal but for case in code order.
bool FileNameLess(const QString& a, const QString& b);
