// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VEMO_FUZZ_FUZZSUPPORT_H
#define VEMO_FUZZ_FUZZSUPPORT_H

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstddef>
#include <cstdint>

namespace vemo {
namespace fuzz {

// The input as UTF-8 text, cut into at most `fields` lines; the last field keeps any further
// line breaks, and missing fields are empty. Text seeds stay readable this way.
QStringList fields(const uint8_t *data, size_t size, int fields);

// A line read as a decimal integer, or 0 when it is none.
int number(const QString &field);

// A fixed date-time in UTC, so that runs do not depend on the clock.
QDateTime fixedDateTime();

} // namespace fuzz
} // namespace vemo

#endif
