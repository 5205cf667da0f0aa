// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#include "patternletters_p.h"

namespace vemo {
namespace utility {
namespace i18n {

namespace {

using Field = PatternLetters::Field;

struct Letter
{
    char letter;
    Field field;
    // Qt's text for runs of 1, 2, 3 and 4 or more letters; nullptr where Qt has none.
    const char *qt[4];
};

// Qt has no era, week, quarter, day of the year, 0-based or 1-24 hour, numeric weekday or day
// period such as "in the afternoon" (printing "B" as it stands would also leave the hour without
// its AM/PM marker, i.e. read as 24-hour). Every zone letter becomes Qt's zone abbreviation.
// Qt reads "h" as 12-hour when the pattern has an AM/PM marker and as 24-hour otherwise.
const Letter letters[] = {
    {'G', Field::Era, {nullptr, nullptr, nullptr, nullptr}},
    {'y', Field::Year, {"yyyy", "yy", "yyyy", "yyyy"}},
    {'Y', Field::Year, {nullptr, nullptr, nullptr, nullptr}},
    {'u', Field::Year, {nullptr, nullptr, nullptr, nullptr}},
    {'U', Field::Year, {nullptr, nullptr, nullptr, nullptr}},
    {'r', Field::Year, {nullptr, nullptr, nullptr, nullptr}},
    {'Q', Field::Quarter, {nullptr, nullptr, nullptr, nullptr}},
    {'q', Field::Quarter, {nullptr, nullptr, nullptr, nullptr}},
    {'M', Field::Month, {"M", "MM", "MMM", "MMMM"}},
    {'L', Field::Month, {"M", "MM", "MMM", "MMMM"}},
    {'w', Field::Week, {nullptr, nullptr, nullptr, nullptr}},
    {'W', Field::Week, {nullptr, nullptr, nullptr, nullptr}},
    {'d', Field::Day, {"d", "dd", "dd", "dd"}},
    {'D', Field::Day, {nullptr, nullptr, nullptr, nullptr}},
    {'F', Field::Day, {nullptr, nullptr, nullptr, nullptr}},
    {'g', Field::Day, {nullptr, nullptr, nullptr, nullptr}},
    {'E', Field::Weekday, {"ddd", "ddd", "ddd", "dddd"}},
    {'e', Field::Weekday, {nullptr, nullptr, "ddd", nullptr}},
    {'c', Field::Weekday, {nullptr, nullptr, "ddd", "dddd"}},
    {'a', Field::DayPeriod, {"AP", "AP", "AP", "AP"}},
    {'b', Field::DayPeriod, {nullptr, nullptr, nullptr, nullptr}},
    {'B', Field::DayPeriod, {nullptr, nullptr, nullptr, nullptr}},
    {'h', Field::Hour, {"h", "hh", "hh", "hh"}},
    {'H', Field::Hour, {"h", "hh", "hh", "hh"}},
    {'k', Field::Hour, {nullptr, nullptr, nullptr, nullptr}},
    {'K', Field::Hour, {nullptr, nullptr, nullptr, nullptr}},
    {'j', Field::PreferredHour, {nullptr, nullptr, nullptr, nullptr}},
    {'J', Field::PreferredHour, {nullptr, nullptr, nullptr, nullptr}},
    {'C', Field::PreferredHour, {nullptr, nullptr, nullptr, nullptr}},
    {'m', Field::Minute, {"m", "mm", "mm", "mm"}},
    {'s', Field::Second, {"s", "ss", "ss", "ss"}},
    {'S', Field::Fraction, {"z", "zzz", "zzz", "zzz"}},
    {'A', Field::Fraction, {nullptr, nullptr, nullptr, nullptr}},
    {'z', Field::Zone, {"t", "t", "t", "t"}},
    {'Z', Field::Zone, {"t", "t", "t", "t"}},
    {'O', Field::Zone, {"t", "t", "t", "t"}},
    {'v', Field::Zone, {"t", "t", "t", "t"}},
    {'V', Field::Zone, {"t", "t", "t", "t"}},
    {'X', Field::Zone, {"t", "t", "t", "t"}},
    {'x', Field::Zone, {"t", "t", "t", "t"}},
};

const Letter *find(QChar letter)
{
    for (const Letter &entry : letters) {
        if (letter == QLatin1Char(entry.letter))
            return &entry;
    }
    return nullptr;
}

} // namespace

PatternLetters::Field PatternLetters::fieldOf(QChar letter)
{
    const Letter *entry = find(letter);
    return entry ? entry->field : Field::None;
}

bool PatternLetters::contains(const QString &text, Field field)
{
    for (const QChar c : text) {
        if (fieldOf(c) == field)
            return true;
    }
    return false;
}

QString PatternLetters::qtField(QChar letter, int count)
{
    const Letter *entry = find(letter);
    if (!entry || count < 1)
        return QString();
    const char *text = entry->qt[count < 4 ? count - 1 : 3];
    return text ? QString::fromLatin1(text) : QString();
}

} // namespace i18n
} // namespace utility
} // namespace vemo
