// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#include "handwrittenicu.h"

#include "workload.h"

#include <unicode/dtptngen.h>
#include <unicode/errorcode.h>
#include <unicode/timezone.h>

namespace {

// Turns date-times into relative texts, and ratios into percentages, with ICU objects built once
// in the constructors and reused by the const format methods. A date-time becomes wall-clock
// milliseconds, then a day number counted from 1970-01-01. Its distance from the anchor's day
// picks a kept date format, a stored day word or a count of hours or minutes. The free functions
// supply the Gregorian locale, the patterns and the GMT formats on which that arithmetic rests.
// ICU failures end in an empty text.
constexpr qint64 msPerMinute = 60 * 1000;
constexpr qint64 msPerHour = 60 * msPerMinute;
constexpr qint64 msPerDay = 24 * msPerHour;

// Rounds down on both sides of 1970, where plain division would put the last day of 1969 into day
// 0: -1 ms gives -((1 + 86399999) / 86400000) = -1, and so does -86400000.
qint64 dayNumber(qint64 ms)
{
    return ms >= 0 ? ms / msPerDay : -((-ms + msPerDay - 1) / msPerDay);
}

// Days from 1970-01-01 to 1 January of a proleptic Gregorian year.
qint64 firstDayOfYear(qint64 year)
{
    const qint64 y = year - 1;
    // Leap days up to the end of the year before, less the 477 up to the end of 1969. For 1973
    // that is 365 * 3 + 478 - 477 = 1096, as 1972 had a leap day. The divisions truncate, so the
    // count holds from year 1 on.
    return 365 * (year - 1970) + (y / 4 - y / 100 + y / 400) - (1969 / 4 - 1969 / 100 + 1969 / 400);
}

// The pattern with its weekday letters (outside quotes) taken out and the day's word put, quoted,
// where the first of them stood.
icu::UnicodeString withDayWord(const icu::UnicodeString &pattern, const icu::UnicodeString &word)
{
    icu::UnicodeString quotedWord(u'\'');
    for (int32_t i = 0; i < word.length(); ++i) {
        quotedWord.append(word.charAt(i));
        // Inside a quoted literal an apostrophe is written as two, or it would end the literal
        // early.
        if (word.charAt(i) == u'\'')
            quotedWord.append(u'\'');
    }
    quotedWord.append(u'\'');

    icu::UnicodeString result;
    bool quoted = false;
    bool inserted = false;
    for (int32_t i = 0; i < pattern.length(); ++i) {
        const char16_t c = pattern.charAt(i);
        // A doubled apostrophe flips the flag twice and so leaves it as it was.
        if (c == u'\'')
            quoted = !quoted;
        // A run such as EEEE gives one word: the first letter inserts it, the others are dropped.
        // "EEEE h:mm" becomes "'yesterday' h:mm".
        if (!quoted && (c == u'E' || c == u'e' || c == u'c')) {
            if (!inserted)
                result.append(quotedWord);
            inserted = true;
            continue;
        }
        result.append(c);
    }
    return result;
}

} // namespace

icu::Locale gregorianLocale(const QLocale &locale)
{
    icu::Locale result = icu::Locale::createFromName(locale.bcp47Name().toUtf8().constData());
    icu::ErrorCode status;
    // Some locales default to another calendar, Thai to the Buddhist one for instance, and their
    // years would not fit the Gregorian year arithmetic here.
    result.setKeywordValue("calendar", "gregorian", status);
    return result;
}

icu::UnicodeString bestPattern(const icu::Locale &locale, const icu::UnicodeString &skeleton)
{
    icu::ErrorCode status;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    if (status.isFailure())
        return icu::UnicodeString();
    return generator->getBestPattern(skeleton, status);
}

std::unique_ptr<icu::SimpleDateFormat> wallClockFormat(const icu::Locale &locale,
                                                       const icu::UnicodeString &pattern)
{
    icu::ErrorCode status;
    std::unique_ptr<icu::SimpleDateFormat> format(new icu::SimpleDateFormat(pattern, locale, status));
    if (status.isFailure())
        return nullptr;
    // The wall-clock fields are encoded as if they were UTC; in another zone ICU would shift them
    // by its offset.
    format->setTimeZone(*icu::TimeZone::getGMT());
    return format;
}

