// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#include <vemo/utility/i18n/standardpatterns.h>

#include "locale_p.h"
#include "standardpatterncache_p.h"
#include "standardpatterns_p.h"
#include "unicodestring_p.h"

#include <unicode/datefmt.h>
#include <unicode/smpdtfmt.h>

#include <memory>

namespace vemo {
namespace utility {
namespace i18n {

namespace {

icu::DateFormat::EStyle icuStyle(DateFormat::Type type)
{
    switch (type) {
    case DateFormat::Short:
        return icu::DateFormat::kShort;
    case DateFormat::Medium:
        return icu::DateFormat::kMedium;
    case DateFormat::Long:
        return icu::DateFormat::kLong;
    case DateFormat::Full:
        return icu::DateFormat::kFull;
    }
    return icu::DateFormat::kMedium;
}

// Qt knows two lengths only; an unknown type takes the long one.
QLocale::FormatType qtFormatType(DateFormat::Type type)
{
    switch (type) {
    case DateFormat::Short:
    case DateFormat::Medium:
        return QLocale::ShortFormat;
    case DateFormat::Long:
    case DateFormat::Full:
        break;
    }
    return QLocale::LongFormat;
}

QString icuPattern(icu::DateFormat::EStyle dateStyle, icu::DateFormat::EStyle timeStyle,
                   const icu::Locale &locale)
{
    std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createDateTimeInstance(dateStyle, timeStyle, locale));
    if (!format || format->getDynamicClassID() != icu::SimpleDateFormat::getStaticClassID())
        return QString();

