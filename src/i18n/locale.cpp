// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#include "locale_p.h"

#include "logging_p.h"
#include "logtally_p.h"

#include <QtCore/QDebug>

#include <unicode/errorcode.h>
#include <unicode/ures.h>

#include <cstring>
#include <memory>

namespace vemo {
namespace utility {
namespace i18n {

namespace {

icu::Locale fromBcp47(const QString &name)
{
    return icu::Locale::createFromName(name.toUtf8().constData());
}

struct ResourceBundleCloser
{
    void operator()(UResourceBundle *bundle) const { ures_close(bundle); }
};
using ResourceBundlePointer = std::unique_ptr<UResourceBundle, ResourceBundleCloser>;

bool isRootName(const char *name)
{
    return name == nullptr || *name == '\0' || std::strcmp(name, "root") == 0;
}

// The locale whose data ICU really loads for a name: an alias such as zh_HK or sr_BA resolves to
// zh_Hant_HK or sr_Cyrl_BA, and a name without data of its own to the nearest ancestor that has
// some (de_XX to de, xx to root).
QByteArray loadedLocaleName(const icu::Locale &locale)
{
    // ICU would open its default locale for a null name.
    const char *base = locale.getBaseName();
    if (!base)
        return QByteArray();
    UErrorCode status = U_ZERO_ERROR;
    ResourceBundlePointer bundle(ures_open(nullptr, base, &status));
    // Where no ancestor but root has data, ICU loads the process's default locale instead and
    // says so with this warning; such a locale's next step is root, not the default locale's data.
    if (U_FAILURE(status) || status == U_USING_DEFAULT_WARNING)
        return QByteArray();
    const char *name = ures_getLocaleByType(bundle.get(), ULOC_ACTUAL_LOCALE, &status);
    if (U_FAILURE(status) || isRootName(name))
        return QByteArray();
    return QByteArray(name);
}

// The explicit parent a bundle names itself ("%%Parent": zh_Hant -> root, en_GB -> en_001,
// nn -> no). The bundle is opened directly so that the lookup cannot inherit the entry of an
// ancestor.
QByteArray explicitParentName(const QByteArray &localeName)
{
    UErrorCode status = U_ZERO_ERROR;
    ResourceBundlePointer bundle(ures_openDirect(nullptr, localeName.constData(), &status));
    if (U_FAILURE(status))
        return QByteArray();
    int32_t length = 0;
    const UChar *parent = ures_getStringByKey(bundle.get(), "%%Parent", &length, &status);
    if (U_FAILURE(status))
        return QByteArray();
    return QString(reinterpret_cast<const QChar *>(parent), length).toUtf8();
}

// The name with its last subtag removed: zh_Hant_HK -> zh_Hant, de_CH -> de, en__POSIX -> en.
// A bare language has no such parent and gives an empty name.
QByteArray truncatedName(QByteArray localeName)
{
    const int separator = localeName.lastIndexOf('_');
    if (separator < 0)
        return QByteArray();
    localeName.truncate(separator);
    while (localeName.endsWith('_'))
        localeName.chop(1);
    return localeName;
}

// The locale's ICU locale with calendar=gregorian. A failure to set the keyword goes to
// reportFailure(locale, status), noted in LogTally. The locale data layer keeps what formatting
// needs of a converted locale, so a conversion is made on setup and on a thread's first use of a
// locale only.
template <typename ReportFailure>
icu::Locale gregorianLocale(const QLocale &locale, ReportFailure reportFailure)
{
    icu::Locale icuLocale = fromBcp47(locale.bcp47Name());
    icu::ErrorCode status;
    icuLocale.setKeywordValue("calendar", "gregorian", status);
    if (status.isFailure()) {
        LogTally::note();
        reportFailure(icuLocale, status);
    }
    return icuLocale;
}

} // namespace

icu::Locale Locale::toICU(const QLocale &locale)
{
    const char *const signature = Q_FUNC_INFO;
    return gregorianLocale(locale, [signature](const icu::Locale &icuLocale, const icu::ErrorCode &status) {
        IcuError::log(QtWarningMsg, IcuError::SeparateItems,
                      "icu::Locale::setKeywordValue( const char *, const char *, UErrorCode & )",
                      status.errorName());
        qCWarning(lcVemoI18n) << signature << "could not set gregorian calendar on" << icuLocale.getName() << "locale";
    });
}

icu::Locale getICULocale(const QLocale &locale)
{
    return gregorianLocale(locale, [](const icu::Locale &icuLocale, const icu::ErrorCode &status) {
        IcuError::log(QtWarningMsg, IcuError::JoinedLiteral,
                      "icu::Locale::setKeywordValue( const char *, const char *, UErrorCode & )",
                      status.errorName());
        qCWarning(lcVemoI18n) << "vemo::utility::i18n::getICULocale could not set gregorian calendar on"
                              << icuLocale.getName() << "locale";
    });
}

// The fall-back order, from the most specific locale to the most general:
//   1. the locale without its keywords (de_CH@calendar=gregorian -> de_CH);
//   2. ICU's own parent of the locale whose data ICU loads for it: the parent the bundle names
//      explicitly, otherwise that locale's name with the last subtag removed
//      (zh_HK loads zh_Hant_HK -> zh_Hant -> root; sr_Latn_BA -> sr_Latn -> root;
//      nn_NO -> nn -> no -> root; en_GB -> en_001 -> en -> root; de_CH -> de -> root);
//   3. the root locale, which every chain reaches exactly once;
//   4. a bogus locale, which ends the chain.
// Each step yields a locale that differs from its argument and from the locale already loaded
// for it, and ICU's parent data is acyclic, so a chain always ends.
icu::Locale Locale::fallback(const icu::Locale &locale)
{
    if (locale.isBogus()) {
        qCCritical(lcVemoI18n) << Q_FUNC_INFO << "called with bogus locale (crashing to avoid infinite recursion)";
        QMessageLogger(QT_MESSAGELOG_FILE, QT_MESSAGELOG_LINE, QT_MESSAGELOG_FUNC,
                       lcVemoI18n().categoryName()).fatal("%s", Q_FUNC_INFO);
    }

    icu::Locale root = icu::Locale::getRoot();
    if (locale == root) {
        root.setToBogus();
        return root;
    }

    const icu::Locale base = icu::Locale::createFromName(locale.getBaseName());
    if (locale != base)
        return base;

    const QByteArray loaded = loadedLocaleName(locale);
    if (loaded.isEmpty())
        return root;

    QByteArray parent = explicitParentName(loaded);
    if (parent.isEmpty())
        parent = truncatedName(loaded);
    if (parent.isEmpty() || isRootName(parent.constData()))
        return root;

    const icu::Locale next = icu::Locale::createFromName(parent.constData());
    if (next.isBogus() || next == locale || std::strcmp(next.getName(), loaded.constData()) == 0)
        return root;
    return next;
}

} // namespace i18n
} // namespace utility
} // namespace vemo
