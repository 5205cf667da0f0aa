/*
 * Checks the texts that CustomDateFormatter gives for a skeleton, partly against literal texts and
 * partly against what ICU gives through skeletonText. QtTest runs each private slot as a test and
 * feeds it the rows of the slot with the same name plus "_data". The formatter takes no locale or
 * zone as an argument, so the tests steer it through process-wide state, changed by scoped objects
 * that must outlive the format calls. The literal English texts rely on a US English default
 * locale, and the 12-hour texts on a device without a clock setting. cleanup() runs after every
 * row, so a test that provokes a message has to take it before it ends.
 */
#include "customdateformatter_p.h"
#include "icureference.h"
#include "timezonesetting_p.h"
#include "testmain.h"

#include <vemo/utility/i18n/CustomDateFormatter>

#include <QtCore/QMetaMethod>
#include <QtCore/QMetaProperty>
#include <QtTest/QtTest>

using namespace vemo::utility::i18n;
using vemo::test::MessageCapture;
using vemo::test::ScopedLocale;
using vemo::test::ScopedTimeZone;
using vemo::test::IcuReference::skeletonText;

namespace {

// Calls format by name, as a script would. The marker text keeps a call that could not be made
// apart from the null or empty text that format itself may return.
QString invokeFormat(QObject *formatter, const QDateTime &dateTime)
{
    QString result;
    // Q_ARG and Q_RETURN_ARG are matched by type name, so they must agree with the signature
    // format(QDateTime) and its QString result. The formatters here live in the calling thread, so
    // the call is direct and the result is filled in on return.
    const bool invoked = QMetaObject::invokeMethod(formatter, "format", Q_RETURN_ARG(QString, result),
                                                   Q_ARG(QDateTime, dateTime));
    return invoked ? result : QStringLiteral("<not invokable>");
}

// Hour 21 reads as 9 on a 12-hour clock, so a wrong hour cycle changes the text. The one-digit
// minute and second show whether padding is kept. No time spec is given, so this is local time.
const QDateTime sample(QDate(2027, 6, 20), QTime(21, 5, 9));

} // namespace

class TestCustomDateFormatter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { VEMO_VERIFY_NO_UNEXPECTED_MESSAGES(); }

    void metaObject();
    void privateMetaObject();
    void formatsLikeIcu_data();
    void formatsLikeIcu();
    void hourFollowsTwelveHourDeviceDefault_data();
    void hourFollowsTwelveHourDeviceDefault();
    void scriptingUse();
    void followsDefaultLocale();
    void wallClockFieldsWithoutZone_data();
    void wallClockFieldsWithoutZone();
    void zoneSkeletonWithoutDeviceZone();
    void clockFollowedWithHourFields_data();
    void clockFollowedWithHourFields();
    void defaultConstructed();
    void invalidDateTime();
    void everyZoneLetter_data();
    void everyZoneLetter();
    void fieldsOfEarlyDates_data();
    void fieldsOfEarlyDates();
};

