// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VEMO_UTILITY_I18N_SHAREDFORMATS_P_H
#define VEMO_UTILITY_I18N_SHAREDFORMATS_P_H

#include <QtCore/QString>

#include <unicode/errorcode.h>
#include <unicode/numfmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/unistr.h>

#include <memory>

namespace vemo {
namespace utility {
namespace i18n {

// An ICU date format for one pattern and locale, in the GMT zone and on the proleptic Gregorian
// calendar, shared by every thread. ICU formats keep a working calendar and so must not format on
// two threads at once: the shared object is a prototype that never formats, and each thread
// formats on a copy of its own, made on the thread's first use and kept with the thread's other
// copies (a bounded number, the least recently used going first). No lock is taken.
//
// The text of a pattern depends only on the fields it shows, so a thread's copy remembers its
// recent texts by the date cut down to the finest unit the pattern shows (the day for "MMM d",
// the minute for "EEE h:mm a"): lists of date-times on the same days cost a lookup each.
class SharedDateFormat : public std::enable_shared_from_this<SharedDateFormat>
{
public:
    explicit SharedDateFormat(std::unique_ptr<icu::SimpleDateFormat> format);
    ~SharedDateFormat();

    // The date formatted as icu::DateFormat::format( const icu::Formattable &, ... ) does it.
    icu::UnicodeString format(UDate date, icu::ErrorCode &status) const;
    // An independent copy, with the GMT zone, for a caller that changes its settings.
    std::unique_ptr<icu::SimpleDateFormat> clone() const;
    // The finest unit the pattern shows, as resolutionOf() gives it.
    double resolution() const { return unitLength; }

    // The length in milliseconds of the finest unit a pattern shows, e.g. 86,400,000 for "MMM d";
    // 1 for a pattern with letters whose dependence is not known.
    static double resolutionOf(const icu::UnicodeString &pattern);

    // The number of whole units of `resolution` before the date, which keys a remembered text;
    // false for a date too far out for a 64-bit count (or not finite), which is not remembered.
    static bool unitOf(UDate date, double resolution, qint64 *unit);

private:
    std::unique_ptr<const icu::SimpleDateFormat> prototype;
    double unitLength;
};

// A locale's percent format with its fraction digits set, shared by every thread in the same way:
// each thread formats on its own copy, which remembers its recent texts by value (a progress
// display asks for the same handful of percentages again and again).
class SharedPercentFormat : public std::enable_shared_from_this<SharedPercentFormat>
{
public:
    explicit SharedPercentFormat(std::unique_ptr<icu::NumberFormat> format);
    ~SharedPercentFormat();

    // The value's text, taken from ICU through UTF-8.
    QString text(double value) const;

private:
    std::unique_ptr<const icu::NumberFormat> prototype;
};

} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
