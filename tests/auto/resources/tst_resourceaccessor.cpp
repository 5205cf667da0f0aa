// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#include "numericresourceaccessor_p.h"
#include "pluralresourceaccessor_p.h"
#include "resourceaccessor_p.h"
#include "testmain.h"
#include "unicodestring_p.h"

#include <QtTest/QtTest>

#include <unicode/errorcode.h>
#include <unicode/numfmt.h>
#include <unicode/reldatefmt.h>

#include <limits>
#include <memory>

using namespace vemo::utility::i18n;
using vemo::test::MessageCapture;

namespace {

QRegularExpression line(const char *function, const QString &rest)
{
    return MessageCapture::signatureLine(QLatin1String(function), rest);
}

const QStringList namedDaysPath{QStringLiteral("fields"), QStringLiteral("day"), QStringLiteral("relative")};

// ICU's own words for yesterday, today and tomorrow.
QString icuNamedDay(const char *locale, UDateDirection direction)
{
    icu::ErrorCode status;
    icu::RelativeDateTimeFormatter formatter{icu::Locale(locale), status};
    icu::UnicodeString text;
    formatter.format(direction, UDAT_ABSOLUTE_DAY, text, status);
    return status.isSuccess() ? toQString(text) : QString();
}

QString icuRelative(const char *locale, double quantity, UDateDirection direction, UDateRelativeUnit unit)
{
    icu::ErrorCode status;
    icu::RelativeDateTimeFormatter formatter{icu::Locale(locale), status};
    icu::UnicodeString text;
    formatter.format(quantity, direction, unit, text, status);
    return status.isSuccess() ? toQString(text) : QString();
}

QString icuNumber(const icu::Locale &locale, int number)
{
    icu::ErrorCode status;
    std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(locale, status));
    icu::UnicodeString text;
    if (format)
        format->format(static_cast<int32_t>(number), text);
    return toQString(text);
}

} // namespace

class TestResourceAccessor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { VEMO_VERIFY_NO_UNEXPECTED_MESSAGES(); }

    void metaObjects_data();
    void metaObjects();

    void initResourceReaches_data();
    void initResourceReaches();
    void initResourceMissingKeyIsSilent();
    void initResourceKeyBelowAString();

    void walkStopsAtAString_data();
    void walkStopsAtAString();
    void walkExhausted_data();
    void walkExhausted();
    void parentOfAChildWithoutAPath();

    void numericPhrases_data();
    void numericPhrases();
    void numericOutOfRange();
    void numericIncompleteTableGivesWay();

    void pluralLookups_data();
    void pluralLookups();
    void pluralFinalFallbackFails();
    void pluralNumbersInTheLocalesDigits_data();
    void pluralNumbersInTheLocalesDigits();
};

// Each class has exactly its own meta-object: its name and nothing but what QObject declares.
void TestResourceAccessor::metaObjects_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("superClassName");

    QTest::newRow("ResourceAccessor") << "vemo::utility::i18n::ResourceAccessor" << "QObject";
    QTest::newRow("NumericResourceAccessor") << "vemo::utility::i18n::NumericResourceAccessor"
                                             << "vemo::utility::i18n::ResourceAccessor";
    QTest::newRow("PluralResourceAccessor") << "vemo::utility::i18n::PluralResourceAccessor"
                                            << "vemo::utility::i18n::ResourceAccessor";
}

void TestResourceAccessor::metaObjects()
{
    QFETCH(QString, className);
    QFETCH(QString, superClassName);

    const QMetaObject *metaObject = &ResourceAccessor::staticMetaObject;
    if (QLatin1String(QTest::currentDataTag()) == QLatin1String("NumericResourceAccessor"))
        metaObject = &NumericResourceAccessor::staticMetaObject;
    else if (QLatin1String(QTest::currentDataTag()) == QLatin1String("PluralResourceAccessor"))
        metaObject = &PluralResourceAccessor::staticMetaObject;

    QCOMPARE(QString::fromLatin1(metaObject->className()), className);
    QCOMPARE(QString::fromLatin1(metaObject->superClass()->className()), superClassName);
    QCOMPARE(metaObject->methodCount(), QObject::staticMetaObject.methodCount());
    QCOMPARE(metaObject->propertyCount(), QObject::staticMetaObject.propertyCount());
    QCOMPARE(metaObject->enumeratorCount(), QObject::staticMetaObject.enumeratorCount());
    QCOMPARE(metaObject->classInfoCount(), 0);
    QCOMPARE(metaObject->constructorCount(), 0);
}

