// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

// The timer on the system clock and the live texts' shared clock built on it, on the real clock
// (which is what they are about): every date-time is placed relative to the current time, and the
// waits are bounded.

#include "livetextclock.h"
#include "relativedatetext.h"

#include <vemo/utility/i18n/RelativeDateFormatter>

#include <QtCore/QDateTime>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include <cerrno>
#include <ctime>
#include <memory>

using namespace vemo::utility::i18n;
using namespace vemo::utility::i18n::qml;

namespace {

std::unique_ptr<RelativeDateText> liveText(const QDateTime &dateTime)
{
    auto text = std::make_unique<RelativeDateText>();
    text->setDateTime(dateTime);
    return text;
}

// The text the C++ formatter gives for dateTime from the anchor.
QString textAt(const QDateTime &anchor, const QDateTime &dateTime)
{
    RelativeDateFormatter formatter;
    formatter.setAnchorTime(anchor);
    return formatter.format(dateTime);
}

} // namespace

class TestLiveTextClock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void timerFiresAtTheDeadline();
    void timerStops();
    void timerHearsTheClockSet();
    void sleepsUntilTheFirstChange();
    void sleepsWithoutAChange();
    void changesByItselfOnce();
};

// Once, when the system clock reads the deadline; at once for a deadline that has passed.
void TestLiveTextClock::timerFiresAtTheDeadline()
{
    WallClockTimer timer;
    QSignalSpy fired(&timer, &WallClockTimer::timeout);
    const qint64 deadline = QDateTime::currentMSecsSinceEpoch() + 150;
    timer.start(deadline);
    QVERIFY(fired.wait(5000));
    QVERIFY(QDateTime::currentMSecsSinceEpoch() >= deadline);
    QTest::qWait(200);
    QCOMPARE(fired.count(), 1);

    timer.start(deadline - 60000);
    QVERIFY(fired.wait(5000));
    QCOMPARE(fired.count(), 2);
}

void TestLiveTextClock::timerStops()
{
    WallClockTimer timer;
    QSignalSpy fired(&timer, &WallClockTimer::timeout);
    timer.start(QDateTime::currentMSecsSinceEpoch() + 100);
    timer.stop();
    QTest::qWait(300);
    QCOMPARE(fired.count(), 0);
}

// Setting the system clock, here to the time it reads, may move every deadline: the timer says so
// at once and stops, rather than firing at a deadline that now means another moment.
void TestLiveTextClock::timerHearsTheClockSet()
{
    WallClockTimer timer;
    QSignalSpy fired(&timer, &WallClockTimer::timeout);
    QSignalSpy clockSet(&timer, &WallClockTimer::clockChanged);
    timer.start(QDateTime::currentMSecsSinceEpoch() + 3600 * 1000);

    timespec now = {};
    clock_gettime(CLOCK_REALTIME, &now);
    if (clock_settime(CLOCK_REALTIME, &now) != 0) {
        if (errno == EPERM)
            QSKIP("setting the system clock needs the privilege to set it");
        QFAIL("clock_settime failed");
    }
    QVERIFY(clockSet.wait(5000));
    QCOMPARE(clockSet.count(), 1);
    QCOMPARE(fired.count(), 0);
}

// One deadline for all texts: the earliest moment any of them changes.
void TestLiveTextClock::sleepsUntilTheFirstChange()
{
    LiveTextClock *clock = LiveTextClock::instance();
    const QDateTime now = QDateTime::currentDateTime();
    // "5 minutes ago" until the sixth minute is full; "1 hour ago" until the second hour is.
    const QDateTime fiveMinutes = now.addMSecs(-(5 * 60 + 30) * 1000);
    const QDateTime oneHour = now.addSecs(-90 * 60);
    auto early = liveText(fiveMinutes);
    auto late = liveText(oneHour);
    QCOMPARE(clock->deadline(), fiveMinutes.addSecs(6 * 60).toMSecsSinceEpoch());
    early.reset();
    QCOMPARE(clock->deadline(), oneHour.addSecs(2 * 60 * 60).toMSecsSinceEpoch());
    late->setDateTime(QDateTime());
    QCOMPARE(late->text(), QString());
    QCOMPARE(clock->deadline(), qint64(-1));
}

// A text that never changes by itself leaves the timer far ahead, only listening for the clock
// being set; without texts it is off.
void TestLiveTextClock::sleepsWithoutAChange()
{
    LiveTextClock *clock = LiveTextClock::instance();
    auto lastYear = liveText(QDateTime::currentDateTime().addYears(-1).addDays(-1));
    QVERIFY(clock->deadline() > QDateTime::currentDateTime().addYears(200).toMSecsSinceEpoch());
    lastYear.reset();
    QCOMPARE(clock->deadline(), qint64(-1));
}

// 59.8 seconds ago is "now"; a moment later the text is "1 minute ago", after one change.
void TestLiveTextClock::changesByItselfOnce()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime dateTime = now.addMSecs(-59800);
    auto text = liveText(dateTime);
    QSignalSpy changed(text.get(), &RelativeDateText::textChanged);
    QCOMPARE(text->text(), textAt(now, dateTime));
    QCOMPARE(LiveTextClock::instance()->deadline(), dateTime.addSecs(60).toMSecsSinceEpoch());
    const QString later = textAt(dateTime.addSecs(60), dateTime);
    QVERIFY(later != text->text());
    QTRY_COMPARE_WITH_TIMEOUT(text->text(), later, 5000);
    QCOMPARE(changed.count(), 1);
    QTest::qWait(300);
    QCOMPARE(changed.count(), 1);
}

QTEST_GUILESS_MAIN(TestLiveTextClock)

#include "tst_livetextclock.moc"
