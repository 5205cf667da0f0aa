// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VEMO_UTILITY_I18N_RELATIVEDATEPATTERN_P_H
#define VEMO_UTILITY_I18N_RELATIVEDATEPATTERN_P_H

#include "relativedate_p.h"

#include <vemo/utility/i18n/clockformat.h>

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QLocale>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>
#include <vector>

namespace vemo {
namespace utility {
namespace i18n {

// The text of one row of a relative date formatter: the locale's pattern for a skeleton, with
// the letters of each listed element replaced by the locale's relative phrase ("tomorrow" in
// place of the weekday of "Ejm"), then formatted.
//
// A skeleton made of element letters only ("H" with hours, "m" with minutes) gives the phrase
// alone: the locale's pattern for such a skeleton may carry literal text around the field
// ("HH 'Uhr'", "H時") that means nothing next to a phrase.
//
// The skeleton is resolved when the pattern is built and on every setLocale() or setClockFormat()
// (a costly pattern generator), never per format() call. The phrase tables and the ICU date
// format are the locale's data (LocaleData), found on the first format() call that needs them
// and kept until the locale or the clock format changes, or the data no longer is what the locale
// resolves to.
class LocaleData;
class PhraseTable;
class SharedDateFormat;

class RelativeDatePattern : public QObject
{
    Q_OBJECT

public:
    RelativeDatePattern(const QLocale &locale, ClockFormat::Type clockFormat, const QString &skeleton,
                        const QList<RelativeDateElement::Type> &elements, QObject *parent);
    ~RelativeDatePattern() override;

    // The text of the date-time, whose distance from the anchor the phrases show.
    QString format(const QDateTime &dateTime, const RelativeDistance &distance) const;

    void setLocale(const QLocale &locale);
    void setClockFormat(ClockFormat::Type clockFormat);

private:
    void updatePattern();
    // The element's signed distance from the anchor, as the phrase counts it.
    static int measure(const RelativeDistance &distance, RelativeDateElement::Type element);
    // The phrase of the element at `index` for value, as a ResourceFormatter gives it; false
    // where that formatter is not valid.
    bool phrase(int index, int value, QString *text) const;
    // The locale's data, found anew when it is missing or no longer current.
    const LocaleData &localeData() const;
    // RelativeDate::apply() of the first element's phrase to the pattern.
    QString withFirstPhrase(const QString &phrase) const;
    // DatePattern::formatFromPattern() of the text in the locale.
    QString formatted(const QString &text, const QDateTime &dateTime) const;

    QLocale locale;
    ClockFormat::Type clockFormat;
    QList<RelativeDateElement::Type> elements;
    QString skeleton;
    QString pattern;
    bool phraseOnly;
    // Whether apply() finds the first element in the pattern, and so logs nothing for a
    // non-empty phrase.
    bool firstElementInPattern = false;

    // The locale's data; one entry per element, null until found; the phrase last applied to the
    // pattern with its result; the format of the text last formatted.
    mutable std::shared_ptr<const LocaleData> data;
    mutable std::vector<const PhraseTable *> phraseSources;
    mutable QString appliedPhrase;
    mutable QString appliedText;
    // The kept table and the count that gave appliedPhrase (and appliedText, which a phrase-only
    // pattern does not make), or null.
    mutable const PhraseTable *appliedSource = nullptr;
    mutable int appliedValue = 0;
    mutable QString formatText;
    mutable std::shared_ptr<const SharedDateFormat> dateFormat;
};

} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
