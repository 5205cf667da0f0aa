// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VEMO_UTILITY_I18N_SHAREDFORMATS_P_H
#define VEMO_UTILITY_I18N_SHAREDFORMATS_P_H

#include <QtCore/QString>

#include <unicode/errorcode.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/unistr.h>

#include <atomic>
#include <memory>

namespace vemo {
namespace utility {
namespace i18n {

// An ICU date format for one pattern and locale, in the GMT zone and on the proleptic Gregorian
// calendar, shared by every thread. ICU formats keep working state and so must not format on two
// threads at once: each thread formats with a format of its own, made on the thread's first use
// and kept with the thread's other formats (a bounded number, the least recently used going
// first), and its own calendar. No lock is taken. The shared object keeps what makes a format, and
// the first format made, which the first thread to format takes over, so that a format used on one
// thread exists once.
//
// The text of a pattern depends only on the fields it shows, so a thread's format remembers its
// recent texts by the date cut down to the finest unit the pattern shows (the day for "MMM d",
// the minute for "EEE h:mm a"): lists of date-times on the same days cost a lookup each. Texts in
// another zone are remembered only where the zone has one offset for all time: a zone's offset
// need not be whole minutes, nor its days GMT days.
class SharedDateFormat : public std::enable_shared_from_this<SharedDateFormat>
{
public:
    // The format of the pattern in the locale; null when ICU cannot make it, with status as the
    // constructor of icu::SimpleDateFormat left it.
    static std::shared_ptr<const SharedDateFormat> create(const icu::UnicodeString &pattern,
                                                          const icu::Locale &locale, icu::ErrorCode &status);

    SharedDateFormat(const icu::UnicodeString &pattern, const icu::Locale &locale,
                     std::unique_ptr<icu::SimpleDateFormat> first);
    ~SharedDateFormat();
    SharedDateFormat(const SharedDateFormat &) = delete;
    SharedDateFormat &operator=(const SharedDateFormat &) = delete;

    // The date formatted as icu::DateFormat::format( UDate, icu::UnicodeString & ) does it, in
    // the GMT zone.
    QString format(UDate date, icu::ErrorCode &status) const;
    // The same in the zone of the identifier, which ICU reads as "Etc/Unknown", and so as GMT,
    // when it does not know it.
    QString format(UDate date, const QString &zoneId, icu::ErrorCode &status) const;

    // The length in milliseconds of the finest unit a pattern shows, e.g. 86,400,000 for "MMM d";
    // 1 for a pattern with letters whose dependence is not known.
    static double resolutionOf(const icu::UnicodeString &pattern);

private:
    // A thread's own format, with the GMT zone; null only where memory runs out.
    std::unique_ptr<icu::SimpleDateFormat> clone() const;

    icu::UnicodeString pattern;
    icu::Locale locale;
    double unitLength;
    mutable std::atomic<icu::SimpleDateFormat *> first;
};

// A locale's percent format with its fraction digits set, shared by every thread: it is a
// prototype that never formats, and each thread formats on its own copy, which remembers its
// recent texts by value (a progress display asks for the same handful of percentages again and
// again).
class SharedPercentFormat : public std::enable_shared_from_this<SharedPercentFormat>
{
public:
    explicit SharedPercentFormat(std::unique_ptr<icu::NumberFormat> format);
    ~SharedPercentFormat();

    // The value's text.
    QString text(double value) const;

private:
    std::unique_ptr<const icu::NumberFormat> prototype;
};

} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
