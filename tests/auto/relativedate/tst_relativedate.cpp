#include "datepattern_p.h"
#include "relativedate_p.h"
#include "testmain.h"

#include <QtTest/QtTest>

#include <unicode/calendar.h>
#include <unicode/errorcode.h>
#include <unicode/timezone.h>

#include <memory>

using namespace vemo::utility::i18n;
using vemo::test::MessageCapture;
using vemo::test::ScopedLocale;
using vemo::test::ScopedTimeZone;

Q_DECLARE_METATYPE(RelativeDateElement::Type)

namespace {

QDateTime utc(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC);
}

QRegularExpression line(const char *function, const QString &rest)
{
    return MessageCapture::signatureLine(QLatin1String(function), rest);
}

// What a calendar of ICU's default locale, in the GMT zone, would measure: the calendar system
// that locale prefers, which the library's measures must not follow.
std::unique_ptr<icu::Calendar> defaultLocaleCalendar(const QDateTime &at)
{
    icu::ErrorCode status;
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(*icu::TimeZone::getGMT(), status));
    if (status.isFailure() || !calendar)
        return nullptr;
    calendar->setTime(static_cast<UDate>(at.toMSecsSinceEpoch()), status);
    return calendar;
}

} // namespace

class TestRelativeDate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { VEMO_VERIFY_NO_UNEXPECTED_MESSAGES(); }

    void elementTable_data();
    void elementTable();
    void resourcePath_data();
    void resourcePath();
    void invalidType_data();
    void invalidType();
    void apply_data();
    void apply();
    void applyWithoutElement();
    void applyEmptyPhrase();
    void applyApostropheStaysLiteral();
    void measures_data();
    void measures();
    void fieldsWhateverTimeSpec_data();
    void fieldsWhateverTimeSpec();
    void invalidDateTime_data();
    void invalidDateTime();
    void gregorianWhateverDefaultLocale_data();
    void gregorianWhateverDefaultLocale();
};

// Each element's name, phrase kind, measure and pattern letters.
void TestRelativeDate::elementTable_data()
{
    QTest::addColumn<RelativeDateElement::Type>("type");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("plural");
    QTest::addColumn<bool>("absolute");
    QTest::addColumn<QString>("letters");

    QTest::newRow("Minutes") << RelativeDateElement::Minutes << 16 << "Minutes" << true << false << "m";
    QTest::newRow("Hours") << RelativeDateElement::Hours << 32 << "Hours" << true << false << "hHkK";
    QTest::newRow("NamedDays") << RelativeDateElement::NamedDays << 128 << "Named Days" << false << true
                               << "eEc";
    QTest::newRow("Years") << RelativeDateElement::Years << 2048 << "Years" << true << false << "yY";
}

void TestRelativeDate::elementTable()
{
    QFETCH(RelativeDateElement::Type, type);
    QFETCH(int, value);
    QFETCH(QString, name);
    QFETCH(bool, plural);
    QFETCH(bool, absolute);
    QFETCH(QString, letters);

    QCOMPARE(static_cast<int>(type), value);
    QCOMPARE(RelativeDate::elementName(type), name);
    QCOMPARE(RelativeDate::resourceIsPlural(type), plural);
    QCOMPARE(RelativeDate::offsetIsAbsolute(type), absolute);
    QCOMPARE(RelativeDate::characters(type), letters);
}

// The phrase tables of the data the library is built against: one table per direction for the
// plural elements, one shared table for named days.
void TestRelativeDate::resourcePath_data()
{
    QTest::addColumn<RelativeDateElement::Type>("type");
    QTest::addColumn<bool>("past");
    QTest::addColumn<QStringList>("keys");

    QTest::newRow("Minutes past") << RelativeDateElement::Minutes << true
                                  << QStringList{"fields", "minute", "relativeTime", "past"};
    QTest::newRow("Minutes future") << RelativeDateElement::Minutes << false
                                    << QStringList{"fields", "minute", "relativeTime", "future"};
    QTest::newRow("Hours past") << RelativeDateElement::Hours << true
                                << QStringList{"fields", "hour", "relativeTime", "past"};
    QTest::newRow("Hours future") << RelativeDateElement::Hours << false
                                  << QStringList{"fields", "hour", "relativeTime", "future"};
    QTest::newRow("NamedDays past") << RelativeDateElement::NamedDays << true
                                    << QStringList{"fields", "day", "relative"};
    QTest::newRow("NamedDays future") << RelativeDateElement::NamedDays << false
                                      << QStringList{"fields", "day", "relative"};
    QTest::newRow("Years past") << RelativeDateElement::Years << true
                                << QStringList{"fields", "year", "relativeTime", "past"};
    QTest::newRow("Years future") << RelativeDateElement::Years << false
                                  << QStringList{"fields", "year", "relativeTime", "future"};
}

