// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VEMO_UTILITY_I18N_LOCALEDATA_P_H
#define VEMO_UTILITY_I18N_LOCALEDATA_P_H

#include "lrucache_p.h"
#include "oncetable_p.h"
#include "relativedate_p.h"

#include <QtCore/QLocale>
#include <QtCore/QString>

#include <unicode/datefmt.h>
#include <unicode/errorcode.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>
#include <mutex>
#include <string>

namespace vemo {
namespace utility {
namespace i18n {

class PhraseTable;
class ResourceFormatter;
class SharedDateFormat;
class SharedPercentFormat;

// What formatting needs of one locale, read from ICU once and shared by every formatter and every
// thread, the way ICU's own formatters share their per-locale data: the patterns of skeletons, the
// date formats of patterns, the percent formats, the standard patterns, the phrase tables of the
// relative elements and the word for now. Each part is read on first need and then kept unchanged
// for the object's life; the parts a format call reads (phrases, percent formats, standard
// patterns) are found without a lock, and the others are found at setup, never while ICU formats.
//
// The objects live in one process-wide, bounded cache keyed by one rule: the locale ICU resolves,
// which for a locale without data of its own (la, oc, co) is ICU's default locale of the moment,
// and whether it was reached through that default. The ICU objects are made for the resolved
// locale, so that neither this cache nor ICU's own ones hand out data read under an earlier
// default. A part whose reading failed is not kept: it is read, and reported, anew.
class LocaleData : public std::enable_shared_from_this<LocaleData>
{
public:
    LocaleData(const icu::Locale &resolved, bool throughDefault);
    ~LocaleData();
    LocaleData(const LocaleData &) = delete;
    LocaleData &operator=(const LocaleData &) = delete;

    // The data of the locale as ICU resolves it.
    static std::shared_ptr<const LocaleData> forIcuLocale(const icu::Locale &locale);
    // The data of the Qt locale, converted by Locale::toICU() (or by getICULocale()), whose
    // failure lines a failed conversion logs on every call. The object is the one the thread found
    // last for the locale, while its resolution stands; it stays valid until the thread asks for
    // that of another locale.
    enum class Conversion { ToICU, GetICULocale };
    static const LocaleData &of(const QLocale &locale, Conversion conversion = Conversion::ToICU);

    // The Qt locale by the language, script and territory, which are all its BCP 47 name is made
    // of (the name itself takes Qt a likely-subtags search to spell), in 48 bits.
    static quint64 keyOf(const QLocale &locale);

    // The locale ICU reads the data of, and the objects are made for.
    const icu::Locale &locale() const { return resolved; }
    // Whether the data still is what the locale resolves to: always, unless it came through ICU's
    // default locale and that default has changed since.
    bool isCurrent() const { return !throughDefault || defaultUnchanged(); }

    // The locale's best pattern for the skeleton, from the kept ones or else from a pattern
    // generator of the locale, kept by the thread for the skeletons that follow. With
    // *generatorMade false no generator could be made, and status is as
    // icu::DateTimePatternGenerator::createInstance() left it; otherwise as getBestPattern()
    // left it. Only patterns ICU gave without error are kept.
    icu::UnicodeString bestPattern(const icu::UnicodeString &skeleton, bool *generatorMade,
                                   icu::ErrorCode &status) const;

    // The date format of the pattern, in the GMT zone and on the proleptic Gregorian calendar:
    // the kept one, or a new one that is kept. Null when construction fails, with status as the
    // constructor of icu::SimpleDateFormat left it.
    std::shared_ptr<const SharedDateFormat> dateFormat(const icu::UnicodeString &pattern,
                                                       icu::ErrorCode &status) const;

    // The percent format with the fraction digits, made by icu::NumberFormat::createPercentInstance()
    // and given the minimum and then the maximum: the kept one or a new one that is kept. Null when
    // creation fails, with status as ICU left it. Valid for the object's life.
    const SharedPercentFormat *percentFormat(int maxFractionDigits, int minFractionDigits,
                                             UErrorCode &status) const;

    // ICU's pattern for the styles converted to Qt's syntax (StandardPatterns::toQtPattern()): a
    // null QString where Qt cannot express it; false where ICU gave no pattern.
    bool standardPattern(icu::DateFormat::EStyle dateStyle, icu::DateFormat::EStyle timeStyle,
                         QString *pattern) const;

    // The kept phrases of the element, or null.
    const PhraseTable *phrases(RelativeDateElement::Type type) const;
    // Keeps formatter, built for a Qt locale of this data and the element, when it is valid and its
    // construction logged nothing (quiet); null otherwise.
    const PhraseTable *keepPhrases(RelativeDateElement::Type type, std::unique_ptr<ResourceFormatter> formatter,
                                   bool quiet) const;

    // ResourceFormatter::nowPhrase() of the Qt locale, kept once found.
    QString nowWord(const QLocale &locale) const;

private:
    struct StandardPattern
    {
        bool given;
        QString pattern;
    };
    static constexpr int percentDigits = 16;
    static constexpr int styles = 5;

    icu::Locale resolved;
    bool defaultUnchanged() const;

    bool throughDefault;
    std::string defaultName;

    mutable std::mutex mutex;
    // The patterns and date formats are found at setup; a formatter uses about ten per locale.
    mutable LruCache<std::u16string, icu::UnicodeString> patterns{256};
    mutable LruCache<std::u16string, std::shared_ptr<const SharedDateFormat>> dateFormats{64};
    // Digit counts beyond the table's, rare.
    mutable LruCache<quint64, std::shared_ptr<const SharedPercentFormat>> otherPercentFormats{16};

    OnceTable<std::shared_ptr<const SharedPercentFormat>, percentDigits * percentDigits> percentFormats;
    OnceTable<StandardPattern, styles * styles> standardPatterns;
    OnceTable<std::unique_ptr<const PhraseTable>, 4> phraseTables;
    OnceTable<QString, 1> now;
};

} // namespace i18n
} // namespace utility
} // namespace vemo

#endif
