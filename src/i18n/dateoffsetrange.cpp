// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#include "dateoffsetrange_p.h"

namespace vemo {
namespace utility {
namespace i18n {

DateOffsetRange::DateOffsetRange(RelativeDateElement::Type element, quint32 minimum, bool byOffset,
                                 bool inPast, QObject *parent)
    : QObject(parent)
    , element(element)
    , minimum(minimum)
    , byOffset(byOffset)
    , inPast(inPast)
    , threshold(inPast || minimum > 0 ? qint64(minimum) : 1)
{
}

DateOffsetRange::~DateOffsetRange() = default;

} // namespace i18n
} // namespace utility
} // namespace vemo
