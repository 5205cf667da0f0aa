#include "icureference.h"
#include "metaobjectmembers.h"
#include "testmain.h"

#include <vemo/utility/i18n/CustomDateFormatter>
#include <vemo/utility/i18n/RelativeDateFormatter>

#include <QtCore/QMetaProperty>
#include <QtCore/QTimeZone>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include <functional>

using namespace vemo::utility::i18n;
using vemo::test::MessageCapture;
using vemo::test::ScopedLocale;
using vemo::test::ScopedTimeZone;
using namespace vemo::test::IcuReference;

namespace {

// The anchor of every test: Sunday, 20 June 2027, 10:00.
const QDateTime anchor(QDate(2027, 6, 20), QTime(10, 0));

QDateTime at(int year, int month, int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

// A receiver for string-based connections, as scripts and QML make them.
class ChangeReceiver : public QObject
{
    Q_OBJECT

public:
    explicit ChangeReceiver(std::function<void()> onChange)
        : onChange(std::move(onChange))
    {
    }

public Q_SLOTS:
    void onChanged() { onChange(); }

private:
    std::function<void()> onChange;
};

// One row of the row tables' data: locale, anchor, date-time and the expected text.
void addRowCase(const char *locale, const char *tag, const QDateTime &anchorTime, const QDateTime &dateTime,
                const QString &expected)
{
    QTest::addRow("%s %s", locale, tag) << QString::fromLatin1(locale) << anchorTime << dateTime << expected;
}

void addRowColumns()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QDateTime>("anchorTime");
    QTest::addColumn<QDateTime>("dateTime");
    QTest::addColumn<QString>("expected");
}

const char *const rowLocales[] = {"en_US", "de_DE", "fr_FR", "ja_JP", "ru_RU", "zh_HK"};

} // namespace

class TestRelativeDateFormatter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { VEMO_VERIFY_NO_UNEXPECTED_MESSAGES(); }

    void metaObject();
    void typeProperty();
    void gadgetMetaObject();
    void timeCriticalRows_data();
    void timeCriticalRows();
    void nonTimeCriticalRows_data();
    void nonTimeCriticalRows();
    void phraseRowsShowThePhraseAlone_data();
    void phraseRowsShowThePhraseAlone();
    void clockFormats_data();
    void clockFormats();
    void changedOncePerEffectiveChange();
    void setLocaleChangesLanguage();
    void scriptingUse();
    void connectToMemberPointer();
    void getters();
    void queuedClockFormat();
    void setTypeStartsOver();
    void invalidType();
    void invalidDateTime();
    void otherTimeSpecs_data();
    void otherTimeSpecs();
    void acrossDaylightSavingChanges_data();
    void acrossDaylightSavingChanges();
    void earlyYears_data();
    void earlyYears();
};

// The meta-object as scripts and QML see it: method indexes 0 to 6, fully qualified signatures.
void TestRelativeDateFormatter::metaObject()
{
    const QMetaObject &meta = RelativeDateFormatter::staticMetaObject;
    QCOMPARE(meta.className(), "vemo::utility::i18n::RelativeDateFormatter");
    QCOMPARE(meta.superClass(), &QObject::staticMetaObject);
    QCOMPARE(vemo::test::metaObjectMembers(meta),
             QStringList({"public signal changed()",
                          "public slot setAnchorTime(QDateTime)",
                          "public slot applyCurrentTimeAsAnchor()",
                          "public slot applyUserRegionLocale()",
                          "public slot setClockFormat(vemo::utility::i18n::ClockFormat::Type)",
                          "protected slot setClockFormat(int)",
                          "public method format(QDateTime)",
                          "property type"}));

    const int offset = meta.methodOffset();
    QCOMPARE(meta.method(offset + 1).parameterNames(), QList<QByteArray>{"anchorTime"});
    QCOMPARE(meta.method(offset + 4).parameterNames(), QList<QByteArray>{"format"});
    QCOMPARE(meta.method(offset + 5).parameterNames(), QList<QByteArray>{"format"});
    QCOMPARE(meta.method(offset + 6).parameterNames(), QList<QByteArray>{"dateTime"});
    QCOMPARE(meta.method(offset + 6).returnType(), int(QMetaType::QString));
    QCOMPARE(meta.indexOfSignal("changed()"), offset);
}

