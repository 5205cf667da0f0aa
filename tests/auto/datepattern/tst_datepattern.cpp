// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#include "datepattern_p.h"
#include "testmain.h"

#include <QtTest/QtTest>

using namespace vemo::utility::i18n;
using vemo::test::MessageCapture;
using vemo::test::ScopedTimeZone;

// Tests how DatePattern turns a skeleton into a locale's ICU pattern and how it writes a QDateTime
// with such a pattern. The two steps are first checked apart, against literal patterns and literal
// texts, and then chained, the resolved pattern going straight into formatFromPattern(). Slots
// ending in _data fill the rows that Qt Test feeds to the slot of the same name, one run per row.
// Warnings that a test provokes have to be taken inside that test, because cleanup() runs after
// each one.
class TestDatePattern : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { VEMO_VERIFY_NO_UNEXPECTED_MESSAGES(); }

    void patternFromSkeleton_data();
    void patternFromSkeleton();
    void wallClockFields_data();
    void wallClockFields();
    void zoneFieldShowsGmt();
    void resolvedPatternFormats();
    void invalidDateTime();
};

// Skeletons resolve to the locale's best ICU pattern, in ICU's syntax (not Qt's) and in the
// Gregorian calendar whatever calendar the locale prefers.
void TestDatePattern::patternFromSkeleton_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("skeleton");
    QTest::addColumn<QString>("pattern");

    QTest::newRow("en_US MMMd") << "en_US" << "MMMd" << "MMM d";
    QTest::newRow("en_US yMMMM") << "en_US" << "yMMMM" << "MMMM y";
    // The space before the day period is U+202F, a narrow no-break space; an ordinary space would
    // fail the comparison.
    QTest::newRow("en_US hm keeps a") << "en_US" << "hm" << QString::fromUtf8("h:mm\u202Fa");
    QTest::newRow("en_US Hm") << "en_US" << "Hm" << "HH:mm";
    QTest::newRow("de_DE MMMd") << "de_DE" << "MMMd" << "d. MMM";
    // In a skeleton, j asks for the locale's preferred hour cycle, which resolves to HH here.
    QTest::newRow("de_CH Ejm") << "de_CH" << "Ejm" << "EEE, HH:mm";
    QTest::newRow("fr_FR EEEE") << "fr_FR" << "EEEE" << "EEEE";
    QTest::newRow("ja_JP MMMd") << "ja_JP" << "MMMd" << QString::fromUtf8("M月d日");
    QTest::newRow("th_TH yMMMM is gregorian") << "th_TH" << "yMMMM" << "MMMM y";
    QTest::newRow("empty skeleton") << "en_US" << "" << "";
}

void TestDatePattern::patternFromSkeleton()
{
    QFETCH(QString, locale);
    QFETCH(QString, skeleton);
    QFETCH(QString, pattern);

    const QString result = DatePattern::patternFromSkeleton(skeleton, QLocale(locale));
    QCOMPARE(result, pattern);
    // QCOMPARE treats a null and an empty QString as equal, so the empty skeleton's row needs this
    // check to rule out a null result.
    QVERIFY(!result.isNull());
}

// The text shows the fields the QDateTime holds, whatever its time spec and the host's zone.
void TestDatePattern::wallClockFields_data()
{
    QTest::addColumn<QByteArray>("hostZone");
    QTest::addColumn<int>("timeSpec");

    // The zones lie east and west of Greenwich, two of them with offsets that are not whole hours.
    // Were 14:30 UTC converted to host time, Kolkata would show 20:00.
    for (const char *zone : {"Europe/Berlin", "America/New_York", "Asia/Kolkata", "Pacific/Chatham"}) {
        QTest::addRow("%s local time", zone) << QByteArray(zone) << int(Qt::LocalTime);
        QTest::addRow("%s UTC", zone) << QByteArray(zone) << int(Qt::UTC);
    }
}

void TestDatePattern::wallClockFields()
{
    QFETCH(QByteArray, hostZone);
    QFETCH(int, timeSpec);

    // Set before the QDateTime is built, since a Qt::LocalTime value is interpreted in the host's
    // current zone.
    ScopedTimeZone zone(hostZone);
    const QDateTime dateTime(QDate(2013, 5, 6), QTime(14, 30), Qt::TimeSpec(timeSpec));
    QCOMPARE(DatePattern::formatFromPattern(QStringLiteral("HH:mm"), dateTime, QLocale(QStringLiteral("en_US"))),
             QStringLiteral("14:30"));
    // The date is compared too, because a shift can cross midnight: 14:30 plus Chatham's 12:45 is
    // 03:15 on 7 May.
    QCOMPARE(DatePattern::formatFromPattern(QStringLiteral("y-MM-dd HH:mm:ss"), dateTime,
                                            QLocale(QStringLiteral("en_US"))),
             QStringLiteral("2013-05-06 14:30:00"));
}

// The wall-clock fields are formatted as if they were GMT, so zone letters name GMT even for a
// local date-time, not the host's zone.
void TestDatePattern::zoneFieldShowsGmt()
{
    const QDateTime dateTime(QDate(2013, 5, 6), QTime(14, 30), Qt::LocalTime);
    QCOMPARE(DatePattern::formatFromPattern(QStringLiteral("HH:mm z"), dateTime, QLocale(QStringLiteral("en_US"))),
             QStringLiteral("14:30 GMT"));
    QCOMPARE(DatePattern::formatFromPattern(QStringLiteral("HH:mm ZZZZZ"), dateTime, QLocale(QStringLiteral("en_US"))),
             QStringLiteral("14:30 Z"));
}

// What the generator gives is ready for formatting, in the locale's language.
void TestDatePattern::resolvedPatternFormats()
{
    const QDateTime dateTime(QDate(2027, 6, 20), QTime(21, 5));
    const QLocale german(QStringLiteral("de_DE"));
    QCOMPARE(DatePattern::formatFromPattern(DatePattern::patternFromSkeleton(QStringLiteral("EEEEMMMMd"), german),
                                            dateTime, german),
             QStringLiteral("Sonntag, 20. Juni"));
    const QLocale american(QStringLiteral("en_US"));
    // 21:05 becomes 9:05 PM through h, mm and a, with the pattern's U+202F carried into the text.
    QCOMPARE(DatePattern::formatFromPattern(DatePattern::patternFromSkeleton(QStringLiteral("hm"), american),
                                            dateTime, american),
             QString::fromUtf8("9:05\u202FPM"));
}

// An invalid date-time has no fields to show: a null text and one warning, not the epoch.
void TestDatePattern::invalidDateTime()
{
    QVERIFY(DatePattern::formatFromPattern(QStringLiteral("HH:mm"), QDateTime(), QLocale()).isNull());
    VEMO_TAKE_MESSAGE(QtWarningMsg, MessageCapture::signatureLine(QStringLiteral("DatePattern::formatFromPattern"),
                                                                  QStringLiteral("called with invalid date-time")));
    // 30 February makes the QDateTime invalid although its time is valid. This second call also
    // shows that the warning is repeated, not given just once.
    QVERIFY(DatePattern::formatFromPattern(QStringLiteral("HH:mm"), QDateTime(QDate(2013, 2, 30), QTime(1, 0)),
                                           QLocale())
                .isNull());
    VEMO_TAKE_MESSAGE(QtWarningMsg, MessageCapture::signatureLine(QStringLiteral("DatePattern::formatFromPattern"),
                                                                  QStringLiteral("called with invalid date-time")));
}

VEMO_TEST_MAIN(TestDatePattern)
#include "tst_datepattern.moc"
