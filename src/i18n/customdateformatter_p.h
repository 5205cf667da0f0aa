// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VEMO_UTILITY_I18N_CUSTOMDATEFORMATTER_P_H
#define VEMO_UTILITY_I18N_CUSTOMDATEFORMATTER_P_H

#include "clocksetting_p.h"
#include "lrucache_p.h"

#include <QtCore/QLocale>
#include <QtCore/QObject>
#include <QtCore/QScopedPointer>
#include <QtCore/QString>

#include <unicode/smpdtfmt.h>
#include <unicode/unistr.h>

#include <optional>

namespace vemo {
namespace utility {
namespace i18n {

// The working part of CustomDateFormatter: the cached ICU formatter and what it was built for. A
// rebuild takes its pattern and format from the locale's data (LocaleData).
// A QObject only so that it can own the slot that rebuilds on a clock change. It makes no
// connections and receives no events, so it belongs to no thread of its own: all its work runs in
// calls on the public object, on whichever thread that object lives, with or without an event
// loop. It notices a change of the device clock by the setting's change count, at the next format.
//
// Invariant: the object is valid exactly while `formatter` is set; a rebuild that fails leaves
// the previous formatter in place.
class CustomDateFormatterPrivate : public QObject
{
    Q_OBJECT

public:
    explicit CustomDateFormatterPrivate(const QString &skeleton);
    ~CustomDateFormatterPrivate() override;

    // Rebuilds the formatter from the skeleton, the locale and the device clock setting.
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
    mutable QScopedPointer<icu::SimpleDateFormat> formatter;

    // The zone the formatter was last given, so that format() replaces it only when it changes:
    // none yet (a new formatter), GMT, or the device zone of that identifier.
    enum class Zone { Unset, Gmt, Device };
    mutable Zone zone = Zone::Unset;
    mutable QString zoneId;

    // Recent texts of the wall-clock (GMT) path, by the date cut down to the finest unit the
    // pattern shows; emptied with every new formatter. Zone skeletons are not remembered: a
    // zone's offset need not be whole minutes, nor its days GMT days.
    mutable RecentValues<qint64, QString, 64> recentTexts;
    mutable double resolution = 1;

private Q_SLOTS:
    void onClockFormatChange();
};

} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