// The property's enumeration is resolved through the scope class's meta-object.
void TestRelativeDateFormatter::typeProperty()
{
    const QMetaObject &meta = RelativeDateFormatter::staticMetaObject;
    const QMetaProperty type = meta.property(meta.indexOfProperty("type"));
    QCOMPARE(type.typeName(), "vemo::utility::i18n::RelativeDateFormat::Type");
    QVERIFY(type.isReadable());
    QVERIFY(type.isWritable());
    QVERIFY(type.isFinal());
    QVERIFY(!type.hasNotifySignal());
    QVERIFY(type.isDesignable());
    QVERIFY(type.isScriptable());
    QVERIFY(type.isStored());
    QVERIFY(type.isEnumType());
    QVERIFY(!type.isFlagType());
    QCOMPARE(type.enumerator().name(), "Type");
    QCOMPARE(type.enumerator().scope(), "vemo::utility::i18n::RelativeDateFormat");
    QCOMPARE(type.enumerator().enclosingMetaObject(), &RelativeDateFormat::staticMetaObject);
}

void TestRelativeDateFormatter::gadgetMetaObject()
{
    const QMetaObject &meta = RelativeDateFormat::staticMetaObject;
    QCOMPARE(meta.className(), "vemo::utility::i18n::RelativeDateFormat");
    QCOMPARE(meta.enumeratorCount(), 1);
    const QMetaEnum type = meta.enumerator(0);
    QCOMPARE(type.name(), "Type");
    QVERIFY(!type.isFlag());
    QCOMPARE(type.keyCount(), 2);
    QCOMPARE(type.keyToValue("TimeCritical"), 1);
    QCOMPARE(type.keyToValue("NonTimeCritical"), 2);
}

// Every row of the detailed table, with the boundaries between rows, in several locales.
// The clock is 12-hour, so "Ejm" reads as "Ehm".
void TestRelativeDateFormatter::timeCriticalRows_data()
{
    addRowColumns();
    for (const char *name : rowLocales) {
        const QString l = QString::fromLatin1(name);
        auto row = [name](const char *tag, const QDateTime &anchorTime, const QDateTime &dateTime,
                          const QString &expected) { addRowCase(name, tag, anchorTime, dateTime, expected); };
        // Another calendar year shows month and year, however close it is.
        row("0 next year", anchor, at(2028, 1, 5, 10, 0), skeletonText(l, "yMMMM", at(2028, 1, 5, 10, 0)));
        row("0 year end", at(2027, 12, 31, 23, 50), at(2028, 1, 1, 0, 20), skeletonText(l, "yMMMM", at(2028, 1, 1, 0, 20)));
        row("1 previous year", anchor, at(2026, 12, 30, 9, 0), skeletonText(l, "yMMMM", at(2026, 12, 30, 9, 0)));
        row("1 year start", at(2027, 1, 1, 10, 0), at(2026, 1, 2, 10, 0), skeletonText(l, "yMMMM", at(2026, 1, 2, 10, 0)));
        // Four or more calendar days away: month and day.
        row("2 five days ahead", anchor, at(2027, 6, 25, 9, 0), skeletonText(l, "MMMd", at(2027, 6, 25, 9, 0)));
        row("2 four days ahead", anchor, at(2027, 6, 24, 0, 0), skeletonText(l, "MMMd", at(2027, 6, 24, 0, 0)));
        // Two or three calendar days away: weekday and time.
        row("3 two days ahead", anchor, at(2027, 6, 22, 21, 30), skeletonText(l, "Ehm", at(2027, 6, 22, 21, 30)));
        row("3 three days ahead", anchor, at(2027, 6, 23, 23, 59), skeletonText(l, "Ehm", at(2027, 6, 23, 23, 59)));
        // The next calendar day, however few minutes away: named day and time.
        row("4 tomorrow", anchor, at(2027, 6, 21, 21, 30), namedDayText(l, "Ehm", 1, at(2027, 6, 21, 21, 30)));
        row("4 just after midnight", at(2027, 6, 20, 23, 50), at(2027, 6, 21, 0, 20), namedDayText(l, "Ehm", 1, at(2027, 6, 21, 0, 20)));
        // The anchor's day: whole hours, then whole minutes.
        row("5 three hours ahead", anchor, at(2027, 6, 20, 13, 0), relativePhrase(l, 3, UDAT_RELATIVE_HOURS));
        row("5 three and a half hours", anchor, at(2027, 6, 20, 13, 30), relativePhrase(l, 3, UDAT_RELATIVE_HOURS));
        row("6 thirty minutes ahead", anchor, at(2027, 6, 20, 10, 30), relativePhrase(l, 30, UDAT_RELATIVE_MINUTES));
        row("6 59 minutes ahead", anchor, at(2027, 6, 20, 10, 59, 59), relativePhrase(l, 59, UDAT_RELATIVE_MINUTES));
        row("7 five days back", anchor, at(2027, 6, 15, 12, 0), skeletonText(l, "MMMd", at(2027, 6, 15, 12, 0)));
        row("8 two days back", anchor, at(2027, 6, 18, 8, 15), skeletonText(l, "Ehm", at(2027, 6, 18, 8, 15)));
        row("9 yesterday", anchor, at(2027, 6, 19, 8, 15), namedDayText(l, "Ehm", -1, at(2027, 6, 19, 8, 15)));
        row("10 three hours back", anchor, at(2027, 6, 20, 7, 0), relativePhrase(l, -3, UDAT_RELATIVE_HOURS));
        row("11 five minutes back", anchor, at(2027, 6, 20, 9, 55), relativePhrase(l, -5, UDAT_RELATIVE_MINUTES));
        // Less than a whole minute either side is the moment itself, on any day of any year.
        row("now half a minute back", anchor, at(2027, 6, 20, 9, 59, 30), nowWord(l));
        row("now the anchor", anchor, anchor, nowWord(l));
        row("now 59 seconds ahead", anchor, at(2027, 6, 20, 10, 0, 59), nowWord(l));
        row("now across midnight", at(2027, 6, 20, 23, 59, 40), at(2027, 6, 21, 0, 0, 10), nowWord(l));
        row("now across the year", at(2027, 12, 31, 23, 59, 50), at(2028, 1, 1, 0, 0, 5), nowWord(l));
        row("6 one minute ahead", anchor, at(2027, 6, 20, 10, 1), relativePhrase(l, 1, UDAT_RELATIVE_MINUTES));
        row("11 one minute back", anchor, at(2027, 6, 20, 9, 59), relativePhrase(l, -1, UDAT_RELATIVE_MINUTES));
    }
}

