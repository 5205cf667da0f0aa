// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#include "datepattern_p.h"
#include "icureference.h"
#include "localedata_p.h"
#include "phrasetable_p.h"
#include "relativedate_p.h"
#include "resourceformatter_p.h"
#include "sharedformats_p.h"
#include "testmain.h"
#include "unicodestring_p.h"

#include <vemo/utility/i18n/CustomDateFormatter>
#include <vemo/utility/i18n/PercentageString>
#include <vemo/utility/i18n/RelativeDateFormatter>
#include <vemo/utility/i18n/StandardPatterns>

#include <QtTest/QtTest>

#include <unicode/calendar.h>
#include <unicode/errorcode.h>
#include <unicode/gregocal.h>
#include <unicode/numfmt.h>
#include <unicode/timezone.h>

#include <atomic>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

using namespace vemo::utility::i18n;
using vemo::test::MessageCapture;
using vemo::test::ScopedLocale;

namespace {

// Checks that dates, relative phrases, percentages and patterns come out the same from remembered
// data as when made anew, and that arithmetic shortcuts agree with ICU. References are either
// texts taken earlier from newly made formatters, or results of ICU objects built for the purpose
// by the helpers below and by IcuReference. Each slot ending in _data fills the rows that the slot
// of the same name fetches and compares, often asking twice so that the second answer can come
// from what the first left behind. The anchor and the table of kinds are constant, so the threaded
// slots read them without a lock. Qt Test runs the slots in declaration order, which matters where
// a locale must not have been used before.
const QDateTime anchor(QDate(2027, 6, 20), QTime(10, 0));

// One date-time for each row kind of both types.
struct Kind
{
    RelativeDateFormat::Type type;
    QDateTime dateTime;
};

// The six time-critical entries must stay first and in this order. Tests compare a time-critical
// formatter's list with mid(0, 6) of the list for all eight, and
// relativeTextsFollowTheClockFormat() picks rows 0 and 2 by index. Around the anchor of 20 June
// 10:00 they are 7 minutes before, 5 hours 2 minutes after, the next day, three days before,
// twelve days after and a date in the previous year.
const Kind kinds[] = {
    {RelativeDateFormat::TimeCritical, anchor.addSecs(-7 * 60)},
    {RelativeDateFormat::TimeCritical, anchor.addSecs(5 * 3600 + 120)},
    {RelativeDateFormat::TimeCritical, QDateTime(QDate(2027, 6, 21), QTime(21, 30))},
    {RelativeDateFormat::TimeCritical, QDateTime(QDate(2027, 6, 17), QTime(7, 5))},
    {RelativeDateFormat::TimeCritical, QDateTime(QDate(2027, 7, 2), QTime(8, 0))},
    {RelativeDateFormat::TimeCritical, QDateTime(QDate(2026, 11, 3), QTime(8, 0))},
    {RelativeDateFormat::NonTimeCritical, QDateTime(QDate(2027, 6, 19), QTime(23, 0))},
    {RelativeDateFormat::NonTimeCritical, QDateTime(QDate(2027, 6, 23), QTime(12, 0))},
};

// Makes a new formatter for each kind, so whatever one call can reuse from another is held outside
// the formatter. The overload below keeps one formatter instead and so also covers the state
// inside it.
QStringList relativeTexts(const QLocale &locale, ClockFormat::Type clock = ClockFormat::SystemDefault)
{
    QStringList texts;
    for (const Kind &kind : kinds) {
        RelativeDateFormatter formatter(kind.type);
        formatter.setLocale(locale);
        formatter.setClockFormat(clock);
        formatter.setAnchorTime(anchor);
        texts.append(formatter.format(kind.dateTime));
    }
    return texts;
}

// The texts of the formatter, which has the time-critical type, for the kinds of that type.
QStringList relativeTexts(RelativeDateFormatter &formatter)
{
    QStringList texts;
    for (const Kind &kind : kinds) {
        // The caller's formatter has a fixed type, so the two other kinds are skipped. The result
        // has six texts in table order, which is why it can be compared with the start of the full
        // list.
        if (kind.type == RelativeDateFormat::TimeCritical)
            texts.append(formatter.format(kind.dateTime));
    }
    return texts;
}

// ICU's own count of whole units, on a calendar made for this call.
int icuDifference(const QDateTime &from, const QDateTime &to, UCalendarDateFields unit,
                  UCalendarDateFields larger, bool remainderOnly)
{
    icu::ErrorCode status;
    icu::GregorianCalendar calendar(*icu::TimeZone::getGMT(), status);
    // Moves ICU's switch from the Julian calendar to the earliest possible date, which leaves a
    // purely Gregorian calendar. QDate counts that way for all years; with ICU's default switch in
    // October 1582 the two would disagree about earlier dates.
    calendar.setGregorianChange(U_DATE_MIN, status);
    // Reads the date and time shown on the clock as if they were UTC, to match the GMT calendar. A
    // change to or from daylight saving time between the two date-times therefore adds or removes
    // no hour.
    const auto wallClock = [](const QDateTime &dateTime) {
        return static_cast<UDate>(QDateTime(dateTime.date(), dateTime.time(), Qt::UTC).toMSecsSinceEpoch());
    };
    calendar.setTime(wallClock(from), status);
    // fieldDifference() also moves the calendar forward by the units it counted. Counting the
    // larger unit first thus leaves only the remainder for the second call: for 27.5 hours the
    // first call counts 1 day and moves the calendar by it, and the second finds 3 whole hours in
    // the 3.5 left. Without this step the answer is 27.
    if (remainderOnly) {
        calendar.fieldDifference(wallClock(to), larger, status);
        // ICU calls do nothing once the status holds an error, so a failure while counting the
        // larger unit would otherwise make the next count 0.
        status.reset();
    }
    return calendar.fieldDifference(wallClock(to), unit, status);
}

// ICU's own difference of a field, on a calendar made for this call.
int icuOffset(const QDateTime &from, const QDateTime &to, UCalendarDateFields field)
{
    icu::ErrorCode status;
    icu::GregorianCalendar calendar(*icu::TimeZone::getGMT(), status);
    calendar.setGregorianChange(U_DATE_MIN, status);
    // Both date-times go through the one calendar. Each call sets the time before it reads the
    // field, so the second reading does not depend on the first.
    const auto fieldAt = [&](const QDateTime &dateTime) {
        calendar.setTime(static_cast<UDate>(QDateTime(dateTime.date(), dateTime.time(), Qt::UTC).toMSecsSinceEpoch()),
                         status);
        return calendar.get(field, status);
    };
    const int start = fieldAt(from);
    // This subtracts field values and does not count elapsed units: from 23:59 to 00:01 the next
    // day the minutes give 1 - 59 = -58 and the hours 0 - 23 = -23, although only two minutes
    // pass.
    return fieldAt(to) - start;
}

QString icuPercentage(const char *locale, double value, int maxDigits, int minDigits)
{
    icu::ErrorCode status;
    icu::Locale icuLocale(locale);
    icuLocale.setKeywordValue("calendar", "gregorian", status);
    std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createPercentInstance(icuLocale, status));
    format->setMinimumFractionDigits(minDigits);
    // Set after the minimum on purpose: ICU lowers the minimum when the new maximum is below it,
    // so the maximum wins. With a maximum of 1 and a minimum of 3, the value 0.12345 gets one
    // fraction digit, 12.3 percent. In the opposite order the minimum would win and give three.
    format->setMaximumFractionDigits(maxDigits);
    icu::UnicodeString text;
    format->format(value, text);
    std::string utf8;
    text.toUTF8String(utf8);
    return QString::fromStdString(utf8);
}

} // namespace

