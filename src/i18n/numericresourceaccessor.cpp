/*
 * Reads the phrases for -1, 0 and 1 once, at construction, and answers format() from that copy.
 * The constructor walks the locale fallback chain and offers its tables to acceptTable(), which
 * stores the phrases and marks the accessor valid only if all three were read. An accessor left
 * invalid logs a critical line on format() and gives a null QString.
 */
#include "numericresourceaccessor_p.h"

#include "logging_p.h"
#include "logtally_p.h"
#include "unicodestring_p.h"

#include <QtCore/QDebug>

#include <unicode/errorcode.h>

namespace vemo {
namespace utility {
namespace i18n {

NumericResourceAccessor::NumericResourceAccessor(const QLocale &locale, const QStringList &keys,
                                                 QObject *parent)
    : ResourceAccessor(parent)
{
    walkFallbackChain(Q_FUNC_INFO, locale, keys, [this](std::unique_ptr<icu::ResourceBundle> &table) {
        return acceptTable(*table);
    });
}

// A table that lacks one of the three keys gives way to the next locale, so the phrases never
// mix a child's "today" with a parent's "tomorrow".
bool NumericResourceAccessor::acceptTable(const icu::ResourceBundle &table)
{
    icu::ErrorCode status;
    // Phrases collect here first, so a table that fails on its second or third key leaves texts
    // untouched.
    QMap<int, QString> found;
    for (int number = -1; number <= 1; ++number) {
        const icu::UnicodeString text =
            table.getStringEx(QByteArray::number(number).constData(), status);
        if (status.isFailure()) {
            // A missing key just means moving on to the next locale and stays silent; another
            // error is logged and noted in LogTally.
            if (status.get() != U_MISSING_RESOURCE_ERROR) {
                LogTally::note();
                IcuError::log(QtWarningMsg, IcuError::SeparateItems,
                              "icu::ResourceBundle::getStringEx( const char *, UErrorCode & )",
                              status.errorName());
            }
            return false;
        }
        found.insert(number, toQString(text));
    }
    texts = found;
    valid = true;
    return true;
}

bool NumericResourceAccessor::isValid() const
{
    return valid;
}

QString NumericResourceAccessor::format(int number) const
{
    if (!isValid()) {
        qCCritical(lcVemoI18n) << Q_FUNC_INFO << "called on an invalid resource";
        return QString();
    }
    if (number >= -1 && number <= 1)
        return texts.value(number);
    qCCritical(lcVemoI18n) << Q_FUNC_INFO << "is unable to format this number:" << number;
    return QString();
}

} // namespace i18n
} // namespace utility
} // namespace vemo
