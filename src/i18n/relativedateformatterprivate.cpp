// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#include "relativedateformatter_p.h"

#include "cachekey_p.h"
#include "dateoffsetrange_p.h"
#include "logging_p.h"
#include "relativedatepattern_p.h"
#include "resourceformatter_p.h"
#include "wallclock_p.h"

#include <QtCore/QDebug>
#include <QtCore/QTimeZone>

namespace vemo {
namespace utility {
namespace i18n {

namespace {

// One row of a formatter's table. The range accepts date-times at least `minimum` units of
// `rangeElement` away on one side of the anchor (the before side includes the anchor itself),
// measured by calendar-field offset or by whole elapsed units; the pattern gives the text.
struct Row
{
    RelativeDateElement::Type rangeElement;
    bool byOffset;
    bool inPast;
    quint32 minimum;
    const char *skeleton;
    // The element whose letters the pattern replaces by a phrase, or 0 for none.
    int phraseElement;
};

constexpr bool Offset = true;
constexpr bool Difference = false;
constexpr bool Before = true;
constexpr bool After = false;

// Rows are tried in order. The years rows come first, so everything outside the anchor's
// calendar year shows month and year; the later rows only see the anchor's year, where the named
// days offset counts calendar days. The last row of each side accepts everything left on it.
const Row timeCriticalRows[] = {
    {RelativeDateElement::Years, Offset, After, 1, "yMMMM", 0},
    {RelativeDateElement::Years, Offset, Before, 1, "yMMMM", 0},
    {RelativeDateElement::NamedDays, Offset, After, 4, "MMMd", 0},
    {RelativeDateElement::NamedDays, Offset, After, 2, "Ejm", 0},
    {RelativeDateElement::NamedDays, Offset, After, 1, "Ejm", RelativeDateElement::NamedDays},
    {RelativeDateElement::Hours, Difference, After, 1, "H", RelativeDateElement::Hours},
    {RelativeDateElement::Minutes, Difference, After, 0, "m", RelativeDateElement::Minutes},
    {RelativeDateElement::NamedDays, Offset, Before, 4, "MMMd", 0},
    {RelativeDateElement::NamedDays, Offset, Before, 2, "Ejm", 0},
    {RelativeDateElement::NamedDays, Offset, Before, 1, "Ejm", RelativeDateElement::NamedDays},
    {RelativeDateElement::Hours, Difference, Before, 1, "H", RelativeDateElement::Hours},
    {RelativeDateElement::Minutes, Difference, Before, 0, "m", RelativeDateElement::Minutes},
};

const Row nonTimeCriticalRows[] = {
    {RelativeDateElement::Years, Offset, After, 1, "yMMMM", 0},
    {RelativeDateElement::Years, Offset, Before, 1, "yMMMM", 0},
    {RelativeDateElement::NamedDays, Offset, After, 4, "MMMd", 0},
    {RelativeDateElement::NamedDays, Offset, After, 2, "EEEE", 0},
    {RelativeDateElement::NamedDays, Difference, After, 0, "E", RelativeDateElement::NamedDays},
    {RelativeDateElement::NamedDays, Offset, Before, 4, "MMMd", 0},
    {RelativeDateElement::NamedDays, Offset, Before, 2, "EEEE", 0},
    {RelativeDateElement::NamedDays, Difference, Before, 0, "E", RelativeDateElement::NamedDays},
};

// Whether the date-time is given in the anchor's terms: its time spec and, for an offset or a
// zone, the same one.
bool inSameTerms(const QDateTime &anchorTime, const QDateTime &dateTime)
{
    if (dateTime.timeSpec() != anchorTime.timeSpec())
        return false;
    switch (anchorTime.timeSpec()) {
    case Qt::OffsetFromUTC:
        return dateTime.offsetFromUtc() == anchorTime.offsetFromUtc();
    case Qt::TimeZone:
        return dateTime.timeZone() == anchorTime.timeZone();
    case Qt::LocalTime:
    case Qt::UTC:
        break;
    }
    return true;
}

} // namespace

QDateTime RelativeDateFormatterPrivate::inTermsOf(const QDateTime &anchorTime,
                                                  const QDateTime &dateTime)
{
    if (inSameTerms(anchorTime, dateTime))
        return dateTime;
    QDateTime converted;
    switch (anchorTime.timeSpec()) {
    case Qt::LocalTime:
    case Qt::UTC:
        converted = dateTime.toTimeSpec(anchorTime.timeSpec());
        break;
    case Qt::OffsetFromUTC:
        converted = dateTime.toOffsetFromUtc(anchorTime.offsetFromUtc());
        break;
    case Qt::TimeZone:
        converted = dateTime.toTimeZone(anchorTime.timeZone());
        break;
    }
    return converted.isValid() ? converted : dateTime;
}

namespace {

// Whether the whole minutes between the two, on the library's time base, are 0. Minutes are of
// fixed length there, so this is the distance itself, which no count can overflow.
bool withinAMinute(const QDateTime &anchorTime, const QDateTime &dateTime)
{
    // An invalid anchor measures every distance as 0, as the rows' measures do, with their warning.
    if (!anchorTime.isValid())
        return RelativeDate::difference(anchorTime, dateTime, RelativeDateElement::Minutes, false) == 0;
    const UDate distance = wallClockDate(dateTime) - wallClockDate(anchorTime);
    return distance > -60000.0 && distance < 60000.0;
}

} // namespace

RelativeDateFormatterPrivate::RelativeDateFormatterPrivate(RelativeDateFormatter *owner,
                                                           RelativeDateFormat::Type type)
    : QObject(nullptr)
    , owner(owner)
    , type(type)
    , anchorTime(QDateTime::currentDateTime())
    , clockFormat(ClockFormat::SystemDefault)
    , count(0)
{
    const Row *rows = nullptr;
    int rowCount = 0;
    switch (type) {
    case RelativeDateFormat::TimeCritical:
        rows = timeCriticalRows;
        rowCount = int(std::size(timeCriticalRows));
        count = 12;
        break;
    case RelativeDateFormat::NonTimeCritical:
        rows = nonTimeCriticalRows;
        rowCount = int(std::size(nonTimeCriticalRows));
        count = 8;
        break;
    default:
        qCCritical(lcVemoI18n) << Q_FUNC_INFO << "called with invalid format type" << int(type);
        break;
    }

    ranges.reset(new DateOffsetRange *[count]());
    patterns.reset(new RelativeDatePattern *[count]());
    if (count == 0)
        return;

    const int filled = qMin(count, rowCount);
    for (int i = 0; i < filled; ++i) {
        const Row &row = rows[i];
        ranges[i] = new DateOffsetRange(anchorTime, row.rangeElement, row.minimum, row.byOffset,
                                        row.inPast, this);
    }
    for (int i = 0; i < count; ++i) {
        if (!ranges[i]) {
            qCCritical(lcVemoI18n) << Q_FUNC_INFO << "not enough ranges!";
            break;
        }
    }

    for (int i = 0; i < filled; ++i) {
        const Row &row = rows[i];
        QList<RelativeDateElement::Type> elements;
        if (row.phraseElement)
            elements.append(RelativeDateElement::Type(row.phraseElement));
        patterns[i] = new RelativeDatePattern(locale, clockFormat, anchorTime,
                                              QString::fromLatin1(row.skeleton), elements, this);
    }
    for (int i = 0; i < count; ++i) {
        if (!patterns[i]) {
            qCCritical(lcVemoI18n) << Q_FUNC_INFO << "not enough patterns!";
            break;
        }
    }
}

RelativeDateFormatterPrivate::~RelativeDateFormatterPrivate() = default;

QString RelativeDateFormatterPrivate::format(const QDateTime &dateTime) const
{
    if (count == 0) {
        qCWarning(lcVemoI18n) << Q_FUNC_INFO << "cannot use malconstructed RelativeDateFormatterPrivate";
        return QString();
    }
    if (!dateTime.isValid()) {
        qCWarning(lcVemoI18n) << Q_FUNC_INFO << "called with invalid date-time";
        return QString();
    }
    const QDateTime inAnchorTerms = inTermsOf(anchorTime, dateTime);
    // Less than a whole minute either side of the anchor is the moment itself, whatever day or
    // year it falls in; a locale without a word for it keeps the rows' text.
    if (type == RelativeDateFormat::TimeCritical && withinAMinute(anchorTime, inAnchorTerms)) {
        const QString now = nowPhrase();
        if (!now.isEmpty())
            return now;
    }
    for (int i = 0; i < count; ++i) {
        if (ranges[i] && patterns[i] && ranges[i]->accepts(inAnchorTerms))
            return patterns[i]->format(inAnchorTerms);
    }
    qCCritical(lcVemoI18n) << Q_FUNC_INFO << "cannot find appropriate date range for given date-time:" << dateTime;
    return QString();
}

QString RelativeDateFormatterPrivate::nowPhrase() const
{
    const char *defaultName = CacheKey::defaultLocaleName();
    if (nowText.isNull() || nowLocale != locale || nowDefaultLocale != defaultName) {
        nowText = ResourceFormatter::nowPhrase(locale);
        nowLocale = locale;
        nowDefaultLocale = defaultName;
    }
    return nowText;
}

bool RelativeDateFormatterPrivate::setAnchorTime(const QDateTime &anchorTime)
{
    if (this->anchorTime == anchorTime)
        return false;
    this->anchorTime = anchorTime;
    for (int i = 0; i < count; ++i) {
        if (ranges[i])
            ranges[i]->setAnchorTime(this->anchorTime);
        if (patterns[i])
            patterns[i]->setAnchorTime(this->anchorTime);
    }
    return true;
}

} // namespace i18n
} // namespace utility
} // namespace vemo