// Lets the ICU enum travel through the test table's columns and QFETCH. The macro has to stand
// outside any namespace and before the first use of the type in addColumn().
Q_DECLARE_METATYPE(UCalendarDateFields)

class TestCaches : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after every test function and every data row, so a message is checked
    // against the row that caused it. A test that expects warnings has to take them before it
    // returns, as datesBeyondRememberedUnits() does.
    void cleanup() { VEMO_VERIFY_NO_UNEXPECTED_MESSAGES(); }

    // Stays the first test: ar_EG, for one, appears again in later tests, and running those
    // earlier would leave something of the locale in place before the cold texts are made.
    void relativeTextsColdAndWarm_data();
    void relativeTextsColdAndWarm();
    void relativeTextsFollowTheDefaultLocale();
    void relativeTextsFollowTheClockFormat();
    void customTextsFollowTheDefaultLocale();
    void directDifferenceMatchesIcu_data();
    void directDifferenceMatchesIcu();
    void directOffsetMatchesIcu_data();
    void directOffsetMatchesIcu();
    void phrasesKeptOnlyWhenValidAndQuiet();
    void phrasesFollowIcuDefaultLocale();
    void percentagesMatchAFreshFormat_data();
    void percentagesMatchAFreshFormat();
    void standardPatternsRepeat_data();
    void standardPatternsRepeat();
    void concurrentFormatting();
    void concurrentFirstUse();
    void manyLocalesInTurn();
    void resolutionOfPatterns_data();
    void resolutionOfPatterns();
    void rememberedTextsMatchIcu_data();
    void rememberedTextsMatchIcu();
    void rememberedCustomTextsMatchIcu_data();
    void rememberedCustomTextsMatchIcu();
    void datesBeyondRememberedUnits();
};

