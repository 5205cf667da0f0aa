// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#include "localedata_p.h"

#include "locale_p.h"
#include "logtally_p.h"
#include "phrasetable_p.h"
#include "resourceformatter_p.h"
#include "sharedformats_p.h"
#include "standardpatterns_p.h"
#include "unicodestring_p.h"

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/uloc.h>
#include <unicode/ures.h>

#include <cctype>
#include <cstring>

namespace vemo {
namespace utility {
namespace i18n {

namespace {

// Whether ICU loads the data of the locale through its default locale: no locale of the
// locale's own chain but root has data.
bool resolvesThroughDefault(const icu::Locale &locale)
{
    const char *base = locale.isBogus() ? nullptr : locale.getBaseName();
    // ICU opens the default locale for a null name.
    if (!base)
        return true;
    UErrorCode status = U_ZERO_ERROR;
    UResourceBundle *bundle = ures_open(nullptr, base, &status);
    ures_close(bundle);
    // ICU says so with this warning where it took the default locale's data (or root's, where the
    // default has none) in place of the locale's own.
    return U_FAILURE(status) || status == U_USING_DEFAULT_WARNING;
}

// The name of ICU's default locale; empty where the default is unusable (a bad LANG), which
// behaves as the root locale.
std::string defaultLocaleName()
{
    const icu::Locale &locale = icu::Locale::getDefault();
    const char *name = locale.isBogus() ? nullptr : locale.getName();
    return name ? name : "";
}

// The locale whose data ICU reads for the locale: the locale itself, or, where its data comes
// through ICU's default locale, that default with the locale's calendar keyword (the root locale
// for an unusable default).
icu::Locale resolvedLocale(const icu::Locale &locale, bool throughDefault)
{
    if (!throughDefault)
        return locale;
    icu::Locale resolved = icu::Locale::createFromName(defaultLocaleName().c_str());
    icu::ErrorCode status;
    char calendar[ULOC_KEYWORDS_CAPACITY] = {};
    locale.getKeywordValue("calendar", calendar, sizeof calendar, status);
    if (status.isSuccess() && calendar[0] != '\0')
        resolved.setKeywordValue("calendar", calendar, status);
    // What ICU takes from the region rather than the language (the first day and minimal days of a
    // week, the preferred hour cycle) stays the locale's own, as ICU gives it for the locale
    // itself: the region of its likely subtags, carried over to the default by the rg keyword.
    status.reset();
    icu::Locale region(locale);
    region.addLikelySubtags(status);
    const std::string country = region.getCountry();
    if (status.isSuccess() && !country.empty()) {
        std::string rg;
        for (const char c : country)
            rg += char(std::tolower(static_cast<unsigned char>(c)));
        rg += "zzzz";
        resolved.setKeywordValue("rg", rg.c_str(), status);
    }
    return resolved;
}

// The one cache of locale data. A process sees a handful of locales; the bound leaves room for a
// language picker that goes through all of them in turn. The lock is held to look up and insert
// only, never while ICU data is read.
class LocaleDataCache
{
public:
    static LocaleDataCache &instance()
    {
        static LocaleDataCache cache;
        return cache;
    }

    std::shared_ptr<const LocaleData> find(const std::string &key)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        const std::shared_ptr<const LocaleData> *found = entries.find(key);
        return found ? *found : nullptr;
    }

    void insert(const std::string &key, const std::shared_ptr<const LocaleData> &data)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        entries.insert(key, data);
    }

private:
    std::mutex mutex;
    LruCache<std::string, std::shared_ptr<const LocaleData>> entries{512};
};

std::u16string textKey(const icu::UnicodeString &text)
{
    return std::u16string(text.getBuffer(), std::size_t(text.length()));
}

int styleIndex(icu::DateFormat::EStyle style)
{
    // kNone is -1; kFull to kShort are 0 to 3.
    return int(style) + 1;
}

int phraseIndex(RelativeDateElement::Type type)
{
    switch (type) {
    case RelativeDateElement::Minutes:
        return 0;
    case RelativeDateElement::Hours:
        return 1;
    case RelativeDateElement::NamedDays:
        return 2;
    case RelativeDateElement::Years:
        return 3;
    }
    return -1;
}

QString icuStandardPattern(icu::DateFormat::EStyle dateStyle, icu::DateFormat::EStyle timeStyle,
                           const icu::Locale &locale)
{
    std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createDateTimeInstance(dateStyle, timeStyle, locale));
    if (!format || format->getDynamicClassID() != icu::SimpleDateFormat::getStaticClassID())
        return QString();
    icu::UnicodeString pattern;
    static_cast<const icu::SimpleDateFormat *>(format.get())->toPattern(pattern);
    return toQString(pattern);
}

// The pattern generator a thread used last, for the skeletons that follow it: a formatter
// resolves its skeletons together, and a generator holds a few hundred kilobytes, too much to keep
// one for every locale. It keeps working state between calls, so it is the thread's own.
struct ThreadGenerator
{
    const LocaleData *data = nullptr;
    std::shared_ptr<const LocaleData> keep; // so that no other object can take the address
    std::unique_ptr<icu::DateTimePatternGenerator> generator;
};

} // namespace