void TestRelativeDate::resourcePath()
{
    QFETCH(RelativeDateElement::Type, type);
    QFETCH(bool, past);
    QFETCH(QStringList, keys);

    QCOMPARE(RelativeDate::resourcePath(type, past), keys);
}

// Any value but the four bits gives every function its neutral result and one critical line
// (apply two: the one of characters, then its own); the measures report it only after their ICU
// set-up succeeded.
void TestRelativeDate::invalidType_data()
{
    QTest::addColumn<int>("value");

    QTest::newRow("unused bit 64") << 64;
    QTest::newRow("zero") << 0;
    QTest::newRow("two bits") << (RelativeDateElement::Minutes | RelativeDateElement::Hours);
    QTest::newRow("negative") << -1;
}

void TestRelativeDate::invalidType()
{
    QFETCH(int, value);
    const auto type = static_cast<RelativeDateElement::Type>(value);
    const QString rest = QStringLiteral("called with invalid element type: ") + QString::number(value);
    const QDateTime anchor = utc(2013, 5, 6, 10, 0);
    const QDateTime dateTime = utc(2013, 5, 7, 12, 0);

    const QString name = RelativeDate::elementName(type);
    QVERIFY(name.isNull());
    VEMO_TAKE_MESSAGE(QtCriticalMsg, line("RelativeDate::elementName", rest));

    QCOMPARE(RelativeDate::resourceIsPlural(type), false);
    VEMO_TAKE_MESSAGE(QtCriticalMsg, line("RelativeDate::resourceIsPlural", rest));

    QCOMPARE(RelativeDate::offsetIsAbsolute(type), false);
    VEMO_TAKE_MESSAGE(QtCriticalMsg, line("RelativeDate::offsetIsAbsolute", rest));

    QCOMPARE(RelativeDate::resourcePath(type, true), QStringList());
    VEMO_TAKE_MESSAGE(QtCriticalMsg, line("RelativeDate::resourcePath", rest));

    // The literal of characters ends with a blank of its own, so two blanks precede the value.
    const QString charactersRest =
        QStringLiteral("called with invalid element type:  ") + QString::number(value);
    QVERIFY(RelativeDate::characters(type).isNull());
    VEMO_TAKE_MESSAGE(QtCriticalMsg, line("RelativeDate::characters", charactersRest));

    QCOMPARE(RelativeDate::apply(QStringLiteral("h:mm a"), type, QStringLiteral("x")),
             QStringLiteral("h:mm a"));
    VEMO_TAKE_MESSAGE(QtCriticalMsg, line("RelativeDate::characters", charactersRest));
    VEMO_TAKE_MESSAGE(QtCriticalMsg, line("RelativeDate::apply", rest));

    QCOMPARE(RelativeDate::offset(anchor, dateTime, type), 0);
    VEMO_TAKE_MESSAGE(QtCriticalMsg, line("RelativeDate::offset", rest));

    QCOMPARE(RelativeDate::difference(anchor, dateTime, type, false), 0);
    VEMO_TAKE_MESSAGE(QtCriticalMsg, line("RelativeDate::difference", rest));
    QCOMPARE(RelativeDate::difference(anchor, dateTime, type, true), 0);
    VEMO_TAKE_MESSAGE(QtCriticalMsg, line("RelativeDate::difference", rest));
}