// The meta-object is what QML and scripts see: three methods in this order, one property, no signals.
void TestCustomDateFormatter::metaObject()
{
    const QMetaObject &meta = CustomDateFormatter::staticMetaObject;
    QCOMPARE(meta.className(), "vemo::utility::i18n::CustomDateFormatter");
    QCOMPARE(meta.superClass(), &QObject::staticMetaObject);
    // methodCount() includes what QObject declares; subtracting the offset leaves the class's own
    // methods.
    QCOMPARE(meta.methodCount() - meta.methodOffset(), 3);

    // Methods are looked up by position, so reordering the declarations fails here even if each
    // signature stays the same.
    const QMetaMethod setSkeleton = meta.method(meta.methodOffset());
    QCOMPARE(setSkeleton.methodSignature(), QByteArray("setSkeleton(QString)"));
    QCOMPARE(setSkeleton.methodType(), QMetaMethod::Slot);
    QCOMPARE(setSkeleton.access(), QMetaMethod::Public);
    QCOMPARE(setSkeleton.parameterNames(), QList<QByteArray>{"skeleton"});

    const QMetaMethod isValid = meta.method(meta.methodOffset() + 1);
    QCOMPARE(isValid.methodSignature(), QByteArray("isValid()"));
    QCOMPARE(isValid.methodType(), QMetaMethod::Method);
    QCOMPARE(isValid.returnType(), int(QMetaType::Bool));

    const QMetaMethod format = meta.method(meta.methodOffset() + 2);
    QCOMPARE(format.methodSignature(), QByteArray("format(QDateTime)"));
    QCOMPARE(format.methodType(), QMetaMethod::Method);
    QCOMPARE(format.access(), QMetaMethod::Public);
    QCOMPARE(format.returnType(), int(QMetaType::QString));
    QCOMPARE(format.parameterNames(), QList<QByteArray>{"dateTime"});

    QCOMPARE(meta.propertyCount() - meta.propertyOffset(), 1);
    const QMetaProperty skeleton = meta.property(meta.propertyOffset());
    QCOMPARE(skeleton.name(), "skeleton");
    QCOMPARE(skeleton.userType(), int(QMetaType::QString));
    QVERIFY(skeleton.isReadable());
    QVERIFY(skeleton.isWritable());
    QVERIFY(skeleton.isFinal());
    QVERIFY(skeleton.isDesignable());
    QVERIFY(skeleton.isScriptable());
    QVERIFY(skeleton.isStored());
    // Without a notify signal a QML binding on skeleton is not re-evaluated when the property
    // changes.
    QVERIFY(!skeleton.hasNotifySignal());
    QVERIFY(!skeleton.isResettable());
    QCOMPARE(meta.enumeratorCount() - meta.enumeratorOffset(), 0);
    QCOMPARE(meta.classInfoCount() - meta.classInfoOffset(), 0);
}

// The private class adds one private slot and no property to what QObject has. Renaming the slot
// or giving it a parameter changes the signature checked here.
void TestCustomDateFormatter::privateMetaObject()
{
    const QMetaObject &meta = CustomDateFormatterPrivate::staticMetaObject;
    QCOMPARE(meta.className(), "vemo::utility::i18n::CustomDateFormatterPrivate");
    QCOMPARE(meta.methodCount() - meta.methodOffset(), 1);
    const QMetaMethod slot = meta.method(meta.methodOffset());
    QCOMPARE(slot.methodSignature(), QByteArray("onClockFormatChange()"));
    QCOMPARE(slot.methodType(), QMetaMethod::Slot);
    QCOMPARE(slot.access(), QMetaMethod::Private);
    QCOMPARE(meta.propertyCount() - meta.propertyOffset(), 0);
}

// Skeletons without an hour field are formatted exactly as ICU formats them in the locale; "j"
// keeps the locale's own hour cycle.
void TestCustomDateFormatter::formatsLikeIcu_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("skeleton");

    // Seven locales times seven skeletons give 49 rows. ICU's defaults differ widely among them:
    // th_TH uses the Buddhist calendar, for example, and ar_EG its own digits.
    for (const char *locale : {"en_US", "de_DE", "fr_FR", "ja_JP", "ar_EG", "zh_HK", "th_TH"}) {
        for (const char *skeleton : {"MMMd", "yMMMMEEEEd", "EEEE", "yMd", "jm", "jms", "MMMMy"})
            QTest::addRow("%s %s", locale, skeleton) << QString::fromLatin1(locale) << QString::fromLatin1(skeleton);
    }
}

void TestCustomDateFormatter::formatsLikeIcu()
{
    QFETCH(QString, locale);
    QFETCH(QString, skeleton);

    // The formatter reads Qt's default locale, so this scope has to stay open until format has
    // run.
    ScopedLocale scoped(locale);
    CustomDateFormatter formatter(skeleton);
    QVERIFY(formatter.isValid());
    QCOMPARE(formatter.format(sample), skeletonText(locale, skeleton, sample));
}

