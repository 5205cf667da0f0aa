// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VEMO_UTILITY_I18N_CUSTOMDATEFORMATTER_P_H
#define VEMO_UTILITY_I18N_CUSTOMDATEFORMATTER_P_H

#include "clocksetting_p.h"

#include <QtCore/QLocale>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <unicode/unistr.h>

#include <memory>
#include <optional>

namespace vemo {
namespace utility {
namespace i18n {

class SharedDateFormat;

// The working part of CustomDateFormatter: the locale's shared format of the skeleton's pattern
// and what it was found for. A rebuild takes its pattern and format from the locale's data
// (LocaleData); formatting is done on the thread's own copy of the format (SharedDateFormat), so
// that making a formatter copies no ICU object.
// A QObject only so that it can own the slot that rebuilds on a clock change. It makes no
// connections and receives no events, so it belongs to no thread of its own: all its work runs in
// calls on the public object, on whichever thread that object lives, with or without an event
// loop. It notices a change of the device clock by the setting's change count, at the next format.
//
// Invariant: the object is valid exactly while `format` is set; a rebuild that fails leaves the
// previous format in place.
class CustomDateFormatterPrivate : public QObject
{
    Q_OBJECT

public:
    explicit CustomDateFormatterPrivate(const QString &skeleton);
    ~CustomDateFormatterPrivate() override;

    // Finds the format anew for the skeleton, the locale and the device clock setting.
    void updateFormatter() const;
    // Follows the device clock while the skeleton has an hour field, and only then: notes the
    // clock's change count that the rebuild about to read the clock goes with.
    void installClockFormatIfNeeded(bool install) const;
    // Rebuilds when the device clock changed since the formatter was built for it.
    void followClockFormat();
    // The skeleton with its 'h' and 'H' letters turned into the device's hour.
    icu::UnicodeString icuSkeleton() const;
    bool skeletonHasHour() const;
    bool skeletonHasTimeZone() const;

    QString skeleton;
    // Qt's default locale as last seen, which format() compares with the current one, or the
    // locale given to setLocale(), which it keeps.
    mutable QLocale locale;
    bool localeIsFixed = false;
    // The clock's change count the formatter was built at; none while the skeleton has no hour
    // field, which makes the clock irrelevant.
    mutable std::optional<quint64> clockChanges;
    mutable std::shared_ptr<const SharedDateFormat> format;
    // The device zone as last read, and the zone setting's change count it was read at: a zone
    // skeleton reads the setting again only when the count moved.
    mutable std::optional<quint64> zoneChanges;
    mutable QString zoneId;

private Q_SLOTS:
    void onClockFormatChange();
};

} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
