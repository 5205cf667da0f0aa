// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#include "testmain.h"

#include <vemo/utility/i18n/RelativeDateFormatter>

#include <QtCore/QTimeZone>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

using namespace vemo::utility::i18n;
using vemo::test::ScopedLocale;
using vemo::test::ScopedTimeZone;

// Tests nextChange(), which tells from a formatter's anchor when the text for a date-time will
// next read differently, or gives an invalid QDateTime if there is no such moment.
// againstSteppedAnchors() takes its truth from format() itself, moving the anchor through a window
// and comparing texts, while boundaries() pins exact moments worked out by hand. The remaining
// tests cover texts that stay, side effects, time specs, far dates and bad input. In each of them
// the anchor belongs to the formatter, so it has to be set before the question is asked.
Q_DECLARE_METATYPE(vemo::utility::i18n::RelativeDateFormat::Type)

namespace {

// Gives local time, so the instant behind the fields depends on the zone in force when this is
// called.
QDateTime at(int year, int month, int day, int hour, int minute, int second = 0, int msec = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, msec));
}

// Leaves the formatter anchored at the given anchor, so a caller that still needs the earlier one
// has to set it again.
QString textAt(RelativeDateFormatter &formatter, const QDateTime &anchor, const QDateTime &dateTime)
{
    formatter.setAnchorTime(anchor);
    return formatter.format(dateTime);
}

} // namespace

class TestRelativeDateChange : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after every test function and every data row, so a message a test expects
    // has to be taken before that test returns.
    void cleanup() { VEMO_VERIFY_NO_UNEXPECTED_MESSAGES(); }

    void againstSteppedAnchors_data();
    void againstSteppedAnchors();
    void boundaries_data();
    void boundaries();
    void neverChanges();
    void keepsTheFormatterAsItIs();
    void anchorTimeSpecs();
    void farAhead();
    void invalidInput();
};

// Walks the anchor minute by minute through a window and finds, by formatting, where the text
// first changes after each step; nextChange() from every step must fall in the minute before that
// step, give another text, and give the old text one millisecond before.
void TestRelativeDateChange::againstSteppedAnchors_data()
{
    QTest::addColumn<QString>("locale");
    // A column's type must be known to Qt's meta-type system, which the Q_DECLARE_METATYPE at the
    // top provides for this enumeration.
    QTest::addColumn<RelativeDateFormat::Type>("type");
    QTest::addColumn<QDateTime>("dateTime");
    QTest::addColumn<QDateTime>("from");
    QTest::addColumn<QDateTime>("to");
    QTest::addColumn<QByteArray>("zone");

    struct Window
    {
        const char *tag;
        QDateTime dateTime;
        QDateTime from;
        QDateTime to;
        // Rows that name no zone run in Berlin. Brace-initialising a struct that has a default
        // member value needs C++14 or later.
        const char *zone = "Europe/Berlin";
    };
    // The seconds of the date-time and of the first anchor differ, so the minute counts turn
    // between the steps, not on them.
    const Window windows[] = {
        {"every row of a year", at(2027, 6, 20, 14, 30, 30, 250), at(2027, 6, 15, 0, 0, 17, 500),
         at(2027, 6, 26, 1, 0)},
        {"minutes to the old year", at(2027, 12, 31, 23, 50, 5), at(2027, 12, 31, 12, 0, 41),
         at(2028, 1, 1, 2, 0)},
        {"the next year", at(2028, 1, 2, 0, 20, 10), at(2027, 12, 29, 22, 0, 3),
         at(2028, 1, 3, 1, 0)},
        {"on the minute", at(2027, 3, 10, 8, 0), at(2027, 3, 9, 23, 0), at(2027, 3, 11, 1, 0)},
        {"now across midnight", at(2027, 6, 21, 0, 0, 20), at(2027, 6, 20, 23, 40, 7),
         at(2027, 6, 21, 0, 40)},
        {"now across the year", at(2027, 12, 31, 23, 59, 40), at(2027, 12, 31, 23, 30, 13),
         at(2028, 1, 1, 0, 30)},
        {"a date-time in UTC", QDateTime(QDate(2027, 6, 20), QTime(12, 30, 30), Qt::UTC),
         at(2027, 6, 18, 22, 0, 9), at(2027, 6, 22, 1, 0)},
        {"before the Gregorian reform", at(1500, 3, 1, 10, 0, 30), at(1500, 2, 25, 0, 0, 11),
         at(1500, 3, 6, 1, 0)},
        // Berlin's clocks skip from 02:00 to 03:00 on 28 March 2027 and go back from 03:00 to
        // 02:00 on 31 October 2027: the fields jump forth and back.
        {"clocks go forward", at(2027, 3, 28, 1, 50, 30), at(2027, 3, 27, 22, 0, 13),
         at(2027, 3, 28, 6, 0)},
        {"clocks go back", at(2027, 10, 31, 1, 30, 30), at(2027, 10, 30, 23, 0, 13),
         at(2027, 10, 31, 5, 0)},
        {"clocks go back, now", at(2027, 10, 31, 2, 10, 30), at(2027, 10, 31, 0, 0, 13),
         at(2027, 10, 31, 5, 0)},
        // Lord Howe Island goes back half an hour, from 02:00 to 01:30, on 4 April 2027.
        {"half an hour back", at(2027, 4, 4, 1, 40, 30), at(2027, 4, 3, 23, 0, 13),
         at(2027, 4, 4, 4, 0), "Australia/Lord_Howe"},
    };
    const char *const locales[] = {"en_US", "de_DE", "ja_JP"};
    // Three locales, twelve windows and two types make 72 rows. The locale, tag and type in each
    // row name keep the names distinct.
    for (const char *locale : locales) {
        for (const Window &window : windows) {
            QTest::addRow("%s %s time-critical", locale, window.tag)
                << QString::fromLatin1(locale) << RelativeDateFormat::TimeCritical
                << window.dateTime << window.from << window.to << QByteArray(window.zone);
            QTest::addRow("%s %s non-time-critical", locale, window.tag)
                << QString::fromLatin1(locale) << RelativeDateFormat::NonTimeCritical
                << window.dateTime << window.from << window.to << QByteArray(window.zone);
        }
    }
}

