#include "clockpattern_p.h"
#include "datepattern_p.h"
#include "locale_p.h"
#include "testmain.h"

#include <vemo/utility/i18n/CustomDateFormatter>
#include <vemo/utility/i18n/PercentageString>
#include <vemo/utility/i18n/RelativeDateFormatter>
#include <vemo/utility/i18n/StandardPatterns>

#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include <climits>
#include <cmath>
#include <limits>

using namespace vemo::utility::i18n;
using vemo::test::MessageCapture;
using vemo::test::ScopedLocale;

Q_DECLARE_METATYPE(QLocale)

namespace {

const QDateTime anchor(QDate(2027, 6, 20), QTime(10, 0), Qt::UTC);

QRegularExpression line(const char *function, const char *rest)
{
    return MessageCapture::signatureLine(QLatin1String(function), QLatin1String(rest));
}

// Every ASCII letter, in order.
QString asciiLetters()
{
    QString letters;
    for (char c = 'a'; c <= 'z'; ++c)
        letters += QLatin1Char(c);
    for (char c = 'A'; c <= 'Z'; ++c)
        letters += QLatin1Char(c);
    return letters;
}

} // namespace

class TestHostile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { VEMO_VERIFY_NO_UNEXPECTED_MESSAGES(); }

    void extremeDateTimes_data();
    void extremeDateTimes();
    void extremeAnchors_data();
    void extremeAnchors();
    void invalidDateTimes_data();
    void invalidDateTimes();
    void invalidAnchor();
    void skeletons_data();
    void skeletons();
    void patternsOfEveryLetter_data();
    void patternsOfEveryLetter();
    void invalidDateFormatTypes_data();
    void invalidDateFormatTypes();
    void invalidClockFormats_data();
    void invalidClockFormats();
    void invalidRelativeTypes_data();
    void invalidRelativeTypes();
    void unusualLocales_data();
    void unusualLocales();
    void everyQtLocaleReachesIcu();
    void percentages_data();
    void percentages();
};

// Dates at the ends of what Qt can hold. Years -9999 (9999 BC, shown with ICU's era year) and 9999
// are within ICU's calendar range; ICU pins the instants beyond its range (about 5.8 million years
// either side of 1970) to its limits, so the largest and smallest QDateTime still give a text.
void TestHostile::extremeDateTimes_data()
{
    QTest::addColumn<QDateTime>("dateTime");
    QTest::addColumn<QString>("year");

    QTest::newRow("year -9999") << QDateTime(QDate(-9999, 1, 1), QTime(0, 0), Qt::UTC) << "9999";
    QTest::newRow("year 9999") << QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999), Qt::UTC) << "9999";
    QTest::newRow("largest")
        << QDateTime::fromMSecsSinceEpoch(std::numeric_limits<qint64>::max(), Qt::UTC) << QString();
    QTest::newRow("smallest")
        << QDateTime::fromMSecsSinceEpoch(std::numeric_limits<qint64>::min(), Qt::UTC) << QString();
}

void TestHostile::extremeDateTimes()
{
    QFETCH(QDateTime, dateTime);
    QFETCH(QString, year);
    QVERIFY(dateTime.isValid());

    const CustomDateFormatter custom(QStringLiteral("yMMMdHms"));
    const QString customText = custom.format(dateTime);
    QVERIFY(!customText.isEmpty());
    if (!year.isNull())
        QVERIFY2(customText.contains(year), qPrintable(customText));

    RelativeDateFormatter relative;
    relative.setAnchorTime(anchor);
    const QString relativeText = relative.format(dateTime);
    QVERIFY(!relativeText.isEmpty());
    if (!year.isNull())
        QVERIFY2(relativeText.contains(year), qPrintable(relativeText));

    const QString patternText =
        DatePattern::formatFromPattern(QStringLiteral("y-MM-dd HH:mm"), dateTime, QLocale());
    QVERIFY(!patternText.isEmpty());
}

// The same ends as the anchor: everything else is then in another year.
void TestHostile::extremeAnchors_data()
{
    extremeDateTimes_data();
}

void TestHostile::extremeAnchors()
{
    QFETCH(QDateTime, dateTime);

    RelativeDateFormatter relative;
    relative.setAnchorTime(dateTime);
    QVERIFY(!relative.format(anchor).isEmpty());
    QVERIFY(!relative.format(dateTime).isEmpty());

    RelativeDateFormatter dayLevel(RelativeDateFormat::NonTimeCritical);
    dayLevel.setAnchorTime(dateTime);
    QVERIFY(!dayLevel.format(anchor).isEmpty());
}