// Each locale is used first here, so the first texts are made with nothing of it cached.
void TestCaches::relativeTextsColdAndWarm_data()
{
    QTest::addColumn<QString>("locale");
    for (const char *name : {"nb_NO", "sr_Latn_BA", "zh_HK", "ar_EG", "hi_IN", "fr_CA"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestCaches::relativeTextsColdAndWarm()
{
    QFETCH(QString, locale);
    // Has to come before any other use of the locale in this function, since it is the run that
    // finds nothing prepared. The later runs are measured against it.
    const QStringList cold = relativeTexts(QLocale(locale));
    for (const QString &text : cold)
        QVERIFY(!text.isEmpty());
    QCOMPARE(relativeTexts(QLocale(locale)), cold);

    // The third pass keeps one formatter for all rows and runs it twice, so neither moving from
    // row to row nor repeating the whole list may change a text.
    RelativeDateFormatter timeCritical(RelativeDateFormat::TimeCritical);
    timeCritical.setLocale(QLocale(locale));
    timeCritical.setAnchorTime(anchor);
    const QStringList once = relativeTexts(timeCritical);
    QCOMPARE(relativeTexts(timeCritical), once);
    QCOMPARE(once, cold.mid(0, once.size()));
}

void TestCaches::relativeTextsFollowTheDefaultLocale()
{
    QStringList german;
    QStringList japanese;
    {
        ScopedLocale locale(QStringLiteral("de_AT"));
        german = relativeTexts(QLocale());
    }
    {
        ScopedLocale locale(QStringLiteral("ja_JP"));
        japanese = relativeTexts(QLocale());
    }
    // Guards the rest of the test: if both locales gave the same texts, the comparisons below
    // would pass even for a formatter that ignored the change.
    QVERIFY(german != japanese);

    // One formatter goes from German to Japanese and back to German. The return matters as much as
    // the first change, because it shows that nothing Japanese stays behind.
    // applyUserRegionLocale() is called again after each change of default; the custom formatter
    // in customTextsFollowTheDefaultLocale() gets no such call.
    RelativeDateFormatter formatter(RelativeDateFormat::TimeCritical);
    formatter.setAnchorTime(anchor);
    {
        ScopedLocale locale(QStringLiteral("de_AT"));
        formatter.applyUserRegionLocale();
        QCOMPARE(relativeTexts(formatter), german.mid(0, 6));
    }
    {
        ScopedLocale locale(QStringLiteral("ja_JP"));
        formatter.applyUserRegionLocale();
        QCOMPARE(relativeTexts(formatter), japanese.mid(0, 6));
    }
    {
        ScopedLocale locale(QStringLiteral("de_AT"));
        formatter.applyUserRegionLocale();
        QCOMPARE(relativeTexts(formatter), german.mid(0, 6));
    }
}

void TestCaches::relativeTextsFollowTheClockFormat()
{
    const QLocale locale(QStringLiteral("en_IE"));
    const QStringList twelve = relativeTexts(locale, ClockFormat::TwelveHour);
    const QStringList twentyFour = relativeTexts(locale, ClockFormat::TwentyFourHour);
    // The rows with a time of day differ; the others do not.
    QVERIFY(twelve.at(2) != twentyFour.at(2));
    QCOMPARE(twelve.at(0), twentyFour.at(0));

    RelativeDateFormatter formatter(RelativeDateFormat::TimeCritical);
    formatter.setLocale(locale);
    formatter.setAnchorTime(anchor);
    // Two rounds make the formatter enter each clock format twice, so the twelve-hour texts are
    // also checked after twenty-four-hour ones were made, and not just on a new formatter.
    for (int round = 0; round < 2; ++round) {
        formatter.setClockFormat(ClockFormat::TwelveHour);
        QCOMPARE(relativeTexts(formatter), twelve.mid(0, 6));
        formatter.setClockFormat(ClockFormat::TwentyFourHour);
        QCOMPARE(relativeTexts(formatter), twentyFour.mid(0, 6));
    }
}

void TestCaches::customTextsFollowTheDefaultLocale()
{
    const QDateTime dateTime(QDate(2027, 3, 9), QTime(16, 45));
    const QString skeleton = QStringLiteral("yMMMMEEEEd");
    QString finnish;
    QString korean;
    {
        ScopedLocale locale(QStringLiteral("fi_FI"));
        finnish = CustomDateFormatter(skeleton).format(dateTime);
    }
    {
        ScopedLocale locale(QStringLiteral("ko_KR"));
        korean = CustomDateFormatter(skeleton).format(dateTime);
    }
    QVERIFY(!finnish.isEmpty());
    QVERIFY(finnish != korean);

    // The formatter is told nothing about the locale changes: it has to notice the new default
    // inside format(). Over two rounds it sees Finnish, Korean, Finnish, Korean, and the doubled
    // Finnish call checks a repeat with no change in between.
    CustomDateFormatter formatter(skeleton);
    for (int round = 0; round < 2; ++round) {
        {
            ScopedLocale locale(QStringLiteral("fi_FI"));
            QCOMPARE(formatter.format(dateTime), finnish);
            QCOMPARE(formatter.format(dateTime), finnish);
        }
        {
            ScopedLocale locale(QStringLiteral("ko_KR"));
            QCOMPARE(formatter.format(dateTime), korean);
        }
    }
}

// The measures count fixed-length units without a calendar where that is exact; ICU's search
// must agree everywhere, also around the limits of the shortcut.
void TestCaches::directDifferenceMatchesIcu_data()
{
    QTest::addColumn<QDateTime>("from");
    QTest::addColumn<QDateTime>("to");
    // Carried as an int, which needs no metatype declaration of its own, and cast back to
    // RelativeDateElement::Type in the test.
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("remainderOnly");
    QTest::addColumn<UCalendarDateFields>("unit");
    QTest::addColumn<UCalendarDateFields>("larger");

    // The odd seconds and milliseconds separate whole units from field changes: 59999 ms later the
    // clock reads 10:01:30.249, so the minute field has moved by 1 while no whole minute has
    // passed.
    const QDateTime base(QDate(2027, 6, 20), QTime(10, 0, 30, 250));
    struct Span
    {
        const char *tag;
        QDateTime to;
    };
    // Offsets of both signs check that counts are cut towards zero: 27.5 hours earlier is -27
    // hours, or -3 below the day. The far dates lie on both sides of 10^15 ms from 1970, which
    // falls in the year 33658: the years 31000 and -28000 are inside, the year 33700 is outside.
    const Span spans[] = {
        {"same instant", base},
        {"just under a minute later", base.addMSecs(59999)},
        {"a minute later", base.addSecs(60)},
        {"a minute earlier", base.addSecs(-60)},
        {"just under a minute earlier", base.addMSecs(-59999)},
        {"27.5 hours later", base.addSecs(99000)},
        {"27.5 hours earlier", base.addSecs(-99000)},
        {"across a leap day", QDateTime(QDate(2028, 3, 1), QTime(0, 0))},
        {"2040 years later", base.addYears(2040)},
        {"2045 years later", base.addYears(2045)},
        {"2045 years earlier", base.addYears(-2045)},
        {"before the Gregorian reform", QDateTime(QDate(1400, 2, 28), QTime(23, 59))},
        {"year 31000", QDateTime(QDate(31000, 1, 1), QTime(0, 0))},
        {"year 33700", QDateTime(QDate(33700, 1, 1), QTime(0, 0))},
        {"year -28000", QDateTime(QDate(-28000, 1, 1), QTime(0, 0))},
        {"just inside the exact range", QDateTime::fromMSecsSinceEpoch(qint64(1000000000000000) - 1, Qt::UTC)},
        {"just outside the exact range", QDateTime::fromMSecsSinceEpoch(qint64(1000000000000000), Qt::UTC)},
    };
    struct Measure
    {
        const char *tag;
        RelativeDateElement::Type type;
        bool remainderOnly;
        UCalendarDateFields unit;
        // Used only when remainderOnly is true, as the unit that is counted off first. The other
        // rows fill it in because every row needs a value in each column.
        UCalendarDateFields larger;
    };
    const Measure measures[] = {
        {"minutes", RelativeDateElement::Minutes, false, UCAL_MINUTE, UCAL_HOUR},
        {"minutes below the hour", RelativeDateElement::Minutes, true, UCAL_MINUTE, UCAL_HOUR},
        {"hours", RelativeDateElement::Hours, false, UCAL_HOUR, UCAL_DATE},
        {"hours below the day", RelativeDateElement::Hours, true, UCAL_HOUR, UCAL_DATE},
        {"days", RelativeDateElement::NamedDays, false, UCAL_DATE, UCAL_MONTH},
        {"days below the month", RelativeDateElement::NamedDays, true, UCAL_DATE, UCAL_MONTH},
    };
    // Every span meets every measure, 17 times 6 or 102 rows, and the tag names both parts so that
    // a failure shows which pair it was.
    for (const Span &span : spans) {
        for (const Measure &measure : measures) {
            QTest::addRow("%s, %s", span.tag, measure.tag)
                << base << span.to << int(measure.type) << measure.remainderOnly << measure.unit
                << measure.larger;
        }
    }
}

void TestCaches::directDifferenceMatchesIcu()
{
    QFETCH(QDateTime, from);
    QFETCH(QDateTime, to);
    QFETCH(int, type);
    QFETCH(bool, remainderOnly);
    QFETCH(UCalendarDateFields, unit);
    QFETCH(UCalendarDateFields, larger);

    const auto element = RelativeDateElement::Type(type);
    QCOMPARE(RelativeDate::difference(from, to, element, remainderOnly),
             icuDifference(from, to, unit, larger, remainderOnly));
    // The reverse direction is not just the negated result. From 20 June 2027 10:00:30 to 1 March
    // 2028 there are 8 months and then 9 whole days; going back, 8 months lead to 1 July and 10
    // whole days remain, so the days below the month are 9 one way and -10 the other.
    QCOMPARE(RelativeDate::difference(to, from, element, remainderOnly),
             icuDifference(to, from, unit, larger, remainderOnly));
}

// The field offsets are integer arithmetic on QDate's and QTime's fields within some 30,000 years
// of 1970, and ICU's beyond; both must agree with ICU's calendar on either side of that limit,
// across the eras and the Gregorian reform.
void TestCaches::directOffsetMatchesIcu_data()
{
    QTest::addColumn<QDateTime>("from");
    QTest::addColumn<QDateTime>("to");

    const QDateTime base(QDate(2027, 6, 20), QTime(10, 0, 30, 250));
    // 10^15 ms from 1970 falls in the year 33658, minus 10^15 ms in the year -29719.
    const QDateTime limit = QDateTime::fromMSecsSinceEpoch(qint64(1000000000000000), Qt::UTC);
    const QDateTime negativeLimit = QDateTime::fromMSecsSinceEpoch(-qint64(1000000000000000), Qt::UTC);
    QTest::newRow("same instant") << base << base;
    QTest::newRow("across midnight") << QDateTime(QDate(2027, 6, 20), QTime(23, 59)) << QDateTime(QDate(2027, 6, 21), QTime(0, 1));
    // One minute passes, yet every field moves a long way: minutes 0 - 59 = -59, hours 0 - 23 =
    // -23, days 1 - 365 = -364, and the year by 1.
    QTest::newRow("across the year end") << QDateTime(QDate(2026, 12, 31), QTime(23, 59)) << QDateTime(QDate(2027, 1, 1), QTime(0, 0));
    QTest::newRow("leap day") << QDateTime(QDate(2028, 2, 29), QTime(12, 0)) << QDateTime(QDate(2028, 12, 31), QTime(12, 0));
    QTest::newRow("before the reform") << base << QDateTime(QDate(1582, 10, 4), QTime(7, 45));
    // QDate has no year 0 and calls 1 BC the year -1, while ICU's extended year calls it 0. The
    // expected year offset is therefore 1 - 0 = 1, where subtracting QDate's years directly would
    // give 2.
    QTest::newRow("1 BC to AD 1") << QDateTime(QDate(-1, 12, 31), QTime(23, 0)) << QDateTime(QDate(1, 1, 1), QTime(1, 0));
    QTest::newRow("year -28000") << base << QDateTime(QDate(-28000, 3, 1), QTime(0, 0));
    QTest::newRow("just inside the limit") << base << limit.addMSecs(-1);
    QTest::newRow("at the limit") << base << limit;
    QTest::newRow("just inside the negative limit") << base << negativeLimit.addMSecs(1);
    QTest::newRow("at the negative limit") << base << negativeLimit;
    // The only row with one date-time inside the limit and the other beyond it, within three
    // minutes of each other, so the fields obtained in the two ways have to fit together in one
    // subtraction.
    QTest::newRow("either side of the limit") << limit.addSecs(-90) << limit.addSecs(90);
}

void TestCaches::directOffsetMatchesIcu()
{
    QFETCH(QDateTime, from);
    QFETCH(QDateTime, to);

    // Hours are paired with the hour of the day, 0 to 23, because values of the field are
    // subtracted. The difference test can use UCAL_HOUR, since there it is only a length to count
    // in; here its 0 to 11 would lose the half of the day.
    const struct
    {
        RelativeDateElement::Type type;
        UCalendarDateFields field;
    } fields[] = {{RelativeDateElement::Minutes, UCAL_MINUTE},
                  {RelativeDateElement::Hours, UCAL_HOUR_OF_DAY},
                  {RelativeDateElement::NamedDays, UCAL_DAY_OF_YEAR},
                  {RelativeDateElement::Years, UCAL_EXTENDED_YEAR}};
    for (const auto &field : fields) {
        QCOMPARE(RelativeDate::offset(from, to, field.type), icuOffset(from, to, field.field));
        QCOMPARE(RelativeDate::offset(to, from, field.type), icuOffset(to, from, field.field));
        // RelativeDistance offers the same offsets from an object that was given both date-times,
        // and must agree with the static function.
        QCOMPARE(RelativeDistance(from, to).offset(field.type), icuOffset(from, to, field.field));
    }
}

void TestCaches::phrasesKeptOnlyWhenValidAndQuiet()
{
    // No earlier test names this locale, which the check for missing phrases below relies on:
    // formatting hours for it beforehand could already have filled the table.
    const QLocale locale(QStringLiteral("pt_AO"));
    const std::shared_ptr<const LocaleData> data = LocaleData::of(locale).shared_from_this();
    QVERIFY(!data->phrases(RelativeDateElement::Hours));

    std::unique_ptr<ResourceFormatter> formatter(new ResourceFormatter(locale, RelativeDateElement::Hours));
    QVERIFY(formatter->isValid());
    // The last argument is what refuses the formatter here: it is valid, but false is passed, so
    // nothing is kept and the result is null. The same kind of formatter with true is accepted
    // below.
    QVERIFY(!data->keepPhrases(RelativeDateElement::Hours, std::move(formatter), false));
    QVERIFY(!data->phrases(RelativeDateElement::Hours));

    formatter.reset(new ResourceFormatter(locale, RelativeDateElement::Hours));
    // Taken before the formatter is moved into the table, as it cannot be asked through this
    // pointer afterwards.
    const QString expected = formatter->format(-3);
    const PhraseTable *kept = data->keepPhrases(RelativeDateElement::Hours, std::move(formatter), true);
    QVERIFY(kept);
    // Compares addresses, not texts: the data held here and a new lookup of the locale must both
    // lead to the very table that keepPhrases() returned.
    QCOMPARE(data->phrases(RelativeDateElement::Hours), kept);
    QCOMPARE(LocaleData::of(locale).phrases(RelativeDateElement::Hours), kept);
    QCOMPARE(kept->format(-3), expected);
    QCOMPARE(kept->format(-3), expected);
    // Counts beyond the kept ones are asked of the formatter.
    QCOMPARE(kept->format(-3000), ResourceFormatter(locale, RelativeDateElement::Hours).format(-3000));
}

// The walk falls back to ICU's default locale for a locale without data of its own, so its
// data read under one default is not used under another; other locales' data stays.
void TestCaches::phrasesFollowIcuDefaultLocale()
{
    // Latin has no data of its own in ICU: its phrases are the default locale's.
    const QLocale throughDefault(QStringLiteral("la"));
    // Holding a shared pointer keeps this data object alive through the change of default below,
    // so its address can be compared with what later lookups return.
    const std::shared_ptr<const LocaleData> data = LocaleData::of(throughDefault).shared_from_this();
    std::unique_ptr<ResourceFormatter> formatter(new ResourceFormatter(throughDefault, RelativeDateElement::Minutes));
    const PhraseTable *kept = data->keepPhrases(RelativeDateElement::Minutes, std::move(formatter), true);
    QVERIFY(kept);
    QVERIFY(data->isCurrent());

    const QLocale ownData(QStringLiteral("pt_MZ"));
    const std::shared_ptr<const LocaleData> own = LocaleData::of(ownData).shared_from_this();
    formatter.reset(new ResourceFormatter(ownData, RelativeDateElement::Minutes));
    const PhraseTable *keptOwn = own->keepPhrases(RelativeDateElement::Minutes, std::move(formatter), true);
    QVERIFY(keptOwn);
    {
        ScopedLocale other(QStringLiteral("sv_SE"));
        QVERIFY(!data->isCurrent());
        // Under the other default, the lookup must give a different object, and that object starts
        // without minute phrases. Handing out the old one would show phrases read through the
        // previous default.
        QVERIFY(LocaleData::of(throughDefault).shared_from_this() != data);
        QVERIFY(!LocaleData::of(throughDefault).phrases(RelativeDateElement::Minutes));
        // A locale with data of its own reads the same whatever the default.
        QVERIFY(own->isCurrent());
        QCOMPARE(LocaleData::of(ownData).phrases(RelativeDateElement::Minutes), keptOwn);
    }
    QVERIFY(data->isCurrent());
    // Back under the first default, the earlier object becomes current again and is found with its
    // table, by address, so nothing was read anew or overwritten in the meantime.
    QCOMPARE(LocaleData::of(throughDefault).shared_from_this(), data);
    QCOMPARE(LocaleData::of(throughDefault).phrases(RelativeDateElement::Minutes), kept);
}

void TestCaches::percentagesMatchAFreshFormat_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("maxDigits");
    QTest::addColumn<int>("minDigits");
    QTest::newRow("de_CH 2/0") << QStringLiteral("de_CH") << 0.12345 << 2 << 0;
    QTest::newRow("de_CH 0/0") << QStringLiteral("de_CH") << 0.12345 << 0 << 0;
    QTest::newRow("de_CH 1/3") << QStringLiteral("de_CH") << 0.12345 << 1 << 3;
    // Asks for the digits of the first row again after rows with 0/0 and 1/3 in the same locale,
    // so digit settings left behind by those would show up here.
    QTest::newRow("de_CH 2/0 again") << QStringLiteral("de_CH") << 0.5 << 2 << 0;
    QTest::newRow("fr_FR 3/2") << QStringLiteral("fr_FR") << -1.5 << 3 << 2;
    QTest::newRow("ar_EG 1/1") << QStringLiteral("ar_EG") << 0.873 << 1 << 1;
    QTest::newRow("tr_TR 0/2") << QStringLiteral("tr_TR") << 0.25 << 0 << 2;
    // Remembered by bit pattern: zero and negative zero, and NaN, each keep their own text.
    QTest::newRow("en_US zero") << QStringLiteral("en_US") << 0.0 << 0 << 0;
    // 0.0 == -0.0 holds in C++, so a lookup that compared values would return the text of the row
    // before.
    QTest::newRow("en_US negative zero") << QStringLiteral("en_US") << -0.0 << 0 << 0;
    QTest::newRow("en_US NaN") << QStringLiteral("en_US") << qQNaN() << 0 << 0;
    QTest::newRow("en_US infinity") << QStringLiteral("en_US") << qInf() << 0 << 0;
}

void TestCaches::percentagesMatchAFreshFormat()
{
    QFETCH(QString, locale);
    QFETCH(double, value);
    QFETCH(int, maxDigits);
    QFETCH(int, minDigits);
    const QString expected = icuPercentage(locale.toLatin1().constData(), value, maxDigits, minDigits);
    // The same request twice against one expected text: the first call may have to make the text,
    // the second may find it remembered, and both have to equal a format built only for this row.
    QCOMPARE(toPercentageString(QLocale(locale), value, maxDigits, minDigits), expected);
    QCOMPARE(toPercentageString(QLocale(locale), value, maxDigits, minDigits), expected);
}

void TestCaches::standardPatternsRepeat_data()
{
    QTest::addColumn<QString>("locale");
    for (const char *name : {"en_US", "de_CH", "zh_TW", "ko_KR"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestCaches::standardPatternsRepeat()
{
    QFETCH(QString, locale);
    const QLocale qtLocale(locale);
    for (const DateFormat::Type type : {DateFormat::Short, DateFormat::Medium, DateFormat::Long, DateFormat::Full}) {
        const QString date = dateFormat(qtLocale, type);
        const QString time = timeFormat(qtLocale, type);
        const QString dateTime = dateTimeFormat(qtLocale, type);
        // Without this check, two empty answers would count as a correct repeat.
        QVERIFY(!date.isEmpty());
        QCOMPARE(dateFormat(qtLocale, type), date);
        QCOMPARE(timeFormat(qtLocale, type), time);
        QCOMPARE(dateTimeFormat(qtLocale, type), dateTime);
    }
}

// Formatters of several locales on several threads at once give the texts one thread gives.
void TestCaches::concurrentFormatting()
{
    const QStringList names{QStringLiteral("en_US"), QStringLiteral("de_CH"), QStringLiteral("it_IT"),
                            QStringLiteral("pl_PL")};
    // Filled on this thread before the others start and only read afterwards, so the threads can
    // share it without a lock.
    QList<QStringList> expected;
    for (const QString &name : names)
        expected.append(relativeTexts(QLocale(name), ClockFormat::TwentyFourHour));

    std::vector<std::thread> threads;
    // One counter for each thread, so no two threads write to the same element. The threads count
    // instead of using QCOMPARE, which on failure returns from the enclosing function and would
    // here merely leave the lambda.
    std::vector<int> mismatches(8, 0);
    for (int t = 0; t < 8; ++t) {
        // The thread number is captured by value, because the loop changes it while the threads
        // are running. The other captured objects outlive the threads, which are joined below.
        threads.emplace_back([&, t] {
            for (int round = 0; round < 20; ++round) {
                // Shifts the locale every round and starts each thread at its own offset: thread 1
                // takes 1, 2, 3, 0 and so on. With eight threads and four names, threads 1 and 5
                // ask for the same locale in the same round.
                const int index = (t + round) % names.size();
                if (relativeTexts(QLocale(names.at(index)), ClockFormat::TwentyFourHour) != expected.at(index))
                    ++mismatches[std::size_t(t)];
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    for (int count : mismatches)
        QCOMPARE(count, 0);
}

// The texts of every kind of call for the locale: relative rows, custom skeletons, percentages
// of several digit counts and the standard patterns.
QStringList everyKindOfText(const QLocale &locale)
{
    QStringList texts = relativeTexts(locale, ClockFormat::TwentyFourHour);
    for (const char *skeleton : {"yMMMd", "EEEEHm", "MMMMd"})
        texts.append(DatePattern::formatFromPattern(DatePattern::patternFromSkeleton(QString::fromLatin1(skeleton), locale),
                                                    anchor, locale));
    // The value grows with the digits, so each text is distinct: 0.123456 with none is 12 percent,
    // 0.246912 with one is 24.7 and 0.370368 with two is 37.04.
    for (int digits = 0; digits < 3; ++digits)
        texts.append(toPercentageString(locale, 0.123456 * (digits + 1), digits, 0));
    texts.append(dateTimeFormat(locale, DateFormat::Long));
    texts.append(timeFormat(locale, DateFormat::Short));
    return texts;
}

// Threads that meet a locale's data for the first time at once, each filling its parts, all get
// the texts that one thread gets afterwards.
void TestCaches::concurrentFirstUse()
{
    const QStringList names{QStringLiteral("ko_KR"), QStringLiteral("nl_BE"), QStringLiteral("cs_CZ"),
                            QStringLiteral("el_GR")};
    // Starting gate: each thread counts itself in and then spins until the count reaches 0, so
    // that they all begin together. The number must equal the number of threads started; with
    // fewer threads the loop would not end.
    std::atomic<int> waiting{8};
    // Sized before the threads start, so the vector does not reallocate under them, and each
    // thread appends only to its own list.
    std::vector<QList<QStringList>> results(8);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            waiting.fetch_sub(1);
            while (waiting.load() > 0) {
            }
            for (int i = 0; i < names.size(); ++i)
                results[std::size_t(t)].append(everyKindOfText(QLocale(names.at((i + t) % names.size()))));
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    for (int t = 0; t < 8; ++t) {
        for (int i = 0; i < names.size(); ++i) {
            // Made after all threads have ended, so that the single-threaded run cannot prepare
            // the locales for them. The index formula has to match the one in the thread, since
            // result i of thread t belongs to name (i + t) % 4.
            const QStringList expected = everyKindOfText(QLocale(names.at((i + t) % names.size())));
            QVERIFY(!expected.contains(QString()));
            QCOMPARE(results[std::size_t(t)].at(i), expected);
        }
    }
}

// More locales than a thread keeps copies of formats for, in turn and again: the texts stay
// those of a fresh ICU object.
void TestCaches::manyLocalesInTurn()
{
    const QList<QLocale> all = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyCountry);
    QList<QLocale> locales;
    // Takes every second locale to spread the choice over more of the list, and stops at 300 to
    // limit the run time, as every locale is compared with new ICU objects in both rounds.
    for (int i = 0; i < all.size() && locales.size() < 300; i += 2)
        locales.append(all.at(i));
    const QString pattern = QStringLiteral("MMMd");
    // The second round returns to each locale after all the others were used, so formats that were
    // dropped in between have to be made again with the same result.
    for (int round = 0; round < 2; ++round) {
        for (const QLocale &locale : locales) {
            const QString name = locale.bcp47Name();
            QCOMPARE(DatePattern::formatFromPattern(pattern, anchor, locale),
                     vemo::test::IcuReference::formatPattern(name, pattern, anchor));
            QCOMPARE(toPercentageString(locale, 0.25, 0, 0), icuPercentage(name.toLatin1().constData(), 0.25, 0, 0));
        }
    }
}

// A pattern's texts are remembered by the date cut down to the finest unit the pattern shows.
void TestCaches::resolutionOfPatterns_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<double>("resolution");

    QTest::newRow("month and day") << "MMM d" << 86400000.0;
    // A day is the coarsest step in this table: a pattern that shows only month and year, or only
    // literal text, still counts in days of 86400000 ms.
    QTest::newRow("month and year") << "MMMM y" << 86400000.0;
    QTest::newRow("weekday and time") << QString::fromUtf8("EEE h:mm\u202Fa") << 60000.0;
    QTest::newRow("day period") << "h:mm B" << 60000.0;
    QTest::newRow("seconds") << "HH:mm:ss" << 1000.0;
    QTest::newRow("fraction") << "ss.SSS" << 1.0;
    QTest::newRow("zone adds nothing") << "MMM d zzzz" << 86400000.0;
    // A doubled quote inside quoted text is an apostrophe, so only h and d are pattern letters
    // here, and h gives a minute. Were the quoted text read as letters, the l in it would give 1
    // ms, as the next row shows.
    QTest::newRow("quoted letters add nothing") << "'at' h 'o''clock' d" << 60000.0;
    // A letter that is not recognised gives the finest step, 1 ms, so texts are shared only
    // between equal instants and a field that changes quickly cannot show a stale value.
    QTest::newRow("unknown letter") << "d l" << 1.0;
    QTest::newRow("literal text only") << "'today'" << 86400000.0;
}

void TestCaches::resolutionOfPatterns()
{
    QFETCH(QString, pattern);
    QFETCH(double, resolution);

    QCOMPARE(SharedDateFormat::resolutionOf(toUnicodeString(pattern)), resolution);
}

// Remembered texts are the texts ICU gives: date-times on the same day, minute or second, before
// and after the epoch and across the Gregorian reform of 1582, each against a fresh ICU format.
void TestCaches::rememberedTextsMatchIcu_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("pattern");

    for (const char *locale : {"en_US", "de_CH", "ja_JP", "ar_EG"}) {
        for (const char *skeleton : {"MMMd", "yMMMM", "Ejm", "Hms", "EEEE", "yMdBhm"}) {
            // The pattern is ICU's own choice for the locale, so the test hands the same finished
            // pattern to both sides and compares only the formatting.
            QTest::addRow("%s %s", locale, skeleton)
                << QString::fromLatin1(locale)
                << vemo::test::IcuReference::bestPattern(QString::fromLatin1(locale), QString::fromLatin1(skeleton));
        }
    }
}

void TestCaches::rememberedTextsMatchIcu()
{
    QFETCH(QString, locale);
    QFETCH(QString, pattern);

    // The steps reach 298 * 780 s, about 2.7 days, past each start. The third start is the last
    // minute before 15 October 1582 and so runs across the reform; on a UTC clock the second runs
    // across the epoch, from negative to positive milliseconds. The year -44 is 44 BC.
    const QList<QDateTime> starts = {QDateTime(QDate(2027, 6, 20), QTime(0, 0)),
                                     QDateTime(QDate(1969, 12, 31), QTime(23, 58)),
                                     QDateTime(QDate(1582, 10, 14), QTime(23, 59)),
                                     QDateTime(QDate(-44, 3, 15), QTime(12, 0))};
    const QLocale qtLocale(locale);
    for (const QDateTime &start : starts) {
        // Steps of 7 seconds and 13 minutes revisit days, minutes and seconds in changing orders.
        for (int step = 0; step < 300; ++step) {
            // Odd steps move by 7 s each and even ones by 13 minutes, so the time jumps back and
            // forth: steps 0 to 3 are 0 s, 7 s, 26 min and 21 s after the start. Step 3 thus
            // returns to the minute of step 1 after another minute was formatted.
            const QDateTime dateTime = start.addSecs(qint64(step) * (step % 2 ? 7 : 13 * 60));
            QCOMPARE(DatePattern::formatFromPattern(pattern, dateTime, qtLocale),
                     vemo::test::IcuReference::formatPattern(locale, pattern, dateTime));
        }
    }
}

// A custom formatter remembers the texts of its current formatter only: every text equals ICU's,
// across days and minutes and after the skeleton or the default locale changes.
void TestCaches::rememberedCustomTextsMatchIcu_data()
{
    QTest::addColumn<QString>("locale");

    for (const char *locale : {"en_US", "de_CH", "ja_JP"})
        QTest::newRow(locale) << QString::fromLatin1(locale);
}

void TestCaches::rememberedCustomTextsMatchIcu()
{
    QFETCH(QString, locale);

    // Declared before the formatter, so the default locale is in place when the formatter is made.
    ScopedLocale scoped(locale);
    CustomDateFormatter formatter;
    // Shortly before midnight, so that the steps change the day in both directions: step 2 is 22
    // minutes later, at 00:02 on the 21st, and step 3 is back at 23:40:51 on the 20th.
    const QDateTime start(QDate(2027, 6, 20), QTime(23, 40));
    // One formatter goes through all the skeletons and ends with the one it began with, so texts
    // remembered for an earlier skeleton would be noticed in a later round.
    for (const QString &skeleton : {QStringLiteral("MMMd"), QStringLiteral("yMMMMEEEEd"), QStringLiteral("hms"),
                                    QStringLiteral("jm"), QStringLiteral("MMMd")}) {
        formatter.setSkeleton(skeleton);
        for (int step = 0; step < 200; ++step) {
            const QDateTime dateTime = start.addSecs(qint64(step) * (step % 2 ? 17 : 11 * 60));
            QCOMPARE(formatter.format(dateTime), vemo::test::IcuReference::skeletonText(locale, skeleton, dateTime));
        }
    }
    // Changes the default while the formatter still holds the last skeleton of the list, MMMd,
    // which the expected text below has to name as well. Being declared later, this object is
    // destroyed before the outer one.
    ScopedLocale french(QStringLiteral("fr_FR"));
    QCOMPARE(formatter.format(start), vemo::test::IcuReference::skeletonText(QStringLiteral("fr_FR"), QStringLiteral("MMMd"), start));
}

// Dates whose count of units does not fit 64 bits are formatted without being remembered.
void TestCaches::datesBeyondRememberedUnits()
{
    const QLocale german(QStringLiteral("de_DE"));
    for (const qint64 msecs : {std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min(),
                               qint64(4.0e18), qint64(-4.0e18)}) {
        const QDateTime dateTime = QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC);
        for (const QString &pattern : {QStringLiteral("HHimss"), QStringLiteral("MMM d")}) {
            // The two calls are compared only with each other: the point is that a repeat at the
            // ends of the 64-bit range gives the same text, whatever that text is.
            const QString first = DatePattern::formatFromPattern(pattern, dateTime, german);
            QCOMPARE(DatePattern::formatFromPattern(pattern, dateTime, german), first);
        }
        // The result is ignored, because whether a warning appears depends on whether Qt regards
        // the date-time as valid. One that was logged has to be taken here, before cleanup() looks
        // for leftovers.
        MessageCapture::instance().take(QtWarningMsg, MessageCapture::signatureLine(
                                                          QStringLiteral("DatePattern::formatFromPattern"),
                                                          QStringLiteral("called with invalid date-time")));
        CustomDateFormatter custom(QStringLiteral("yMMMdjms"));
        QCOMPARE(custom.format(dateTime), custom.format(dateTime));
        // Both calls above can log a warning, so this takes them until none is left. The condition
        // does all the work and the body stays empty.
        while (MessageCapture::instance().take(QtWarningMsg, MessageCapture::signatureLine(
                                                                 QStringLiteral("CustomDateFormatter::format"),
                                                                 QStringLiteral("called with invalid date-time")))) {
        }
    }
}

VEMO_TEST_MAIN(TestCaches)

#include "tst_caches.moc"
