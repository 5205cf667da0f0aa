/*
 * These tests pin the conversion of ICU date and time patterns to Qt's pattern syntax, first step
 * by step and then through the public functions. The static helpers are tested alone with tables
 * of input and expected output: converting a pattern, replacing day-period letters, finding an
 * unquoted marker and fixing its case. The later tests call dateFormat(), timeFormat() and
 * dateTimeFormat(), where those steps meet the real locale data and Qt's own patterns serve as the
 * fallback. The last test drops fixed expectations and checks a general rule over ICU's whole
 * locale list.
 */
#include "standardpatterns_p.h"
#include "testmain.h"

#include <vemo/utility/i18n/StandardPatterns>

#include <QtTest/QtTest>

#include <unicode/locid.h>

using namespace vemo::utility::i18n;
using vemo::test::ScopedLocale;

namespace {

// The letters Qt's date-time patterns read as fields. Anything else a converted pattern holds
// outside quotes is printed as it stands.
bool isQtFieldLetter(QChar c)
{
    // The match is case-sensitive: 'M' and 'm' are both listed as different fields, while 'D' or
    // 'S' is not listed and counts as a stray letter.
    return QStringLiteral("dMyhHmszt").contains(c) || c == QLatin1Char('A') || c == QLatin1Char('P')
           || c == QLatin1Char('a') || c == QLatin1Char('p');
}

// Returns the ASCII letters outside quotes in order, repeats included: "d 'de' MMMM" gives
// "dMMMM". Non-ASCII letters such as 年 are left out because converted patterns may hold them as
// plain text without quotes.
QString unquotedLetters(const QString &pattern)
{
    QString letters;
    bool quoted = false;
    for (const QChar c : pattern) {
        // A doubled apostrophe flips the flag twice and so leaves it unchanged, inside quotes as
        // well as outside. "h 'o''clock' AP" therefore yields "hAP".
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && c.unicode() < 0x80 && c.isLetter())
            letters += c;
    }
    return letters;
}

} // namespace

// QtTest finds the private slots through the meta-object. Where a slot has a partner ending in
// _data, that partner runs first to fill the table, and the test then runs once for each row, so
// the two names must stay in step.
class TestStandardPatterns : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this after each data row as well as after each plain test, so a message is
    // reported against the row that caused it.
    void cleanup() { VEMO_VERIFY_NO_UNEXPECTED_MESSAGES(); }

    void toQtPattern_data();
    void toQtPattern();
    void withAmPmForDayPeriods_data();
    void withAmPmForDayPeriods();
    void lastIndexOfUnquoted_data();
    void lastIndexOfUnquoted();
    void applyAmPmCase_data();
    void applyAmPmCase();
    void patterns_data();
    void patterns();
    void unknownTypeUsesMediumAndLongFallback();
    void defaultLocaleOverloads();
    void everyLocaleGivesUsablePatterns();
};

