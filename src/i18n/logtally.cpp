#include "logtally_p.h"

namespace vemo {
namespace utility {
namespace i18n {

namespace {

thread_local quint64 noted = 0;

} // namespace

void LogTally::note()
{
    ++noted;
}

quint64 LogTally::count()
{
    return noted;
}

} // namespace i18n
} // namespace utility
} // namespace vemo