// Without the device setting the clock is 12-hour: "H" and "h" both give the 12-hour field, in
// every locale, even where the locale itself prefers 24 hours.
void TestCustomDateFormatter::hourFollowsTwelveHourDeviceDefault_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("skeleton");
    QTest::addColumn<QString>("asIcuSkeleton");

    for (const char *locale : {"en_US", "de_DE", "fr_FR", "ja_JP", "ar_EG"}) {
        QTest::addRow("%s Hm", locale) << QString::fromLatin1(locale) << "Hm" << "hm";
        QTest::addRow("%s hm", locale) << QString::fromLatin1(locale) << "hm" << "hm";
        // Each letter of the run is replaced, so "HH" has to become "hh" and not a single "h".
        QTest::addRow("%s EHHmm", locale) << QString::fromLatin1(locale) << "EHHmm" << "Ehhmm";
    }
}

void TestCustomDateFormatter::hourFollowsTwelveHourDeviceDefault()
{
    QFETCH(QString, locale);
    QFETCH(QString, skeleton);
    QFETCH(QString, asIcuSkeleton);

    ScopedLocale scoped(locale);
    CustomDateFormatter formatter(skeleton);
    QCOMPARE(formatter.format(sample), skeletonText(locale, asIcuSkeleton, sample));
    // skeleton() returns the text as it was set: "Hm" stays "Hm" although the hour was formatted
    // as "hm".
    QCOMPARE(formatter.skeleton(), skeleton);
}

// A QML or script user sets the property and invokes format through the meta-object.
void TestCustomDateFormatter::scriptingUse()
{
    CustomDateFormatter formatter;
    // setProperty returns true only for a declared property; for an unknown name it would create a
    // dynamic one and return false.
    QVERIFY(formatter.setProperty("skeleton", QStringLiteral("MMMd")));
    QCOMPARE(formatter.property("skeleton").toString(), QStringLiteral("MMMd"));
    QCOMPARE(invokeFormat(&formatter, sample), QStringLiteral("Jun 20"));

    // The slot is the second way to set the skeleton; the next format call must already use it.
    QVERIFY(QMetaObject::invokeMethod(&formatter, "setSkeleton", Q_ARG(QString, QStringLiteral("yMMMM"))));
    QCOMPARE(invokeFormat(&formatter, sample), QStringLiteral("June 2027"));

    bool valid = false;
    QVERIFY(QMetaObject::invokeMethod(&formatter, "isValid", Q_RETURN_ARG(bool, valid)));
    QVERIFY(valid);
}

// A change of Qt's default locale is picked up by the next format call; the skeleton stays.
void TestCustomDateFormatter::followsDefaultLocale()
{
    CustomDateFormatter formatter(QStringLiteral("MMMMd"));
    QCOMPARE(formatter.format(sample), QStringLiteral("June 20"));
    {
        ScopedLocale german(QStringLiteral("de_DE"));
        QCOMPARE(formatter.format(sample), QStringLiteral("20. Juni"));
        QCOMPARE(formatter.skeleton(), QStringLiteral("MMMMd"));
        // Both scopes end at the closing brace in reverse order, French before German, which
        // brings back the English default expected below.
        ScopedLocale french(QStringLiteral("fr_FR"));
        QCOMPARE(formatter.format(sample), QStringLiteral("20 juin"));
    }
    QCOMPARE(formatter.format(sample), QStringLiteral("June 20"));
}

// Without a zone field the text shows the fields the QDateTime holds, whatever its time spec and
// the host's zone.
void TestCustomDateFormatter::wallClockFieldsWithoutZone_data()
{
    QTest::addColumn<QByteArray>("hostZone");
    QTest::addColumn<int>("timeSpec");

    for (const char *zone : {"Europe/Berlin", "America/Los_Angeles", "Asia/Tokyo", "Australia/Lord_Howe"}) {
        QTest::addRow("%s local", zone) << QByteArray(zone) << int(Qt::LocalTime);
        QTest::addRow("%s UTC", zone) << QByteArray(zone) << int(Qt::UTC);
    }
}

void TestCustomDateFormatter::wallClockFieldsWithoutZone()
{
    QFETCH(QByteArray, hostZone);
    QFETCH(int, timeSpec);

    // The host zone has to be set before the date-time is made, since a local time is interpreted
    // in it.
    ScopedTimeZone zone(hostZone);
    CustomDateFormatter formatter(QStringLiteral("yMdHm"));
    const QDateTime dateTime(QDate(2013, 5, 6), QTime(14, 30), Qt::TimeSpec(timeSpec));
    // 14:30 appears as 2:30 PM despite the "H", because the device clock is 12-hour. U+202F is the
    // narrow no-break space that ICU's locale data puts before PM.
    QCOMPARE(formatter.format(dateTime), QString::fromUtf8("5/6/2013, 2:30\u202FPM"));
}

