// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#include "clocksetting_p.h"
#include "icureference.h"
#include "metaobjectmembers.h"
#include "testmain.h"
#include "voshmanager_p.h"

#include <vemo/utility/i18n/CustomDateFormatter>
#include <vemo/utility/i18n/RelativeDateFormatter>

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include <gio/gio.h>

#include <memory>

using namespace vemo::utility::i18n;
using vemo::test::MessageCapture;
namespace IcuReference = vemo::test::IcuReference;

namespace {

constexpr int changeTimeout = 10000;
const char *const clockPath = "/vosh/system/settings";
const char *const timeZonePath = "/vosh/services/confstr/_CS_TIMEZONE";
const char *const schema = "org.gnome.desktop.interface";

// The one instant of the tests: 2027-06-20 21:30 on the wall clock, and 12:00 UTC.
const QDateTime evening(QDate(2027, 6, 20), QTime(21, 30));
const QDateTime noonUtc(QDate(2027, 6, 20), QTime(12, 0), Qt::UTC);

// The locale variables of the C library, all three, so that the host's never leak in; an empty
// value unsets the variable.
struct LocaleVariables
{
    QByteArray all;
    QByteArray time;
    QByteArray lang;
};

void setLocaleVariables(const LocaleVariables &variables)
{
    const auto set = [](const char *name, const QByteArray &value) {
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    };
    set("LC_ALL", variables.all);
    set("LC_TIME", variables.time);
    set("LANG", variables.lang);
}

// Runs the gsettings command on the interface schema's clock format: "set" with a value, or
// "reset" without one.
bool gsettings(const QByteArray &value)
{
    QStringList arguments = {value.isEmpty() ? QStringLiteral("reset") : QStringLiteral("set"),
                             QString::fromLatin1(schema), QStringLiteral("clock-format")};
    if (!value.isEmpty())
        arguments.append(QString::fromLatin1(value));
    QProcess process;
    process.start(QStringLiteral(VEMO_GSETTINGS_COMMAND), arguments);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit
           && process.exitCode() == 0;
}

// Writes the user's clock format through this process's own GSettings back-end, so that the value
// is in place when the call returns; an empty value takes the user's choice away.
void writeUserClockFormat(const QByteArray &value)
{
    GSettings *settings = g_settings_new(schema);
    if (value.isEmpty())
        g_settings_reset(settings, "clock-format");
    else
        g_settings_set_string(settings, "clock-format", value.constData());
    g_settings_sync();
    g_object_unref(settings);
}

struct Run
{
    int exitCode = -1;
    QString output;
    QString errors;
};

// Runs the tool in this process's environment (the keyfile back-end and its directory) with the
// given changes.
Run runTool(const QStringList &arguments, const QMap<QString, QString> &changes)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (auto change = changes.begin(); change != changes.end(); ++change)
        environment.insert(change.key(), change.value());
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VEMO_I18N_TOOL), arguments);
    Run run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        return run;
    }
    run.output = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    run.errors = QString::fromUtf8(process.readAllStandardError());
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    return run;
}

QString relativeText(const QString &locale, ClockFormat::Type clock)
{
    vemo::test::ScopedLocale scoped(locale);
    RelativeDateFormatter formatter;
    formatter.setAnchorTime(QDateTime(QDate(2027, 6, 20), QTime(10, 0)));
    formatter.setClockFormat(clock);
    return formatter.format(evening);
}

} // namespace

class TestVoshManagerDesktop : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void metaObject();
    // Runs before anything else reads the clock setting, so the library's watcher starts here.
    void changeReachesFormatter();
    void clockFormat_data();
    void clockFormat();
    void otherAttributesHaveNoValue();
    void timeZone();
    void tool_data();
    void tool();
    void toolWithoutSchemas();

private:
    std::unique_ptr<QTemporaryDir> configHome;
};

