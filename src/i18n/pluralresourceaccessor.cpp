/*
 * Turns a number into a phrase by picking a plural pattern from an ICU resource table and writing
 * the number into it. The constructor gathers what that takes: plural rules, two number formats
 * and the table. A failed step is logged and the next one still runs, so one construction can
 * report several problems. format() refuses to work unless all four exist, then tries up to three
 * keys in the table, going on to the next only when the last one is missing.
 */
#include "pluralresourceaccessor_p.h"

#include "locale_p.h"
#include "logging_p.h"
#include "logtally_p.h"
#include "unicodestring_p.h"

#include <QtCore/QDebug>

#include <unicode/bytestream.h>
#include <unicode/errorcode.h>

#include <string>

namespace vemo {
namespace utility {
namespace i18n {

namespace {

const icu::UnicodeString numberPlaceholder(u"{0}");

// Shared by both number format factories, so only the message logged after it tells the root
// format from the locale's.
const char numberFormatCall[] = "icu::NumberFormat::createInstance( const icu::Locale &, UErrorCode & )";

// Reports a factory that failed or gave nothing. After a failure the status is reset, so that the
// next factory starts clean.
void checkCreated(const char *caller, const void *created, icu::ErrorCode &status, const char *call,
                  const char *message)
{
    // ICU's warning codes, such as U_USING_DEFAULT_WARNING, do not count as failures, so an object
    // built from fall-back data passes here silently.
    if (status.isFailure()) {
        LogTally::note();
        IcuError::log(QtCriticalMsg, IcuError::SeparateItems, call, status.errorName());
        qCCritical(lcVemoI18n) << caller << message;
        status.reset();
    } else if (!created) {
        LogTally::note();
        qCWarning(lcVemoI18n) << call << "returned a NULL pointer without setting an error code!";
        qCWarning(lcVemoI18n) << caller << message;
    }
}

std::string toUtf8(const icu::UnicodeString &text)
{
    std::string bytes;
    // The sink appends straight into bytes, which therefore has to outlive it.
    icu::StringByteSink<std::string> sink(&bytes);
    text.toUTF8(sink);
    return bytes;
}

} // namespace

PluralResourceAccessor::PluralResourceAccessor(const QLocale &locale, const QStringList &keys,
                                               QObject *parent)
    : ResourceAccessor(parent)
{
    icu::ErrorCode status;
    const icu::Locale icuLocale = Locale::toICU(locale);

    // This overload gives cardinal rules (1 minute, 2 minutes), not ordinal ones, and the caller
    // owns the result.
    pluralRules.reset(icu::PluralRules::forLocale(icuLocale, status));
    checkCreated(Q_FUNC_INFO, pluralRules.data(), status,
                 "icu::PluralRules::forLocale( const icu::Locale &, UErrorCode & )",
                 "failed to instantiate plural rules");

    rootNumberFormat.reset(icu::NumberFormat::createInstance(icu::Locale::getRoot(), status));
    checkCreated(Q_FUNC_INFO, rootNumberFormat.data(), status, numberFormatCall,
                 "failed to instantiate root number formatting");

    numberFormat.reset(icu::NumberFormat::createInstance(icuLocale, status));
    checkCreated(Q_FUNC_INFO, numberFormat.data(), status, numberFormatCall,
                 "failed to instantiate number formatting");

    // The table is not looked into: the first locale of the chain that has it wins, and format()
    // falls back from category to number to "other" within it.
    walkFallbackChain(Q_FUNC_INFO, locale, keys, [this](std::unique_ptr<icu::ResourceBundle> &found) {
        // Takes the bundle over from the walk's pointer. If the walk finds nothing, table stays
        // null and isValid() is false.
        table.reset(found.release());
        return true;
    });
}

bool PluralResourceAccessor::isValid() const
{
    return pluralRules && rootNumberFormat && numberFormat && table;
}

QString PluralResourceAccessor::format(int number) const
{
    if (!isValid()) {
        qCCritical(lcVemoI18n) << Q_FUNC_INFO << "called on an invalid resource";
        // Failing exits return a null string, not just an empty one: PhraseTable::format() tests
        // for null to avoid keeping the result.
        return QString();
    }

    icu::ErrorCode status;
    const icu::UnicodeString category = pluralRules->select(static_cast<int32_t>(number));
    std::string key = toUtf8(category);

    icu::UnicodeString pattern = table->getStringEx(key.c_str(), status);
    if (status.isFailure()) {
        if (status.get() != U_MISSING_RESOURCE_ERROR) {
            IcuError::log(QtWarningMsg, IcuError::JoinedLiteral,
                          "icu::ResourceBundle::getStringEx( const char *, UErrorCode & )",
                          status.errorName());
            qCWarning(lcVemoI18n) << Q_FUNC_INFO << "failed to access resource table" << toQString(category);
            return QString();
        }
        // ICU calls return at once when handed a failed status, so without this the next lookup
        // would not run.
        status.reset();

        // An explicit number key ("0", "1") stands for a case the plural rules do not single
        // out. It is written as the root locale writes numbers, whatever the locale's digits.
        icu::UnicodeString numberKey;
        // With number 1, category "one" and a table holding only "1" and "other", the first lookup
        // misses and this builds the key "1".
        rootNumberFormat->format(static_cast<int32_t>(number), numberKey);
        key = toUtf8(numberKey);
        pattern = table->getStringEx(key.c_str(), status);
        if (status.isFailure()) {
            if (status.get() != U_MISSING_RESOURCE_ERROR) {
                IcuError::log(QtWarningMsg, IcuError::JoinedLiteral,
                              "icu::ResourceBundle::getStringEx( const char *, UErrorCode & )",
                              status.errorName());
                qCWarning(lcVemoI18n) << Q_FUNC_INFO << "failed to access fall-back resource table"
                                      << toQString(category);
                return QString();
            }
            status.reset();

            pattern = table->getStringEx("other", status);
            // No key is left to try, so here even a missing one is an error.
            if (status.isFailure()) {
                IcuError::log(QtWarningMsg, IcuError::JoinedLiteral,
                              "icu::ResourceBundle::getStringEx( const char *, UErrorCode & )",
                              status.errorName());
                qCWarning(lcVemoI18n) << Q_FUNC_INFO
                                      << "failed to access final fall-back resource table \"other\"";
                return QString();
            }
        }
    }

    icu::UnicodeString formattedNumber;
    numberFormat->format(static_cast<int32_t>(number), formattedNumber);
    // For 5 in English, "in {0} minutes" becomes "in 5 minutes"; a pattern without the placeholder
    // is returned unchanged.
    pattern.findAndReplace(numberPlaceholder, formattedNumber);
    return toQString(pattern);
}

} // namespace i18n
} // namespace utility
} // namespace vemo
