// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#include "localefixture.h"

#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <ctime>

#ifdef VEMO_HAVE_VOSH
#include <QtCore/QTemporaryDir>

#include <vosh.h>
#endif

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
#ifdef VEMO_HAVE_VOSH
    // Whatever device settings the host has are not the test's: an empty directory is a device
    // without settings. Made before anything can read a setting, and removed after the library's
    // watchers, which are made later.
    static QTemporaryDir noDeviceSettings;
    vosh::setRoot(noDeviceSettings.path());
#endif
#ifdef VEMO_HAVE_DESKTOP_SETTINGS
    // Nor are the host user's desktop settings: GSettings' memory back-end starts empty, so the
    // clock follows the locale above and the zone is TZ.
    qputenv("GSETTINGS_BACKEND", "memory");
#endif
}

} // namespace test
} // namespace vemo