void TestRelativeDateChange::againstSteppedAnchors()
{
    QFETCH(QString, locale);
    QFETCH(RelativeDateFormat::Type, type);
    QFETCH(QDateTime, dateTime);
    QFETCH(QDateTime, from);
    QFETCH(QDateTime, to);
    QFETCH(QByteArray, zone);

    // The window's date-times are local: their fields are read in the zone.
    const ScopedTimeZone inZone(zone);
    // The data function built these values before the row's zone was set, so they are rebuilt from
    // their fields here. The date-time keeps its spec: the UTC row stays at 12:30:30 UTC, which is
    // 14:30:30 in Berlin, while the window's ends become local times of the row's zone.
    dateTime = QDateTime(dateTime.date(), dateTime.time(), dateTime.timeSpec());
    from = QDateTime(from.date(), from.time());
    to = QDateTime(to.date(), to.time());
    RelativeDateFormatter formatter(type);
    formatter.setLocale(QLocale(locale));
    // A second formatter with the same type and locale takes the probing anchors, so the first one
    // stays at the step under test.
    RelativeDateFormatter check(type);
    check.setLocale(QLocale(locale));

    QVector<QDateTime> anchors;
    QStringList texts;
    // addSecs() adds elapsed time, so the wall clock jumps with the zone: in Berlin's spring night
    // the step after 01:59:13 reads 03:00:13.
    for (QDateTime anchor = from; anchor <= to; anchor = anchor.addSecs(60)) {
        anchors.append(anchor);
        texts.append(textAt(formatter, anchor, dateTime));
    }

    int changes = 0;
    // Every step is asked, not just those next to a change, so nextChange() also has to look far
    // ahead from early anchors.
    for (int i = 0; i < anchors.size(); ++i) {
        formatter.setAnchorTime(anchors[i]);
        const QDateTime next = formatter.nextChange(dateTime);
        int changed = i + 1;
        // Finds the first later step that reads differently. With texts A, A, B, step 0 gives
        // changed = 2, so the answer must lie after step 1 and no later than step 2.
        while (changed < anchors.size() && texts[changed] == texts[i])
            ++changed;
        if (changed < anchors.size()) {
            // Counts a change once, at the last step before it; earlier steps that lead to the
            // same change skip this.
            if (changed == i + 1)
                ++changes;
            QVERIFY2(next > anchors[changed - 1] && next <= anchors[changed],
                     qPrintable(QStringLiteral("from %1 (%2): %3, but %4 first reads %5")
                                    .arg(anchors[i].toString(Qt::ISODateWithMs), texts[i],
                                         next.toString(Qt::ISODateWithMs),
                                         anchors[changed].toString(Qt::ISODate), texts[changed])));
        } else if (next.isValid()) {
            // No later step in the window reads differently, so a valid answer has to lie beyond
            // the window. An invalid one is accepted too.
            QVERIFY(next > anchors.last());
        }
        if (next.isValid()) {
            // The walk only narrows the change to a minute; these two checks fix it to the
            // millisecond. The new text must show at the answer itself and the old one a
            // millisecond earlier.
            QVERIFY(textAt(check, next, dateTime) != texts[i]);
            QCOMPARE(textAt(check, next.addMSecs(-1), dateTime), texts[i]);
        }
    }
    // Every window shows the detailed texts changing.
    QVERIFY(changes > 0 || type == RelativeDateFormat::NonTimeCritical);
}

