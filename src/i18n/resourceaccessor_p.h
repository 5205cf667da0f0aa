// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VEMO_UTILITY_I18N_RESOURCEACCESSOR_P_H
#define VEMO_UTILITY_I18N_RESOURCEACCESSOR_P_H

#include <QtCore/QLocale>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <unicode/locid.h>
#include <unicode/resbund.h>

#include <functional>
#include <memory>

namespace vemo {
namespace utility {
namespace i18n {

// One phrase table of ICU's locale data, and the phrase it gives for a number. Subclasses read
// their table once, in their constructor, by walking the locale's fall-back chain; a table that
// could not be read leaves an accessor that exists but is not valid. Callers check isValid()
// before they call format().
class ResourceAccessor : public QObject
{
    Q_OBJECT

public:
    explicit ResourceAccessor(QObject *parent);

    virtual bool isValid() const;
    virtual QString format(int number) const = 0;

    // The resource that the keys lead to from the top of the locale's bundle in ICU's own data,
    // as a new bundle that the caller deletes, or null when a key is missing or fails. No keys
    // give the locale's top-level bundle. The kind of resource reached is not checked.
    static icu::ResourceBundle *initResource(const icu::Locale &locale, const QStringList &keys);

protected:
    // Offered each table the walk reaches; true ends the walk. It may take the table over.
    using TableAcceptor = std::function<bool(std::unique_ptr<icu::ResourceBundle> &table)>;

    // Resolves the keys against the locales of the fall-back chain of locale, most specific
    // first, until accept takes a table. caller is the signature the walk's log lines start with.
    // Returns whether a table was accepted.
    static bool walkFallbackChain(const char *caller, const QLocale &locale, const QStringList &keys,
                                  const TableAcceptor &accept);
};

} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
