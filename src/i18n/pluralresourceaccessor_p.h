// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VEMO_UTILITY_I18N_PLURALRESOURCEACCESSOR_P_H
#define VEMO_UTILITY_I18N_PLURALRESOURCEACCESSOR_P_H

#include "resourceaccessor_p.h"

#include <QtCore/QScopedPointer>

#include <unicode/numfmt.h>
#include <unicode/plurrule.h>

namespace vemo {
namespace utility {
namespace i18n {

// A phrase table keyed by plural category ("one", "other", ...), whose patterns hold "{0}" for
// the number ("in {0} minutes"). The table is the first one the locale's fall-back chain reaches
// along the keys; it is kept, with the locale's plural rules and number formats, and read on every
// format() call.
class PluralResourceAccessor : public ResourceAccessor
{
    Q_OBJECT

public:
    PluralResourceAccessor(const QLocale &locale, const QStringList &keys, QObject *parent);

    // True only when the plural rules, both number formats and the table all exist.
    bool isValid() const override;
    // The pattern for the number's plural category, or else for the number itself as a key
    // ("0"), or else for "other", with every "{0}" replaced by the number in the locale's digits.
    QString format(int number) const override;

private:
    QScopedPointer<icu::PluralRules> pluralRules;
    QScopedPointer<icu::NumberFormat> rootNumberFormat;
    QScopedPointer<icu::NumberFormat> numberFormat;
    QScopedPointer<icu::ResourceBundle> table;
};

} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