// Where the text changes, from one anchor, in en_US.
void TestRelativeDateChange::boundaries_data()
{
    QTest::addColumn<RelativeDateFormat::Type>("type");
    QTest::addColumn<QDateTime>("anchorTime");
    QTest::addColumn<QDateTime>("dateTime");
    QTest::addColumn<QDateTime>("expected");

    const QDateTime anchor = at(2027, 6, 20, 10, 0);
    const auto critical = RelativeDateFormat::TimeCritical;
    const auto daily = RelativeDateFormat::NonTimeCritical;
    // Counts ahead drop the fraction, so 3 hours 30 minutes reads as 3 hours. At 10:30 exactly 3
    // hours are left and the text still holds; it turns one millisecond later.
    QTest::newRow("in 3 hours, until less than 3 hours are left")
        << critical << anchor << at(2027, 6, 20, 13, 30) << at(2027, 6, 20, 10, 30, 0, 1);
    QTest::newRow("in 5 minutes, until less than 5 are left")
        << critical << anchor << at(2027, 6, 20, 10, 5) << at(2027, 6, 20, 10, 0, 0, 1);
    // Counts back turn on the full unit, without the extra millisecond: at 10:01:00.000 the sixth
    // minute since 09:55 is complete.
    QTest::newRow("5 minutes ago, until the sixth is full")
        << critical << anchor << at(2027, 6, 20, 9, 55) << at(2027, 6, 20, 10, 1);
    QTest::newRow("2 hours ago, until the third is full")
        << critical << anchor << at(2027, 6, 20, 7, 40) << at(2027, 6, 20, 10, 40);
    // 22 and a half hours have passed at the anchor. The 23rd would be full at midnight too, but
    // by then the date-time lies on the previous day and is no longer counted in hours.
    QTest::newRow("hours ago, until midnight")
        << critical << at(2027, 6, 20, 23, 30) << at(2027, 6, 20, 1, 0) << at(2027, 6, 21, 0, 0);
    QTest::newRow("tomorrow, until midnight")
        << critical << anchor << at(2027, 6, 21, 21, 30) << at(2027, 6, 21, 0, 0);
    // Three and two days ahead share the weekday text, so midnight of 21 June changes nothing; on
    // 22 June the date-time becomes tomorrow.
    QTest::newRow("weekday, until the day before")
        << critical << anchor << at(2027, 6, 23, 21, 30) << at(2027, 6, 22, 0, 0);
    QTest::newRow("month and day, until three days before")
        << daily << anchor << at(2027, 6, 28, 8, 0) << at(2027, 6, 25, 0, 0);
    QTest::newRow("yesterday, until two days after")
        << daily << anchor << at(2027, 6, 19, 8, 0) << at(2027, 6, 21, 0, 0);
    QTest::newRow("a weekday ago, until four days after")
        << daily << anchor << at(2027, 6, 17, 8, 0) << at(2027, 6, 21, 0, 0);
    QTest::newRow("month and day ago, until the year ends")
        << daily << anchor << at(2027, 3, 1, 8, 0) << at(2028, 1, 1, 0, 0);
    // Four days after would be 2 January, but the new year comes first and decides.
    QTest::newRow("a weekday ago, until the year ends")
        << critical << at(2027, 12, 31, 10, 0) << at(2027, 12, 29, 8, 0) << at(2028, 1, 1, 0, 0);
    QTest::newRow("next year, until it begins")
        << daily << anchor << at(2028, 3, 1, 8, 0) << at(2028, 1, 1, 0, 0);
    QTest::newRow("today, until midnight")
        << daily << anchor << at(2027, 6, 20, 8, 0) << at(2027, 6, 21, 0, 0);
}

void TestRelativeDateChange::boundaries()
{
    QFETCH(RelativeDateFormat::Type, type);
    QFETCH(QDateTime, anchorTime);
    QFETCH(QDateTime, dateTime);
    QFETCH(QDateTime, expected);

    RelativeDateFormatter formatter(type);
    formatter.setAnchorTime(anchorTime);
    QCOMPARE(formatter.nextChange(dateTime), expected);
}

// Month and year of a past year stay for every later anchor.
void TestRelativeDateChange::neverChanges()
{
    RelativeDateFormatter formatter;
    // The anchor is exactly one minute after the date-time. Any closer and the detailed text would
    // still be the word for now, which does change.
    formatter.setAnchorTime(at(2027, 1, 1, 0, 0));
    QCOMPARE(formatter.nextChange(at(2026, 12, 31, 23, 59)), QDateTime());
    RelativeDateFormatter daily(RelativeDateFormat::NonTimeCritical);
    daily.setAnchorTime(at(2027, 6, 20, 10, 0));
    QCOMPARE(daily.nextChange(at(2026, 6, 20, 10, 0)), QDateTime());
}