void TestRelativeDateFormatter::timeCriticalRows()
{
    QFETCH(QString, locale);
    QFETCH(QDateTime, anchorTime);
    QFETCH(QDateTime, dateTime);
    QFETCH(QString, expected);

    ScopedLocale scoped(locale);
    RelativeDateFormatter formatter(RelativeDateFormat::TimeCritical);
    formatter.setClockFormat(ClockFormat::TwelveHour);
    formatter.setAnchorTime(anchorTime);
    QCOMPARE(formatter.format(dateTime), expected);
}

// The day-level table: no times and no counts; the anchor's day is the current day's name.
void TestRelativeDateFormatter::nonTimeCriticalRows_data()
{
    addRowColumns();
    for (const char *name : rowLocales) {
        const QString l = QString::fromLatin1(name);
        auto row = [name](const char *tag, const QDateTime &anchorTime, const QDateTime &dateTime,
                          const QString &expected) { addRowCase(name, tag, anchorTime, dateTime, expected); };
        row("0 next year", at(2027, 12, 31, 23, 50), at(2028, 1, 1, 0, 20), skeletonText(l, "yMMMM", at(2028, 1, 1, 0, 20)));
        row("1 previous year", anchor, at(2026, 12, 30, 9, 0), skeletonText(l, "yMMMM", at(2026, 12, 30, 9, 0)));
        row("2 four days ahead", anchor, at(2027, 6, 24, 8, 0), skeletonText(l, "MMMd", at(2027, 6, 24, 8, 0)));
        row("3 two days ahead", anchor, at(2027, 6, 22, 8, 0), skeletonText(l, "EEEE", at(2027, 6, 22, 8, 0)));
        row("3 three days ahead", anchor, at(2027, 6, 23, 8, 0), skeletonText(l, "EEEE", at(2027, 6, 23, 8, 0)));
        row("4 tomorrow, a whole day ahead", anchor, at(2027, 6, 21, 11, 0), namedDay(l, 1));
        // Less than a day ahead on the next calendar day still names the next day.
        row("7 tomorrow, hours ahead", anchor, at(2027, 6, 21, 8, 0), namedDay(l, 1));
        row("7 today later", anchor, at(2027, 6, 20, 23, 0), namedDay(l, 0));
        row("7 the anchor", anchor, anchor, namedDay(l, 0));
        row("7 today earlier", anchor, at(2027, 6, 20, 0, 0), namedDay(l, 0));
        row("7 yesterday", anchor, at(2027, 6, 19, 11, 0), namedDay(l, -1));
        row("6 two days back", anchor, at(2027, 6, 18, 8, 0), skeletonText(l, "EEEE", at(2027, 6, 18, 8, 0)));
        row("5 four days back", anchor, at(2027, 6, 16, 8, 0), skeletonText(l, "MMMd", at(2027, 6, 16, 8, 0)));
    }
}

void TestRelativeDateFormatter::nonTimeCriticalRows()
{
    QFETCH(QString, locale);
    QFETCH(QDateTime, anchorTime);
    QFETCH(QDateTime, dateTime);
    QFETCH(QString, expected);

    ScopedLocale scoped(locale);
    RelativeDateFormatter formatter(RelativeDateFormat::NonTimeCritical);
    formatter.setAnchorTime(anchorTime);
    QCOMPARE(formatter.format(dateTime), expected);
}

