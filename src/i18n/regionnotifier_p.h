// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VEMO_UTILITY_I18N_REGIONNOTIFIER_P_H
#define VEMO_UTILITY_I18N_REGIONNOTIFIER_P_H

#include <QtCore/QObject>

namespace vemo {
namespace utility {
namespace i18n {

// Reserved for notifications about the device's region. It has no signals yet, and nothing in the
// library creates one.
class RegionNotifier : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
};

} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
