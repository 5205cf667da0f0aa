// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#include "logtally_p.h"

namespace vemo {
namespace utility {
namespace i18n {

namespace {

thread_local quint64 noted = 0;

} // namespace

void LogTally::note()
{
    ++noted;
}

quint64 LogTally::count()
{
    return noted;
}

} // namespace i18n
} // namespace utility
} // namespace vemo
