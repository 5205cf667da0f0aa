// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VEMO_UTILITY_I18N_CACHEKEY_P_H
#define VEMO_UTILITY_I18N_CACHEKEY_P_H

#include <unicode/unistr.h>

#include <string>

namespace vemo {
namespace utility {
namespace i18n {

// Keys of the caches: byte strings made of parts that cannot run into each other. A locale name
// never holds a NUL, so one ends each part; a UTF-16 text is appended as its raw code units
// after its length.
namespace CacheKey {

inline void appendName(std::string &key, const char *name)
{
    key += name;
    key += '\0';
}

inline void appendText(std::string &key, const icu::UnicodeString &text)
{
    const int32_t length = text.length();
    key.append(reinterpret_cast<const char *>(&length), sizeof length);
    key.append(reinterpret_cast<const char *>(text.getBuffer()),
               static_cast<std::size_t>(length) * sizeof(char16_t));
}

} // namespace CacheKey

} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