// initResource hands back whatever the keys reach, a table or a string, as a new bundle; no keys
// reach the locale's top-level table.
void TestResourceAccessor::initResourceReaches_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<int>("type");

    QTest::newRow("no keys") << "de" << QStringList() << int(URES_TABLE);
    QTest::newRow("no keys, root") << "" << QStringList() << int(URES_TABLE);
    QTest::newRow("named days table") << "de" << namedDaysPath << int(URES_TABLE);
    QTest::newRow("a string") << "en" << QStringList{"fields", "day", "relative", "0"} << int(URES_STRING);
}

void TestResourceAccessor::initResourceReaches()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, keys);
    QFETCH(int, type);

    const std::unique_ptr<icu::ResourceBundle> bundle(
        ResourceAccessor::initResource(icu::Locale(locale.toUtf8().constData()), keys));
    QVERIFY(bundle);
    QCOMPARE(int(bundle->getType()), type);
    if (keys.isEmpty()) {
        icu::ErrorCode status;
        QCOMPARE(QString::fromUtf8(bundle->getLocale(ULOC_ACTUAL_LOCALE, status).getName()), locale);
    }
}

// A key that a locale's bundle lacks is the ordinary reason to try its parent: null, no line.
void TestResourceAccessor::initResourceMissingKeyIsSilent()
{
    QVERIFY(!ResourceAccessor::initResource(icu::Locale("de_CH"),
                                            QStringList{"fields", "day", "relative"}));
    QVERIFY(!ResourceAccessor::initResource(icu::Locale::getRoot(), QStringList{"no such key"}));
    QVERIFY(!ResourceAccessor::initResource(icu::Locale("en"), QStringList{""}));
    QVERIFY(MessageCapture::instance().messages().isEmpty());
}

// A key asked of a string is an error of another kind, and is reported.
void TestResourceAccessor::initResourceKeyBelowAString()
{
    QVERIFY(!ResourceAccessor::initResource(icu::Locale("en"),
                                            QStringList{"fields", "day", "relative", "0", "x"}));
    VEMO_TAKE_MESSAGE(QtWarningMsg,
                      QStringLiteral("Error in calling icu::ResourceBundle::get( const char *, UErrorCode & ) "
                                     ": U_RESOURCE_TYPE_MISMATCH"));
    VEMO_TAKE_MESSAGE(QtWarningMsg,
                      line("ResourceAccessor::initResource",
                           QStringLiteral("failed to access resource key \"x\" in locale en")));
}

// A path that leads to a string is a wrong path: one line from the first locale where it exists,
// and the walk tries no more general locale.
void TestResourceAccessor::walkStopsAtAString_data()
{
    QTest::addColumn<bool>("plural");
    QTest::newRow("numeric") << false;
    QTest::newRow("plural") << true;
}

void TestResourceAccessor::walkStopsAtAString()
{
    QFETCH(bool, plural);
    const QStringList keys{"fields", "day", "relative", "0"};
    const QLocale locale(QStringLiteral("de_CH"));

    std::unique_ptr<ResourceAccessor> accessor;
    if (plural)
        accessor.reset(new PluralResourceAccessor(locale, keys, nullptr));
    else
        accessor.reset(new NumericResourceAccessor(locale, keys, nullptr));
    QVERIFY(!accessor->isValid());
    const char *constructor = plural ? "PluralResourceAccessor::PluralResourceAccessor"
                                     : "NumericResourceAccessor::NumericResourceAccessor";
    VEMO_TAKE_MESSAGE(QtCriticalMsg,
                      line(constructor, QStringLiteral("did not reach a resource table using supplied keys "
                                                       "(\"fields\", \"day\", \"relative\", \"0\")")));
}

// A path that no locale of the chain holds as a usable table, root included, gives the two
// "exhausted" lines; the missing keys on the way give none.
void TestResourceAccessor::walkExhausted_data()
{
    QTest::addColumn<bool>("plural");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("keyList");

    QTest::newRow("numeric, no such path") << false << "de_CH" << QStringList{"fields", "no such field"}
                                           << "(\"fields\", \"no such field\")";
    QTest::newRow("plural, no such path") << true << "zh_HK" << QStringList{"fields", "no such field"}
                                          << "(\"fields\", \"no such field\")";
    QTest::newRow("plural, a unit no table has") << true << "en_US" << QStringList{"units", "no such unit"}
                                                 << "(\"units\", \"no such unit\")";
    // Every locale has this table, but it holds only "0" ("this hour"), so each one is turned down.
    QTest::newRow("numeric, table without -1 and 1") << false << "fr_FR"
                                                     << QStringList{"fields", "hour", "relative"}
                                                     << "(\"fields\", \"hour\", \"relative\")";
    // No keys reach each locale's top-level table, which has none of -1, 0, 1.
    QTest::newRow("numeric, no keys") << false << "sr_Latn_BA" << QStringList() << "()";
}

