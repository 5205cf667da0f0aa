// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VEMO_UTILITY_I18N_LOGTALLY_P_H
#define VEMO_UTILITY_I18N_LOGTALLY_P_H

#include <QtCore/QtGlobal>

namespace vemo {
namespace utility {
namespace i18n {

// A per-thread count of the log lines written while ICU data is read, for the locale data: a
// result whose reading logged something must be read, and logged, anew on every call, so it is
// not kept. Every such log site notes itself here.
class LogTally
{
public:
    LogTally() = delete;

    static void note();
    // The number of lines noted on this thread so far; compare two readings.
    static quint64 count();
};

} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
