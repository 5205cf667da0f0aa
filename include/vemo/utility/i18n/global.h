// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VEMO_UTILITY_I18N_GLOBAL_H
#define VEMO_UTILITY_I18N_GLOBAL_H

#include <vemo/utility/i18n/vemoutilityi18n_export.h>
#include <vemo/utility/i18n/version.h>

/*!
    \namespace vemo::utility::i18n
    Internationalisation utilities for Qt applications. Every text and pattern comes from ICU's
    locale data; the library chooses, converts and combines it. Failures are never thrown: an
    operation that cannot do its work writes a line to Qt's message handler and returns a neutral
    result (a null QString, or false from CustomDateFormatter::isValid()). Each function's
    documentation says what it gives for bad input, including the few cases of an empty but
    non-null text.
*/

#endif
