// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#include <vemo/utility/i18n/customdateformatter.h>

#include "customdateformatter_p.h"
#include "logging_p.h"
#include "sharedformats_p.h"
#include "timezonesetting_p.h"
#include "wallclock_p.h"

#include <QtCore/QDebug>

#include <unicode/errorcode.h>

namespace vemo {
namespace utility {
namespace i18n {

CustomDateFormatter::CustomDateFormatter(const QString &skeleton, QObject *parent)
    : QObject(parent)
    , d_ptr(new CustomDateFormatterPrivate(skeleton))
{
}

CustomDateFormatter::~CustomDateFormatter() = default;

QString CustomDateFormatter::skeleton() const
{
    Q_D(const CustomDateFormatter);
    return d->skeleton;
}

void CustomDateFormatter::setSkeleton(const QString &skeleton)
{
    Q_D(CustomDateFormatter);
    if (d->skeleton == skeleton)
        return;
    d->skeleton = skeleton;
    d->updateFormatter();
}

void CustomDateFormatter::setLocale(const QLocale &locale)
{
    Q_D(CustomDateFormatter);
    d->localeIsFixed = true;
    if (d->locale == locale)
        return;
    d->locale = locale;
    d->updateFormatter();
}

bool CustomDateFormatter::isValid() const
{
    Q_D(const CustomDateFormatter);
    return d->format != nullptr;
}

QString CustomDateFormatter::format(const QDateTime &dateTime) const
{
    Q_D(const CustomDateFormatter);
    if (!d->format) {
        qCCritical(lcVemoI18n) << Q_FUNC_INFO << "called on invalid formatter";
        return QString();
    }
    if (!dateTime.isValid()) {
        qCWarning(lcVemoI18n) << Q_FUNC_INFO << "called with invalid date-time";
        return QString();
    }

    if (!d->localeIsFixed) {
        const QLocale current;
        if (d->locale != current) {
            d->locale = current;
            d->updateFormatter();
        }
    }
    // Through the owning pointer: following the clock runs the private object's (non-const) slot.
    d_ptr->followClockFormat();

    // A skeleton with a zone shows the instant in the device zone as it stands at the call; an
    // identifier ICU does not know (an empty one, where the device has no setting) gives ICU's
    // "Etc/Unknown" zone, which behaves as GMT. Any other shows the date-time's own fields.
    icu::ErrorCode status;
    QString text;
    if (d->skeletonHasTimeZone()) {
        const quint64 zoneChanges = TimeZoneSetting::changeCount();
        if (d->zoneChanges != zoneChanges) {
            d->zoneChanges = zoneChanges;
            d->zoneId = TimeZoneSetting::timeZoneId();
        }
        text = d->format->format(static_cast<UDate>(dateTime.toMSecsSinceEpoch()), d->zoneId, status);
    } else {
        text = d->format->format(wallClockDate(dateTime), status);
    }
    if (status.isFailure()) {
        IcuError::log(QtWarningMsg, IcuError::SeparateItems,
                      "icu::SimpleDateFormat::format( UDate, icu::UnicodeString &, UErrorCode & )",
                      status.errorName());
        qCWarning(lcVemoI18n) << Q_FUNC_INFO << "failed to format date/time";
        return QString();
    }
    return text;
}

} // namespace i18n
} // namespace utility
} // namespace vemo