// Every unquoted letter of the element goes; the phrase, quoted, takes the place where the first
// letter found stood, counted in the shortened text. Quoted letters stay.
void TestRelativeDate::apply_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<RelativeDateElement::Type>("type");
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QString>("result");

    QTest::newRow("minutes in a time") << "h:mm a" << RelativeDateElement::Minutes << "5 minutes"
                                       << "h:'5 minutes' a";
    QTest::newRow("quoted e of de stays") << "EEEE d 'de' MMMM" << RelativeDateElement::NamedDays
                                          << "hoy" << "'hoy' d 'de' MMMM";
    QTest::newRow("quoted h stays") << "'h' h" << RelativeDateElement::Hours << "x" << "'h' 'x'";
    QTest::newRow("escaped apostrophe keeps parity")
        << "EEEE 'o''e'" << RelativeDateElement::NamedDays << "x" << "'x' 'o''e'";
    QTest::newRow("all hour letters, first found H")
        << "K HH:mm" << RelativeDateElement::Hours << "x" << " 'x':mm";
    // The letters are searched in the element's order (e, E, c), so the phrase goes where the
    // first letter of that order stood, not where the first letter of the text did.
    QTest::newRow("weekday letters of every kind")
        << "ccc, EEE e" << RelativeDateElement::NamedDays << "today" << ",  'today'";
    QTest::newRow("e before E in the letter order")
        << "EEEE 'o''e' e" << RelativeDateElement::NamedDays << "x" << " 'o''e' 'x'";
    QTest::newRow("years y and Y") << "MMMM y (Y)" << RelativeDateElement::Years << "in 2 years"
                                   << "MMMM 'in 2 years' ()";
    QTest::newRow("quoted text after the letters")
        << "HH 'Uhr'" << RelativeDateElement::Hours << "x" << "'x' 'Uhr'";
    QTest::newRow("apostrophe in the phrase doubled")
        << "EEEE HH:mm" << RelativeDateElement::NamedDays << "aujourd'hui" << "'aujourd''hui' HH:mm";
    QTest::newRow("typographic apostrophe untouched")
        << "EEEE" << RelativeDateElement::NamedDays << QString::fromUtf8("aujourd\u2019hui")
        << QString::fromUtf8("'aujourd\u2019hui'");
}

void TestRelativeDate::apply()
{
    QFETCH(QString, format);
    QFETCH(RelativeDateElement::Type, type);
    QFETCH(QString, phrase);
    QFETCH(QString, result);

    QCOMPARE(RelativeDate::apply(format, type, phrase), result);
}

void TestRelativeDate::applyWithoutElement()
{
    QCOMPARE(RelativeDate::apply(QStringLiteral("HH:mm"), RelativeDateElement::NamedDays,
                                 QStringLiteral("today")),
             QStringLiteral("HH:mm"));
    VEMO_TAKE_MESSAGE(QtCriticalMsg,
                      line("RelativeDate::apply",
                           QStringLiteral("called with format \"HH:mm\" which does not contain the "
                                          "requested element type \"0x80\"")));

    // Only quoted letters are no letters at all.
    QCOMPARE(RelativeDate::apply(QStringLiteral("'y' HH"), RelativeDateElement::Years,
                                 QStringLiteral("x")),
             QStringLiteral("'y' HH"));
    VEMO_TAKE_MESSAGE(QtCriticalMsg,
                      line("RelativeDate::apply",
                           QStringLiteral("called with format \"'y' HH\" which does not contain the "
                                          "requested element type \"0x800\"")));
}

void TestRelativeDate::applyEmptyPhrase()
{
    QCOMPARE(RelativeDate::apply(QStringLiteral("HH:mm"), RelativeDateElement::Hours, QString()),
             QStringLiteral(":mm"));
    VEMO_TAKE_MESSAGE(QtWarningMsg, line("RelativeDate::apply",
                                         QStringLiteral("called with empty element string for \"Hours\"")));
    QCOMPARE(RelativeDate::apply(QStringLiteral("EEEE"), RelativeDateElement::NamedDays,
                                 QStringLiteral("")),
             QStringLiteral(""));
    VEMO_TAKE_MESSAGE(QtWarningMsg,
                      line("RelativeDate::apply",
                           QStringLiteral("called with empty element string for \"Named Days\"")));
}

