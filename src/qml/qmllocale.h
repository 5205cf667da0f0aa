// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VEMO_UTILITY_I18N_QML_QMLLOCALE_H
#define VEMO_UTILITY_I18N_QML_QMLLOCALE_H

#include <QtCore/QLocale>
#include <QtCore/QString>

namespace vemo {
namespace utility {
namespace i18n {
namespace qml {

// The locale a QML "locale" property names: a name as QLocale reads it ("de_DE", "de-DE"), or
// Qt's default locale as it is now for an empty name.
inline QLocale localeFromName(const QString &name)
{
    return name.isEmpty() ? QLocale() : QLocale(name);
}

} // namespace qml
} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