// A null expected value means that the pattern must be refused as a whole, not converted in part.
void TestStandardPatterns::toQtPattern_data()
{
    QTest::addColumn<QString>("icu");
    QTest::addColumn<QString>("qt");

    // Each run of a letter is one field, converted on its own.
    QTest::newRow("12-hour") << "h:mm a" << "h:mm AP";
    // The length of a zone run is dropped: four letters become a single t. HH may become hh
    // because Qt counts hh from 00 to 23 when the pattern has no AM/PM marker.
    QTest::newRow("24-hour with zone") << "HH:mm:ss zzzz" << "hh:mm:ss t";
    // A lone y must grow to yyyy, since Qt has no one-letter year field; yy keeps its two digits
    // in the next row.
    QTest::newRow("full date") << "EEEE, MMMM d, y" << "dddd, MMMM d, yyyy";
    QTest::newRow("short numeric") << "d/M/yy" << "d/M/yy";
    QTest::newRow("dotted") << "dd.MM.yy" << "dd.MM.yy";
    QTest::newRow("standalone month") << "LLL" << "MMM";
    QTest::newRow("runs apart") << "d-dd" << "d-dd";
    // Qt has no narrow weekday name, so five letters fall back to the full name.
    QTest::newRow("narrow weekday") << "EEEEE" << "dddd";
    QTest::newRow("standalone weekday") << "cccc" << "dddd";
    // The length of the run decides for this letter: three give the short name, while the rows
    // below expect one, two and four to be refused.
    QTest::newRow("local weekday eee") << "eee" << "ddd";
    QTest::newRow("fraction") << "ss.SSS" << "ss.zzz";
    QTest::newRow("non-ASCII copied") << QString::fromUtf8("y年M月d日") << QString::fromUtf8("yyyy年M月d日");
    // Every zone letter is Qt's zone field; letters that are no field are copied.
    for (const char *zone : {"z", "zzzz", "Z", "ZZZZ", "O", "OOOO", "v", "vvvv", "V", "VVVV", "X", "XXX", "x", "xxx"})
        QTest::addRow("zone %s", zone) << QStringLiteral("HH:mm %1").arg(QLatin1String(zone)) << "hh:mm t";
    QTest::newRow("letters without a field copied") << "l" << "l";
    QTest::newRow("empty gives null") << "" << QString();

    // Quoted text is copied as text, never converted.
    QTest::newRow("quoted words") << "d 'de' MMMM 'de' y" << "d 'de' MMMM 'de' yyyy";
    QTest::newRow("escaped apostrophe") << "''" << "''";
    // The converter supplies the missing closing apostrophe, so its result always has balanced
    // quotes here.
    QTest::newRow("unterminated quote") << "'abc" << "'abc'";
    // The doubled apostrophe does not end the quoted text. If it did, the k of "clock" would be
    // read as the 1-24 hour field and the whole pattern would be refused.
    QTest::newRow("apostrophe inside quote") << "h 'o''clock' a" << "h 'o''clock' AP";

    // Fields Qt cannot express make the whole pattern unusable.
    QTest::newRow("era") << "G y" << QString();
    // Qt's hours run 0-23 or 1-12, so neither this numbering nor the 0-11 one in the next row has
    // a counterpart.
    QTest::newRow("hour 1-24") << "kk:mm" << QString();
    QTest::newRow("hour 0-11") << "K:mm a" << QString();
    QTest::newRow("week of year") << "w" << QString();
    QTest::newRow("week of month") << "W" << QString();
    QTest::newRow("day of year") << "D" << QString();
    QTest::newRow("quarter") << "QQQ y" << QString();
    QTest::newRow("standalone quarter") << "qqq" << QString();
    QTest::newRow("numeric local weekday") << "e" << QString();
    QTest::newRow("ee") << "ee" << QString();
    QTest::newRow("eeee") << "eeee" << QString();
    QTest::newRow("c") << "c" << QString();
    QTest::newRow("cc") << "cc" << QString();
    QTest::newRow("flexible day period") << "Bh:mm" << QString();
    QTest::newRow("flexible day period long") << "h:mm BBBB" << QString();
    QTest::newRow("noon midnight day period") << "h:mm b" << QString();
}

void TestStandardPatterns::toQtPattern()
{
    QFETCH(QString, icu);
    QFETCH(QString, qt);

    const QString result = StandardPatterns::toQtPattern(icu);
    QCOMPARE(result, qt);
    // QCOMPARE treats a null and an empty QString as equal, so nullness, which marks a refused
    // pattern, needs its own check.
    QCOMPARE(result.isNull(), qt.isNull());
}

// Only occurrences outside quoted text count; "''" keeps the parity.
// Day-period letters in Qt's own patterns become Qt's AM/PM marker; quoted text stays.
void TestStandardPatterns::withAmPmForDayPeriods_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");

    QTest::newRow("leading B") << "Bh:mm" << "APh:mm";
    // The whole run becomes one marker, not one marker for each letter.
    QTest::newRow("run of B") << "h:mm BBBB" << "h:mm AP";
    QTest::newRow("b") << "h:mm b" << "h:mm AP";
    QTest::newRow("quoted B") << "h:mm 'B'" << "h:mm 'B'";
    QTest::newRow("none") << "APh:mm" << "APh:mm";
}

