// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause
#include "metaobjectmembers.h"
#include "testmain.h"

#include <vemo/utility/i18n/ClockFormat>
#include <vemo/utility/i18n/DateFormat>
#include <vemo/utility/i18n/RelativeDateFormat>

#include <QtCore/QMetaEnum>
#include <QtCore/QVariant>
#include <QtTest/QtTest>

using namespace vemo::utility::i18n;

// Checks that three enumerations can be looked up through Qt's meta-object system and carried in a
// QVariant. One data function fills a row per enumeration with the expected class name, keys and
// numbers, and QtTest runs the matching test function once for each row. The QVariant conversions
// are checked separately with literal values. These two declarations come first because the data
// table stores its columns by metatype, and QMetaEnum and the meta-object pointer are columns in
// it.
Q_DECLARE_METATYPE(QMetaEnum)
Q_DECLARE_METATYPE(const QMetaObject *)

// The scope classes' enumerations as Qt's meta-object system sees them, the way applications
// use enumerations of Qt's own: by QMetaEnum::fromType(), by name and in a QVariant.
class TestEnums : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this after each data row as well as after each test function, so the check
    // applies to a single row.
    void cleanup() { VEMO_VERIFY_NO_UNEXPECTED_MESSAGES(); }

    void scopeClasses_data();
    void scopeClasses();
    void variants();
};

void TestEnums::scopeClasses_data()
{
    // Names and types here must match the QFETCH lines in scopeClasses(), and each row must stream
    // its values in this column order.
    QTest::addColumn<QMetaEnum>("metaEnum");
    QTest::addColumn<const QMetaObject *>("scope");
    QTest::addColumn<QByteArray>("className");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QList<int>>("values");

    // Keys and values are parallel lists in declaration order: index 2 pairs "TwelveHour" with 12.
    QTest::newRow("ClockFormat") << QMetaEnum::fromType<ClockFormat::Type>() << &ClockFormat::staticMetaObject
                                 << QByteArray("vemo::utility::i18n::ClockFormat")
                                 << QStringList{"SystemDefault", "LocaleDefault", "TwelveHour", "TwentyFourHour"}
                                 << QList<int>{1, 2, 12, 24};
    QTest::newRow("DateFormat") << QMetaEnum::fromType<DateFormat::Type>() << &DateFormat::staticMetaObject
                                << QByteArray("vemo::utility::i18n::DateFormat")
                                << QStringList{"Short", "Medium", "Long", "Full"} << QList<int>{1, 2, 3, 4};
    QTest::newRow("RelativeDateFormat") << QMetaEnum::fromType<RelativeDateFormat::Type>()
                                        << &RelativeDateFormat::staticMetaObject
                                        << QByteArray("vemo::utility::i18n::RelativeDateFormat")
                                        << QStringList{"TimeCritical", "NonTimeCritical"} << QList<int>{1, 2};
}

// Each scope class is a gadget whose only member is its enumeration Type, not a flag set.
void TestEnums::scopeClasses()
{
    QFETCH(QMetaEnum, metaEnum);
    QFETCH(const QMetaObject *, scope);
    QFETCH(QByteArray, className);
    QFETCH(QStringList, keys);
    QFETCH(QList<int>, values);

    QCOMPARE(QByteArray(scope->className()), className);
    QVERIFY(!scope->superClass());
    QCOMPARE(vemo::test::metaObjectMembers(*scope), QStringList{"enum Type"});

    QVERIFY(metaEnum.isValid());
    // Compares pointers, so an equal class name on another meta-object would not pass.
    QCOMPARE(metaEnum.enclosingMetaObject(), scope);
    QCOMPARE(QByteArray(metaEnum.name()), QByteArray("Type"));
    QCOMPARE(QByteArray(metaEnum.scope()), className);
    QVERIFY(!metaEnum.isFlag());
    // Must precede the loop: a failed QCOMPARE returns from the function, so key(i) and value(i)
    // are read only for indexes that exist.
    QCOMPARE(metaEnum.keyCount(), keys.size());
    for (int i = 0; i < keys.size(); ++i) {
        QCOMPARE(QString::fromLatin1(metaEnum.key(i)), keys.at(i));
        QCOMPARE(metaEnum.value(i), values.at(i));
        // Looks the number up by key instead of by index; for "TwelveHour" both ways must give 12.
        QCOMPARE(metaEnum.keyToValue(keys.at(i).toLatin1().constData()), values.at(i));
    }
}

// In a QVariant the values keep their type and convert to their number and their key, in both
// directions.
void TestEnums::variants()
{
    const QVariant clock = QVariant::fromValue(ClockFormat::TwentyFourHour);
    QCOMPARE(QByteArray(clock.typeName()), QByteArray("vemo::utility::i18n::ClockFormat::Type"));
    // The number is the enumerator's value, 24, not its index, 3.
    QCOMPARE(clock.toInt(), 24);
    QCOMPARE(clock.toString(), QStringLiteral("TwentyFourHour"));
    QCOMPARE(QVariant(QStringLiteral("LocaleDefault")).value<ClockFormat::Type>(), ClockFormat::LocaleDefault);
    QCOMPARE(QVariant(12).value<ClockFormat::Type>(), ClockFormat::TwelveHour);

    const QVariant length = QVariant::fromValue(DateFormat::Long);
    QCOMPARE(QByteArray(length.typeName()), QByteArray("vemo::utility::i18n::DateFormat::Type"));
    QCOMPARE(length.toString(), QStringLiteral("Long"));

    const QVariant type = QVariant::fromValue(RelativeDateFormat::NonTimeCritical);
    QCOMPARE(QByteArray(type.typeName()), QByteArray("vemo::utility::i18n::RelativeDateFormat::Type"));
    QCOMPARE(type.toString(), QStringLiteral("NonTimeCritical"));
}

VEMO_TEST_MAIN(TestEnums)
#include "tst_enums.moc"