// An invalid or null date-time is refused with a warning and gives a null text.
void TestHostile::invalidDateTimes_data()
{
    QTest::addColumn<QDateTime>("dateTime");

    QTest::newRow("null") << QDateTime();
    QTest::newRow("30 February") << QDateTime(QDate(2027, 2, 30), QTime(10, 0));
    QTest::newRow("no date") << QDateTime(QDate(), QTime(10, 0));
}

void TestHostile::invalidDateTimes()
{
    QFETCH(QDateTime, dateTime);
    QVERIFY(!dateTime.isValid());

    const CustomDateFormatter custom(QStringLiteral("yMMMdHms"));
    QVERIFY(custom.format(dateTime).isNull());
    VEMO_TAKE_MESSAGE(QtWarningMsg, line("CustomDateFormatter::format", "called with invalid date-time"));

    for (const RelativeDateFormat::Type type : {RelativeDateFormat::TimeCritical, RelativeDateFormat::NonTimeCritical}) {
        RelativeDateFormatter relative(type);
        relative.setAnchorTime(anchor);
        QVERIFY(relative.format(dateTime).isNull());
        VEMO_TAKE_MESSAGE(QtWarningMsg,
                          line("RelativeDateFormatterPrivate::format", "called with invalid date-time"));
    }

    QVERIFY(DatePattern::formatFromPattern(QStringLiteral("y"), dateTime, QLocale()).isNull());
    VEMO_TAKE_MESSAGE(QtWarningMsg, line("DatePattern::formatFromPattern", "called with invalid date-time"));
}

// An invalid anchor measures every distance as 0, with a warning for each measurement: the text
// is the one for a date-time at the anchor itself.
void TestHostile::invalidAnchor()
{
    RelativeDateFormatter reference;
    reference.setAnchorTime(anchor);
    const QString atAnchor = reference.format(anchor);

    RelativeDateFormatter relative;
    relative.setAnchorTime(QDateTime());
    QCOMPARE(relative.format(anchor.addDays(3)), atAnchor);

    MessageCapture &capture = MessageCapture::instance();
    int warnings = 0;
    while (capture.take(QtWarningMsg, line("RelativeDate::offset", "called with invalid date-time"))
           || capture.take(QtWarningMsg, line("RelativeDate::difference", "called with invalid date-time")))
        ++warnings;
    QVERIFY(warnings > 0);
}

// No skeleton breaks a formatter: ICU finds a pattern for anything it can parse, and the
// formatter either formats or, where ICU refuses, reports it and stays invalid.
void TestHostile::skeletons_data()
{
    QTest::addColumn<QString>("skeleton");

    QTest::newRow("null") << QString();
    QTest::newRow("empty") << QString(QLatin1String(""));
    QString mixed;
    while (mixed.size() < 10000)
        mixed += QStringLiteral("yMdEHhmsazj'x' ");
    QTest::newRow("10,000 mixed") << mixed.left(10000);
    QTest::newRow("10,000 y") << QString(10000, QLatin1Char('y'));
    QTest::newRow("10,000 apostrophes") << QString(10000, QLatin1Char('\''));
    QTest::newRow("every ASCII letter") << asciiLetters();
    for (const QChar letter : asciiLetters())
        QTest::newRow(qPrintable(QStringLiteral("letter %1").arg(letter))) << QString(letter);
}

void TestHostile::skeletons()
{
    QFETCH(QString, skeleton);

    // ICU caps the width of every field and drops letters it has no field for, so even the
    // longest skeleton gives a short pattern.
    const CustomDateFormatter custom(skeleton);
    QVERIFY(custom.isValid());
    const QString text = custom.format(anchor);
    QVERIFY(!text.isNull());
    QVERIFY2(text.size() < 200, qPrintable(text.left(200)));

    const QString pattern = DatePattern::patternFromSkeleton(skeleton, QLocale());
    QVERIFY(!pattern.isNull());
    QVERIFY2(pattern.size() < 200, qPrintable(pattern.left(200)));
    QVERIFY(!DatePattern::formatFromPattern(pattern, anchor, QLocale()).isNull());

    for (const ClockFormat::Type format : {ClockFormat::SystemDefault, ClockFormat::LocaleDefault,
                                          ClockFormat::TwelveHour, ClockFormat::TwentyFourHour})
        QCOMPARE(ClockPattern::apply(skeleton, format).size(), skeleton.size());
}

// ICU formats the letters it knows as fields and the others as nothing; no letter makes it
// refuse a pattern.
void TestHostile::patternsOfEveryLetter_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::newRow("every ASCII letter") << asciiLetters();
    for (const QChar letter : asciiLetters())
        QTest::newRow(qPrintable(QStringLiteral("letter %1").arg(letter))) << QString(letter);
}