// A phrase with an apostrophe stays literal text for ICU, and the pattern's remaining letters
// stay fields for the next apply.
void TestRelativeDate::applyApostropheStaysLiteral()
{
    const QString phrase = QStringLiteral("aujourd'hui");
    QString pattern = RelativeDate::apply(QStringLiteral("EEEE 'à' HH:mm"),
                                          RelativeDateElement::NamedDays, phrase);
    QCOMPARE(DatePattern::formatFromPattern(pattern, utc(2013, 5, 6, 14, 30), QLocale(QStringLiteral("fr_FR"))),
             QString::fromUtf8("aujourd'hui à 14:30"));

    pattern = RelativeDate::apply(pattern, RelativeDateElement::Hours, QStringLiteral("l'heure"));
    QCOMPARE(pattern, QString::fromUtf8("'aujourd''hui' 'à' 'l''heure':mm"));
    QCOMPARE(DatePattern::formatFromPattern(pattern, utc(2013, 5, 6, 14, 30), QLocale(QStringLiteral("fr_FR"))),
             QString::fromUtf8("aujourd'hui à l'heure:30"));
}

// offset compares the element's field values; difference counts whole elapsed units toward zero,
// and with remainderOnly only the part below one unit of the next larger field.
void TestRelativeDate::measures_data()
{
    QTest::addColumn<QDateTime>("anchor");
    QTest::addColumn<QDateTime>("dateTime");
    QTest::addColumn<RelativeDateElement::Type>("type");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("difference");
    QTest::addColumn<int>("remainder");

    // Across a full hour, minutes as field values and as elapsed minutes part.
    QTest::newRow("10:59 to 11:01 minutes") << utc(2013, 5, 6, 10, 59) << utc(2013, 5, 6, 11, 1)
                                            << RelativeDateElement::Minutes << -58 << 2 << 2;
    QTest::newRow("11:01 to 10:59 minutes") << utc(2013, 5, 6, 11, 1) << utc(2013, 5, 6, 10, 59)
                                            << RelativeDateElement::Minutes << 58 << -2 << -2;
    QTest::newRow("10:05 to 12:20 minutes") << utc(2013, 5, 6, 10, 5) << utc(2013, 5, 6, 12, 20)
                                            << RelativeDateElement::Minutes << 15 << 135 << 15;

    // Hours: the hour of the day against elapsed hours, truncated toward zero.
    QTest::newRow("10:00 to 13:30 next day hours") << utc(2013, 5, 6, 10, 0) << utc(2013, 5, 7, 13, 30)
                                                   << RelativeDateElement::Hours << 3 << 27 << 3;
    QTest::newRow("12:00 back to 10:30 hours") << utc(2013, 5, 6, 12, 0) << utc(2013, 5, 6, 10, 30)
                                               << RelativeDateElement::Hours << -2 << -1 << -1;
    QTest::newRow("10:00 to 10:59 hours") << utc(2013, 5, 6, 10, 0) << utc(2013, 5, 6, 10, 59)
                                          << RelativeDateElement::Hours << 0 << 0 << 0;

    // Midnight: a new named day after two hours, but no whole day elapsed.
    QTest::newRow("23:00 to 01:00 named days") << utc(2013, 5, 6, 23, 0) << utc(2013, 5, 7, 1, 0)
                                               << RelativeDateElement::NamedDays << 1 << 0 << 0;
    QTest::newRow("00:10 back to 23:50 named days") << utc(2013, 5, 7, 0, 10) << utc(2013, 5, 6, 23, 50)
                                                    << RelativeDateElement::NamedDays << -1 << 0 << 0;
    QTest::newRow("00:10 back to 23:50 minutes") << utc(2013, 5, 7, 0, 10) << utc(2013, 5, 6, 23, 50)
                                                 << RelativeDateElement::Minutes << 40 << -20 << -20;
    QTest::newRow("00:10 back to 23:50 hours") << utc(2013, 5, 7, 0, 10) << utc(2013, 5, 6, 23, 50)
                                               << RelativeDateElement::Hours << 23 << 0 << 0;
    QTest::newRow("10 Jan to 25 Feb named days") << utc(2013, 1, 10, 12, 0) << utc(2013, 2, 25, 12, 0)
                                                 << RelativeDateElement::NamedDays << 46 << 46 << 15;

    // The year end: the day of the year starts again, the year goes up by one.
    QTest::newRow("year end named days") << utc(2026, 12, 31, 23, 50) << utc(2027, 1, 1, 0, 20)
                                         << RelativeDateElement::NamedDays << 1 - 365 << 0 << 0;
    QTest::newRow("leap year end named days") << utc(2024, 12, 31, 12, 0) << utc(2025, 1, 1, 12, 0)
                                              << RelativeDateElement::NamedDays << 1 - 366 << 1 << 1;
    QTest::newRow("year end years") << utc(2026, 12, 31, 23, 50) << utc(2027, 1, 1, 0, 20)
                                    << RelativeDateElement::Years << 1 << 0 << 0;
    QTest::newRow("year end hours") << utc(2026, 12, 31, 23, 50) << utc(2027, 1, 1, 0, 20)
                                    << RelativeDateElement::Hours << -23 << 0 << 0;
    QTest::newRow("year end minutes") << utc(2026, 12, 31, 23, 50) << utc(2027, 1, 1, 0, 20)
                                      << RelativeDateElement::Minutes << -30 << 30 << 30;
    QTest::newRow("a day short of five years") << utc(2020, 6, 15, 12, 0) << utc(2025, 6, 14, 12, 0)
                                               << RelativeDateElement::Years << 5 << 4 << 4;
    QTest::newRow("five years") << utc(2020, 6, 15, 12, 0) << utc(2025, 6, 15, 12, 0)
                                << RelativeDateElement::Years << 5 << 5 << 5;
    QTest::newRow("five years back") << utc(2025, 6, 15, 12, 0) << utc(2020, 6, 15, 12, 0)
                                     << RelativeDateElement::Years << -5 << -5 << -5;

    // Before the Gregorian reform and before year 1, days and years as QDate counts them.
    const auto days = [](const QDateTime &from, const QDateTime &to) { return int(from.daysTo(to)); };
    QTest::newRow("1582-10-04 to 10-15 named days") << utc(1582, 10, 4, 12, 0) << utc(1582, 10, 15, 12, 0)
                                                    << RelativeDateElement::NamedDays
                                                    << days(utc(1582, 10, 4, 12, 0), utc(1582, 10, 15, 12, 0))
                                                    << 11 << 11;
    QTest::newRow("1000-02-28 to 03-01 named days") << utc(1000, 2, 28, 12, 0) << utc(1000, 3, 1, 12, 0)
                                                    << RelativeDateElement::NamedDays
                                                    << days(utc(1000, 2, 28, 12, 0), utc(1000, 3, 1, 12, 0))
                                                    << 1 << 1;
    QTest::newRow("1500 to 1501 named days") << utc(1500, 1, 1, 12, 0) << utc(1501, 1, 1, 12, 0)
                                             << RelativeDateElement::NamedDays << 0
                                             << days(utc(1500, 1, 1, 12, 0), utc(1501, 1, 1, 12, 0)) << 0;
    QTest::newRow("AD 1 back to 1 BC years") << utc(1, 6, 20, 10, 0) << utc(-1, 6, 20, 10, 0)
                                             << RelativeDateElement::Years << -1 << -1 << -1;
    QTest::newRow("AD 2027 back to 2027 BC years") << utc(2027, 6, 20, 10, 0) << utc(-2027, 6, 3, 7, 0)
                                                   << RelativeDateElement::Years << -4053 << -4053 << -4053;
    QTest::newRow("2027 BC to 2026 BC years") << utc(-2027, 6, 20, 10, 0) << utc(-2026, 6, 20, 10, 0)
                                              << RelativeDateElement::Years << 1 << 1 << 1;

    // Equal date-times measure as equal.
    QTest::newRow("same moment") << utc(2013, 5, 6, 10, 0) << utc(2013, 5, 6, 10, 0)
                                 << RelativeDateElement::Years << 0 << 0 << 0;
}