quint64 LocaleData::keyOf(const QLocale &locale)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 2, 0)
    const quint64 territory = locale.territory();
#else
    const quint64 territory = locale.country();
#endif
    return (quint64(locale.language()) << 32) | (quint64(locale.script()) << 16) | territory;
}

LocaleData::LocaleData(const icu::Locale &resolved, bool throughDefault)
    : resolved(resolved)
    , throughDefault(throughDefault)
    , defaultName(throughDefault ? defaultLocaleName() : std::string())
{
}

LocaleData::~LocaleData() = default;

std::shared_ptr<const LocaleData> LocaleData::forIcuLocale(const icu::Locale &locale)
{
    const bool through = resolvesThroughDefault(locale);
    const icu::Locale resolved = resolvedLocale(locale, through);
    const char *name = resolved.getName();
    std::string key = through ? "default:" : "";
    key += name ? name : "";
    LocaleDataCache &cache = LocaleDataCache::instance();
    if (std::shared_ptr<const LocaleData> found = cache.find(key))
        return found;
    auto data = std::make_shared<const LocaleData>(resolved, through);
    cache.insert(key, data);
    return data;
}

const LocaleData &LocaleData::of(const QLocale &locale, Conversion conversion)
{
    // As many as the process-wide cache keeps.
    thread_local LruCache<quint64, std::shared_ptr<const LocaleData>> recent(512);
    const quint64 key = keyOf(locale);
    if (const std::shared_ptr<const LocaleData> *found = recent.find(key)) {
        if ((*found)->isCurrent())
            return **found;
    }
    const quint64 linesBefore = LogTally::count();
    const icu::Locale icuLocale = conversion == Conversion::ToICU ? Locale::toICU(locale) : getICULocale(locale);
    const bool converted = LogTally::count() == linesBefore;
    std::shared_ptr<const LocaleData> data = forIcuLocale(icuLocale);
    // A conversion that failed is made, and logged, anew on every call.
    thread_local std::shared_ptr<const LocaleData> unconverted;
    if (!converted) {
        unconverted = std::move(data);
        return *unconverted;
    }
    recent.insert(key, data);
    return **recent.find(key);
}

bool LocaleData::defaultUnchanged() const
{
    return defaultLocaleName() == defaultName;
}

icu::UnicodeString LocaleData::bestPattern(const icu::UnicodeString &skeleton, bool *generatorMade,
                                           icu::ErrorCode &status) const
{
    *generatorMade = true;
    const std::u16string key = textKey(skeleton);
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (const icu::UnicodeString *found = patterns.find(key))
            return *found;
    }
    thread_local ThreadGenerator last;
    if (last.data != this || !last.generator) {
        std::unique_ptr<icu::DateTimePatternGenerator> created(
            icu::DateTimePatternGenerator::createInstance(resolved, status));
        if (status.isFailure() || !created) {
            *generatorMade = false;
            return icu::UnicodeString();
        }
        last.generator = std::move(created);
        last.data = this;
        last.keep = shared_from_this();
    }
    const icu::UnicodeString pattern = last.generator->getBestPattern(skeleton, status);
    if (status.isSuccess()) {
        const std::lock_guard<std::mutex> lock(mutex);
        patterns.insert(key, pattern);
    }
    return pattern;
}

