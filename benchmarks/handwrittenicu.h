// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VEMO_BENCHMARK_HANDWRITTENICU_H
#define VEMO_BENCHMARK_HANDWRITTENICU_H

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QString>

#include <unicode/numfmt.h>
#include <unicode/reldatefmt.h>
#include <unicode/smpdtfmt.h>

#include <memory>

// What an application developer would write with ICU alone to get the relative formatter's texts:
// ICU objects built once and kept, the row chosen by integer arithmetic on the wall-clock
// milliseconds, phrases from icu::RelativeDateTimeFormatter, dates from SimpleDateFormats with the
// locale's best patterns for the same skeletons. It is the yardstick for the library, and a
// second opinion on its texts.
class HandWrittenRelativeFormatter
{
public:
    // `dayLevel`: the day-level texts only (no times, no counts of minutes or hours).
    // `twentyFourHour`: the hour field the device's clock setting asks for.
    HandWrittenRelativeFormatter(const QLocale &locale, bool dayLevel, bool twentyFourHour,
                                 const QDateTime &anchor);

    bool isValid() const { return valid; }
    QString format(const QDateTime &dateTime) const;

private:
    enum Format { MonthYear, MonthDay, Weekday, Yesterday, Tomorrow, FormatCount };

    bool valid = true;
    bool dayLevel;
    qint64 anchorMs;
    qint64 anchorDay;
    // The day numbers of the anchor year's first day and the next year's.
    qint64 yearBegins;
    qint64 yearEnds;
    std::unique_ptr<icu::RelativeDateTimeFormatter> relative;
    std::unique_ptr<icu::SimpleDateFormat> formats[FormatCount];
    // The day-level words for the days before, of and after the anchor.
    QString dayWords[3];
};

// A percentage text as ICU's percent format gives it, with the format built once.
class HandWrittenPercentage
{
public:
    HandWrittenPercentage(const QLocale &locale, int maxFractionDigits);
    QString format(double value) const;

private:
    std::unique_ptr<icu::NumberFormat> format_;
};

// The Gregorian ICU locale for a QLocale, as the library makes it.
icu::Locale gregorianLocale(const QLocale &locale);
// The locale's best pattern for a skeleton.
icu::UnicodeString bestPattern(const icu::Locale &locale, const icu::UnicodeString &skeleton);
// A SimpleDateFormat for the pattern that reads UDates in GMT, as the wall-clock fields.
std::unique_ptr<icu::SimpleDateFormat> wallClockFormat(const icu::Locale &locale,
                                                       const icu::UnicodeString &pattern);
QString toQString(const icu::UnicodeString &text);

#endif
