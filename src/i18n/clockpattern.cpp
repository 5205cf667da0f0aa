/*
 * Settles the hour letter "j" in a pattern: "h" for twelve hours, "H" for twenty-four, kept for
 * the locale's own choice.
 */
#include "clockpattern_p.h"

#include "clocksetting_p.h"
#include "logging_p.h"

#include <QtCore/QDebug>

namespace vemo {
namespace utility {
namespace i18n {

QString ClockPattern::apply(const QString &pattern, ClockFormat::Type format)
{
    if (!pattern.contains(QLatin1Char('j'), Qt::CaseInsensitive))
        return pattern;

    switch (format) {
    case ClockFormat::SystemDefault:
        // Asked only once a "j" was found, so patterns without one never query the setting.
        return apply(pattern, ClockSetting::systemClockFormat());
    case ClockFormat::LocaleDefault:
        return pattern;
    case ClockFormat::TwelveHour:
        // Letter by letter, so the width stays: "jjmm" gives "hhmm".
        return QString(pattern).replace(QLatin1Char('j'), QLatin1Char('h'));
    case ClockFormat::TwentyFourHour:
        return QString(pattern).replace(QLatin1Char('j'), QLatin1Char('H'));
    }
    qCCritical(lcVemoI18n) << Q_FUNC_INFO << "called with invalid clock format type" << int(format);
    return QString();
}

} // namespace i18n
} // namespace utility
} // namespace vemo
