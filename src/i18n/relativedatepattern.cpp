// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#include "relativedatepattern_p.h"

#include "clockpattern_p.h"
#include "datepattern_p.h"
#include "localedata_p.h"
#include "logtally_p.h"
#include "phrasetable_p.h"
#include "resourceformatter_p.h"
#include "sharedformats_p.h"
#include "unicodestring_p.h"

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
                                         const QString &skeleton,
                                         const QList<RelativeDateElement::Type> &elements,
                                         QObject *parent)
    : QObject(parent)
    , locale(locale)
    , clockFormat(clockFormat)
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
    data.reset();
    firstElementInPattern = !elements.isEmpty() && RelativeDate::containsElement(pattern, elements.first());
    phraseSources.assign(std::size_t(elements.size()), nullptr);
    appliedPhrase = QString();
    appliedText = QString();
    appliedSource = nullptr;
    formatText = QString();
    dateFormat.reset();
}

inline int RelativeDatePattern::measure(const RelativeDistance &distance, RelativeDateElement::Type element)
{
    // The row was chosen on the whole distance; the phrase shows what remains below the next
    // larger unit (3 hours of 27), except for named days, which compare calendar days.
    if (RelativeDate::offsetIsAbsolute(element))
        return distance.offset(element);
    return distance.difference(element, true);
}

bool RelativeDatePattern::phrase(int index, int value, QString *text) const
{
    const RelativeDateElement::Type element = elements.at(index);
    const PhraseTable *&source = phraseSources[std::size_t(index)];
    if (!source)
        source = localeData().phrases(element);
    if (source) {
        *text = source->format(value);
        return true;
    }

    const quint64 linesBefore = LogTally::count();
    std::unique_ptr<ResourceFormatter> formatter(new ResourceFormatter(locale, element));
    if (!formatter->isValid())
        return false;
    const bool quiet = LogTally::count() == linesBefore;
    *text = formatter->format(value);
    source = localeData().keepPhrases(element, std::move(formatter), quiet);
    return true;
}

QString RelativeDatePattern::withFirstPhrase(const QString &phrase) const
{
    // With the element in the pattern and a phrase to put in, apply() logs nothing, so its last
    // result can stand for the next call with the same phrase.
    if (!firstElementInPattern || phrase.isEmpty())
        return RelativeDate::apply(pattern, elements.first(), phrase);
    if (phrase != appliedPhrase || appliedText.isNull()) {
        appliedText = RelativeDate::apply(pattern, elements.first(), phrase);
        appliedPhrase = phrase;
    }
    return appliedText;
}

QString RelativeDatePattern::formatted(const QString &text, const QDateTime &dateTime) const
{
    // The text is most often the very string formatted last.
    const bool sameText = text.constData() == formatText.constData() || text == formatText;
    if (dateTime.isValid() && (!dateFormat || !sameText)) {
        icu::ErrorCode status;
        dateFormat = localeData().dateFormat(toUnicodeString(text), status);
        formatText = text;
    }
    QString output;
    if (dateFormat && DatePattern::formatWith(*dateFormat, dateTime, &output))
        return output;
    // The uncached path reports what went wrong.
    return DatePattern::formatFromPattern(text, dateTime, locale);
}

const LocaleData &RelativeDatePattern::localeData() const
{
    // Data that came through ICU's default locale is dropped, with everything found in it, once
    // that default has changed.
    if (data && !data->isCurrent()) {
        data.reset();
        phraseSources.assign(phraseSources.size(), nullptr);
        appliedSource = nullptr;
        formatText = QString();
        dateFormat.reset();
    }
    if (!data)
        data = LocaleData::of(locale).shared_from_this();
    return *data;
}

QString RelativeDatePattern::format(const QDateTime &dateTime, const RelativeDistance &distance) const
{
    if (data && !data->isCurrent())
        localeData();
    // A kept table gives one phrase per count, and a phrase that was found logs nothing: the
    // pattern it made last stands for the same count again. An exact distance was measured on a
    // valid date-time.
    if (elements.size() == 1 && appliedSource && appliedSource == phraseSources.front()
        && measure(distance, elements.first()) == appliedValue && (distance.isExact() || dateTime.isValid()))
        return phraseOnly ? appliedPhrase : formatted(appliedText, dateTime);

    QString text = pattern;
    QStringList phrases;
    bool everyPhraseFound = true;
    for (int i = 0; i < elements.size(); ++i) {
        const RelativeDateElement::Type element = elements.at(i);
        const int value = measure(distance, element);
        QString found;
        if (!phrase(i, value, &found)) {
            everyPhraseFound = false;
            continue;
        }
        everyPhraseFound = everyPhraseFound && !found.isEmpty();
        // A phrase-only pattern of one element shows the phrase alone; the applied pattern is
        // needed only for what apply() would log, which is nothing here.
        if (phraseOnly && elements.size() == 1 && firstElementInPattern && !found.isEmpty()
            && dateTime.isValid()) {
            // The phrase is the text; kept as the pattern's own, it is handed out again. There is
            // no applied pattern to go with it.
            appliedSource = phraseSources.front();
            appliedValue = value;
            appliedPhrase = found;
            appliedText = QString();
            return found;
        }
        if (phraseOnly)
            phrases.append(found);
        text = i == 0 ? withFirstPhrase(found) : RelativeDate::apply(text, element, found);
        if (i == 0 && firstElementInPattern && !found.isEmpty()) {
            appliedSource = phraseSources.front();
            appliedValue = value;
        }
    }
    if (phraseOnly && everyPhraseFound && dateTime.isValid())
        return phrases.join(QLatin1Char(' '));
    return formatted(text, dateTime);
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
