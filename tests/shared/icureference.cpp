/*
 * Computes expected texts by asking ICU directly. Each text function turns the locale name into an
 * ICU locale with gregorianLocale(), gives it to a generator or formatter, and brings the result
 * back through fromIcu(). The skeleton functions work in two steps: bestPattern() picks a pattern,
 * then formatPattern() applies it to the date-time. Nothing is kept between calls, and where a
 * function finds an ICU error it returns a marker text instead of a phrase, so a comparison with
 * real output fails visibly.
 */
#include "icureference.h"

#include <QtCore/QLocale>

#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <memory>
#include <string>

namespace vemo {
namespace test {

icu::Locale IcuReference::gregorianLocale(const QString &locale)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale result = icu::Locale::createFromName(QLocale(locale).bcp47Name().toUtf8().constData());
    // Overrides a locale's own default calendar: th_TH would otherwise count years in the Buddhist
    // era.
    result.setKeywordValue("calendar", "gregorian", status);
    return result;
}

std::unique_ptr<icu::GregorianCalendar> IcuReference::prolepticCalendar(const icu::Locale &locale)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::GregorianCalendar> calendar(new icu::GregorianCalendar(*icu::TimeZone::getGMT(), locale, status));
    // Moves the switch from Julian to Gregorian rules to the earliest date ICU has, so it lies
    // before every date formatted.
    calendar->setGregorianChange(U_DATE_MIN, status);
    return calendar;
}

QString IcuReference::nowWord(const QString &locale)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::RelativeDateTimeFormatter formatter(gregorianLocale(locale), status);
    icu::UnicodeString text;
    formatter.format(UDAT_DIRECTION_PLAIN, UDAT_ABSOLUTE_NOW, text, status);
    return U_SUCCESS(status) ? fromIcu(text) : QStringLiteral("<ICU failed>");
}

QString IcuReference::fromIcu(const icu::UnicodeString &text)
{
    std::string utf8;
    text.toUTF8String(utf8);
    return QString::fromStdString(utf8);
}

icu::UnicodeString IcuReference::toIcu(const QString &text)
{
    return icu::UnicodeString::fromUTF8(text.toStdString());
}

QString IcuReference::bestPattern(const QString &locale, const QString &skeleton)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(gregorianLocale(locale), status));
    // Must come before the generator is used, as a failed creation may leave it null.
    if (U_FAILURE(status))
        return QStringLiteral("<ICU failed>");
    return fromIcu(generator->getBestPattern(toIcu(skeleton), status));
}

QString IcuReference::formatPattern(const QString &locale, const QString &pattern,
                                    const QDateTime &dateTime, const char *zone)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(toIcu(pattern), gregorianLocale(locale), status);
    if (U_FAILURE(status))
        return QStringLiteral("<ICU failed>");
    // The format owns the calendar from here, hence release(). The zone belongs to the calendar,
    // so it has to be set after this call; set earlier, it would be replaced by the calendar's
    // GMT.
    format.adoptCalendar(prolepticCalendar(gregorianLocale(locale)).release());
    UDate instant = 0;
    if (zone) {
        format.adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zone)));
        instant = static_cast<UDate>(dateTime.toMSecsSinceEpoch());
    } else {
        format.setTimeZone(*icu::TimeZone::getGMT());
        // Reads the date and time fields again as UTC, to match the GMT zone set above: 21:30 in
        // Berlin prints as 21:30, whatever its offset.
        instant = static_cast<UDate>(QDateTime(dateTime.date(), dateTime.time(), Qt::UTC).toMSecsSinceEpoch());
    }
    icu::UnicodeString text;
    format.format(instant, text);
    return U_SUCCESS(status) ? fromIcu(text) : QStringLiteral("<ICU failed>");
}

QString IcuReference::skeletonText(const QString &locale, const QString &skeleton,
                                   const QDateTime &dateTime, const char *zone)
{
    return formatPattern(locale, bestPattern(locale, skeleton), dateTime, zone);
}

QString IcuReference::relativePhrase(const QString &locale, int value, UDateRelativeUnit unit)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::RelativeDateTimeFormatter formatter(gregorianLocale(locale), status);
    icu::UnicodeString text;
    // ICU takes the size and the direction apart: -3 becomes 3 with LAST. Zero counts as NEXT.
    formatter.format(qAbs(value), value < 0 ? UDAT_DIRECTION_LAST : UDAT_DIRECTION_NEXT, unit, text, status);
    return U_SUCCESS(status) ? fromIcu(text) : QStringLiteral("<ICU failed>");
}

QString IcuReference::namedDay(const QString &locale, int offset)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::RelativeDateTimeFormatter formatter(gregorianLocale(locale), status);
    icu::UnicodeString text;
    // Only the sign of the offset counts, so -5 would also give "yesterday".
    const UDateDirection direction = offset < 0 ? UDAT_DIRECTION_LAST
                                     : offset > 0 ? UDAT_DIRECTION_NEXT : UDAT_DIRECTION_THIS;
    formatter.format(direction, UDAT_ABSOLUTE_DAY, text, status);
    return U_SUCCESS(status) ? fromIcu(text) : QStringLiteral("<ICU failed>");
}

QString IcuReference::namedDayText(const QString &locale, const QString &skeleton, int offset,
                                   const QDateTime &dateTime)
{
    const QString pattern = bestPattern(locale, skeleton);
    QString result;
    bool quoted = false;
    bool inserted = false;
    // Copies the pattern, exchanging the weekday field for the phrase: with offset 1, "EEE h:mm a"
    // becomes "'tomorrow' h:mm a". A doubled quote toggles the state twice and so leaves it as it
    // was.
    for (const QChar c : pattern) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (!quoted && (c == QLatin1Char('E') || c == QLatin1Char('e') || c == QLatin1Char('c'))) {
            if (!inserted) {
                QString phrase = namedDay(locale, offset);
                // Quoted so that the formatter doesn't take the phrase's letters for fields; an
                // apostrophe within it is doubled to stay literal.
                result += QLatin1Char('\'') + phrase.replace(QLatin1Char('\''), QStringLiteral("''"))
                          + QLatin1Char('\'');
                inserted = true;
            }
            // Drops the rest of the run too: the second and third E of "EEE" add nothing.
            continue;
        }
        result += c;
    }
    return formatPattern(locale, result, dateTime);
}

} // namespace test
} // namespace vemo