QString toQString(const icu::UnicodeString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

// The anchor's values are fixed here, so a new anchor needs a new object. anchorDay reads
// anchorMs, which therefore has to stay declared before it.
HandWrittenRelativeFormatter::HandWrittenRelativeFormatter(const QLocale &locale, bool dayLevel,
                                                           bool twentyFourHour,
                                                           const QDateTime &anchor)
    : dayLevel(dayLevel)
    , anchorMs(Workload::wallClockMs(anchor))
    , anchorDay(dayNumber(anchorMs))
    , yearBegins(firstDayOfYear(anchor.date().year()))
    , yearEnds(firstDayOfYear(anchor.date().year() + 1))
{
    const icu::Locale icuLocale = gregorianLocale(locale);
    icu::ErrorCode status;
    relative.reset(new icu::RelativeDateTimeFormatter(icuLocale, status));

    icu::ErrorCode generatorStatus;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(icuLocale, generatorStatus));
    // The generator is null after a failure, so this must return before the pattern lambda uses
    // it.
    if (status.isFailure() || generatorStatus.isFailure()) {
        valid = false;
        return;
    }
    // Both lambdas share one status. ICU calls do nothing once it holds a failure, so the single
    // check at the end covers them all.
    const auto pattern = [&generator, &status](const char16_t *skeleton) {
        return generator->getBestPattern(icu::UnicodeString(skeleton), status);
    };
    const auto dayWord = [this, &status](UDateDirection direction) {
        icu::UnicodeString word;
        relative->format(direction, UDAT_ABSOLUTE_DAY, word, status);
        return word;
    };

    formats[MonthYear] = wallClockFormat(icuLocale, pattern(u"yMMMM"));
    formats[MonthDay] = wallClockFormat(icuLocale, pattern(u"MMMd"));
    if (dayLevel) {
        formats[Weekday] = wallClockFormat(icuLocale, pattern(u"EEEE"));
        dayWords[0] = toQString(dayWord(UDAT_DIRECTION_LAST));
        dayWords[1] = toQString(dayWord(UDAT_DIRECTION_THIS));
        dayWords[2] = toQString(dayWord(UDAT_DIRECTION_NEXT));
    } else {
        const icu::UnicodeString withTime = pattern(twentyFourHour ? u"EHm" : u"Ehm");
        formats[Weekday] = wallClockFormat(icuLocale, withTime);
        formats[Yesterday] = wallClockFormat(icuLocale, withDayWord(withTime, dayWord(UDAT_DIRECTION_LAST)));
        formats[Tomorrow] = wallClockFormat(icuLocale, withDayWord(withTime, dayWord(UDAT_DIRECTION_NEXT)));
    }
    // Day-level objects leave Yesterday and Tomorrow null on purpose; the shorter loop relies on
    // those two coming after Weekday in the enum.
    for (int i = 0; i < (dayLevel ? Weekday + 1 : int(FormatCount)); ++i)
        valid = valid && formats[i];
    valid = valid && status.isSuccess();
}

QString HandWrittenRelativeFormatter::format(const QDateTime &dateTime) const
{
    if (!valid || !dateTime.isValid())
        return QString();
    const qint64 ms = Workload::wallClockMs(dateTime);
    const qint64 day = dayNumber(ms);
    icu::UnicodeString text;
    const icu::SimpleDateFormat *format = nullptr;
    // The year is tested before the distance: with an anchor on 1 January, the day before gets
    // month and year, not "yesterday".
    if (day < yearBegins || day >= yearEnds) {
        format = formats[MonthYear].get();
    } else {
        const qint64 days = day - anchorDay;
        if (days >= 4 || days <= -4)
            format = formats[MonthDay].get();
        else if (days >= 2 || days <= -2)
            format = formats[Weekday].get();
        else if (dayLevel)
            return dayWords[days + 1];
        else if (days != 0)
            format = formats[days > 0 ? Tomorrow : Yesterday].get();
    }
    if (format) {
        format->format(static_cast<UDate>(ms), text);
        return toQString(text);
    }

    // The anchor's day: whole hours, else whole minutes, truncated toward zero; no whole minute
    // ahead counts as the past.
    icu::ErrorCode status;
    // 90 minutes back gives -1 hour, "1 hour ago"; 59 minutes ahead gives 0 hours and then 59
    // minutes. ICU gets the magnitude and the direction separately.
    const qint64 distance = ms - anchorMs;
    const qint64 hours = distance / msPerHour;
    if (hours != 0) {
        relative->format(double(hours > 0 ? hours : -hours),
                         hours > 0 ? UDAT_DIRECTION_NEXT : UDAT_DIRECTION_LAST, UDAT_RELATIVE_HOURS,
                         text, status);
    } else {
        const qint64 minutes = distance / msPerMinute;
        relative->format(double(minutes > 0 ? minutes : -minutes),
                         minutes > 0 ? UDAT_DIRECTION_NEXT : UDAT_DIRECTION_LAST,
                         UDAT_RELATIVE_MINUTES, text, status);
    }
    return status.isSuccess() ? toQString(text) : QString();
}

HandWrittenPercentage::HandWrittenPercentage(const QLocale &locale, int maxFractionDigits)
{
    icu::ErrorCode status;
    format_.reset(icu::NumberFormat::createPercentInstance(gregorianLocale(locale), status));
    if (status.isFailure()) {
        format_.reset();
        return;
    }
    format_->setMaximumFractionDigits(maxFractionDigits);
    // Trailing zeros are dropped: with at most two digits, 0.5 gives "50%" and 0.1234 gives
    // "12.34%" in English.
    format_->setMinimumFractionDigits(0);
}

QString HandWrittenPercentage::format(double value) const
{
    if (!format_)
        return QString();
    icu::UnicodeString text;
    format_->format(value, text);
    return toQString(text);
}
