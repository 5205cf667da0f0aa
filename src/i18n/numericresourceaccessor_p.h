// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VEMO_UTILITY_I18N_NUMERICRESOURCEACCESSOR_P_H
#define VEMO_UTILITY_I18N_NUMERICRESOURCEACCESSOR_P_H

#include "resourceaccessor_p.h"

#include <QtCore/QMap>

namespace vemo {
namespace utility {
namespace i18n {

// A phrase table keyed by the numbers -1, 0 and 1 ("yesterday", "today", "tomorrow"). The three
// phrases come from the table of one locale: the first of the chain that holds all three. They are
// read in the constructor; the accessor keeps no ICU object.
class NumericResourceAccessor : public ResourceAccessor
{
    Q_OBJECT

public:
    NumericResourceAccessor(const QLocale &locale, const QStringList &keys, QObject *parent);

    bool isValid() const override;
    // The phrase for -1, 0 or 1; any other number gives a null QString with a critical line.
    QString format(int number) const override;

private:
    bool acceptTable(const icu::ResourceBundle &table);

    bool valid = false;
    QMap<int, QString> texts;
};

} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