void TestResourceAccessor::walkExhausted()
{
    QFETCH(bool, plural);
    QFETCH(QString, locale);
    QFETCH(QStringList, keys);
    QFETCH(QString, keyList);
    const QLocale qtLocale(locale);

    std::unique_ptr<ResourceAccessor> accessor;
    if (plural)
        accessor.reset(new PluralResourceAccessor(qtLocale, keys, nullptr));
    else
        accessor.reset(new NumericResourceAccessor(qtLocale, keys, nullptr));
    QVERIFY(!accessor->isValid());
    const char *constructor = plural ? "PluralResourceAccessor::PluralResourceAccessor"
                                     : "NumericResourceAccessor::NumericResourceAccessor";
    VEMO_TAKE_MESSAGE(QtCriticalMsg,
                      line(constructor, QStringLiteral("exhausted all possible locale fallbacks for \"")
                                            + qtLocale.bcp47Name() + QLatin1Char('"')));
    VEMO_TAKE_MESSAGE(QtCriticalMsg,
                      line(constructor, QStringLiteral("failed to open resource path: ") + keyList));

    // Every call on the invalid accessor says so and gives a null QString.
    for (int number : {-1, 0, 1}) {
        QVERIFY(accessor->format(number).isNull());
        VEMO_TAKE_MESSAGE(QtCriticalMsg,
                          line(plural ? "PluralResourceAccessor::format" : "NumericResourceAccessor::format",
                               QStringLiteral("called on an invalid resource")));
    }
}

// sr_Latn_BA's bundle has a "fields" table of its own without named days, so the walk goes on to
// sr_Latn; the accessor is valid without a line.
void TestResourceAccessor::parentOfAChildWithoutAPath()
{
    QVERIFY(!ResourceAccessor::initResource(icu::Locale("sr_Latn_BA"), namedDaysPath));
    NumericResourceAccessor accessor(QLocale(QStringLiteral("sr_Latn_BA")), namedDaysPath, nullptr);
    QVERIFY(accessor.isValid());
    QCOMPARE(accessor.format(-1), icuNamedDay("sr_Latn_BA", UDAT_DIRECTION_LAST));
}

// The named-days phrases of a locale are those of ICU's relative formatter; extra keys of the
// table ("-2", "2") do not hinder.
void TestResourceAccessor::numericPhrases_data()
{
    QTest::addColumn<QString>("locale");

    for (const char *locale : {"en_US", "de_CH", "fr_FR", "ru_RU", "ar_EG", "ja_JP", "zh_HK", "sr_Latn_BA"})
        QTest::newRow(locale) << QString::fromLatin1(locale);
}

void TestResourceAccessor::numericPhrases()
{
    QFETCH(QString, locale);
    const QByteArray icuName = locale.toLatin1();

    QObject parent;
    auto *accessor = new NumericResourceAccessor(QLocale(locale), namedDaysPath, &parent);
    QCOMPARE(accessor->parent(), &parent);
    QVERIFY(accessor->isValid());
    QCOMPARE(accessor->format(-1), icuNamedDay(icuName, UDAT_DIRECTION_LAST));
    QCOMPARE(accessor->format(0), icuNamedDay(icuName, UDAT_DIRECTION_THIS));
    QCOMPARE(accessor->format(1), icuNamedDay(icuName, UDAT_DIRECTION_NEXT));
    QVERIFY(!accessor->format(0).isEmpty());
}

void TestResourceAccessor::numericOutOfRange()
{
    // de's table also holds "-2" and "2"; only -1, 0 and 1 are served all the same.
    NumericResourceAccessor accessor(QLocale(QStringLiteral("de_DE")), namedDaysPath, nullptr);
    QVERIFY(accessor.isValid());
    for (int number : {2, -2, 100, std::numeric_limits<int>::min()}) {
        QVERIFY(accessor.format(number).isNull());
        VEMO_TAKE_MESSAGE(QtCriticalMsg, line("NumericResourceAccessor::format",
                                              QStringLiteral("is unable to format this number: ")
                                                  + QString::number(number)));
    }
}

void TestResourceAccessor::numericIncompleteTableGivesWay()
{
    QSKIP("ICU 72 has no table with some but not all of -1, 0 and 1 whose parent has all three; "
          "the tables with only some (\"fields\", \"hour\", \"relative\") lack them in root too, "
          "which walkExhausted checks");
}

