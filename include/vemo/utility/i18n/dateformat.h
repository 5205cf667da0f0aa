#ifndef VEMO_UTILITY_I18N_DATEFORMAT_H
#define VEMO_UTILITY_I18N_DATEFORMAT_H

#include <vemo/utility/i18n/global.h>

#include <QtCore/QObject>

namespace vemo {
namespace utility {
namespace i18n {

/*!
    Scope of the lengths of the standard date and time patterns (see dateFormat(), timeFormat()
    and dateTimeFormat()). Each length selects ICU's standard style of the same name; where ICU's
    pattern cannot be used, Short and Medium fall back to QLocale::ShortFormat, Long and Full to
    QLocale::LongFormat.

    The enumeration is a Q_ENUM of this gadget, named "vemo::utility::i18n::DateFormat::Type":
    QMetaEnum::fromType() describes it, and QVariant and QML know its keys.
*/
class VEMOUTILITYI18N_EXPORT DateFormat
{
    Q_GADGET

public:
    // Fixed to int, so that every integer cast to the type is a value the library can reject;
    // without it, values outside the enumerators' bit range would be undefined behaviour.
    enum Type : int {
        Short = 1,  //!< e.g. "M/d/yy", "h:mm AP"
        Medium = 2, //!< e.g. "MMM d, yyyy", "h:mm:ss AP"
        Long = 3,   //!< e.g. "MMMM d, yyyy", "h:mm:ss AP t"
        Full = 4    //!< e.g. "dddd, MMMM d, yyyy", "h:mm:ss AP t"
    };
    Q_ENUM(Type)
};

} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