// Real GSettings with its keyfile back-end, in a directory of the test's own: the schemas are
// the system's (gsettings-desktop-schemas), the values are nobody's.
void TestVoshManagerDesktop::initTestCase()
{
    configHome.reset(new QTemporaryDir);
    QVERIFY(configHome->isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome->path()));
    qputenv("GSETTINGS_BACKEND", "keyfile");
    qputenv("XDG_DATA_DIRS", "/usr/share");
    qunsetenv("GSETTINGS_SCHEMA_DIR");
    GSettingsSchemaSource *source = g_settings_schema_source_get_default();
    GSettingsSchema *found = source ? g_settings_schema_source_lookup(source, schema, TRUE) : nullptr;
    QVERIFY2(found, "the desktop's schemas are missing (Debian: gsettings-desktop-schemas)");
    g_settings_schema_unref(found);
    setLocaleVariables({QByteArray(), "en_US.UTF-8", QByteArray()});
}

void TestVoshManagerDesktop::cleanup()
{
    writeUserClockFormat(QByteArray());
    VEMO_VERIFY_NO_UNEXPECTED_MESSAGES();
}

// The desktop's watcher has the meta-object of the others.
void TestVoshManagerDesktop::metaObject()
{
    QCOMPARE(QString::fromLatin1(VoshManager::staticMetaObject.className()),
             QStringLiteral("vemo::utility::i18n::VoshManager"));
    QCOMPARE(vemo::test::metaObjectMembers(VoshManager::staticMetaObject),
             QStringList({QStringLiteral("public signal changed()"),
                          QStringLiteral("private slot onVoshUpdate()")}));
}

// A clock format written by another program while a formatter lives reaches changed() and the
// formatter's next text; taking the choice away brings back the locale's clock.
void TestVoshManagerDesktop::changeReachesFormatter()
{
    const QString locale = QStringLiteral("en_US");
    const CustomDateFormatter formatter(QStringLiteral("hm"));
    ClockSetting setting;
    QSignalSpy changed(&setting, &ClockSetting::changed);
    QCOMPARE(formatter.format(evening), IcuReference::skeletonText(locale, QStringLiteral("hm"), evening));

    QVERIFY(gsettings("24h"));
    QVERIFY(changed.wait(changeTimeout));
    QCOMPARE(ClockSetting::systemClockFormat(), ClockFormat::TwentyFourHour);
    QCOMPARE(formatter.format(evening), IcuReference::skeletonText(locale, QStringLiteral("Hm"), evening));

    QVERIFY(gsettings(QByteArray()));
    QVERIFY(changed.wait(changeTimeout));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(ClockSetting::systemClockFormat(), ClockFormat::TwelveHour);
    QCOMPARE(formatter.format(evening), IcuReference::skeletonText(locale, QStringLiteral("hm"), evening));
}

