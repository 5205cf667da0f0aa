// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause
#ifndef VEMO_UTILITY_I18N_LOGGING_P_H
#define VEMO_UTILITY_I18N_LOGGING_P_H

#include <QtCore/QLoggingCategory>
#include <QtCore/QtGlobal>

namespace vemo {
namespace utility {
namespace i18n {

// Every line the library writes goes through this category, "vemo.i18n", so that applications
// can filter them with QT_LOGGING_RULES or QLoggingCategory::setFilterRules.
Q_DECLARE_LOGGING_CATEGORY(lcVemoI18n)

// The first line of the report of a failed ICU call, which names the call and ICU's error name.
// The second line, the reporting function's signature and a message in plain words, follows at
// the call site. The library writes the first line in two shapes, and each call keeps its own:
//   SeparateItems  "Error in calling" <call> ":" <error>   gives   Error in calling <call> : <error>
//   JoinedLiteral  "Error in calling <call>:" <error>      gives   Error in calling <call>: <error>
class IcuError
{
public:
    enum Shape { SeparateItems, JoinedLiteral };

    IcuError() = delete;

    static void log(QtMsgType level, Shape shape, const char *call, const char *errorName);
};

} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
