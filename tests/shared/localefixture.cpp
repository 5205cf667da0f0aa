#include "localefixture.h"

#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <ctime>

namespace vemo {
namespace test {

namespace {
void setIcuDefault(const icu::Locale &locale)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(locale, status);
}
} // namespace

ScopedLocale::ScopedLocale(const QString &name)
    : m_previousIcu(icu::Locale::getDefault())
{
    QLocale::setDefault(QLocale(name));
    setIcuDefault(icu::Locale::createFromName(name.toUtf8().constData()));
}

ScopedLocale::~ScopedLocale()
{
    QLocale::setDefault(m_previousQt);
    setIcuDefault(m_previousIcu);
}

void setProcessTimeZone(const QByteArray &zoneId)
{
    qputenv("TZ", zoneId);
    tzset();
    icu::TimeZone::adoptDefault(
        icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zoneId.constData())));
}

ScopedTimeZone::ScopedTimeZone(const QByteArray &zoneId)
    : m_previous(qgetenv("TZ"))
{
    setProcessTimeZone(zoneId);
}

ScopedTimeZone::~ScopedTimeZone()
{
    setProcessTimeZone(m_previous);
}

void setUpDeterministicEnvironment()
{
    qputenv("LC_ALL", "en_US.UTF-8");
    setProcessTimeZone("Europe/Berlin");
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    setIcuDefault(icu::Locale("en_US"));
}

} // namespace test
} // namespace vemo
