#ifndef VEMO_UTILITY_I18N_RELATIVEDATEPATTERN_P_H
#define VEMO_UTILITY_I18N_RELATIVEDATEPATTERN_P_H

#include "relativedate_p.h"

#include <vemo/utility/i18n/clockformat.h>

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QLocale>
#include <QtCore/QObject>
#include <QtCore/QString>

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
// (a costly pattern generator), never per format() call.
class RelativeDatePattern : public QObject
{
    Q_OBJECT

public:
    RelativeDatePattern(const QLocale &locale, ClockFormat::Type clockFormat,
                        const QDateTime &anchorTime, const QString &skeleton,
                        const QList<RelativeDateElement::Type> &elements, QObject *parent);
    ~RelativeDatePattern() override;

    QString format(const QDateTime &dateTime) const;

    void setAnchorTime(const QDateTime &anchorTime);
    void setLocale(const QLocale &locale);
    void setClockFormat(ClockFormat::Type clockFormat);

private:
    void updatePattern();
    // The element's signed distance from the anchor, as the phrase counts it.
    int measure(const QDateTime &dateTime, RelativeDateElement::Type element) const;

    QLocale locale;
    ClockFormat::Type clockFormat;
    QDateTime anchorTime;
    QList<RelativeDateElement::Type> elements;
    QString skeleton;
    QString pattern;
    bool phraseOnly;
};

} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
