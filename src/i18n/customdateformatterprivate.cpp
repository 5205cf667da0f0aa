// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#include "customdateformatter_p.h"

#include "localedata_p.h"
#include "logging_p.h"
#include "sharedformats_p.h"
#include "patternletters_p.h"
#include "unicodestring_p.h"

#include <QtCore/QDebug>

#include <unicode/errorcode.h>

#include <memory>

namespace vemo {
namespace utility {
namespace i18n {

// Finds the date format for a skeleton, at construction and again whenever a caller asks or the
// device clock has moved. A rebuild notes the clock's change count, puts the device's hour letter
// into the skeleton, gets the best pattern for it from the locale data and then the shared format
// of that pattern. The noted count lets followClockFormat() tell with one comparison whether a
// rebuild is due. The members a rebuild writes have no lock here, so calls on one object must not
// overlap.
CustomDateFormatterPrivate::CustomDateFormatterPrivate(const QString &skeleton)
    : skeleton(skeleton)
{
    updateFormatter();
}

CustomDateFormatterPrivate::~CustomDateFormatterPrivate() = default;

// The skeleton takes the path every formatter takes (DatePattern): the locale data's pattern,
// then its format.
void CustomDateFormatterPrivate::updateFormatter() const
{
    const LocaleData &data = LocaleData::of(locale);
    icu::ErrorCode status;

    // Must come before icuSkeleton() reads the clock. If the setting changes between the two, the
    // older count is kept and the next followClockFormat() rebuilds; in the reverse order the new
    // count could be paired with the old hour letter and the change would be missed.
    installClockFormatIfNeeded(true);

    bool generatorMade = true;
    const icu::UnicodeString pattern = data.bestPattern(icuSkeleton(), &generatorMade, status);
    // Without a generator the rebuild ends even when ICU set no error; the warning is written only
    // when there is an error name to show.
    if (!generatorMade) {
        if (status.isFailure()) {
            IcuError::log(QtWarningMsg, IcuError::SeparateItems,
                          "icu::DateTimePatternGenerator::createInstance( const icu::Locale &, UErrorCode & )",
                          status.errorName());
            qCWarning(lcVemoI18n) << Q_FUNC_INFO << "could not instantiate  the pattern generator";
        }
        return;
    }
    if (status.isFailure()) {
        IcuError::log(QtWarningMsg, IcuError::SeparateItems,
                      "icu::DateTimePatternGenerator::getBestPattern( const icu::UnicodeString &, UErrorCode & )",
                      status.errorName());
        qCWarning(lcVemoI18n) << Q_FUNC_INFO << "could not parse the skeleton";
        return;
    }

    const std::shared_ptr<const SharedDateFormat> shared = data.dateFormat(pattern, status);
    if (status.isFailure()) {
        IcuError::log(QtWarningMsg, IcuError::SeparateItems,
                      "icu::SimpleDateFormat::SimpleDateFormat( const icu::UnicodeString &, const "
                      "icu::Locale &, UErrorCode & )",
                      status.errorName());
        qCWarning(lcVemoI18n) << Q_FUNC_INFO << "could not instantiate the date format";
        return;
    }
    // Reached only when every step succeeded. The early returns above keep the previous format, or
    // leave it null if the first build fails.
    format = shared;
}

void CustomDateFormatterPrivate::installClockFormatIfNeeded(bool install) const
{
    if (!install || !skeletonHasHour()) {
        clockChanges.reset();
        return;
    }
    clockChanges = ClockSetting::changeCount();
}

// One rebuild per change noticed, also where the rebuild fails before it notes the count itself.
void CustomDateFormatterPrivate::followClockFormat()
{
    const quint64 changes = ClockSetting::changeCount();
    // An empty count means the skeleton shows no hour, as with "MMMd", so a clock change cannot
    // alter its text. Several changes since the last build, say from 3 to 5, cost one rebuild.
    if (!clockChanges || *clockChanges == changes)
        return;
    clockChanges = changes;
    onClockFormatChange();
}

icu::UnicodeString CustomDateFormatterPrivate::icuSkeleton() const
{
    icu::UnicodeString result = toUnicodeString(skeleton);
    const ClockFormat::Type clock = ClockSetting::systemClockFormat();
    // Letters are swapped one for one, so field widths survive: "hhmm" becomes "HHmm" on a 24-hour
    // device. Other letters, 'j' included, reach ICU as written.
    switch (clock) {
    case ClockFormat::TwelveHour:
        result.findAndReplace(u"H", u"h");
        break;
    case ClockFormat::TwentyFourHour:
        result.findAndReplace(u"h", u"H");
        break;
    case ClockFormat::SystemDefault:
    case ClockFormat::LocaleDefault:
        break;
    default:
        qCWarning(lcVemoI18n) << Q_FUNC_INFO << "called with unknown ClockFormat::Type";
        break;
    }
    return result;
}

bool CustomDateFormatterPrivate::skeletonHasHour() const
{
    return PatternLetters::contains(skeleton, PatternLetters::Field::Hour);
}

bool CustomDateFormatterPrivate::skeletonHasTimeZone() const
{
    return PatternLetters::contains(skeleton, PatternLetters::Field::Zone);
}

void CustomDateFormatterPrivate::onClockFormatChange()
{
    updateFormatter();
}

} // namespace i18n
} // namespace utility
} // namespace vemo
