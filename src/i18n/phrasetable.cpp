// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#include "phrasetable_p.h"

#include "resourceformatter_p.h"

namespace vemo {
namespace utility {
namespace i18n {

namespace {

QString ownCopy(const QString &text)
{
    return QString(text.constData(), text.size());
}

} // namespace

PhraseTable::PhraseTable(std::unique_ptr<ResourceFormatter> formatter)
    : formatter(std::move(formatter))
{
}

PhraseTable::~PhraseTable() = default;

QString PhraseTable::format(int value) const
{
    const bool inReach = value >= -reach && value <= reach;
    const std::size_t index = std::size_t(value + reach);
    if (inReach) {
        if (const QString *kept = phrases.find(index))
            return ownCopy(*kept);
    }
    QString phrase;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        phrase = formatter->format(value);
    }
    // A null phrase comes with log lines, which must come again on the next call.
    if (inReach && !phrase.isNull())
        phrases.keep(index, ownCopy(phrase));
    return phrase;
}

} // namespace i18n
} // namespace utility
} // namespace vemo
