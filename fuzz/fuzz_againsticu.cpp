// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

// The library's texts against ICU's own formatters for the same input, so that a wrong text is a
// finding and not only a crash. Input, one a line: "phrase" or "skeleton"; an index into Qt's
// list of locales, or the name of one in it ("de_CH" or "de-CH"); a date-time (ISO 8601 in UTC);
// and for "phrase" a distance in seconds, for "skeleton" a skeleton.
//
// "phrase": with the date-time as the anchor, the detailed relative text for the moment that
// distance away (on the anchor's day, a minute or more off) is ICU's phrase for the whole hours,
// or below an hour for the whole minutes. "skeleton": a custom formatter's text is ICU's best
// pattern for the skeleton, its hour letters following the device clock as the formatter's do,
// formatted in GMT. Only inputs whose expected text is plain are compared: years 1900 to 2199,
// no time-zone fields, skeletons of pattern letters only.
#include "clocksetting_p.h"
#include "fuzzsupport.h"
#include "icureference.h"

#include <vemo/utility/i18n/CustomDateFormatter>
#include <vemo/utility/i18n/RelativeDateFormatter>

#include <QtCore/QLocale>

#include <algorithm>
#include <cstdio>

using namespace vemo::utility::i18n;
using namespace vemo::test::IcuReference;

namespace {

const QList<QLocale> &allLocales()
{
    static const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyCountry);
    return locales;
}

void mismatch(const QString &what, const QString &locale, const QString &actual, const QString &expected)
{
    fprintf(stderr, "%s in %s: the library says \"%s\", ICU says \"%s\"\n", qPrintable(what),
            qPrintable(locale), actual.toUtf8().constData(), expected.toUtf8().constData());
    __builtin_trap();
}

void comparePhrase(const QLocale &locale, const QDateTime &anchor, const QString &distanceField)
{
    bool isNumber = false;
    const qint64 distance = distanceField.trimmed().toLongLong(&isNumber);
    if (!isNumber || qAbs(distance) < 60 || qAbs(distance) > 86400)
        return;
    const QDateTime dateTime = anchor.addSecs(distance);
    if (dateTime.date() != anchor.date())
        return;

    const QString name = locale.bcp47Name();
    const qint64 hours = distance / 3600;
    const QString expected = hours != 0
        ? relativePhrase(name, int(hours), UDAT_RELATIVE_HOURS)
        : relativePhrase(name, int(distance / 60), UDAT_RELATIVE_MINUTES);

    RelativeDateFormatter formatter(RelativeDateFormat::TimeCritical);
    formatter.setLocale(locale);
    formatter.setClockFormat(ClockFormat::TwelveHour);
    formatter.setAnchorTime(anchor);
    const QString actual = formatter.format(dateTime);
    if (actual != expected)
        mismatch(QStringLiteral("phrase for %1 s").arg(distance), name, actual, expected);
}

void compareSkeleton(const QLocale &locale, const QDateTime &dateTime, const QString &skeletonField)
{
    const QString skeleton = skeletonField.trimmed();
    if (skeleton.isEmpty() || skeleton.size() > 16)
        return;
    for (const QChar c : skeleton) {
        if (c.unicode() > 127 || !c.isLetter() || QStringLiteral("zZvVOXx").contains(c))
            return;
    }

    // The formatter's hour letters follow the device clock.
    QString adjusted = skeleton;
    switch (ClockSetting::systemClockFormat()) {
    case ClockFormat::TwentyFourHour:
        adjusted.replace(QLatin1Char('h'), QLatin1Char('H'));
        break;
    default:
        adjusted.replace(QLatin1Char('H'), QLatin1Char('h'));
        break;
    }
    const QString name = locale.bcp47Name();
    const QString expected = skeletonText(name, adjusted, dateTime);

    QLocale::setDefault(locale);
    const QString actual = CustomDateFormatter(skeleton).format(dateTime);
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    if (actual != expected)
        mismatch(QStringLiteral("skeleton \"%1\"").arg(skeleton), name, actual, expected);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList input = vemo::fuzz::fields(data, size, 4);
    const QList<QLocale> &locales = allLocales();
    const QString localeField = input.at(1).trimmed();
    bool isIndex = false;
    const uint index = localeField.toUInt(&isIndex);
    QLocale locale;
    if (isIndex) {
        locale = locales.at(int(index % uint(locales.size())));
    } else {
        const auto named = std::find_if(locales.cbegin(), locales.cend(), [&](const QLocale &l) {
            return l.name() == localeField || l.bcp47Name() == localeField;
        });
        if (named == locales.cend())
            return 0;
        locale = *named;
    }
    QDateTime dateTime = QDateTime::fromString(input.at(2).trimmed(), Qt::ISODateWithMs);
    if (!dateTime.isValid() || dateTime.timeSpec() != Qt::UTC || dateTime.date().year() < 1900
        || dateTime.date().year() > 2199)
        return 0;

    const QString mode = input.at(0).trimmed();
    if (mode == QLatin1String("phrase"))
        comparePhrase(locale, dateTime, input.at(3));
    else if (mode == QLatin1String("skeleton"))
        compareSkeleton(locale, dateTime, input.at(3));
    return 0;
}