void TestRelativeDate::measures()
{
    QFETCH(QDateTime, anchor);
    QFETCH(QDateTime, dateTime);
    QFETCH(RelativeDateElement::Type, type);
    QFETCH(int, offset);
    QFETCH(int, difference);
    QFETCH(int, remainder);

    QCOMPARE(RelativeDate::offset(anchor, dateTime, type), offset);
    QCOMPARE(RelativeDate::difference(anchor, dateTime, type, false), difference);
    QCOMPARE(RelativeDate::difference(anchor, dateTime, type, true), remainder);
}

// The measures read the fields the QDateTime objects hold: a local and a UTC date-time with equal
// fields are equal whatever the host's zone, and days are 24 hours long even across a change of
// daylight saving.
void TestRelativeDate::fieldsWhateverTimeSpec_data()
{
    QTest::addColumn<QByteArray>("hostZone");

    QTest::newRow("Europe/Berlin") << QByteArray("Europe/Berlin");
    QTest::newRow("America/New_York") << QByteArray("America/New_York");
    QTest::newRow("Asia/Kolkata") << QByteArray("Asia/Kolkata");
    QTest::newRow("Pacific/Chatham") << QByteArray("Pacific/Chatham");
}

void TestRelativeDate::fieldsWhateverTimeSpec()
{
    QFETCH(QByteArray, hostZone);
    ScopedTimeZone zone(hostZone);

    const QDate date(2013, 5, 6);
    const QTime time(23, 45);
    const QDateTime local(date, time, Qt::LocalTime);
    const QDateTime universal(date, time, Qt::UTC);
    const QDateTime offsetSpec(date, time, Qt::OffsetFromUTC, -5 * 3600);
    for (RelativeDateElement::Type type : {RelativeDateElement::Minutes, RelativeDateElement::Hours,
                                           RelativeDateElement::NamedDays, RelativeDateElement::Years}) {
        QCOMPARE(RelativeDate::offset(local, universal, type), 0);
        QCOMPARE(RelativeDate::offset(universal, offsetSpec, type), 0);
        QCOMPARE(RelativeDate::difference(local, universal, type, false), 0);
        QCOMPARE(RelativeDate::difference(offsetSpec, local, type, true), 0);
    }

    // The nights of 31 March 2013 in Europe and 10 March 2013 in America lose an hour of real time.
    for (const QDate day : {QDate(2013, 3, 30), QDate(2013, 3, 9)}) {
        const QDateTime before(day, QTime(12, 0), Qt::LocalTime);
        const QDateTime after(day.addDays(1), QTime(12, 0), Qt::LocalTime);
        QCOMPARE(RelativeDate::difference(before, after, RelativeDateElement::Hours, false), 24);
        QCOMPARE(RelativeDate::difference(before, after, RelativeDateElement::NamedDays, false), 1);
    }
}