// Asking changes nothing: no signal, the same anchor and texts.
void TestRelativeDateChange::keepsTheFormatterAsItIs()
{
    RelativeDateFormatter formatter;
    formatter.setLocale(QLocale(QStringLiteral("de_DE")));
    formatter.setClockFormat(ClockFormat::TwentyFourHour);
    formatter.setAnchorTime(at(2027, 6, 20, 10, 0));
    const QString before = formatter.format(at(2027, 6, 21, 21, 30));
    // The spy is made after the setters, so their own signals are not counted.
    QSignalSpy changed(&formatter, SIGNAL(changed()));
    QCOMPARE(formatter.nextChange(at(2027, 6, 21, 21, 30)), at(2027, 6, 21, 0, 0));
    QCOMPARE(changed.count(), 0);
    // Had the anchor been left at the midnight just found, 21:30 would read as a count of 21 hours
    // instead of tomorrow with a time.
    QCOMPARE(formatter.format(at(2027, 6, 21, 21, 30)), before);
}

// The result is in the anchor's time spec and lies after the anchor.
void TestRelativeDateChange::anchorTimeSpecs()
{
    RelativeDateFormatter formatter;
    const QDateTime utc(QDate(2027, 6, 20), QTime(10, 0), Qt::UTC);
    formatter.setAnchorTime(utc);
    const QDateTime next = formatter.nextChange(QDateTime(QDate(2027, 6, 20), QTime(9, 55), Qt::UTC));
    QCOMPARE(next, QDateTime(QDate(2027, 6, 20), QTime(10, 1), Qt::UTC));
    // QDateTime's equality compares instants, so the spec needs a check of its own.
    QCOMPARE(next.timeSpec(), Qt::UTC);

    const QTimeZone tokyo(QByteArrayLiteral("Asia/Tokyo"));
    // At 23:00 two hours have passed since 21:00, and the day ends in Tokyo one hour later, at
    // 15:00 UTC. A midnight taken in another zone would miss it.
    const QDateTime zoned(QDate(2027, 6, 20), QTime(23, 0), tokyo);
    formatter.setAnchorTime(zoned);
    const QDateTime midnight = formatter.nextChange(QDateTime(QDate(2027, 6, 20), QTime(21, 0), tokyo));
    QCOMPARE(midnight, QDateTime(QDate(2027, 6, 21), QTime(0, 0), tokyo));
    QCOMPARE(midnight.timeZone(), tokyo);

    // Berlin skips 02:00 to 03:00 on 28 March 2027: from 01:30, "30 minutes ago" for 01:00
    // turns when the wall clock passes 02:00, the moment it reads 03:00.
    const QDateTime beforeGap(QDate(2027, 3, 28), QTime(1, 30));
    formatter.setAnchorTime(beforeGap);
    const QDateTime across = formatter.nextChange(QDateTime(QDate(2027, 3, 28), QTime(1, 0)));
    // These are bounds, not an exact moment: the answer must come after 01:30 and no later than
    // 03:00, half an hour of elapsed time further on.
    QVERIFY(across > beforeGap);
    QVERIFY(across <= QDateTime(QDate(2027, 3, 28), QTime(3, 0)));
}

// A date-time years ahead changes when its year begins, in one step across every daylight-saving
// change on the way.
void TestRelativeDateChange::farAhead()
{
    RelativeDateFormatter formatter;
    formatter.setAnchorTime(at(2027, 6, 20, 10, 0));
    QCOMPARE(formatter.nextChange(at(2999, 6, 20, 10, 0)), at(2999, 1, 1, 0, 0));
}

void TestRelativeDateChange::invalidInput()
{
    RelativeDateFormatter formatter;
    // A new formatter is anchored at the current time, so only the date-time is invalid here;
    // below it is the anchor.
    QCOMPARE(formatter.nextChange(QDateTime()), QDateTime());
    formatter.setAnchorTime(QDateTime());
    QCOMPARE(formatter.nextChange(at(2027, 6, 20, 10, 0)), QDateTime());
    // The enumeration's values are 1 and 2. The constructor reports 5 with a critical message,
    // which is taken before nextChange() is called; no message is expected from the call itself.
    RelativeDateFormatter invalid(RelativeDateFormat::Type(5));
    VEMO_TAKE_MESSAGE(QtCriticalMsg, QRegularExpression(QStringLiteral(" called with invalid format type 5$")));
    QCOMPARE(invalid.nextChange(at(2027, 6, 20, 10, 0)), QDateTime());
}

VEMO_TEST_MAIN(TestRelativeDateChange)

#include "tst_relativedatechange.moc"
