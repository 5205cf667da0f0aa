#include "resourceaccessor_p.h"

#include "debuglist_p.h"
#include "locale_p.h"
#include "logging_p.h"
#include "logtally_p.h"

#include <QtCore/QDebug>

#include <unicode/errorcode.h>

namespace vemo {
namespace utility {
namespace i18n {

ResourceAccessor::ResourceAccessor(QObject *parent)
    : QObject(parent)
{
}

bool ResourceAccessor::isValid() const
{
    return false;
}

icu::ResourceBundle *ResourceAccessor::initResource(const icu::Locale &locale, const QStringList &keys)
{
    icu::ErrorCode status;
    // No package name: ICU's own data tree, the one its formatters read.
    icu::ResourceBundle bundle(nullptr, locale, status);
    if (!status.isSuccess()) {
        LogTally::note();
        qCCritical(lcVemoI18n) << Q_FUNC_INFO
                               << "icu::ResourceBundle::ResourceBundle( const char *, const icu::Locale &, UErrorCode & )";
        qCCritical(lcVemoI18n) << Q_FUNC_INFO << "failed to open resource bundle for locale" << locale.getName();
        return nullptr;
    }

    // A key missing from the bundle of this locale is the ordinary reason to try the next one of
    // the chain, so it goes unreported.
    for (const QString &key : keys) {
        bundle = bundle.get(key.toUtf8().constData(), status);
        if (status.isFailure()) {
            if (status.get() != U_MISSING_RESOURCE_ERROR) {
                LogTally::note();
                IcuError::log(QtWarningMsg, IcuError::SeparateItems,
                              "icu::ResourceBundle::get( const char *, UErrorCode & )",
                              status.errorName());
                qCWarning(lcVemoI18n) << Q_FUNC_INFO << "failed to access resource key" << key << "in locale"
                                      << locale.getName();
            }
            return nullptr;
        }
    }
    return bundle.clone();
}

// The keys are resolved against the fall-back chain of Locale::toICU and Locale::fallback, most
// specific first: de_CH@calendar=gregorian, de_CH, de, root, then a bogus locale that ends it.
// ICU inherits from a parent bundle at the top level only: de_CH has a "fields" table of its own
// without "minute", so the path fails in de_CH and is found in de. A table thus comes whole from
// one locale; the first locale whose bundle holds the whole path wins unless accept turns its
// table down. A path that leads to something other than a table is a wrong path, not missing data, so
// the walk stops there rather than trying more general locales.
bool ResourceAccessor::walkFallbackChain(const char *caller, const QLocale &locale,
                                         const QStringList &keys, const TableAcceptor &accept)
{
    for (icu::Locale current = Locale::toICU(locale); !current.isBogus();
         current = Locale::fallback(current)) {
        std::unique_ptr<icu::ResourceBundle> table(initResource(current, keys));
        if (!table)
            continue;
        if (table->getType() != URES_TABLE) {
            LogTally::note();
            qCCritical(lcVemoI18n).noquote() << caller << "did not reach a resource table using supplied keys"
                                             << debugList(keys);
            return false;
        }
        if (accept(table))
            return true;
    }

    LogTally::note();
    qCCritical(lcVemoI18n) << caller << "exhausted all possible locale fallbacks for" << locale.bcp47Name();
    qCCritical(lcVemoI18n).noquote() << caller << "failed to open resource path:" << debugList(keys);
    return false;
}

} // namespace i18n
} // namespace utility
} // namespace vemo