void TestVoshManagerDesktop::clockFormat_data()
{
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QByteArray>("lcAll");
    QTest::addColumn<QByteArray>("lcTime");
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<int>("expected");

    // The user's choice wins over the locale's, either way.
    QTest::newRow("24h over en_US") << QByteArray("24h") << QByteArray() << QByteArray("en_US.UTF-8")
                                    << QByteArray() << 24;
    QTest::newRow("12h over de_DE") << QByteArray("12h") << QByteArray() << QByteArray("de_DE.UTF-8")
                                    << QByteArray() << 12;

    // Without it, the locale of times decides: 24 where its short time pattern has a 24-hour
    // field, a field that quoted text in the pattern does not hide ("HH 'h' mm").
    QTest::newRow("de_DE") << QByteArray() << QByteArray() << QByteArray("de_DE.UTF-8") << QByteArray() << 24;
    QTest::newRow("en_US") << QByteArray() << QByteArray() << QByteArray("en_US.UTF-8") << QByteArray() << 12;
    QTest::newRow("fr_CA") << QByteArray() << QByteArray() << QByteArray("fr_CA.UTF-8") << QByteArray() << 24;
    QTest::newRow("ko_KR") << QByteArray() << QByteArray() << QByteArray("ko_KR") << QByteArray() << 12;
    QTest::newRow("modifier") << QByteArray() << QByteArray() << QByteArray("de_DE.UTF-8@euro")
                              << QByteArray() << 24;
    QTest::newRow("long code set") << QByteArray() << QByteArray() << QByteArray("de_DE." + QByteArray(4096, 'x'))
                                   << QByteArray() << 24;

    // That locale is the C library's: LC_ALL, then LC_TIME, then LANG; with none, the C locale,
    // which ICU takes for en_US_POSIX.
    QTest::newRow("LC_ALL first") << QByteArray() << QByteArray("de_DE.UTF-8") << QByteArray("en_US.UTF-8")
                                  << QByteArray("en_US.UTF-8") << 24;
    QTest::newRow("LANG last") << QByteArray() << QByteArray() << QByteArray() << QByteArray("de_DE.UTF-8")
                               << 24;
    QTest::newRow("LC_TIME over LANG") << QByteArray() << QByteArray() << QByteArray("en_US.UTF-8")
                                       << QByteArray("de_DE.UTF-8") << 12;
    QTest::newRow("none") << QByteArray() << QByteArray() << QByteArray() << QByteArray() << 12;
    QTest::newRow("C.UTF-8") << QByteArray() << QByteArray("C.UTF-8") << QByteArray() << QByteArray() << 12;

    // A name ICU cannot parse is read as the root locale, whose short time is "HH:mm".
    QTest::newRow("unparsable LANG") << QByteArray() << QByteArray() << QByteArray()
                                     << QByteArray("xxxxxxxxxxxx") << 24;
    QTest::newRow("unparsable LC_TIME") << QByteArray() << QByteArray() << QByteArray(4000, 'x')
                                        << QByteArray("en_US.UTF-8") << 24;
}

void TestVoshManagerDesktop::clockFormat()
{
    QFETCH(QByteArray, user);
    QFETCH(QByteArray, lcAll);
    QFETCH(QByteArray, lcTime);
    QFETCH(QByteArray, lang);
    QFETCH(int, expected);

    setLocaleVariables({lcAll, lcTime, lang});
    writeUserClockFormat(user);
    const VoshManager manager(clockPath, "@settings", "hourFormat");
    setLocaleVariables({QByteArray(), "en_US.UTF-8", QByteArray()});
    QCOMPARE(manager.value(), QVariant(expected));
    QVERIFY(MessageCapture::instance().messages().isEmpty());
}

// The desktop knows the library's two attributes only.
void TestVoshManagerDesktop::otherAttributesHaveNoValue()
{
    QVERIFY(!VoshManager("/vosh/test/watched", "@watched", "hourFormat").value().isValid());
    QVERIFY(!VoshManager(clockPath, "@settings", "language").value().isValid());
    QVERIFY(!VoshManager(nullptr, nullptr, nullptr).value().isValid());
}

