// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VEMO_UTILITY_I18N_DEBUGLIST_P_H
#define VEMO_UTILITY_I18N_DEBUGLIST_P_H

#include <QtCore/QDebug>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace vemo {
namespace utility {
namespace i18n {

// A string list as log lines show it, ("fields", "minute"), with each string quoted and escaped
// as Qt's debug stream does. Qt 6 would print QList("fields", "minute") for the list itself, so
// the lines stream this text unquoted instead.
inline QString debugList(const QStringList &list)
{
    QString text;
    {
        // The stream writes into text when it is destroyed.
        QDebug stream(&text);
        stream.nospace() << '(';
        for (int i = 0; i < list.size(); ++i) {
            if (i > 0)
                stream << ", ";
            stream << list.at(i);
        }
        stream << ')';
    }
    return text;
}

} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
