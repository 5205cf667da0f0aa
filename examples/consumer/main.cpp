// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

// Formats one relative text with the installed library and checks it.
#include <vemo/utility/i18n/RelativeDateFormatter>

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QLocale>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);

    vemo::utility::i18n::RelativeDateFormatter formatter;
    formatter.setLocale(QLocale(QStringLiteral("en_US")));
    formatter.setAnchorTime(QDateTime(QDate(2027, 6, 20), QTime(10, 0)));
    const QString text = formatter.format(QDateTime(QDate(2027, 6, 20), QTime(10, 5)));

    std::printf("%s (Qt %s)\n", text.toUtf8().constData(), qVersion());
    return text == QLatin1String("in 5 minutes") ? 0 : 1;
}
