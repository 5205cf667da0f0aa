// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#include "unicodestring_p.h"

namespace vemo {
namespace utility {
namespace i18n {

icu::UnicodeString toUnicodeString(const QString &string)
{
    // constData(), not utf16(): Qt 6's utf16() turns a null string it is called on into an empty one.
    return icu::UnicodeString(reinterpret_cast<const UChar *>(string.constData()),
                              static_cast<int32_t>(string.size()));
}

QString toQString(const icu::UnicodeString &string)
{
    if (string.isBogus())
        return QString();
    return QString(reinterpret_cast<const QChar *>(string.getBuffer()), string.length());
}

} // namespace i18n
} // namespace utility
} // namespace vemo