void TestStandardPatterns::withAmPmForDayPeriods()
{
    QFETCH(QString, pattern);
    QFETCH(QString, expected);

    QCOMPARE(StandardPatterns::withAmPmForDayPeriods(pattern), expected);
}

void TestStandardPatterns::lastIndexOfUnquoted_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("index");

    QTest::newRow("plain") << "h:mm AP" << 5;
    // The quoted AP at index 9 comes later but is skipped, so the result stays 5.
    QTest::newRow("quoted after real") << "h:mm AP 'AP'" << 5;
    QTest::newRow("only quoted") << "h:mm 'AP'" << -1;
    // Four apostrophes, at 2, 4, 5 and 11, precede the marker. The even count puts index 13
    // outside quotes.
    QTest::newRow("escaped apostrophe before") << "h 'o''clock' AP" << 13;
    QTest::newRow("at start") << "APh:mm" << 0;
    QTest::newRow("none") << "hh:mm" << -1;
}

void TestStandardPatterns::lastIndexOfUnquoted()
{
    QFETCH(QString, pattern);
    QFETCH(int, index);

    QCOMPARE(StandardPatterns::lastIndexOfUnquoted(pattern, QStringLiteral("AP")), index);
}

// The marker is written in lower case exactly when the locale writes its AM text with a
// lower-case letter; a quoted "AP" is left alone.
void TestStandardPatterns::applyAmPmCase_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");

    QTest::newRow("en_US AM") << "en_US" << "h:mm AP" << "h:mm AP";
    QTest::newRow("en_AU am") << "en_AU" << "h:mm AP" << "h:mm ap";
    // Only the case of the letters matters, so the dots and the space in the text do not prevent
    // the lower-case marker.
    QTest::newRow("es_ES a. m.") << "es_ES" << "h:mm AP" << "h:mm ap";
    // Arabic letters have no case, so the marker keeps its capitals.
    QTest::newRow("ar_EG uncased") << "ar_EG" << "h:mm AP" << "h:mm AP";
    QTest::newRow("quoted marker after the real one") << "en_AU" << "h:mm AP 'AP'" << "h:mm ap 'AP'";
    QTest::newRow("no marker") << "en_AU" << "hh:mm" << "hh:mm";
}

void TestStandardPatterns::applyAmPmCase()
{
    QFETCH(QString, locale);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);

    // The call edits the fetched pattern in place, so the comparison below sees the changed
    // string.
    StandardPatterns::applyAmPmCase(QLocale(locale), pattern);
    QCOMPARE(pattern, expected);
}