// An invalid date-time on either side measures as 0 with one warning.
void TestRelativeDate::invalidDateTime_data()
{
    QTest::addColumn<QDateTime>("anchor");
    QTest::addColumn<QDateTime>("dateTime");

    QTest::newRow("invalid anchor") << QDateTime() << utc(2013, 5, 6, 10, 0);
    QTest::newRow("invalid date-time") << utc(2013, 5, 6, 10, 0) << QDateTime();
    QTest::newRow("both invalid") << QDateTime() << QDateTime();
    QTest::newRow("invalid date") << QDateTime(QDate(2013, 2, 30), QTime(10, 0), Qt::UTC)
                                  << utc(2013, 5, 6, 10, 0);
}

void TestRelativeDate::invalidDateTime()
{
    QFETCH(QDateTime, anchor);
    QFETCH(QDateTime, dateTime);
    const QString rest = QStringLiteral("called with invalid date-time");

    QCOMPARE(RelativeDate::offset(anchor, dateTime, RelativeDateElement::Minutes), 0);
    VEMO_TAKE_MESSAGE(QtWarningMsg, line("RelativeDate::offset", rest));
    QCOMPARE(RelativeDate::difference(anchor, dateTime, RelativeDateElement::Hours, false), 0);
    VEMO_TAKE_MESSAGE(QtWarningMsg, line("RelativeDate::difference", rest));
    QCOMPARE(RelativeDate::difference(anchor, dateTime, RelativeDateElement::Years, true), 0);
    VEMO_TAKE_MESSAGE(QtWarningMsg, line("RelativeDate::difference", rest));
}

