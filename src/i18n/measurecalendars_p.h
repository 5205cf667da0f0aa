// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VEMO_UTILITY_I18N_MEASURECALENDARS_P_H
#define VEMO_UTILITY_I18N_MEASURECALENDARS_P_H

#include <unicode/calendar.h>

#include <memory>
#include <string>

namespace vemo {
namespace utility {
namespace i18n {

// The calendars of the relative date measures, kept per thread: creating an ICU calendar costs
// far more than a measure, and a calendar must not be used by two threads at once. Each is a
// Gregorian calendar in the GMT zone, made for ICU's default locale; all are dropped when that
// locale changes. Only calendars that were made and checked successfully are kept.
class MeasureCalendars
{
public:
    // The anchor's calendar and the other date-time's, which the field offsets read, and one for
    // counting whole units, which moves as it counts.
    enum Slot { Anchor, Other, Counter, SlotCount };

    // The thread's calendars, all dropped first if ICU's default locale is no longer the one
    // they were made for.
    static MeasureCalendars &forThisThread();

    // The slot's calendar, or null when none is kept.
    icu::Calendar *find(Slot slot);
    icu::Calendar *keep(Slot slot, std::unique_ptr<icu::Calendar> calendar);

    // Whether the slot's calendar was last set, with success, to date; its fields then still
    // hold what they held after that setting.
    bool isSetTo(Slot slot, UDate date) const;
    void setTo(Slot slot, UDate date);
    void forgetDate(Slot slot);

private:
    MeasureCalendars() = default;

    struct Entry
    {
        std::unique_ptr<icu::Calendar> calendar;
        bool dateKnown = false;
        UDate date = 0;
    };

    std::string defaultLocaleName;
    Entry entries[SlotCount];
};

} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