// ICU's standard patterns in Qt's syntax, with ICU's real data (CLDR 42 puts U+202F before the
// day period in English); where ICU's pattern holds a day period ("Bh:mm" in zh_Hant), Qt's own
// pattern of the locale.
void TestStandardPatterns::patterns_data()
{
    QTest::addColumn<QString>("locale");
    // This word selects the function under test in patterns(): "time", "date", or anything else
    // for dateTimeFormat().
    QTest::addColumn<QString>("function");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("expected");

    // The outer QString(...) around the joined strings below makes the value match the column type
    // even when the + operator yields a string builder.
    const QString nnbsp = QString(QChar(0x202F));
    QTest::newRow("en_US time short") << "en_US" << "time" << int(DateFormat::Short) << QString(QStringLiteral("h:mm") + nnbsp + QStringLiteral("AP"));
    QTest::newRow("en_US time full") << "en_US" << "time" << int(DateFormat::Full) << QString(QStringLiteral("h:mm:ss") + nnbsp + QStringLiteral("AP t"));
    QTest::newRow("en_AU time short") << "en_AU" << "time" << int(DateFormat::Short) << QString(QStringLiteral("h:mm") + nnbsp + QStringLiteral("ap"));
    QTest::newRow("de_DE time short") << "de_DE" << "time" << int(DateFormat::Short) << "hh:mm";
    QTest::newRow("de_CH time medium") << "de_CH" << "time" << int(DateFormat::Medium) << "hh:mm:ss";
    QTest::newRow("fr_FR time long") << "fr_FR" << "time" << int(DateFormat::Long) << "hh:mm:ss t";
    QTest::newRow("ja_JP time short") << "ja_JP" << "time" << int(DateFormat::Short) << "h:mm";
    QTest::newRow("zh_HK time short") << "zh_HK" << "time" << int(DateFormat::Short) << "APh:mm";
    QTest::newRow("zh_TW time short uses Qt") << "zh_TW" << "time" << int(DateFormat::Short) << "APh:mm";
    QTest::newRow("zh_TW time full uses Qt") << "zh_TW" << "time" << int(DateFormat::Full) << "APh:mm:ss [t]";

    QTest::newRow("en_US date short") << "en_US" << "date" << int(DateFormat::Short) << "M/d/yy";
    QTest::newRow("en_US date full") << "en_US" << "date" << int(DateFormat::Full) << "dddd, MMMM d, yyyy";
    QTest::newRow("de_DE date short") << "de_DE" << "date" << int(DateFormat::Short) << "dd.MM.yy";
    QTest::newRow("de_CH date long") << "de_CH" << "date" << int(DateFormat::Long) << "d. MMMM yyyy";
    QTest::newRow("fr_FR date short") << "fr_FR" << "date" << int(DateFormat::Short) << "dd/MM/yyyy";
    QTest::newRow("ja_JP date full") << "ja_JP" << "date" << int(DateFormat::Full) << QString::fromUtf8("yyyy年M月d日dddd");
    QTest::newRow("es_ES date full quoted") << "es_ES" << "date" << int(DateFormat::Full) << "dddd, d 'de' MMMM 'de' yyyy";
    QTest::newRow("ar_EG date short marks") << "ar_EG" << "date" << int(DateFormat::Short)
                                            << QString::fromUtf8("d\u200F/M\u200F/yyyy");
    // The year stands without an era field; a pattern holding ICU's G would be refused, as the
    // "era" row above pins.
    QTest::newRow("th_TH date full gregorian") << "th_TH" << "date" << int(DateFormat::Full)
                                               << QString::fromUtf8("ddddที่ d MMMM yyyy");

    QTest::newRow("en_US datetime medium") << "en_US" << "datetime" << int(DateFormat::Medium)
                                           << QString(QStringLiteral("MMM d, yyyy, h:mm:ss") + nnbsp + QStringLiteral("AP"));
    QTest::newRow("de_DE datetime short") << "de_DE" << "datetime" << int(DateFormat::Short) << "dd.MM.yy, hh:mm";
    // One field that cannot be converted spoils the combined pattern, so the date half comes from
    // Qt together with the time half.
    QTest::newRow("zh_TW datetime short uses Qt") << "zh_TW" << "datetime" << int(DateFormat::Short)
                                                  << "yyyy/M/d APh:mm";
}

void TestStandardPatterns::patterns()
{
    QFETCH(QString, locale);
    QFETCH(QString, function);
    QFETCH(int, type);
    QFETCH(QString, expected);

    const QLocale qtLocale(locale);
    // The length travels through the table as an int, which spares the enum a metatype
    // declaration, and is cast back here.
    const DateFormat::Type length = DateFormat::Type(type);
    QString result;
    if (function == QLatin1String("time"))
        result = timeFormat(qtLocale, length);
    else if (function == QLatin1String("date"))
        result = dateFormat(qtLocale, length);
    else
        result = dateTimeFormat(qtLocale, length);
    QCOMPARE(result, expected);
}

