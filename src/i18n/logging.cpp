// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause
#include "logging_p.h"

#include <QtCore/QByteArray>
#include <QtCore/QDebug>

namespace vemo {
namespace utility {
namespace i18n {

Q_LOGGING_CATEGORY(lcVemoI18n, "vemo.i18n")

namespace {

// The category's stream for a level; it writes nothing when the category's rules disable it.
QDebug stream(QtMsgType level)
{
    const QMessageLogger logger;
    switch (level) {
    case QtDebugMsg:
        return logger.debug(lcVemoI18n());
    case QtInfoMsg:
        return logger.info(lcVemoI18n());
    case QtWarningMsg:
        return logger.warning(lcVemoI18n());
    case QtCriticalMsg:
    case QtFatalMsg:
        break;
    }
    return logger.critical(lcVemoI18n());
}

} // namespace

void IcuError::log(QtMsgType level, Shape shape, const char *call, const char *errorName)
{
    if (shape == SeparateItems)
        stream(level) << "Error in calling" << call << ":" << errorName;
    else
        stream(level) << (QByteArrayLiteral("Error in calling ") + call + ':').constData() << errorName;
}

} // namespace i18n
} // namespace utility
} // namespace vemo
