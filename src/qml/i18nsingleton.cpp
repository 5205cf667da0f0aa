// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#include "i18nsingleton.h"

#include "qmllocale.h"

#include <vemo/utility/i18n/PercentageString>
#include <vemo/utility/i18n/StandardPatterns>

namespace vemo {
namespace utility {
namespace i18n {
namespace qml {

// Forwards calls from QML to the library's free functions, turning the locale name into a QLocale
// and the integer length into a DateFormat::Type. No state is kept, so a changed default locale
// shows in the next call with an empty name.
I18nSingleton::I18nSingleton(QObject *parent)
    : QObject(parent)
{
}

QString I18nSingleton::dateFormat(int length, const QString &locale) const
{
    // The i18n qualifier is needed: inside this class the bare name finds the member itself, which
    // takes other parameters.
    return i18n::dateFormat(localeFromName(locale), DateFormat::Type(length));
}

QString I18nSingleton::timeFormat(int length, const QString &locale) const
{
    return i18n::timeFormat(localeFromName(locale), DateFormat::Type(length));
}

QString I18nSingleton::dateTimeFormat(int length, const QString &locale) const
{
    return i18n::dateTimeFormat(localeFromName(locale), DateFormat::Type(length));
}

QString I18nSingleton::toPercentageString(double ratio, int maxFractionDigits,
                                          int minFractionDigits, const QString &locale) const
{
    return i18n::toPercentageString(localeFromName(locale), ratio, maxFractionDigits,
                                    minFractionDigits);
}

} // namespace qml
} // namespace i18n
} // namespace utility
} // namespace vemo