// A zone skeleton shows the instant in the device's zone; without the device setting ICU gets an
// empty identifier, i.e. its unknown zone, which has no offset.
void TestCustomDateFormatter::zoneSkeletonWithoutDeviceZone()
{
    if (!TimeZoneSetting::timeZoneId().isNull())
        QSKIP("the device has a time-zone setting");
    CustomDateFormatter formatter(QStringLiteral("Hmv"));
    // The expected text needs Berlin as the host zone: 14:30 in May is UTC+2 there, so the instant
    // is 12:30 in a zone without offset.
    const QDateTime berlinSummer(QDate(2013, 5, 6), QTime(14, 30), Qt::LocalTime);
    // Only the start is compared, since the zone's name follows the time.
    QVERIFY(formatter.format(berlinSummer).startsWith(QString::fromUtf8("12:30\u202FPM")));
}

// The device clock is followed exactly while the skeleton has an hour field (h, H, k or K).
void TestCustomDateFormatter::clockFollowedWithHourFields_data()
{
    QTest::addColumn<QString>("skeleton");
    QTest::addColumn<bool>("followed");

    QTest::newRow("hm") << "hm" << true;
    QTest::newRow("Hm") << "Hm" << true;
    QTest::newRow("k") << "km" << true;
    QTest::newRow("K") << "Km" << true;
    QTest::newRow("jm follows the locale") << "jm" << false;
    QTest::newRow("MMMd") << "MMMd" << false;
    QTest::newRow("null") << QString() << false;
}

void TestCustomDateFormatter::clockFollowedWithHourFields()
{
    QFETCH(QString, skeleton);
    QFETCH(bool, followed);

    // The private object is made directly because clockChanges, which holds a value only while the
    // clock is followed, cannot be seen through the public class.
    CustomDateFormatterPrivate d(skeleton);
    QCOMPARE(d.clockChanges.has_value(), followed);
    // Updating with an unchanged skeleton must neither drop nor add the watch.
    d.updateFormatter();
    QCOMPARE(d.clockChanges.has_value(), followed);

    // Assigning the field alone changes nothing else; updateFormatter() has to follow. Going to
    // "MMMd" and back shows that the watch is both given up and taken up again.
    d.skeleton = QStringLiteral("MMMd");
    d.updateFormatter();
    QVERIFY(!d.clockChanges.has_value());
    d.skeleton = skeleton;
    d.updateFormatter();
    QCOMPARE(d.clockChanges.has_value(), followed);
}

void TestCustomDateFormatter::defaultConstructed()
{
    CustomDateFormatter formatter;
    QVERIFY(formatter.skeleton().isNull());
    QVERIFY(formatter.isValid());
    // QCOMPARE treats null and empty strings as equal, so either passes. A null skeleton counts as
    // valid and must not cause a message.
    QCOMPARE(formatter.format(sample), QString());
}

// An invalid date-time has no fields: a null text and a warning, not the epoch.
void TestCustomDateFormatter::invalidDateTime()
{
    CustomDateFormatter formatter(QStringLiteral("yMMMd"));
    QVERIFY(formatter.format(QDateTime()).isNull());
    // Taking the warning here keeps cleanup() from failing on it.
    VEMO_TAKE_MESSAGE(QtWarningMsg, MessageCapture::signatureLine(QStringLiteral("CustomDateFormatter::format"),
                                                                  QStringLiteral("called with invalid date-time")));
    // A rejected call leaves the formatter usable.
    QCOMPARE(formatter.format(sample), QStringLiteral("Jun 20, 2027"));
}