// The hours and minutes rows show the phrase and nothing else, also where the locale's pattern
// for an hour carries literal text ("HH 'Uhr'", "HH 'h'", "H時", "H시").
void TestRelativeDateFormatter::phraseRowsShowThePhraseAlone_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QDateTime>("dateTime");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("unit");

    for (const char *name : {"de_DE", "fr_FR", "ja_JP", "zh_CN", "ko_KR", "en_US"}) {
        const QString l = QString::fromLatin1(name);
        QTest::addRow("%s in 3 hours", name) << l << at(2027, 6, 20, 13, 0) << 3 << int(UDAT_RELATIVE_HOURS);
        QTest::addRow("%s 2 hours ago", name) << l << at(2027, 6, 20, 7, 59) << -2 << int(UDAT_RELATIVE_HOURS);
        QTest::addRow("%s in 7 minutes", name) << l << at(2027, 6, 20, 10, 7) << 7 << int(UDAT_RELATIVE_MINUTES);
        QTest::addRow("%s 1 minute ago", name) << l << at(2027, 6, 20, 9, 59) << -1 << int(UDAT_RELATIVE_MINUTES);
    }
}

void TestRelativeDateFormatter::phraseRowsShowThePhraseAlone()
{
    QFETCH(QString, locale);
    QFETCH(QDateTime, dateTime);
    QFETCH(int, value);
    QFETCH(int, unit);

    ScopedLocale scoped(locale);
    RelativeDateFormatter formatter;
    formatter.setAnchorTime(anchor);
    QCOMPARE(formatter.format(dateTime), relativePhrase(locale, value, UDateRelativeUnit(unit)));
}

// The clock format decides the hour of the weekday and named-day rows.
void TestRelativeDateFormatter::clockFormats_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("clockFormat");
    QTest::addColumn<QString>("skeleton");

    for (const char *name : {"en_US", "de_DE", "ja_JP"}) {
        const QString l = QString::fromLatin1(name);
        QTest::addRow("%s 12-hour", name) << l << int(ClockFormat::TwelveHour) << "Ehm";
        QTest::addRow("%s 24-hour", name) << l << int(ClockFormat::TwentyFourHour) << "EHm";
        QTest::addRow("%s locale", name) << l << int(ClockFormat::LocaleDefault) << "Ejm";
    }
}

void TestRelativeDateFormatter::clockFormats()
{
    QFETCH(QString, locale);
    QFETCH(int, clockFormat);
    QFETCH(QString, skeleton);

    ScopedLocale scoped(locale);
    RelativeDateFormatter formatter;
    formatter.setAnchorTime(anchor);
    formatter.setClockFormat(ClockFormat::Type(clockFormat));
    const QDateTime twoDaysAhead = at(2027, 6, 22, 21, 30);
    const QDateTime tomorrow = at(2027, 6, 21, 21, 30);
    QCOMPARE(formatter.format(twoDaysAhead), skeletonText(locale, skeleton, twoDaysAhead));
    QCOMPARE(formatter.format(tomorrow), namedDayText(locale, skeleton, 1, tomorrow));
}

// changed() follows each effective change once, and nothing else.
void TestRelativeDateFormatter::changedOncePerEffectiveChange()
{
    {
        RelativeDateFormatter formatter;
        QSignalSpy changed(&formatter, SIGNAL(changed()));
        QCOMPARE(changed.count(), 0);

        formatter.setAnchorTime(anchor);
        formatter.setAnchorTime(anchor);
        QCOMPARE(changed.count(), 1);

        formatter.setLocale(QLocale());
        QCOMPARE(changed.count(), 1);
        formatter.setLocale(QLocale(QStringLiteral("de_DE")));
        formatter.setLocale(QLocale(QStringLiteral("de_DE")));
        QCOMPARE(changed.count(), 2);
        formatter.applyUserRegionLocale();
        QCOMPARE(changed.count(), 3);
        formatter.applyUserRegionLocale();
        QCOMPARE(changed.count(), 3);

        // SystemDefault is a value of its own, even where the device uses the same clock.
        formatter.setClockFormat(ClockFormat::TwentyFourHour);
        formatter.setClockFormat(ClockFormat::TwentyFourHour);
        QCOMPARE(changed.count(), 4);
        formatter.setClockFormat(ClockFormat::SystemDefault);
        QCOMPARE(changed.count(), 5);

        QVERIFY(formatter.setProperty("type", int(RelativeDateFormat::TimeCritical)));
        QCOMPARE(changed.count(), 5);
        QCOMPARE(formatter.format(at(2027, 6, 20, 9, 55)), QStringLiteral("5 minutes ago"));
    }
}

