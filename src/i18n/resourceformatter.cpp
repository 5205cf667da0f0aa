// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#include "resourceformatter_p.h"

#include "numericresourceaccessor_p.h"
#include "pluralresourceaccessor_p.h"

#include <QtCore/QDebug>

#include <limits>

namespace vemo {
namespace utility {
namespace i18n {

// The accessors are children of the formatter and die with it.
ResourceFormatter::ResourceFormatter(const QLocale &locale, RelativeDateElement::Type type,
                                     QObject *parent)
    : QObject(parent)
    , numeric(!RelativeDate::resourceIsPlural(type))
{
    if (numeric) {
        pastAccessor = new NumericResourceAccessor(locale, RelativeDate::resourcePath(type, true), this);
    } else {
        pastAccessor = new PluralResourceAccessor(locale, RelativeDate::resourcePath(type, true), this);
        futureAccessor = new PluralResourceAccessor(locale, RelativeDate::resourcePath(type, false), this);
    }
}

bool ResourceFormatter::isValid() const
{
    if (!numeric && !(futureAccessor && futureAccessor->isValid()))
        return false;
    return pastAccessor && pastAccessor->isValid();
}

QString ResourceFormatter::format(int value) const
{
    if (!isValid()) {
        qCritical() << Q_FUNC_INFO << "called on an invalid formatter";
        return QString();
    }
    if (numeric)
        return pastAccessor->format(value);
    // The magnitude of the smallest int does not fit an int; the largest one stands for it.
    if (value < 0)
        return pastAccessor->format(value == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max()
                                                                              : -value);
    return futureAccessor->format(value);
}

} // namespace i18n
} // namespace utility
} // namespace vemo