std::shared_ptr<const SharedDateFormat> LocaleData::dateFormat(const icu::UnicodeString &pattern,
                                                               icu::ErrorCode &status) const
{
    const std::u16string key = textKey(pattern);
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (const std::shared_ptr<const SharedDateFormat> *found = dateFormats.find(key))
            return *found;
    }
    const std::shared_ptr<const SharedDateFormat> format = SharedDateFormat::create(pattern, resolved, status);
    if (!format)
        return nullptr;
    const std::lock_guard<std::mutex> lock(mutex);
    dateFormats.insert(key, format);
    return format;
}

const SharedPercentFormat *LocaleData::percentFormat(int maxFractionDigits, int minFractionDigits,
                                                     UErrorCode &status) const
{
    const bool inTable = maxFractionDigits >= 0 && maxFractionDigits < percentDigits && minFractionDigits >= 0
                         && minFractionDigits < percentDigits;
    const std::size_t index =
        inTable ? std::size_t(maxFractionDigits) * percentDigits + std::size_t(minFractionDigits) : 0;
    const quint64 key = (quint64(quint32(maxFractionDigits)) << 32) | quint32(minFractionDigits);
    if (inTable) {
        if (const std::shared_ptr<const SharedPercentFormat> *found = percentFormats.find(index))
            return found->get();
    } else {
        const std::lock_guard<std::mutex> lock(mutex);
        if (const std::shared_ptr<const SharedPercentFormat> *found = otherPercentFormats.find(key))
            return found->get();
    }
    std::unique_ptr<icu::NumberFormat> created(icu::NumberFormat::createPercentInstance(resolved, status));
    if (U_FAILURE(status) || !created)
        return nullptr;
    // The maximum goes last: ICU lowers the minimum to a smaller maximum, so the maximum wins.
    created->setMinimumFractionDigits(minFractionDigits);
    created->setMaximumFractionDigits(maxFractionDigits);
    auto format = std::make_shared<const SharedPercentFormat>(std::move(created));
    if (inTable)
        return percentFormats.keep(index, std::move(format))->get();
    const std::lock_guard<std::mutex> lock(mutex);
    otherPercentFormats.insert(key, format);
    return format.get();
}

bool LocaleData::standardPattern(icu::DateFormat::EStyle dateStyle, icu::DateFormat::EStyle timeStyle,
                                 QString *pattern) const
{
    const int dateIndex = styleIndex(dateStyle);
    const int timeIndex = styleIndex(timeStyle);
    const bool inTable = dateIndex >= 0 && dateIndex < styles && timeIndex >= 0 && timeIndex < styles;
    const std::size_t index = std::size_t(dateIndex * styles + timeIndex);
    if (inTable) {
        if (const StandardPattern *found = standardPatterns.find(index)) {
            // A copy of its own, so that callers on many threads share no string.
            *pattern = found->pattern.isNull() ? QString() : QString(found->pattern.constData(), found->pattern.size());
            return found->given;
        }
    }
    const QString icuPattern = icuStandardPattern(dateStyle, timeStyle, resolved);
    if (icuPattern.isEmpty())
        return false;
    *pattern = StandardPatterns::toQtPattern(icuPattern);
    if (inTable)
        standardPatterns.keep(index, StandardPattern{true, *pattern});
    return true;
}

const PhraseTable *LocaleData::phrases(RelativeDateElement::Type type) const
{
    const int index = phraseIndex(type);
    if (index < 0)
        return nullptr;
    const std::unique_ptr<const PhraseTable> *found = phraseTables.find(std::size_t(index));
    return found ? found->get() : nullptr;
}

const PhraseTable *LocaleData::keepPhrases(RelativeDateElement::Type type,
                                           std::unique_ptr<ResourceFormatter> formatter, bool quiet) const
{
    const int index = phraseIndex(type);
    if (index < 0 || !quiet || !formatter || !formatter->isValid())
        return nullptr;
    std::unique_ptr<const PhraseTable> table(new PhraseTable(std::move(formatter)));
    return phraseTables.keep(std::size_t(index), std::move(table))->get();
}

QString LocaleData::nowWord(const QLocale &locale) const
{
    if (const QString *found = now.find(0))
        return QString(found->constData(), found->size());
    const QString word = ResourceFormatter::nowPhrase(locale);
    // Where no locale has a word, the walk is made, and logged, on every call.
    if (!word.isNull())
        now.keep(0, word);
    return word;
}

} // namespace i18n
} // namespace utility
} // namespace vemo
