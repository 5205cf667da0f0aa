/*
 * Keeps ICU calendars per thread and records the date each was last set to, so a caller can tell
 * when setting it again is needless. forThisThread() is the way in and empties the slots after a
 * change of ICU's default locale.
 */
#include "measurecalendars_p.h"

#include <unicode/locid.h>

#include <cstring>

namespace vemo {
namespace utility {
namespace i18n {

MeasureCalendars &MeasureCalendars::forThisThread()
{
    thread_local MeasureCalendars calendars;
    // An unusable default (a bad LANG) has no base name and behaves as the root locale.
    const char *base = icu::Locale::getDefault().getBaseName();
    const char *defaultName = base ? base : "";
    if (std::strcmp(defaultName, calendars.defaultLocaleName.c_str()) != 0) {
        // This destroys the calendars, so pointers from find() or keep() do not outlive it.
        for (Entry &entry : calendars.entries)
            entry = Entry();
        calendars.defaultLocaleName = defaultName;
    }
    return calendars;
}

icu::Calendar *MeasureCalendars::find(Slot slot)
{
    return entries[slot].calendar.get();
}

icu::Calendar *MeasureCalendars::keep(Slot slot, std::unique_ptr<icu::Calendar> calendar)
{
    entries[slot].calendar = std::move(calendar);
    // The recorded date belonged to the previous calendar; isSetTo() must not vouch for the new
    // one.
    entries[slot].dateKnown = false;
    return entries[slot].calendar.get();
}

bool MeasureCalendars::isSetTo(Slot slot, UDate date) const
{
    return entries[slot].dateKnown && entries[slot].date == date;
}

void MeasureCalendars::setTo(Slot slot, UDate date)
{
    entries[slot].dateKnown = true;
    entries[slot].date = date;
}

void MeasureCalendars::forgetDate(Slot slot)
{
    entries[slot].dateKnown = false;
}

} // namespace i18n
} // namespace utility
} // namespace vemo