void TestHostile::patternsOfEveryLetter()
{
    QFETCH(QString, pattern);
    QVERIFY(!DatePattern::formatFromPattern(pattern, anchor, QLocale()).isNull());
}

// Any value outside the enumeration selects ICU's medium style, silently; en_US's medium
// patterns all convert, so the result is the medium pattern.
void TestHostile::invalidDateFormatTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("0") << 0;
    QTest::newRow("5") << 5;
    QTest::newRow("-1") << -1;
    QTest::newRow("INT_MAX") << INT_MAX;
    QTest::newRow("INT_MIN") << INT_MIN;
}

void TestHostile::invalidDateFormatTypes()
{
    QFETCH(int, type);
    const QLocale locale(QStringLiteral("en_US"));
    const DateFormat::Type invalid = DateFormat::Type(type);
    QCOMPARE(dateFormat(locale, invalid), dateFormat(locale, DateFormat::Medium));
    QCOMPARE(timeFormat(locale, invalid), timeFormat(locale, DateFormat::Medium));
    QCOMPARE(dateTimeFormat(locale, invalid), dateTimeFormat(locale, DateFormat::Medium));
    QCOMPARE(dateFormat(invalid), dateFormat(DateFormat::Medium));
}

// The formatter takes any number as its clock format. Each of the four rows whose skeleton asks
// for the locale's hour ("Ejm") logs the invalid value and keeps an empty pattern; such a row then
// gives an empty text and the critical line of the phrase that found no place. Rows without an
// hour field are not touched.
void TestHostile::invalidClockFormats_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("0") << 0;
    QTest::newRow("3") << 3;
    QTest::newRow("-1") << -1;
    QTest::newRow("99") << 99;
    QTest::newRow("INT_MAX") << INT_MAX;
    QTest::newRow("INT_MIN") << INT_MIN;
}

void TestHostile::invalidClockFormats()
{
    QFETCH(int, format);

    RelativeDateFormatter relative;
    relative.setAnchorTime(anchor);
    QSignalSpy changed(&relative, SIGNAL(changed()));
    const QString fiveMinutes = relative.format(anchor.addSecs(300));

    QVERIFY(QMetaObject::invokeMethod(&relative, "setClockFormat", Q_ARG(int, format)));
    QCOMPARE(changed.count(), 1);
    const QRegularExpression invalid = line(
        "ClockPattern::apply", qPrintable(QStringLiteral("called with invalid clock format type %1").arg(format)));
    for (int row = 0; row < 4; ++row)
        VEMO_TAKE_MESSAGE(QtCriticalMsg, invalid);
    QVERIFY(!MessageCapture::instance().take(QtCriticalMsg, invalid));

    const QString tomorrow = relative.format(anchor.addDays(1));
    QVERIFY(!tomorrow.isNull());
    QVERIFY(tomorrow.isEmpty());
    VEMO_TAKE_MESSAGE(QtCriticalMsg,
                      line("RelativeDate::apply", "called with format \"\" which does not contain the "
                                                  "requested element type \"0x80\""));
    QCOMPARE(relative.format(anchor.addSecs(300)), fiveMinutes);

    QVERIFY(ClockPattern::apply(QStringLiteral("jm"), ClockFormat::Type(format)).isNull());
    VEMO_TAKE_MESSAGE(QtCriticalMsg, invalid);
}

// A type other than 1 or 2 gives an empty table: a critical line at construction, a warning and
// a null text on format, and the value stays readable.
void TestHostile::invalidRelativeTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("0") << 0;
    QTest::newRow("3") << 3;
    QTest::newRow("-1") << -1;
    QTest::newRow("INT_MAX") << INT_MAX;
    QTest::newRow("INT_MIN") << INT_MIN;
}

void TestHostile::invalidRelativeTypes()
{
    QFETCH(int, type);
    RelativeDateFormatter relative{RelativeDateFormat::Type(type)};
    VEMO_TAKE_MESSAGE(QtCriticalMsg,
                      line("RelativeDateFormatterPrivate::RelativeDateFormatterPrivate",
                           qPrintable(QStringLiteral("called with invalid format type %1").arg(type))));
    QVERIFY(relative.format(anchor).isNull());
    VEMO_TAKE_MESSAGE(QtWarningMsg, line("RelativeDateFormatterPrivate::format",
                                         "cannot use malconstructed RelativeDateFormatterPrivate"));
    QCOMPARE(relative.property("type").toInt(), type);
}

