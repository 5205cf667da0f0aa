// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VEMO_UTILITY_I18N_DATEOFFSETRANGE_P_H
#define VEMO_UTILITY_I18N_DATEOFFSETRANGE_P_H

#include "relativedate_p.h"

#include <QtCore/QObject>

namespace vemo {
namespace utility {
namespace i18n {

// One side of the anchor, from a minimum distance on, measured in one element: "at least 2
// calendar days after the anchor", "0 or more whole minutes before it". The before side includes
// the anchor itself, so two ranges of the same element and measure with minimum 0, one on each
// side, together accept every date-time.
class DateOffsetRange : public QObject
{
    Q_OBJECT

public:
    // byOffset: measure by comparing calendar fields (RelativeDate::offset) rather than by
    // counting whole elapsed units (RelativeDate::difference).
    DateOffsetRange(RelativeDateElement::Type element, quint32 minimum, bool byOffset, bool inPast,
                    QObject *parent);
    ~DateOffsetRange() override;

    // Whether the date-time lies in the range, by its distance from the anchor.
    bool accepts(const RelativeDistance &distance) const
    {
        const qint64 value = byOffset ? distance.offset(element) : distance.difference(element, false);
        return (inPast ? -value : value) >= threshold;
    }

private:
    RelativeDateElement::Type element;
    quint32 minimum;
    bool byOffset;
    bool inPast;
    // The least distance on the range's side: the minimum, and at least 1 after the anchor, whose
    // own moment belongs to the before side.
    qint64 threshold;
};

} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
