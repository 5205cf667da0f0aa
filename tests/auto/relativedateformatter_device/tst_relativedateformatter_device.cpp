#include "devicesettingsfixture.h"
#include "testmain.h"

#include <vemo/utility/i18n/RelativeDateFormatter>

#include <QtTest/QtTest>

#include <unicode/dtptngen.h>
#include <unicode/reldatefmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <memory>
#include <string>

using namespace vemo::utility::i18n;
using vemo::test::ScopedLocale;
using vemo::test::publishHourFormat;

namespace {

// Expected texts are composed from ICU's own data: its best pattern for a skeleton, its relative
// date-time formatter's name for the day, its date formatter.

icu::Locale icuLocale(const QString &locale)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale result = icu::Locale::createFromName(QLocale(locale).bcp47Name().toUtf8().constData());
    result.setKeywordValue("calendar", "gregorian", status);
    return result;
}

QString fromIcu(const icu::UnicodeString &text)
{
    std::string utf8;
    text.toUTF8String(utf8);
    return QString::fromStdString(utf8);
}

icu::UnicodeString toIcu(const QString &text)
{
    return icu::UnicodeString::fromUTF8(text.toStdString());
}

QString bestPattern(const QString &locale, const QString &skeleton)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(icuLocale(locale), status));
    return fromIcu(generator->getBestPattern(toIcu(skeleton), status));
}

QString formatPattern(const QString &locale, const QString &pattern, const QDateTime &dateTime)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(toIcu(pattern), icuLocale(locale), status);
    format.setTimeZone(*icu::TimeZone::getGMT());
    icu::UnicodeString text;
    format.format(static_cast<UDate>(QDateTime(dateTime.date(), dateTime.time(), Qt::UTC).toMSecsSinceEpoch()), text);
    return fromIcu(text);
}

QString skeletonText(const QString &locale, const QString &skeleton, const QDateTime &dateTime)
{
    return formatPattern(locale, bestPattern(locale, skeleton), dateTime);
}

QString tomorrowName(const QString &locale)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::RelativeDateTimeFormatter formatter(icuLocale(locale), status);
    icu::UnicodeString text;
    formatter.format(UDAT_DIRECTION_NEXT, UDAT_ABSOLUTE_DAY, text, status);
    return fromIcu(text);
}

// The locale's pattern for the skeleton with its weekday letters replaced by the name of the
// next day, quoted.
QString tomorrowText(const QString &locale, const QString &skeleton, const QDateTime &dateTime)
{
    const QString pattern = bestPattern(locale, skeleton);
    QString result;
    bool quoted = false;
    bool inserted = false;
    for (const QChar c : pattern) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (!quoted && (c == QLatin1Char('E') || c == QLatin1Char('e') || c == QLatin1Char('c'))) {
            if (!inserted) {
                QString phrase = tomorrowName(locale);
                result += QLatin1Char('\'') + phrase.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
                inserted = true;
            }
            continue;
        }
        result += c;
    }
    return formatPattern(locale, result, dateTime);
}

// Sunday, 20 June 2027, 10:00, and two rows of the time-critical table that show a time of day.
const QDateTime anchor(QDate(2027, 6, 20), QTime(10, 0));
const QDateTime twoDaysAhead(QDate(2027, 6, 22), QTime(21, 30));
const QDateTime tomorrow(QDate(2027, 6, 21), QTime(21, 30));

} // namespace

class TestRelativeDateFormatterDevice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void systemDefaultFollowsDevice_data();
    void systemDefaultFollowsDevice();
    void deviceReadWhenPatternsAreBuilt();

private:
    std::unique_ptr<vemo::test::DeviceSettingsRoot> root;
};

void TestRelativeDateFormatterDevice::initTestCase()
{
    root.reset(new vemo::test::DeviceSettingsRoot);
    QVERIFY(root->isValid());
}

void TestRelativeDateFormatterDevice::cleanup()
{
    QVERIFY(vemo::test::clearDeviceSettings());
    VEMO_VERIFY_NO_UNEXPECTED_MESSAGES();
}

void TestRelativeDateFormatterDevice::systemDefaultFollowsDevice_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QByteArray>("device");
    QTest::addColumn<QString>("skeleton");

    // With ClockFormat::SystemDefault the weekday and named-day rows take the device's hour: "Ejm"
    // reads as "EHm" on a 24-hour device and as "Ehm" on a 12-hour one, whatever the locale
    // prefers.
    for (const char *name : {"en_US", "de_DE", "ja_JP"}) {
        const QString l = QString::fromLatin1(name);
        QTest::addRow("%s 24", name) << l << QByteArray("24") << "EHm";
        QTest::addRow("%s 12", name) << l << QByteArray("12") << "Ehm";
    }
}

void TestRelativeDateFormatterDevice::systemDefaultFollowsDevice()
{
    QFETCH(QString, locale);
    QFETCH(QByteArray, device);
    QFETCH(QString, skeleton);

    QVERIFY(publishHourFormat(device));
    ScopedLocale scoped(locale);
    RelativeDateFormatter formatter(RelativeDateFormat::TimeCritical);
    formatter.setAnchorTime(anchor);
    formatter.setClockFormat(ClockFormat::SystemDefault);
    QCOMPARE(formatter.format(twoDaysAhead), skeletonText(locale, skeleton, twoDaysAhead));
    QCOMPARE(formatter.format(tomorrow), tomorrowText(locale, skeleton, tomorrow));
}

// The formatter does not listen to the device: a change of the setting shows once its patterns
// are built again, here by a change of its locale.
void TestRelativeDateFormatterDevice::deviceReadWhenPatternsAreBuilt()
{
    const QString en = QStringLiteral("en_US");
    const QString de = QStringLiteral("de_DE");
    QVERIFY(publishHourFormat("24"));
    RelativeDateFormatter formatter(RelativeDateFormat::TimeCritical);
    formatter.setAnchorTime(anchor);
    QCOMPARE(formatter.format(twoDaysAhead), skeletonText(en, QStringLiteral("EHm"), twoDaysAhead));

    QVERIFY(publishHourFormat("12"));
    QCOMPARE(formatter.format(twoDaysAhead), skeletonText(en, QStringLiteral("EHm"), twoDaysAhead));

    formatter.setLocale(QLocale(de));
    QCOMPARE(formatter.format(twoDaysAhead), skeletonText(de, QStringLiteral("Ehm"), twoDaysAhead));
    QCOMPARE(formatter.format(tomorrow), tomorrowText(de, QStringLiteral("Ehm"), tomorrow));
}

VEMO_TEST_MAIN(TestRelativeDateFormatterDevice)
#include "tst_relativedateformatter_device.moc"