// Qt maps a name it does not know to a locale it has (C, whose BCP 47 name is "en"), so every
// QLocale reaches ICU as a real locale and every function gives its ordinary result.
void TestHostile::unusualLocales_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("C") << "C";
    QTest::newRow("en_US_POSIX") << "en_US_POSIX";
    QTest::newRow("made-up") << "xx_YY";
    QTest::newRow("empty") << "";
    QTest::newRow("punctuation") << "@@_--.;=";
    QTest::newRow("long") << QString(5000, QLatin1Char('q'));
}

void TestHostile::unusualLocales()
{
    QFETCH(QString, name);
    const QLocale locale(name);
    QVERIFY(!Locale::toICU(locale).isBogus());
    QVERIFY(!getICULocale(locale).isBogus());

    for (const DateFormat::Type type : {DateFormat::Short, DateFormat::Full}) {
        QVERIFY(!dateFormat(locale, type).isEmpty());
        QVERIFY(!timeFormat(locale, type).isEmpty());
        QVERIFY(!dateTimeFormat(locale, type).isEmpty());
    }
    QVERIFY(!toPercentageString(locale, 0.25).isEmpty());
    QVERIFY(!DatePattern::patternFromSkeleton(QStringLiteral("yMMMd"), locale).isEmpty());

    RelativeDateFormatter relative;
    relative.setAnchorTime(anchor);
    relative.setLocale(locale);
    QVERIFY(!relative.format(anchor.addDays(1)).isEmpty());

    const ScopedLocale scoped(name);
    const CustomDateFormatter custom(QStringLiteral("yMMMdjm"));
    QVERIFY(!custom.format(anchor).isEmpty());
}

// ICU's pattern generator crashes on a bogus locale; no QLocale Qt can build becomes one.
void TestHostile::everyQtLocaleReachesIcu()
{
    QList<QLocale> locales = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript,
                                                      QLocale::AnyCountry);
    for (int language = 0; language <= int(QLocale::LastLanguage); ++language)
        locales.append(QLocale(QLocale::Language(language)));
    for (const QLocale &locale : qAsConst(locales))
        QVERIFY2(!Locale::toICU(locale).isBogus(), qPrintable(locale.bcp47Name()));
}

// ICU caps the maximum of fraction digits at 999 and treats a negative one as 0, so no count
// makes it allocate more than a thousand digits. A minimum above the cap is dropped as a whole
// (both INT_MAX give no fraction), unless a smaller maximum lowered it first. NaN and the
// infinities keep their symbols whatever the digits; 1e300 gives all 303 integer digits.
void TestHostile::percentages_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("maxDigits");
    QTest::addColumn<int>("minDigits");
    QTest::addColumn<int>("fractionDigits");

    const struct
    {
        const char *name;
        double value;
    } values[] = {
        {"NaN", std::nan("")},
        {"+inf", std::numeric_limits<double>::infinity()},
        {"-inf", -std::numeric_limits<double>::infinity()},
        {"+1e300", 1e300},
        {"-1e300", -1e300},
    };
    const struct
    {
        const char *name;
        int digits;
    } counts[] = {{"-1", -1}, {"0", 0}, {"50", 50}, {"INT_MAX", INT_MAX}};

    for (const auto &value : values) {
        for (const auto &maximum : counts) {
            for (const auto &minimum : counts) {
                const int shown = maximum.digits <= 0 ? 0
                                  : minimum.digits == 50 || (minimum.digits == INT_MAX && maximum.digits == 50)
                                      ? 50
                                      : 0;
                QTest::newRow(qPrintable(QStringLiteral("%1 max %2 min %3")
                                             .arg(QLatin1String(value.name), QLatin1String(maximum.name),
                                                  QLatin1String(minimum.name))))
                    << value.value << maximum.digits << minimum.digits << shown;
            }
        }
    }
}

void TestHostile::percentages()
{
    QFETCH(double, value);
    QFETCH(int, maxDigits);
    QFETCH(int, minDigits);
    QFETCH(int, fractionDigits);

    QString expected;
    if (std::isnan(value)) {
        expected = QStringLiteral("NaN%");
    } else if (std::isinf(value)) {
        expected = QString::fromUtf8(value < 0 ? "-\u221E%" : "\u221E%");
    } else {
        expected = QStringLiteral("100");
        for (int group = 0; group < 100; ++group)
            expected += QStringLiteral(",000");
        if (fractionDigits > 0)
            expected += QLatin1Char('.') + QString(fractionDigits, QLatin1Char('0'));
        expected += QLatin1Char('%');
        if (value < 0)
            expected.prepend(QLatin1Char('-'));
    }
    QCOMPARE(toPercentageString(QLocale(QStringLiteral("en_US")), value, maxDigits, minDigits), expected);
}

VEMO_TEST_MAIN(TestHostile)
#include "tst_hostile.moc"
