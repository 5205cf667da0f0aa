// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#include "dateoffsetrange_p.h"

namespace vemo {
namespace utility {
namespace i18n {

DateOffsetRange::DateOffsetRange(const QDateTime &anchorTime, RelativeDateElement::Type element,
                                 quint32 minimum, bool byOffset, bool inPast, QObject *parent)
    : QObject(parent)
    , element(element)
    , minimum(minimum)
    , byOffset(byOffset)
    , inPast(inPast)
    , anchorTime(anchorTime)
{
}

DateOffsetRange::~DateOffsetRange() = default;

bool DateOffsetRange::accepts(const QDateTime &dateTime) const
{
    const qint64 value = byOffset ? RelativeDate::offset(anchorTime, dateTime, element)
                                  : RelativeDate::difference(anchorTime, dateTime, element, false);
    if (value > 0)
        return !inPast && value >= qint64(minimum);
    return inPast && -value >= qint64(minimum);
}

void DateOffsetRange::setAnchorTime(const QDateTime &anchorTime)
{
    this->anchorTime = anchorTime;
}

} // namespace i18n
} // namespace utility
} // namespace vemo
