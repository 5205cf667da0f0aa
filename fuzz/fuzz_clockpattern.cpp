// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

// ClockPattern::apply. Input: the clock format as a decimal number on the first line (any int,
// valid or not), the skeleton or pattern after it.
#include "clockpattern_p.h"
#include "fuzzsupport.h"

using namespace vemo::utility::i18n;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList input = vemo::fuzz::fields(data, size, 2);
    const QString &pattern = input.at(1);
    const QString result = ClockPattern::apply(pattern, ClockFormat::Type(vemo::fuzz::number(input.at(0))));
    // The rewrite replaces letters one for one.
    if (!result.isNull() && result.size() != pattern.size())
        __builtin_trap();
    return 0;
}
