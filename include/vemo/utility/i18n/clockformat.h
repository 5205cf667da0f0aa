#ifndef VEMO_UTILITY_I18N_CLOCKFORMAT_H
#define VEMO_UTILITY_I18N_CLOCKFORMAT_H

#include <vemo/utility/i18n/global.h>

#include <QtCore/QObject>

namespace vemo {
namespace utility {
namespace i18n {

/*!
    Scope of the clock-format choice for hour fields. The values are part of the interface and
    may also be passed as plain integers: 12 and 24 are the numbers the device's own 12/24-hour
    setting carries.

    The enumeration is a Q_ENUM of this gadget, named "vemo::utility::i18n::ClockFormat::Type":
    QMetaEnum::fromType() describes it, and QVariant and QML know its keys. Every
    RelativeDateFormatter registers it with the meta-type system, so that its setClockFormat() slot
    can also be called queued.
*/
class VEMOUTILITYI18N_EXPORT ClockFormat
{
    Q_GADGET

public:
    // Fixed to int, so that every integer cast to the type is a value the library can reject;
    // without it, values outside the enumerators' bit range would be undefined behaviour.
    enum Type : int {
        SystemDefault = 1,  //!< follow the device's 12/24-hour setting
        LocaleDefault = 2,  //!< the locale's preferred hour cycle
        TwelveHour = 12,    //!< hours 1-12 with an AM/PM marker
        TwentyFourHour = 24 //!< hours 0-23
    };
    Q_ENUM(Type)
};

} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