// Every zone letter puts the formatter in the device zone, which without a device setting is
// ICU's unknown zone: noon in Berlin is 10:00 there, not the 12:00 its fields hold.
void TestCustomDateFormatter::everyZoneLetter_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("zoneLetters");

    // The run length selects the style of a zone field, such as a short or long name or offset, so
    // several lengths of a letter are tried.
    for (const char *locale : {"en_US", "de_DE"}) {
        for (const char *zone : {"z", "zzzz", "Z", "ZZZZ", "ZZZZZ", "O", "OOOO", "v", "vvvv", "V", "VV",
                                 "VVV", "VVVV", "X", "XXX", "XXXXX", "x", "xxx", "xxxxx"})
            QTest::addRow("%s %s", locale, zone) << QString::fromLatin1(locale) << QString::fromLatin1(zone);
    }
}

void TestCustomDateFormatter::everyZoneLetter()
{
    QFETCH(QString, locale);
    QFETCH(QString, zoneLetters);
    if (!TimeZoneSetting::timeZoneId().isNull())
        QSKIP("the device has a time-zone setting");

    ScopedLocale scoped(locale);
    const QDateTime noonInBerlin(QDate(2027, 6, 20), QTime(12, 0), Qt::LocalTime);
    // The device clock is 12-hour without a setting.
    CustomDateFormatter formatter(QStringLiteral("Hm") + zoneLetters);
    const QString text = formatter.format(noonInBerlin);
    // The last argument gives the reference the empty zone identifier, so both sides use the
    // unknown zone. The hour is "hm" because the 12-hour clock replaces the "H".
    QCOMPARE(text, skeletonText(locale, QStringLiteral("hm") + zoneLetters, noonInBerlin, ""));
    // This check does not depend on the reference: 12:00 at UTC+2 is 10:00, so it fails even if
    // both texts wrongly kept the hour 12.
    QVERIFY2(text.contains(QLatin1String("10")), qPrintable(text));
}

// Dates before the Gregorian reform of 1582 and before year 1 show the fields QDate holds, on
// QDate's calendar: the weekday, day, month and year of the era.
void TestCustomDateFormatter::fieldsOfEarlyDates_data()
{
    QTest::addColumn<QDate>("date");

    QTest::newRow("year 1") << QDate(1, 1, 1);
    // QDate applies the Gregorian rules to all dates, so 1000 has no 29 February, while the Julian
    // calendar, to which ICU's Gregorian calendar switches by default for early dates, has one.
    QTest::newRow("year 1000, not a leap year") << QDate(1000, 2, 28);
    QTest::newRow("year 1000, the day after") << QDate(1000, 3, 1);
    QTest::newRow("year 1500") << QDate(1500, 1, 1);
    // With ICU's default switch to the Julian calendar this day would read 24 September.
    QTest::newRow("1582-10-04") << QDate(1582, 10, 4);
    QTest::newRow("1582-10-15") << QDate(1582, 10, 15);
    // QDate has no year 0: year -1 is 1 BC and is followed directly by year 1.
    QTest::newRow("1 BC") << QDate(-1, 12, 31);
    QTest::newRow("2027 BC") << QDate(-2027, 6, 3);
    QTest::newRow("2027") << QDate(2027, 6, 3);
}

void TestCustomDateFormatter::fieldsOfEarlyDates()
{
    QFETCH(QDate, date);

    const QDateTime dateTime(date, QTime(10, 0));
    CustomDateFormatter formatter(QStringLiteral("GyMdEEEE"));
    // The C locale's day names are English, as the en_US text needs.
    const QLocale c = QLocale::c();
    // For 3 June 2027 this gives "Thursday, 6 3, 2027 AD". Year -2027 is shown as "2027 BC": qAbs
    // drops the sign and the era carries it.
    const QString expected = QStringLiteral("%1, %2 %3, %4 %5")
                                 .arg(c.dayName(date.dayOfWeek()))
                                 .arg(date.month())
                                 .arg(date.day())
                                 .arg(qAbs(date.year()))
                                 .arg(date.year() < 0 ? QStringLiteral("BC") : QStringLiteral("AD"));
    QCOMPARE(formatter.format(dateTime), expected);
    // The text built from QDate comes first; this second comparison shows that the ICU reference
    // uses the same calendar.
    QCOMPARE(formatter.format(dateTime), skeletonText(QStringLiteral("en_US"), QStringLiteral("GyMdEEEE"), dateTime));
}

VEMO_TEST_MAIN(TestCustomDateFormatter)
#include "tst_customdateformatter.moc"
