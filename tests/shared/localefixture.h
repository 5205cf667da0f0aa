// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VEMO_TEST_LOCALEFIXTURE_H
#define VEMO_TEST_LOCALEFIXTURE_H

#include <QtCore/QByteArray>
#include <QtCore/QLocale>
#include <QtCore/QString>

#include <unicode/locid.h>

namespace vemo {
namespace test {

// Sets Qt's default locale and ICU's default locale together, and restores both on destruction.
class ScopedLocale
{
public:
    explicit ScopedLocale(const QString &name);
    ~ScopedLocale();
    ScopedLocale(const ScopedLocale &) = delete;
    ScopedLocale &operator=(const ScopedLocale &) = delete;

private:
    QLocale m_previousQt;
    icu::Locale m_previousIcu;
};

// Sets the process time zone (TZ, for Qt's local time) and ICU's default zone together, and
// restores both on destruction.
class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const QByteArray &zoneId);
    ~ScopedTimeZone();
    ScopedTimeZone(const ScopedTimeZone &) = delete;
    ScopedTimeZone &operator=(const ScopedTimeZone &) = delete;

private:
    QByteArray m_previous;
};

// Makes a test program independent of the host: the default locale is en_US for Qt and ICU, and
// the time zone is Europe/Berlin (a zone with an offset and daylight saving, so that code which
// mixes up local and wall-clock time fails on every host). In the service build the device has no
// settings until a test writes them; in the desktop build the user has none, so the clock is the
// locale's 12-hour one and the zone is Europe/Berlin.
void setUpDeterministicEnvironment();

void setProcessTimeZone(const QByteArray &zoneId);

} // namespace test
} // namespace vemo

#endif
