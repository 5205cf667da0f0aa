#ifndef VEMO_UTILITY_I18N_STANDARDPATTERNS_P_H
#define VEMO_UTILITY_I18N_STANDARDPATTERNS_P_H

#include <QtCore/QLocale>
#include <QtCore/QString>

namespace vemo {
namespace utility {
namespace i18n {

// The steps behind dateFormat(), timeFormat() and dateTimeFormat(), kept apart so that each can be
// tested on its own.
namespace StandardPatterns {

// ICU's pattern syntax to Qt's ("EEEE, MMMM d, y" -> "dddd, MMMM d, yyyy"), letter by letter as
// the library's table of pattern letters gives it; every zone field becomes Qt's zone "t". Quoted
// text is copied as it stands. A null QString means the pattern holds a field Qt's syntax cannot express (an era,
// a week, a quarter, a day of the year, a 0-based hour, a numeric weekday or a day period such as
// "in the afternoon"), so the caller must use another pattern.
QString toQtPattern(const QString &icuPattern);

// Qt 6 takes some of its own patterns from CLDR with the day-period letter 'B' left in
// ("Bh:mm" for zh_TW), which its formatter prints as a literal "B" next to a 24-hour hour. Puts
// Qt's AM/PM marker in place of each unquoted day-period run, the nearest field Qt has.
QString withAmPmForDayPeriods(const QString &qtPattern);

// The start of the last occurrence of needle outside apostrophe-quoted text, or -1.
int lastIndexOfUnquoted(const QString &pattern, const QString &needle);

// Qt prints "AP" as "AM"/"PM" and "ap" as "am"/"pm". Rewrites the pattern's AM/PM marker in
// lower case where the locale writes its own marker with a lower-case letter ("a.m.", "vorm.").
void applyAmPmCase(const QLocale &locale, QString &qtPattern);

} // namespace StandardPatterns

} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