// An unknown length asks ICU for the medium style, but Qt's long pattern where ICU's cannot be used.
void TestStandardPatterns::unknownTypeUsesMediumAndLongFallback()
{
    const QLocale american(QStringLiteral("en_US"));
    for (int type : {0, 5, -1}) {
        QCOMPARE(dateFormat(american, DateFormat::Type(type)), dateFormat(american, DateFormat::Medium));
        QCOMPARE(timeFormat(american, DateFormat::Type(type)), timeFormat(american, DateFormat::Medium));
    }
    // Taiwan's ICU time pattern holds a day period and is refused, so this locale shows the
    // fallback, while en_US above shows the ICU path.
    const QLocale taiwan(QStringLiteral("zh_TW"));
    const QString qtShort = StandardPatterns::withAmPmForDayPeriods(taiwan.timeFormat(QLocale::ShortFormat));
    const QString qtLong = StandardPatterns::withAmPmForDayPeriods(taiwan.timeFormat(QLocale::LongFormat));
    // If Qt's two patterns were equal, the comparisons below could not tell which fallback was
    // taken.
    QVERIFY(qtShort != qtLong);
    // Medium falls back to Qt's short pattern but an unknown length to the long one, so the two
    // agree only while ICU's pattern is usable.
    QCOMPARE(timeFormat(taiwan, DateFormat::Medium), qtShort);
    QCOMPARE(timeFormat(taiwan, DateFormat::Type(0)), qtLong);
    QCOMPARE(timeFormat(taiwan, DateFormat::Type(5)), qtLong);
}

void TestStandardPatterns::defaultLocaleOverloads()
{
    // The three locales cover a 24-hour clock, the fallback to Qt's patterns and the lower-case
    // marker.
    for (const char *name : {"de_CH", "zh_TW", "en_AU"}) {
        // This must come before the calls, because QLocale() takes the default locale in force
        // when it is constructed.
        ScopedLocale locale(QString::fromLatin1(name));
        // The loop relies on the enumerators from Short to Full having consecutive values.
        for (int type = DateFormat::Short; type <= DateFormat::Full; ++type) {
            const DateFormat::Type length = DateFormat::Type(type);
            QCOMPARE(dateFormat(length), dateFormat(QLocale(), length));
            QCOMPARE(timeFormat(length), timeFormat(QLocale(), length));
            QCOMPARE(dateTimeFormat(length), dateTimeFormat(QLocale(), length));
        }
    }
}

// In every locale ICU knows, each pattern is usable by Qt: not empty, and holding no letter
// outside quotes that Qt would print literally.
void TestStandardPatterns::everyLocaleGivesUsablePatterns()
{
    int32_t count = 0;
    // The array belongs to ICU and must not be deleted.
    const icu::Locale *locales = icu::Locale::getAvailableLocales(count);
    // Guards against an ICU build with reduced data, where the loop would pass after checking few
    // locales or none.
    QVERIFY(count > 500);
    QStringList failures;
    for (int32_t i = 0; i < count; ++i) {
        const QLocale locale(QString::fromLatin1(locales[i].getName()));
        for (int type : {int(DateFormat::Short), int(DateFormat::Full)}) {
            const DateFormat::Type length = DateFormat::Type(type);
            // The braced list lives until the loop ends, so the reference to each pattern stays
            // valid in the body.
            for (const QString &pattern : {dateFormat(locale, length), timeFormat(locale, length),
                                           dateTimeFormat(locale, length)}) {
                QString stray;
                // This is stricter than the converter, which copies a letter such as "l" that is
                // no field: such a letter is reported here if it reaches a finished pattern.
                for (const QChar c : unquotedLetters(pattern)) {
                    if (!isQtFieldLetter(c))
                        stray += c;
                }
                if (pattern.isEmpty() || !stray.isEmpty())
                    failures.append(QStringLiteral("%1 %2: \"%3\"").arg(QString::fromLatin1(locales[i].getName())).arg(type).arg(pattern));
            }
        }
    }
    // Failures are gathered over all locales and shown together, one per line, so a single run
    // lists every affected pattern.
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

VEMO_TEST_MAIN(TestStandardPatterns)
#include "tst_standardpatterns.moc"