// The measures stay on the Gregorian calendar when ICU's default locale prefers another one; the
// checks compare with what that locale's own calendar would say, so that each row shows a case
// where the two part.
void TestRelativeDate::gregorianWhateverDefaultLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("calendarType");

    QTest::newRow("ar_SA islamic") << "ar_SA" << "islamic-umalqura";
    QTest::newRow("fa_IR persian") << "fa_IR" << "persian";
}

void TestRelativeDate::gregorianWhateverDefaultLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, calendarType);
    ScopedLocale scopedLocale(locale);

    const QDateTime yearEnd = utc(2026, 12, 31, 23, 50);
    const QDateTime newYear = utc(2027, 1, 1, 0, 20);
    std::unique_ptr<icu::Calendar> own = defaultLocaleCalendar(yearEnd);
    QVERIFY(own);
    QCOMPARE(QString::fromUtf8(own->getType()), calendarType);

    // The Gregorian year end; the locale's own calendar stays within its year.
    icu::ErrorCode status;
    const std::unique_ptr<icu::Calendar> ownNewYear = defaultLocaleCalendar(newYear);
    QCOMPARE(ownNewYear->get(UCAL_YEAR, status) - own->get(UCAL_YEAR, status), 0);
    QCOMPARE(RelativeDate::offset(yearEnd, newYear, RelativeDateElement::Years), 1);
    QCOMPARE(RelativeDate::offset(yearEnd, newYear, RelativeDateElement::NamedDays), 1 - 365);

    // The locale's own new year, found with its own calendar: a day before and a day after lie in
    // one Gregorian year.
    own->clear();
    own->set(own->get(UCAL_YEAR, status) + 1, 0, 1, 12, 0);
    QVERIFY(own->get(UCAL_YEAR, status) > 0);
    const QDateTime ownYearStart = QDateTime::fromMSecsSinceEpoch(
        static_cast<qint64>(own->getTime(status)), Qt::UTC);
    QVERIFY(status.isSuccess());
    QVERIFY(ownYearStart.date().month() != 1);
    const QDateTime before = ownYearStart.addDays(-1);
    const QDateTime after = ownYearStart.addDays(1);
    QCOMPARE(RelativeDate::offset(before, after, RelativeDateElement::Years), 0);
    QCOMPARE(RelativeDate::offset(before, after, RelativeDateElement::NamedDays), 2);

    // A Gregorian month has its own length: from the 1st to the 1st nothing is left over, while
    // the locale's months would leave some days.
    const QDateTime january = utc(2027, 1, 1, 12, 0);
    const QDateTime february = utc(2027, 2, 1, 12, 0);
    std::unique_ptr<icu::Calendar> ownMonths = defaultLocaleCalendar(january);
    ownMonths->fieldDifference(static_cast<UDate>(february.toMSecsSinceEpoch()), UCAL_MONTH, status);
    QVERIFY(ownMonths->fieldDifference(static_cast<UDate>(february.toMSecsSinceEpoch()), UCAL_DATE,
                                       status)
            != 0);
    QCOMPARE(RelativeDate::difference(january, february, RelativeDateElement::NamedDays, true), 0);
    QCOMPARE(RelativeDate::difference(january, february, RelativeDateElement::NamedDays, false), 31);

    // Nearly a Gregorian year is no whole year, whatever the length of the locale's own years.
    QCOMPARE(RelativeDate::difference(utc(2026, 1, 1, 0, 0), utc(2026, 12, 31, 0, 0),
                                      RelativeDateElement::Years, false),
             0);
}

VEMO_TEST_MAIN(TestRelativeDate)
#include "tst_relativedate.moc"
