#include "relativedatepattern_p.h"

#include "clockpattern_p.h"
#include "datepattern_p.h"
#include "resourceformatter_p.h"

#include <QtCore/QStringList>

namespace vemo {
namespace utility {
namespace i18n {

namespace {

bool consistsOfElementLetters(const QString &skeleton, const QList<RelativeDateElement::Type> &elements)
{
    if (skeleton.isEmpty() || elements.isEmpty())
        return false;
    QString letters;
    for (const RelativeDateElement::Type element : elements)
        letters += RelativeDate::characters(element);
    for (const QChar c : skeleton) {
        if (!letters.contains(c))
            return false;
    }
    return true;
}

} // namespace

RelativeDatePattern::RelativeDatePattern(const QLocale &locale, ClockFormat::Type clockFormat,
                                         const QDateTime &anchorTime, const QString &skeleton,
                                         const QList<RelativeDateElement::Type> &elements,
                                         QObject *parent)
    : QObject(parent)
    , locale(locale)
    , clockFormat(clockFormat)
    , anchorTime(anchorTime)
    , elements(elements)
    , skeleton(skeleton)
    , phraseOnly(consistsOfElementLetters(skeleton, elements))
{
    updatePattern();
}

RelativeDatePattern::~RelativeDatePattern() = default;

void RelativeDatePattern::updatePattern()
{
    pattern = DatePattern::patternFromSkeleton(ClockPattern::apply(skeleton, clockFormat), locale);
}

int RelativeDatePattern::measure(const QDateTime &dateTime, RelativeDateElement::Type element) const
{
    // The row was chosen on the whole distance; the phrase shows what remains below the next
    // larger unit (3 hours of 27), except for named days, which compare calendar days.
    if (RelativeDate::offsetIsAbsolute(element))
        return RelativeDate::offset(anchorTime, dateTime, element);
    return RelativeDate::difference(anchorTime, dateTime, element, true);
}

QString RelativeDatePattern::format(const QDateTime &dateTime) const
{
    QString text = pattern;
    QStringList phrases;
    bool everyPhraseFound = true;
    for (const RelativeDateElement::Type element : elements) {
        const int value = measure(dateTime, element);
        const ResourceFormatter formatter(locale, element);
        if (!formatter.isValid()) {
            everyPhraseFound = false;
            continue;
        }
        const QString phrase = formatter.format(value);
        everyPhraseFound = everyPhraseFound && !phrase.isEmpty();
        phrases.append(phrase);
        text = RelativeDate::apply(text, element, phrase);
    }
    if (phraseOnly && everyPhraseFound && dateTime.isValid())
        return phrases.join(QLatin1Char(' '));
    return DatePattern::formatFromPattern(text, dateTime, locale);
}

void RelativeDatePattern::setAnchorTime(const QDateTime &anchorTime)
{
    this->anchorTime = anchorTime;
}

void RelativeDatePattern::setLocale(const QLocale &locale)
{
    this->locale = locale;
    updatePattern();
}

void RelativeDatePattern::setClockFormat(ClockFormat::Type clockFormat)
{
    this->clockFormat = clockFormat;
    updatePattern();
}

} // namespace i18n
} // namespace utility
} // namespace vemo
