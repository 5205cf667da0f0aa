#ifndef VEMO_UTILITY_I18N_RESOURCEFORMATTER_P_H
#define VEMO_UTILITY_I18N_RESOURCEFORMATTER_P_H

#include "relativedate_p.h"

#include <QtCore/QLocale>
#include <QtCore/QObject>
#include <QtCore/QString>

namespace vemo {
namespace utility {
namespace i18n {

class ResourceAccessor;

// The locale's phrase for a signed count of one relative date element: "3 hours ago" for -3 hours,
// "in 3 hours" for 3, "tomorrow" for 1 named day. The phrase tables are read in the constructor;
// an element whose tables cannot be read gives an invalid formatter. Meant to be built, used and
// dropped: nothing is cached between formatters.
class ResourceFormatter : public QObject
{
    Q_OBJECT

public:
    ResourceFormatter(const QLocale &locale, RelativeDateElement::Type type, QObject *parent = nullptr);

    // Whether format() can be used. A plural element needs the tables of both directions.
    bool isValid() const;
    // Negative counts of a plural element take the past table with the magnitude, zero and
    // positive counts the future table; named days are looked up by the signed count.
    QString format(int value) const;

    // The locale's word for the moment itself ("now", "jetzt", "maintenant"): the phrase for 0
    // seconds from now, from the first locale of the fall-back chain that has one, as ICU's own
    // relative formatter reads it. A null QString where no locale has one.
    static QString nowPhrase(const QLocale &locale);

private:
    ResourceAccessor *pastAccessor = nullptr;
    ResourceAccessor *futureAccessor = nullptr;
    bool numeric = false;
};

} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