// The next format call uses the new locale, also for named days and the patterns.
void TestRelativeDateFormatter::setLocaleChangesLanguage()
{
    RelativeDateFormatter formatter(RelativeDateFormat::NonTimeCritical);
    formatter.setAnchorTime(anchor);
    QCOMPARE(formatter.format(at(2027, 6, 21, 8, 0)), QStringLiteral("tomorrow"));
    formatter.setLocale(QLocale(QStringLiteral("de_DE")));
    QCOMPARE(formatter.format(at(2027, 6, 21, 8, 0)), QStringLiteral("morgen"));
    QCOMPARE(formatter.format(at(2027, 6, 25, 8, 0)), skeletonText(QStringLiteral("de_DE"), QStringLiteral("MMMd"), at(2027, 6, 25, 8, 0)));
}

// A QML or script user: properties by name, string-based connections, invocation by name.
void TestRelativeDateFormatter::scriptingUse()
{
    RelativeDateFormatter formatter;
    QSignalSpy changed(&formatter, SIGNAL(changed()));
    QVERIFY(changed.isValid());

    QVERIFY(QMetaObject::invokeMethod(&formatter, "setAnchorTime", Q_ARG(QDateTime, anchor)));
    QCOMPARE(changed.count(), 1);
    QVERIFY(QMetaObject::invokeMethod(&formatter, "setClockFormat",
                                      Q_ARG(vemo::utility::i18n::ClockFormat::Type, ClockFormat::TwentyFourHour)));
    QCOMPARE(changed.count(), 2);
    QVERIFY(QMetaObject::invokeMethod(&formatter, "setClockFormat", Q_ARG(int, 12)));
    QCOMPARE(changed.count(), 3);

    QString text;
    QVERIFY(QMetaObject::invokeMethod(&formatter, "format", Q_RETURN_ARG(QString, text),
                                      Q_ARG(QDateTime, at(2027, 6, 20, 13, 0))));
    QCOMPARE(text, QStringLiteral("in 3 hours"));

    QCOMPARE(formatter.property("type").toInt(), 1);
    QVERIFY(formatter.setProperty("type", 2));
    QCOMPARE(formatter.property("type").toInt(), 2);
    QCOMPARE(changed.count(), 4);

    // The new type is anchored at the moment it was made, which may still be the current
    // millisecond; only a later moment is a change.
    const QDateTime typeChanged = QDateTime::currentDateTime();
    while (QDateTime::currentDateTime() <= typeChanged) {
    }
    QVERIFY(QMetaObject::invokeMethod(&formatter, "applyCurrentTimeAsAnchor"));
    QCOMPARE(changed.count(), 5);
}

// The signal is public, so a connection can name it by member pointer and take a functor.
void TestRelativeDateFormatter::connectToMemberPointer()
{
    RelativeDateFormatter formatter;
    int changes = 0;
    QString seen;
    const QMetaObject::Connection connection =
        connect(&formatter, &RelativeDateFormatter::changed, [&] {
            ++changes;
            seen = formatter.format(at(2027, 6, 20, 9, 55));
        });
    QVERIFY(connection);
    formatter.setAnchorTime(anchor);
    QCOMPARE(changes, 1);
    QCOMPARE(seen, relativePhrase(QStringLiteral("en_US"), -5, UDAT_RELATIVE_MINUTES));
    formatter.setAnchorTime(anchor);
    QCOMPARE(changes, 1);
}

// The getters give what was set; a new type starts over from the defaults.
void TestRelativeDateFormatter::getters()
{
    RelativeDateFormatter formatter;
    QCOMPARE(formatter.locale(), QLocale());
    QCOMPARE(formatter.clockFormat(), ClockFormat::SystemDefault);
    QVERIFY(formatter.anchorTime().isValid());

    formatter.setAnchorTime(anchor);
    formatter.setLocale(QLocale(QStringLiteral("de_DE")));
    formatter.setClockFormat(ClockFormat::TwentyFourHour);
    QCOMPARE(formatter.anchorTime(), anchor);
    QCOMPARE(formatter.locale(), QLocale(QStringLiteral("de_DE")));
    QCOMPARE(formatter.clockFormat(), ClockFormat::TwentyFourHour);

    QVERIFY(formatter.setProperty("type", int(RelativeDateFormat::NonTimeCritical)));
    QCOMPARE(formatter.locale(), QLocale());
    QCOMPARE(formatter.clockFormat(), ClockFormat::SystemDefault);
    QVERIFY(formatter.anchorTime() != anchor);
}