// The zone is the host's, TZ first; zone skeletons show the time there. A notification that
// finds another zone is a change.
void TestVoshManagerDesktop::timeZone()
{
    writeUserClockFormat("24h");
    const vemo::test::ScopedTimeZone tokyo("Asia/Tokyo");
    VoshManager manager(timeZonePath, "@_CS_TIMEZONE", "_CS_TIMEZONE");
    QCOMPARE(manager.value(), QVariant(QStringLiteral("Asia/Tokyo")));

    const CustomDateFormatter formatter(QStringLiteral("Hmz"));
    QCOMPARE(formatter.format(noonUtc),
             IcuReference::skeletonText(QStringLiteral("en_US"), QStringLiteral("Hmz"), noonUtc, "Asia/Tokyo"));

    QSignalSpy changed(&manager, &VoshManager::changed);
    {
        const vemo::test::ScopedTimeZone berlin("Europe/Berlin");
        QVERIFY(QMetaObject::invokeMethod(&manager, "onVoshUpdate"));
        QVERIFY(QMetaObject::invokeMethod(&manager, "onVoshUpdate"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(manager.value(), QVariant(QStringLiteral("Europe/Berlin")));
    }
    QVERIFY(MessageCapture::instance().messages().isEmpty());
}

void TestVoshManagerDesktop::tool_data()
{
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("lcAll");
    QTest::addColumn<QString>("expected");

    const QStringList relative = {QStringLiteral("relative"), QStringLiteral("--locale"), QStringLiteral("de_DE"),
                                  QStringLiteral("--anchor"), QStringLiteral("2027-06-20T10:00")};
    const QString eveningArgument = QStringLiteral("2027-06-20T21:30");
    const QStringList hm = {QStringLiteral("format"), QStringLiteral("--skeleton"), QStringLiteral("hm"),
                            QStringLiteral("--locale"), QStringLiteral("de_DE"), eveningArgument};

    // The tool's system clock, which is its default, is the desktop's.
    QTest::newRow("relative 12h over de_DE")
        << QByteArray("12h") << (relative + QStringList{QStringLiteral("--clock"), QStringLiteral("system"), eveningArgument})
        << "de_DE.UTF-8" << relativeText(QStringLiteral("de_DE"), ClockFormat::TwelveHour);
    QTest::newRow("relative 24h over en_US, by default")
        << QByteArray("24h") << (relative + QStringList{eveningArgument})
        << "en_US.UTF-8" << relativeText(QStringLiteral("de_DE"), ClockFormat::TwentyFourHour);
    QTest::newRow("relative de_DE's own")
        << QByteArray() << (relative + QStringList{eveningArgument})
        << "de_DE.UTF-8" << relativeText(QStringLiteral("de_DE"), ClockFormat::TwentyFourHour);
    QTest::newRow("format 24h") << QByteArray("24h") << hm << "en_US.UTF-8"
                                << IcuReference::skeletonText(QStringLiteral("de_DE"), QStringLiteral("Hm"), evening);
    QTest::newRow("format en_US's own") << QByteArray() << hm << "en_US.UTF-8"
                                        << IcuReference::skeletonText(QStringLiteral("de_DE"), QStringLiteral("hm"), evening);
    QTest::newRow("zone")
        << QByteArray("24h") << QStringList{QStringLiteral("format"), QStringLiteral("--skeleton"), QStringLiteral("Hmz"),
                                       QStringLiteral("2027-06-20T12:00Z")}
        << "en_US.UTF-8"
        << IcuReference::skeletonText(QStringLiteral("en_US"), QStringLiteral("Hmz"), noonUtc, "Asia/Tokyo");
}

// The tool built with the desktop's settings shows them.
void TestVoshManagerDesktop::tool()
{
    QFETCH(QByteArray, user);
    QFETCH(QStringList, arguments);
    QFETCH(QString, lcAll);
    QFETCH(QString, expected);

    writeUserClockFormat(user);
    const Run run = runTool(arguments, {{QStringLiteral("LC_ALL"), lcAll},
                                        {QStringLiteral("TZ"), QStringLiteral("Asia/Tokyo")}});
    QCOMPARE(run.errors, QString());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.output, expected);
}

// Where the desktop's schemas are missing, the locale decides, and nothing is said about it.
void TestVoshManagerDesktop::toolWithoutSchemas()
{
    writeUserClockFormat("12h");
    const Run run = runTool({QStringLiteral("format"), QStringLiteral("--skeleton"), QStringLiteral("hm"),
                             QStringLiteral("--locale"), QStringLiteral("en_US"), QStringLiteral("2027-06-20T21:30")},
                            {{QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8")},
                             {QStringLiteral("XDG_DATA_DIRS"), configHome->path()}});
    QCOMPARE(run.errors, QString());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.output, IcuReference::skeletonText(QStringLiteral("en_US"), QStringLiteral("Hm"), evening));
}

VEMO_TEST_MAIN(TestVoshManagerDesktop)
#include "tst_voshmanager_desktop.moc"
