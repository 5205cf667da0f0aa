// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#include "relativedateformatter_p.h"

#include "dateoffsetrange_p.h"
#include "localedata_p.h"
#include "logging_p.h"
#include "relativedatepattern_p.h"
#include "resourceformatter_p.h"

#include <QtCore/QDebug>
#include <QtCore/QTimeZone>

#include <optional>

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
constexpr Row timeCriticalRows[] = {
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

constexpr Row nonTimeCriticalRows[] = {
    {RelativeDateElement::Years, Offset, After, 1, "yMMMM", 0},
    {RelativeDateElement::Years, Offset, Before, 1, "yMMMM", 0},
    {RelativeDateElement::NamedDays, Offset, After, 4, "MMMd", 0},
    {RelativeDateElement::NamedDays, Offset, After, 2, "EEEE", 0},
    {RelativeDateElement::NamedDays, Difference, After, 0, "E", RelativeDateElement::NamedDays},
    {RelativeDateElement::NamedDays, Offset, Before, 4, "MMMd", 0},
    {RelativeDateElement::NamedDays, Offset, Before, 2, "EEEE", 0},
    {RelativeDateElement::NamedDays, Difference, Before, 0, "E", RelativeDateElement::NamedDays},
};

// Whether the last row of the side accepts every distance on it, so that every date-time finds
// a row.
template <std::size_t N>
constexpr bool endsWithCatchAll(const Row (&rows)[N], bool inPast)
{
    for (std::size_t i = N; i > 0; --i) {
        if (rows[i - 1].inPast == inPast)
            return rows[i - 1].minimum == 0;
    }
    return false;
}

template <std::size_t N>
constexpr bool coversBothSides(const Row (&rows)[N])
{
    return endsWithCatchAll(rows, Before) && endsWithCatchAll(rows, After);
}

static_assert(coversBothSides(timeCriticalRows), "a side of the time-critical rows leaves date-times out");
static_assert(coversBothSides(nonTimeCriticalRows), "a side of the other rows leaves date-times out");

struct RowTable
{
    const Row *rows;
    int count;
};

template <std::size_t N>
constexpr RowTable tableOf(const Row (&rows)[N])
{
    return {rows, int(N)};
}

// Whether the date-time is given in the anchor's terms: its time spec and, for an offset or a
// zone, the same one.
inline bool inSameTerms(const QDateTime &anchorTime, const QDateTime &dateTime)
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

RelativeDateFormatterPrivate::RelativeDateFormatterPrivate(RelativeDateFormatter *owner,
                                                           RelativeDateFormat::Type type)
    : QObject(nullptr)
    , owner(owner)
    , type(type)
    , anchorTime(QDateTime::currentDateTime())
    , clockFormat(ClockFormat::SystemDefault)
    , count(0)
    , anchorFields(MeasureFields::of(anchorTime))
{
    RowTable table{nullptr, 0};
    switch (type) {
    case RelativeDateFormat::TimeCritical:
        table = tableOf(timeCriticalRows);
        break;
    case RelativeDateFormat::NonTimeCritical:
        table = tableOf(nonTimeCriticalRows);
        break;
    default:
        qCCritical(lcVemoI18n) << Q_FUNC_INFO << "called with invalid format type" << int(type);
        break;
    }

    count = table.count;
    ranges.reset(new DateOffsetRange *[count]());
    patterns.reset(new RelativeDatePattern *[count]());
    for (int i = 0; i < count; ++i) {
        const Row &row = table.rows[i];
        ranges[i] = new DateOffsetRange(row.rangeElement, row.minimum, row.byOffset, row.inPast, this);
        QList<RelativeDateElement::Type> elements;
        if (row.phraseElement)
            elements.append(RelativeDateElement::Type(row.phraseElement));
        patterns[i] = new RelativeDatePattern(locale, clockFormat, QString::fromLatin1(row.skeleton), elements, this);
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
    // Most date-times come in the anchor's terms, and are read without a copy.
    std::optional<QDateTime> converted;
    if (!inSameTerms(anchorTime, dateTime))
        converted = inTermsOf(anchorTime, dateTime);
    const QDateTime &inAnchorTerms = converted ? *converted : dateTime;
    const RelativeDistance distance(anchorTime, anchorFields, inAnchorTerms);
    // Less than a whole minute either side of the anchor is the moment itself, whatever day or
    // year it falls in; a locale without a word for it keeps the rows' text.
    if (type == RelativeDateFormat::TimeCritical && distance.withinAMinute()) {
        const QString now = nowPhrase();
        if (!now.isEmpty())
            return now;
    }
    for (int i = 0; i < count; ++i) {
        if (ranges[i]->accepts(distance))
            return patterns[i]->format(inAnchorTerms, distance);
    }
    qCCritical(lcVemoI18n) << Q_FUNC_INFO << "cannot find appropriate date range for given date-time:" << dateTime;
    return QString();
}

QString RelativeDateFormatterPrivate::nowPhrase() const
{
    return LocaleData::of(locale).nowWord(locale);
}

bool RelativeDateFormatterPrivate::setAnchorTime(const QDateTime &anchorTime)
{
    if (this->anchorTime == anchorTime)
        return false;
    this->anchorTime = anchorTime;
    anchorFields = MeasureFields::of(this->anchorTime);
    return true;
}

} // namespace i18n
} // namespace utility
} // namespace vemo
