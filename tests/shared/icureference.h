#ifndef VEMO_TEST_ICUREFERENCE_H
#define VEMO_TEST_ICUREFERENCE_H

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <memory>

#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/reldatefmt.h>
#include <unicode/unistr.h>

namespace vemo {
namespace test {

// Expected texts straight from ICU's own services (pattern generator, date formatter, relative
// date-time formatter), so that tests check the library's logic against ICU's data rather than
// against strings typed by hand. Locales are named as QLocale reads them and used with the
// Gregorian calendar for all time (no Julian dates before 1582), as the library uses them.
namespace IcuReference {

icu::Locale gregorianLocale(const QString &locale);
// A Gregorian calendar in the GMT zone whose rules hold for all time, as QDate's do.
std::unique_ptr<icu::GregorianCalendar> prolepticCalendar(const icu::Locale &locale);
QString fromIcu(const icu::UnicodeString &text);
icu::UnicodeString toIcu(const QString &text);

// ICU's best pattern for a skeleton.
QString bestPattern(const QString &locale, const QString &skeleton);

// The date-time formatted with an ICU pattern: without a zone, its wall-clock fields (as read in
// GMT); with a zone identifier, the instant it denotes, in that zone.
QString formatPattern(const QString &locale, const QString &pattern, const QDateTime &dateTime,
                      const char *zone = nullptr);

// formatPattern() with the best pattern for the skeleton.
QString skeletonText(const QString &locale, const QString &skeleton, const QDateTime &dateTime,
                     const char *zone = nullptr);

// ICU's phrase for a signed count of a unit: "in 3 hours" for 3, "3 hours ago" for -3.
QString relativePhrase(const QString &locale, int value, UDateRelativeUnit unit);

// ICU's word for the moment itself: "now", "jetzt".
QString nowWord(const QString &locale);

// ICU's name for the day at a calendar-day offset of -1, 0 or 1: "yesterday", "today", "tomorrow".
QString namedDay(const QString &locale, int offset);

// The best pattern for the skeleton, with its weekday letters replaced by the quoted name of the
// day at the offset, formatted: "tomorrow 9:30 PM".
QString namedDayText(const QString &locale, const QString &skeleton, int offset, const QDateTime &dateTime);

} // namespace IcuReference

} // namespace test
} // namespace vemo

#endif