// A category missing from the table gives way to the number as a key, written as the root locale
// writes it, then to "other". Real tables keyed by numbers serve: the named days (-1, 0, 1) and
// the list patterns ("2", "start", ...), whose "{1}" is no placeholder of this accessor.
void TestResourceAccessor::pluralLookups_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("expected");

    // en: 0 is "other", which the named-days table lacks; its key "0" is there.
    QTest::newRow("en 0 by number key") << "en_US" << namedDaysPath << 0
                                        << icuNamedDay("en_US", UDAT_DIRECTION_THIS);
    QTest::newRow("en 1 by number key") << "en_US" << namedDaysPath << 1
                                        << icuNamedDay("en_US", UDAT_DIRECTION_NEXT);
    // The key of -1 is the root locale's "-1", with an ASCII hyphen-minus.
    QTest::newRow("en -1 by number key") << "en_US" << namedDaysPath << -1
                                         << icuNamedDay("en_US", UDAT_DIRECTION_LAST);
    // ar writes numbers in Arabic-Indic digits; the key stays "0".
    QTest::newRow("ar_EG 0 by number key") << "ar_EG" << namedDaysPath << 0
                                           << icuNamedDay("ar_EG", UDAT_DIRECTION_THIS);
    QTest::newRow("de 2 by number key") << "de_DE" << namedDaysPath << 2
                                        << icuNamedDay("de_DE", UDAT_DIRECTION_NEXT_2);
    QTest::newRow("en 2, list pattern") << "en_US" << QStringList{"listPattern", "standard"} << 2
                                        << "2 and {1}";
    // A category that the table holds is taken before anything else.
    QTest::newRow("en 1 by category") << "en_US" << QStringList{"fields", "minute", "relativeTime", "future"}
                                      << 1 << icuRelative("en_US", 1, UDAT_DIRECTION_NEXT, UDAT_RELATIVE_MINUTES);
    QTest::newRow("ja 1 by its only category") << "ja_JP" << QStringList{"fields", "minute", "relativeTime", "future"}
                                   << 1 << icuRelative("ja_JP", 1, UDAT_DIRECTION_NEXT, UDAT_RELATIVE_MINUTES);
}

void TestResourceAccessor::pluralLookups()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, keys);
    QFETCH(int, number);
    QFETCH(QString, expected);
    QVERIFY(!expected.isEmpty());

    QObject parent;
    auto *accessor = new PluralResourceAccessor(QLocale(locale), keys, &parent);
    QCOMPARE(accessor->parent(), &parent);
    QVERIFY(accessor->isValid());
    QCOMPARE(accessor->format(number), expected);
}

// Neither the category, nor the number, nor "other": a warning pair, a null QString, and the same
// again on the next call, as nothing is cached.
void TestResourceAccessor::pluralFinalFallbackFails()
{
    PluralResourceAccessor accessor(QLocale(QStringLiteral("de_DE")), namedDaysPath, nullptr);
    QVERIFY(accessor.isValid());
    for (int call = 0; call < 2; ++call) {
        QVERIFY(accessor.format(5).isNull());
        VEMO_TAKE_MESSAGE(QtWarningMsg,
                          QStringLiteral("Error in calling icu::ResourceBundle::getStringEx( const char *, "
                                         "UErrorCode & ): U_MISSING_RESOURCE_ERROR"));
        VEMO_TAKE_MESSAGE(QtWarningMsg,
                          line("PluralResourceAccessor::format",
                               QStringLiteral("failed to access final fall-back resource table \"other\"")));
    }
}

// The number put in place of "{0}" is written in the locale's digits and grouping.
void TestResourceAccessor::pluralNumbersInTheLocalesDigits_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("number");

    QTest::newRow("en_US grouping") << "en_US" << 1234;
    QTest::newRow("de_CH grouping") << "de_CH" << 12345;
    QTest::newRow("ar_EG digits") << "ar_EG" << 5;
    QTest::newRow("ar_EG many") << "ar_EG" << 11;
}

void TestResourceAccessor::pluralNumbersInTheLocalesDigits()
{
    QFETCH(QString, locale);
    QFETCH(int, number);
    const QByteArray icuName = locale.toLatin1();

    PluralResourceAccessor accessor(QLocale(locale), QStringList{"fields", "hour", "relativeTime", "past"},
                                    nullptr);
    const QString text = accessor.format(number);
    QCOMPARE(text, icuRelative(icuName, number, UDAT_DIRECTION_LAST, UDAT_RELATIVE_HOURS));
    QVERIFY2(text.contains(icuNumber(icu::Locale(icuName), number)), qPrintable(text));
}

VEMO_TEST_MAIN(TestResourceAccessor)
#include "tst_resourceaccessor.moc"