// A queued call by name carries the enumeration type: it is registered with the meta-type system.
void TestRelativeDateFormatter::queuedClockFormat()
{
    RelativeDateFormatter formatter;
    QSignalSpy changed(&formatter, &RelativeDateFormatter::changed);
    QVERIFY(QMetaObject::invokeMethod(&formatter, "setClockFormat", Qt::QueuedConnection,
                                      Q_ARG(vemo::utility::i18n::ClockFormat::Type,
                                            ClockFormat::TwentyFourHour)));
    QCOMPARE(changed.count(), 0);
    QCoreApplication::sendPostedEvents(&formatter, QEvent::MetaCall);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(formatter.clockFormat(), ClockFormat::TwentyFourHour);

    QVERIFY(QMetaObject::invokeMethod(&formatter, "setClockFormat", Qt::QueuedConnection,
                                      Q_ARG(int, 12)));
    QCoreApplication::sendPostedEvents(&formatter, QEvent::MetaCall);
    QCOMPARE(formatter.clockFormat(), ClockFormat::TwelveHour);
    QCOMPARE(changed.count(), 2);
}

// A new type starts from the defaults (anchor now, Qt's default locale, the device clock), and
// receivers of changed() already see the new type.
void TestRelativeDateFormatter::setTypeStartsOver()
{
    RelativeDateFormatter formatter;
    formatter.setAnchorTime(anchor);
    formatter.setLocale(QLocale(QStringLiteral("de_DE")));

    QStringList seen;
    ChangeReceiver receiver([&] {
        seen.append(QString::number(formatter.property("type").toInt()) + QLatin1Char(' ')
                    + formatter.format(at(2027, 6, 21, 8, 0)));
    });
    QVERIFY(connect(&formatter, SIGNAL(changed()), &receiver, SLOT(onChanged())));

    const QDateTime before = QDateTime::currentDateTime();
    QVERIFY(formatter.setProperty("type", 2));
    QCOMPARE(seen.size(), 1);

    QVERIFY(seen.constFirst().startsWith(QStringLiteral("2 ")));

    // The old anchor and locale are gone: the texts are those of a new day-level formatter, made
    // just after, whose anchor is the moment of its construction and whose locale is en_US.
    RelativeDateFormatter reference(RelativeDateFormat::NonTimeCritical);
    for (int days : {-400, -3, 1, 2, 5, 400}) {
        const QDateTime probe = before.addDays(days);
        QCOMPARE(formatter.format(probe), reference.format(probe));
    }
    QVERIFY(!seen.constFirst().contains(QStringLiteral("morgen")));
}

// An invalid type gives an empty table: one critical line at construction, and a warning and a
// null text on every format call.
void TestRelativeDateFormatter::invalidType()
{
    RelativeDateFormatter formatter(RelativeDateFormat::Type(5));
    VEMO_TAKE_MESSAGE(QtCriticalMsg, MessageCapture::signatureLine(
                                         QStringLiteral("RelativeDateFormatterPrivate::RelativeDateFormatterPrivate"),
                                         QStringLiteral("called with invalid format type 5")));
    QCOMPARE(formatter.property("type").toInt(), 5);
    for (int i = 0; i < 2; ++i) {
        QVERIFY(formatter.format(anchor).isNull());
        VEMO_TAKE_MESSAGE(QtWarningMsg, MessageCapture::signatureLine(
                                            QStringLiteral("RelativeDateFormatterPrivate::format"),
                                            QStringLiteral("cannot use malconstructed RelativeDateFormatterPrivate")));
    }

    QSignalSpy changed(&formatter, SIGNAL(changed()));
    formatter.setLocale(QLocale(QStringLiteral("fr_FR")));
    QCOMPARE(changed.count(), 1);
}

void TestRelativeDateFormatter::invalidDateTime()
{
    RelativeDateFormatter formatter;
    formatter.setAnchorTime(anchor);
    QVERIFY(formatter.format(QDateTime()).isNull());
    VEMO_TAKE_MESSAGE(QtWarningMsg, MessageCapture::signatureLine(QStringLiteral("RelativeDateFormatterPrivate::format"),
                                                                  QStringLiteral("called with invalid date-time")));
}