    icu::UnicodeString pattern;
    static_cast<const icu::SimpleDateFormat *>(format.get())->toPattern(pattern);
    return toQString(pattern);
}

// ICU's pattern for the styles in Qt's syntax, or a null QString.
QString qtPattern(icu::DateFormat::EStyle dateStyle, icu::DateFormat::EStyle timeStyle,
                  const icu::Locale &locale)
{
    QString converted;
    if (StandardPatternCache::find(locale, dateStyle, timeStyle, &converted))
        return converted;
    const QString pattern = icuPattern(dateStyle, timeStyle, locale);
    if (pattern.isEmpty())
        return QString();
    converted = StandardPatterns::toQtPattern(pattern);
    StandardPatternCache::insert(locale, dateStyle, timeStyle, converted);
    return converted;
}

const QString unsupported;

// Qt's text for a run of `count` (>= 1) ICU pattern letters; `unsupported` where Qt's syntax has
// no equivalent, nullptr where the letter is not a field and is copied as it stands.
const QString *qtField(char16_t letter, int count)
{
    static const QString y4 = QStringLiteral("yyyy"), y2 = QStringLiteral("yy");
    static const QString M1 = QStringLiteral("M"), M2 = QStringLiteral("MM"),
                         M3 = QStringLiteral("MMM"), M4 = QStringLiteral("MMMM");
    static const QString d1 = QStringLiteral("d"), d2 = QStringLiteral("dd");
    static const QString h1 = QStringLiteral("h"), h2 = QStringLiteral("hh");
    static const QString m1 = QStringLiteral("m"), m2 = QStringLiteral("mm");
    static const QString s1 = QStringLiteral("s"), s2 = QStringLiteral("ss");
    static const QString z1 = QStringLiteral("z"), z3 = QStringLiteral("zzz");
    static const QString weekday = QStringLiteral("ddd"), longWeekday = QStringLiteral("dddd");
    static const QString amPm = QStringLiteral("AP");
    static const QString zone = QStringLiteral("t");

    switch (letter) {
    case u'y':
        return count == 2 ? &y2 : &y4;
    case u'M':
    case u'L':
        return count == 1 ? &M1 : count == 2 ? &M2 : count == 3 ? &M3 : &M4;
    case u'd':
        return count == 1 ? &d1 : &d2;
    case u'H':
    case u'h':
        // Qt reads "h" as 12-hour when the pattern has an AM/PM marker and as 24-hour otherwise.
        return count == 1 ? &h1 : &h2;
    case u'm':
        return count == 1 ? &m1 : &m2;
    case u's':
        return count == 1 ? &s1 : &s2;
    case u'S':
        return count == 1 ? &z1 : &z3;
    case u'E':
        return count <= 3 ? &weekday : &longWeekday;
    case u'e':
        return count == 3 ? &weekday : &unsupported;
    case u'c':
        return count < 3 ? &unsupported : count == 3 ? &weekday : &longWeekday;
    case u'a':
        return &amPm;
    case u'V':
    case u'Z':
    case u'v':
    case u'z':
        return &zone;
    case u'A': case u'D': case u'F': case u'G': case u'K': case u'Q': case u'W': case u'Y':
    case u'g': case u'k': case u'q': case u'u': case u'w':
    // Day periods ("noon", "in the afternoon") have no Qt field; copying the letter would print a
    // literal "B" and leave the hour without its AM/PM marker, i.e. read as 24-hour.
    case u'B': case u'b':
        return &unsupported;
    default:
        return nullptr;
    }
}

QString standardPattern(const QLocale &locale, DateFormat::Type type, bool withDate, bool withTime)
{
    const icu::DateFormat::EStyle style = icuStyle(type);
    QString pattern = qtPattern(withDate ? style : icu::DateFormat::kNone,
                                withTime ? style : icu::DateFormat::kNone, getICULocale(locale));
    if (pattern.isEmpty()) {
        const QLocale::FormatType format = qtFormatType(type);
        if (withDate && withTime)
            return StandardPatterns::withAmPmForDayPeriods(locale.dateTimeFormat(format));
        return StandardPatterns::withAmPmForDayPeriods(withDate ? locale.dateFormat(format)
                                                                : locale.timeFormat(format));
    }
    if (withTime)
        StandardPatterns::applyAmPmCase(locale, pattern);
    return pattern;
}

} // namespace

QString StandardPatterns::toQtPattern(const QString &icuPattern)
{
    const QChar apostrophe = QLatin1Char('\'');
    QString out;
    QString rest = icuPattern;
    while (!rest.isEmpty()) {
        const QChar c = rest.at(0);
        if (c == apostrophe) {
            const QString quoted = QStringLiteral("'%1'").arg(rest.section(apostrophe, 1, 1));
            out += quoted;
            rest.remove(0, qMin(quoted.size(), rest.size()));
            continue;
        }

        int count = 1;
        while (count < rest.size() && rest.at(count) == c)
            ++count;

        const QString *field = c.unicode() < 0x80 ? qtField(c.unicode(), count) : nullptr;
        if (field == &unsupported)
            return QString();
        if (field) {
            out += *field;
            rest.remove(0, count);
        } else {
            out += c;
            rest.remove(0, 1);
        }
    }
    return out;
}

QString StandardPatterns::withAmPmForDayPeriods(const QString &qtPattern)
{
    QString result;
    bool quoted = false;
    for (int i = 0; i < qtPattern.size(); ++i) {
        const QChar c = qtPattern.at(i);
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (quoted || (c != QLatin1Char('B') && c != QLatin1Char('b'))) {
            result += c;
            continue;
        }
        while (i + 1 < qtPattern.size() && qtPattern.at(i + 1) == c)
            ++i;
        result += QLatin1String("AP");
    }
    return result;
}

int StandardPatterns::lastIndexOfUnquoted(const QString &pattern, const QString &needle)
{
    int index = pattern.lastIndexOf(needle);
    while (index >= 0) {
        if (pattern.left(index).count(QLatin1Char('\'')) % 2 == 0)
            return index;
        if (index == 0)
            return -1;
        index = pattern.lastIndexOf(needle, index - 1);
    }
    return -1;
}

void StandardPatterns::applyAmPmCase(const QLocale &locale, QString &qtPattern)
{
    const int index = lastIndexOfUnquoted(qtPattern, QStringLiteral("AP"));
    if (index < 0)
        return;
    const QString amText = locale.amText();
    if (amText != amText.toUpper())
        qtPattern.replace(index, 2, QStringLiteral("ap"));
}

QString timeFormat(const QLocale &locale, DateFormat::Type type)
{
    return standardPattern(locale, type, false, true);
}

QString timeFormat(DateFormat::Type type)
{
    return timeFormat(QLocale(), type);
}

QString dateFormat(const QLocale &locale, DateFormat::Type type)
{
    return standardPattern(locale, type, true, false);
}

QString dateFormat(DateFormat::Type type)
{
    return dateFormat(QLocale(), type);
}

QString dateTimeFormat(const QLocale &locale, DateFormat::Type type)
{
    return standardPattern(locale, type, true, true);
}

QString dateTimeFormat(DateFormat::Type type)
{
    return dateTimeFormat(QLocale(), type);
}

} // namespace i18n
} // namespace utility
} // namespace vemo
