// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VEMO_UTILITY_I18N_PHRASETABLE_P_H
#define VEMO_UTILITY_I18N_PHRASETABLE_P_H

#include "oncetable_p.h"

#include <QtCore/QString>

#include <memory>
#include <mutex>

namespace vemo {
namespace utility {
namespace i18n {

class ResourceFormatter;

// The phrases of one relative date element in one locale, kept for reuse: reading the phrase
// tables walks the locale's fall-back chain and builds plural rules and number formats, which
// costs a hundred times more than a phrase. It keeps a ResourceFormatter that was valid and whose
// reading logged nothing, and every phrase that formatter gave for the counts the rows show
// (within an hour's minutes either way), which any thread then reads without a lock. Other
// counts, rare, are asked of the formatter in turn.
class PhraseTable
{
public:
    explicit PhraseTable(std::unique_ptr<ResourceFormatter> formatter);
    ~PhraseTable();

    // What ResourceFormatter::format() gives for value, with the lines it logs; a copy of its
    // own, so that callers on many threads share no string.
    QString format(int value) const;

private:
    static constexpr int reach = 60;

    OnceTable<QString, 2 * reach + 1> phrases;
    mutable std::mutex mutex;
    std::unique_ptr<ResourceFormatter> formatter;
};

} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
