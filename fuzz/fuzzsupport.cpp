// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#include "fuzzsupport.h"

#include <QtCore/QByteArray>
#include <QtCore/QLocale>

#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <cstdlib>

namespace vemo {
namespace fuzz {

QStringList fields(const uint8_t *data, size_t size, int fields)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    QStringList result = text.split(QLatin1Char('\n'));
    while (result.size() > fields)
        result[fields - 2] += QLatin1Char('\n') + result.takeLast();
    while (result.size() < fields)
        result.append(QString());
    return result;
}

int number(const QString &field)
{
    return field.trimmed().toInt();
}

QDateTime fixedDateTime()
{
    return QDateTime(QDate(2027, 6, 20), QTime(21, 5, 9), Qt::UTC);
}

} // namespace fuzz
} // namespace vemo

namespace {

// Logging is the library's normal answer to bad input; printing it would only slow the fuzzer
// down. A fatal message still ends the run, as it ends an application.
void quietMessageHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg) {
        fprintf(stderr, "fatal: %s\n", message.toLocal8Bit().constData());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("TZ", "Europe/Berlin");
    qputenv("LC_ALL", "en_US.UTF-8");
    icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone("Europe/Berlin"));
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale("en_US"), status);
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    qInstallMessageHandler(quietMessageHandler);
    return 0;
}