namespace {

// The terms a date-time can be given in: a time spec, with its offset or zone.
QDateTime inTerms(const QDateTime &dateTime, const QString &terms)
{
    if (terms == QLatin1String("local"))
        return dateTime.toLocalTime();
    if (terms == QLatin1String("UTC"))
        return dateTime.toUTC();
    if (terms.startsWith(QLatin1String("offset ")))
        return dateTime.toOffsetFromUtc(terms.mid(7).toInt());
    return dateTime.toTimeZone(QTimeZone(terms.toUtf8()));
}

// The anchor, 20 June 2027 10:00 in its own terms.
QDateTime anchorIn(const QString &terms)
{
    const QDate date(2027, 6, 20);
    const QTime time(10, 0);
    if (terms == QLatin1String("local"))
        return QDateTime(date, time, Qt::LocalTime);
    if (terms == QLatin1String("UTC"))
        return QDateTime(date, time, Qt::UTC);
    if (terms.startsWith(QLatin1String("offset ")))
        return QDateTime(date, time, Qt::OffsetFromUTC, terms.mid(7).toInt());
    return QDateTime(date, time, QTimeZone(terms.toUtf8()));
}

} // namespace

// A date-time given in other terms than the anchor's (a server's UTC timestamp, an offset, a
// named zone) is the same instant read in the anchor's terms, whatever the host's zone.
void TestRelativeDateFormatter::otherTimeSpecs_data()
{
    QTest::addColumn<QByteArray>("hostZone");
    QTest::addColumn<QString>("anchorTerms");
    QTest::addColumn<QString>("dateTimeTerms");
    QTest::addColumn<int>("seconds");

    const char *const anchorTerms[] = {"local", "UTC", "offset -18000", "America/New_York"};
    const char *const dateTimeTerms[] = {"local", "UTC", "offset -18000", "offset 20700", "Asia/Tokyo",
                                         "America/New_York", "Europe/Berlin", "Australia/Lord_Howe"};
    for (const char *host : {"Europe/Berlin", "Asia/Kolkata", "America/Sao_Paulo"}) {
        for (const char *anchorIn : anchorTerms) {
            for (const char *dateTimeIn : dateTimeTerms) {
                for (int seconds : {-300, 7200, -1200, 3 * 3600, -(10 * 3600 + 30 * 60), 30}) {
                    QTest::addRow("host %s, anchor %s, date-time %s, %d s", host, anchorIn, dateTimeIn, seconds)
                        << QByteArray(host) << QString::fromLatin1(anchorIn) << QString::fromLatin1(dateTimeIn)
                        << seconds;
                }
            }
        }
    }
}

void TestRelativeDateFormatter::otherTimeSpecs()
{
    QFETCH(QByteArray, hostZone);
    QFETCH(QString, anchorTerms);
    QFETCH(QString, dateTimeTerms);
    QFETCH(int, seconds);

    ScopedTimeZone zone(hostZone);
    const QString locale = QStringLiteral("en_US");
    const QDateTime anchorTime = anchorIn(anchorTerms);
    const QDateTime dateTime = inTerms(anchorTime.addSecs(seconds), dateTimeTerms);
    // The anchor's day has no daylight-saving change, so its fields move by the seconds.
    const QDateTime fields = QDateTime(anchorTime.date(), anchorTime.time(), Qt::UTC).addSecs(seconds);

    QString expected;
    if (qAbs(seconds) < 60)
        expected = nowWord(locale);
    else if (fields.date() != anchorTime.date())
        expected = namedDayText(locale, QStringLiteral("Ehm"), anchorTime.date().daysTo(fields.date()), fields);
    else if (qAbs(seconds) >= 3600)
        expected = relativePhrase(locale, seconds / 3600, UDAT_RELATIVE_HOURS);
    else
        expected = relativePhrase(locale, seconds / 60, UDAT_RELATIVE_MINUTES);

    RelativeDateFormatter formatter(RelativeDateFormat::TimeCritical);
    formatter.setClockFormat(ClockFormat::TwelveHour);
    formatter.setAnchorTime(anchorTime);
    QCOMPARE(formatter.format(dateTime), expected);

    RelativeDateFormatter days(RelativeDateFormat::NonTimeCritical);
    days.setAnchorTime(anchorTime);
    QCOMPARE(days.format(dateTime), namedDay(locale, anchorTime.date().daysTo(fields.date())));
}

