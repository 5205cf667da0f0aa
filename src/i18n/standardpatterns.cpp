// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#include <vemo/utility/i18n/standardpatterns.h>

#include "localedata_p.h"
#include "lrucache_p.h"
#include "patternletters_p.h"
#include "standardpatterns_p.h"
#include "unicodestring_p.h"

#include <unicode/datefmt.h>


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
    // Reached by a type that no case names; qtFormatType() gives such a type Qt's long format
    // instead.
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

// A thread's recent patterns that came from ICU, with Qt's AM/PM case applied, by the Qt locale and
// the request: asking the Qt locale for its AM text takes Qt's process-wide lock of the system
// locale's data. The texts are the thread's own, so handing out copies shares them with no other
// thread.
struct FinishedPattern
{
    // Asked on a hit whether it is still current; the shared pointer keeps it alive for that
    // question.
    std::shared_ptr<const LocaleData> data;
    QString pattern;
};

// Tries the thread's own cache, then ICU's pattern through LocaleData, then Qt's pattern. Callers
// set at least one flag; with neither, the fallback would return a time format.
QString standardPattern(const QLocale &locale, DateFormat::Type type, bool withDate, bool withTime)
{
    thread_local LruCache<quint64, FinishedPattern> finished(256);
    // Bit 0 is the time flag, bit 1 the date flag, bits 2 to 7 the type, and the locale's key
    // takes the bits above. A type of value 2 with the date alone gives 2 << 2 | 2 = 10 in the low
    // byte.
    const quint64 key = (LocaleData::keyOf(locale) << 8) | (quint64(type & 0x3f) << 2)
                        | (withDate ? 2 : 0) | (withTime ? 1 : 0);
    if (const FinishedPattern *found = finished.find(key)) {
        // An entry whose locale data is out of date is passed over, and the pattern is built again
        // below.
        if (found->data->isCurrent())
            return found->pattern;
    }

    const icu::DateFormat::EStyle style = icuStyle(type);
    QString pattern;
    const LocaleData &data = LocaleData::of(locale, LocaleData::Conversion::GetICULocale);
    const bool given = data.standardPattern(withDate ? style : icu::DateFormat::kNone,
                                            withTime ? style : icu::DateFormat::kNone, &pattern);
    // isEmpty() also holds for a null pattern. Qt's replacement is returned without being stored,
    // so the next such request asks ICU's data first again.
    if (!given || pattern.isEmpty()) {
        const QLocale::FormatType format = qtFormatType(type);
        if (withDate && withTime)
            return StandardPatterns::withAmPmForDayPeriods(locale.dateTimeFormat(format));
        return StandardPatterns::withAmPmForDayPeriods(withDate ? locale.dateFormat(format)
                                                                : locale.timeFormat(format));
    }
    // Done before the insert, so that a later hit returns the finished case without asking for the
    // AM text. A date alone skips it.
    if (withTime)
        StandardPatterns::applyAmPmCase(locale, pattern);
    finished.insert(key, FinishedPattern{data.shared_from_this(), pattern});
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
            // Takes the text between the first two apostrophes. "'o''clock'" passes as two pieces,
            // 'o' and 'clock', which join up again in the output. A quote left open gains its
            // closing apostrophe, which makes the piece longer than the rest, hence the qMin().
            const QString quoted = QStringLiteral("'%1'").arg(rest.section(apostrophe, 1, 1));
            out += quoted;
            rest.remove(0, qMin(quoted.size(), rest.size()));
            continue;
        }

        // The length of the run is part of the field's meaning, so the whole run is converted at
        // once.
        int count = 1;
        while (count < rest.size() && rest.at(count) == c)
            ++count;

        if (PatternLetters::fieldOf(c) != PatternLetters::Field::None) {
            const QString field = PatternLetters::qtField(c, count);
            // One field without a counterpart gives up the whole pattern, not just that field. An
            // empty but non-null field would pass and add nothing.
            if (field.isNull())
                return QString();
            out += field;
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
        // A doubled apostrophe flips the flag twice and so leaves it as it was.
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (quoted || (c != QLatin1Char('B') && c != QLatin1Char('b'))) {
            result += c;
            continue;
        }
        // Skips to the last letter of the run, so "BBBB" yields a single marker and "Bh:mm"
        // becomes "APh:mm".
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
        // An even number of apostrophes before the match means it lies outside quotes. In "h:mm AP
        // 'AP'" the match at 9 has one before it and is rejected; the search goes on to the left
        // and returns 5.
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
    // Read only once a marker is found, so a 24-hour pattern never asks for it.
    const QString amText = locale.amText();
    // One lower-case letter is enough to differ: "a.m." against "A.M.". Text in a script without
    // case equals its upper-case form and keeps "AP".
    if (amText != amText.toUpper())
        qtPattern.replace(index, 2, QStringLiteral("ap"));
}

QString timeFormat(const QLocale &locale, DateFormat::Type type)
{
    return standardPattern(locale, type, false, true);
}

QString timeFormat(DateFormat::Type type)
{
    // QLocale() is the application's default locale at the time of the call, so a later
    // QLocale::setDefault() shows in the next result.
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
    // The one type sets both halves: Short asks for a short date with a short time.
    return standardPattern(locale, type, true, true);
}

QString dateTimeFormat(DateFormat::Type type)
{
    return dateTimeFormat(QLocale(), type);
}

} // namespace i18n
} // namespace utility
} // namespace vemo
