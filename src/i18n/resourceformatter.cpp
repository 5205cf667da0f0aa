/*
 * Turns a signed count of a relative date element into the locale's phrase. The constructor
 * settles the route: one table looked up by the signed number, or a pair of plural tables, one for
 * each direction. format() checks isValid() first, then passes the count on unchanged or picks the
 * direction by its sign and hands over the magnitude. The phrase for the present moment takes a
 * route of its own, through a short-lived accessor that needs no formatter.
 */
#include "resourceformatter_p.h"

#include "logging_p.h"
#include "numericresourceaccessor_p.h"
#include "pluralresourceaccessor_p.h"
#include "unicodestring_p.h"

#include <QtCore/QDebug>

#include <unicode/errorcode.h>

#include <limits>

namespace vemo {
namespace utility {
namespace i18n {

// The accessors are children of the formatter and die with it.
ResourceFormatter::ResourceFormatter(const QLocale &locale, RelativeDateElement::Type type,
                                     QObject *parent)
    : QObject(parent)
    , numeric(!RelativeDate::resourceIsPlural(type))
{
    // A numeric element keeps its single table for both directions in pastAccessor; futureAccessor
    // stays null, so isValid() must not ask for it.
    if (numeric) {
        pastAccessor = new NumericResourceAccessor(locale, RelativeDate::resourcePath(type, true), this);
    } else {
        pastAccessor = new PluralResourceAccessor(locale, RelativeDate::resourcePath(type, true), this);
        futureAccessor = new PluralResourceAccessor(locale, RelativeDate::resourcePath(type, false), this);
    }
}

bool ResourceFormatter::isValid() const
{
    if (!numeric && !(futureAccessor && futureAccessor->isValid()))
        return false;
    return pastAccessor && pastAccessor->isValid();
}

namespace {

// The one phrase of the seconds' relative table ("0": now), which has no "-1" and "1".
class NowAccessor : public ResourceAccessor
{
public:
    NowAccessor(const char *caller, const QLocale &locale)
        : ResourceAccessor(nullptr)
    {
        const QStringList keys{QStringLiteral("fields"), QStringLiteral("second"), QStringLiteral("relative")};
        walkFallbackChain(caller, locale, keys,
                          [this](std::unique_ptr<icu::ResourceBundle> &table) {
                              // The status is new for each table offered: a table without "0" is
                              // turned down, and its failure does not carry over to the next, more
                              // general locale.
                              icu::ErrorCode status;
                              const icu::UnicodeString text = table->getStringEx("0", status);
                              if (status.isFailure())
                                  return false;
                              phrase = toQString(text);
                              return true;
                          });
    }

    bool isValid() const override { return !phrase.isNull(); }
    QString format(int) const override { return phrase; }

private:
    QString phrase;
};

} // namespace

QString ResourceFormatter::nowPhrase(const QLocale &locale)
{
    // Without an accepted table the phrase is still null and the walk has already logged under
    // this function's name, so isValid() is not asked.
    return NowAccessor(Q_FUNC_INFO, locale).format(0);
}

QString ResourceFormatter::format(int value) const
{
    if (!isValid()) {
        qCCritical(lcVemoI18n) << Q_FUNC_INFO << "called on an invalid formatter";
        return QString();
    }
    if (numeric)
        return pastAccessor->format(value);
    // The magnitude of the smallest int does not fit an int; the largest one stands for it.
    if (value < 0)
        return pastAccessor->format(value == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max()
                                                                              : -value);
    // Zero comes here too: -3 asks the past table for 3, while 0 and 3 go to the future table as
    // they are.
    return futureAccessor->format(value);
}

} // namespace i18n
} // namespace utility
} // namespace vemo