// Date-times in the anchor's own terms are read by their fields, so a daylight-saving change
// between the two does not count: 01:30 to 04:00 on the spring-forward night are two and a half
// hours of fields, one and a half of time.
void TestRelativeDateFormatter::acrossDaylightSavingChanges_data()
{
    QTest::addColumn<QDateTime>("anchorTime");
    QTest::addColumn<QDateTime>("dateTime");
    QTest::addColumn<int>("hours");

    QTest::newRow("spring, both local") << at(2027, 3, 28, 4, 0) << at(2027, 3, 28, 1, 30) << -2;
    // 00:30 UTC is 01:30 in Berlin, before the change.
    QTest::newRow("spring, UTC date-time")
        << at(2027, 3, 28, 4, 0) << QDateTime(QDate(2027, 3, 28), QTime(0, 30), Qt::UTC) << -2;
    QTest::newRow("autumn, both local") << at(2027, 10, 31, 1, 30) << at(2027, 10, 31, 4, 0) << 2;
    // 02:30 UTC is 03:30 in Berlin, after the change.
    QTest::newRow("autumn, UTC date-time")
        << at(2027, 10, 31, 1, 30) << QDateTime(QDate(2027, 10, 31), QTime(2, 30), Qt::UTC) << 2;
    QTest::newRow("autumn, Berlin zone date-time")
        << at(2027, 10, 31, 1, 30)
        << QDateTime(QDate(2027, 10, 31), QTime(2, 30), Qt::UTC).toTimeZone(QTimeZone("Europe/Berlin")) << 2;
}

void TestRelativeDateFormatter::acrossDaylightSavingChanges()
{
    QFETCH(QDateTime, anchorTime);
    QFETCH(QDateTime, dateTime);
    QFETCH(int, hours);

    RelativeDateFormatter formatter;
    formatter.setAnchorTime(anchorTime);
    QCOMPARE(formatter.format(dateTime), relativePhrase(QStringLiteral("en_US"), hours, UDAT_RELATIVE_HOURS));
}

// Dates before the Gregorian reform of 1582 and before year 1 count calendar days and years as
// QDate does: 1582-10-04 and 1582-10-15 are 11 days apart, 1000 is no leap year, 1 BC is the year
// before AD 1 and 2027 BC another year than AD 2027.
void TestRelativeDateFormatter::earlyYears_data()
{
    addRowColumns();
    const QString l = QStringLiteral("en_US");
    auto row = [](const char *tag, const QDateTime &anchorTime, const QDateTime &dateTime, const QString &expected) {
        addRowCase("en_US", tag, anchorTime, dateTime, expected);
    };
    const QDateTime year1500 = at(1500, 1, 1, 10, 0);
    row("five days after 1500-01-01", year1500, year1500.addDays(5), skeletonText(l, "MMMd", year1500.addDays(5)));
    row("the day before 1500-01-01", at(1500, 1, 2, 10, 0), year1500, namedDayText(l, "Ehm", -1, year1500));
    row("1582-10-04 to 1582-10-15", at(1582, 10, 4, 10, 0), at(1582, 10, 15, 10, 0),
        skeletonText(l, "MMMd", at(1582, 10, 15, 10, 0)));
    row("1582-10-14 to 1582-10-15", at(1582, 10, 14, 10, 0), at(1582, 10, 15, 9, 0),
        namedDayText(l, "Ehm", 1, at(1582, 10, 15, 9, 0)));
    row("1000-03-01 back to 02-28", at(1000, 3, 1, 10, 0), at(1000, 2, 28, 9, 0),
        namedDayText(l, "Ehm", -1, at(1000, 2, 28, 9, 0)));
    row("year 1, two days", at(1, 1, 3, 10, 0), at(1, 1, 1, 9, 0), skeletonText(l, "Ehm", at(1, 1, 1, 9, 0)));
    row("1 BC against AD 1", at(1, 6, 20, 10, 0), at(-1, 6, 20, 10, 0), skeletonText(l, "yMMMM", at(-1, 6, 20, 10, 0)));
    row("AD 1 against 1 BC", at(-1, 6, 20, 10, 0), at(1, 6, 20, 10, 0), skeletonText(l, "yMMMM", at(1, 6, 20, 10, 0)));
    row("2027 BC against AD 2027", anchor, at(-2027, 6, 3, 7, 0), skeletonText(l, "yMMMM", at(-2027, 6, 3, 7, 0)));
    row("hours in 2027 BC", at(-2027, 6, 3, 10, 0), at(-2027, 6, 3, 7, 0), relativePhrase(l, -3, UDAT_RELATIVE_HOURS));
}

void TestRelativeDateFormatter::earlyYears()
{
    QFETCH(QDateTime, anchorTime);
    QFETCH(QDateTime, dateTime);
    QFETCH(QString, expected);

    RelativeDateFormatter formatter;
    formatter.setClockFormat(ClockFormat::TwelveHour);
    formatter.setAnchorTime(anchorTime);
    QCOMPARE(formatter.format(dateTime), expected);
    // The weekday ICU shows is QDate's own.
    const QString weekday = QLocale::c().dayName(dateTime.date().dayOfWeek(), QLocale::ShortFormat);
    QCOMPARE(CustomDateFormatter(QStringLiteral("E")).format(dateTime), weekday);
}

VEMO_TEST_MAIN(TestRelativeDateFormatter)
#include "tst_relativedateformatter.moc"
