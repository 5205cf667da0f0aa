#include "dateoffsetrange_p.h"

namespace vemo {
namespace utility {
namespace i18n {

DateOffsetRange::DateOffsetRange(RelativeDateElement::Type element, quint32 minimum, bool byOffset,
                                 bool inPast, QObject *parent)
    : QObject(parent)
    , element(element)
    , minimum(minimum)
    , byOffset(byOffset)
    , inPast(inPast)
{
}

DateOffsetRange::~DateOffsetRange() = default;

bool DateOffsetRange::accepts(const RelativeDistance &distance) const
{
    const qint64 value = byOffset ? distance.offset(element) : distance.difference(element, false);
    if (value > 0)
        return !inPast && value >= qint64(minimum);
    return inPast && -value >= qint64(minimum);
}

} // namespace i18n
} // namespace utility
} // namespace vemo
