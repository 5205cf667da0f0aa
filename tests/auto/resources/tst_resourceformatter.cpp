#include "resourceformatter_p.h"
#include "icureference.h"
#include "localefixture.h"
#include "testmain.h"
#include "unicodestring_p.h"

#include <QtTest/QtTest>

#include <limits>

#include <unicode/errorcode.h>
#include <unicode/reldatefmt.h>

#include <memory>

using namespace vemo::utility::i18n;
using vemo::test::MessageCapture;

Q_DECLARE_METATYPE(RelativeDateElement::Type)

namespace {

QRegularExpression line(const char *function, const QString &rest)
{
    return MessageCapture::signatureLine(QLatin1String(function), rest);
}

// ICU's own relative formatter for the same locale: the peer whose phrases ours must equal.
class IcuPeer
{
public:
    explicit IcuPeer(const QString &locale)
        : m_formatter(new icu::RelativeDateTimeFormatter(icu::Locale(locale.toUtf8().constData()), m_status))
    {
    }

    bool isValid() const { return m_status.isSuccess(); }

    QString phrase(RelativeDateElement::Type type, int value)
    {
        icu::UnicodeString text;
        if (type == RelativeDateElement::NamedDays) {
            const UDateDirection direction = value < 0 ? UDAT_DIRECTION_LAST
                : value == 0                           ? UDAT_DIRECTION_THIS
                                                       : UDAT_DIRECTION_NEXT;
            m_formatter->format(direction, UDAT_ABSOLUTE_DAY, text, m_status);
        } else {
            const UDateRelativeUnit unit = type == RelativeDateElement::Minutes ? UDAT_RELATIVE_MINUTES
                : type == RelativeDateElement::Hours                            ? UDAT_RELATIVE_HOURS
                                                                                : UDAT_RELATIVE_YEARS;
            m_formatter->format(value < 0 ? -value : value,
                                value < 0 ? UDAT_DIRECTION_LAST : UDAT_DIRECTION_NEXT, unit, text, m_status);
        }
        return m_status.isSuccess() ? toQString(text) : QString();
    }

private:
    icu::ErrorCode m_status;
    std::unique_ptr<icu::RelativeDateTimeFormatter> m_formatter;
};

} // namespace

class TestResourceFormatter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { VEMO_VERIFY_NO_UNEXPECTED_MESSAGES(); }

    void metaObject();
    void phrasesOfIcu_data();
    void phrasesOfIcu();
    void zeroTakesTheFutureTable();
    void extremeCounts();
    void namedDayOutOfRange();
    void invalidElementType();
    void oneDirectionMissing();
    void nowPhrase_data();
    void nowPhrase();
};

void TestResourceFormatter::metaObject()
{
    const QMetaObject &metaObject = ResourceFormatter::staticMetaObject;
    QCOMPARE(QString::fromLatin1(metaObject.className()),
             QStringLiteral("vemo::utility::i18n::ResourceFormatter"));
    QCOMPARE(metaObject.superClass(), &QObject::staticMetaObject);
    QCOMPARE(metaObject.methodCount(), QObject::staticMetaObject.methodCount());
    QCOMPARE(metaObject.propertyCount(), QObject::staticMetaObject.propertyCount());
    QCOMPARE(metaObject.enumeratorCount(), QObject::staticMetaObject.enumeratorCount());
    QCOMPARE(metaObject.classInfoCount(), 0);

    // The accessors are children of the formatter.
    ResourceFormatter plural(QLocale(QStringLiteral("en_US")), RelativeDateElement::Hours);
    QCOMPARE(plural.children().size(), 2);
    ResourceFormatter numeric(QLocale(QStringLiteral("en_US")), RelativeDateElement::NamedDays);
    QCOMPARE(numeric.children().size(), 1);
}

// For every count of every element, the phrase equals the one ICU's relative formatter gives for
// the same locale, number and direction: each plural category of the locale is reached (ru
// one/few/many/other, ar zero/one/two/few/many/other), numbers are in the locale's digits, and
// the walk finds the same tables as ICU (zh_HK through zh_Hant; sr_Latn_BA's own past tables and
// sr_Latn's future ones).
void TestResourceFormatter::phrasesOfIcu_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<RelativeDateElement::Type>("type");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");

    for (const char *locale : {"en_US", "de_CH", "fr_FR", "ru_RU", "ar_EG", "ja_JP", "zh_HK", "sr_Latn_BA"}) {
        QTest::addRow("%s minutes", locale) << QString::fromLatin1(locale) << RelativeDateElement::Minutes << -59 << 59;
        QTest::addRow("%s hours", locale) << QString::fromLatin1(locale) << RelativeDateElement::Hours << -23 << 23;
        QTest::addRow("%s years", locale) << QString::fromLatin1(locale) << RelativeDateElement::Years << -5 << 5;
        QTest::addRow("%s named days", locale) << QString::fromLatin1(locale) << RelativeDateElement::NamedDays << -1 << 1;
    }
}

void TestResourceFormatter::phrasesOfIcu()
{
    QFETCH(QString, locale);
    QFETCH(RelativeDateElement::Type, type);
    QFETCH(int, from);
    QFETCH(int, to);

    IcuPeer peer(locale);
    QVERIFY(peer.isValid());
    const ResourceFormatter formatter(QLocale(locale), type);
    QVERIFY(formatter.isValid());

    QStringList mismatches;
    for (int value = from; value <= to; ++value) {
        const QString ours = formatter.format(value);
        const QString icu = peer.phrase(type, value);
        QVERIFY(!icu.isEmpty());
        if (ours != icu)
            mismatches.append(QStringLiteral("%1: \"%2\" but ICU \"%3\"").arg(value).arg(ours, icu));
    }
    QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(QLatin1Char('\n'))));
}

// A count of 0 of a plural element is phrased from the future table.
// The extreme counts keep their direction; the smallest int, whose magnitude no int holds, is
// phrased with the largest one.
void TestResourceFormatter::extremeCounts()
{
    const ResourceFormatter formatter(QLocale(QStringLiteral("en_US")), RelativeDateElement::Hours);
    QCOMPARE(formatter.format(std::numeric_limits<int>::max()), QStringLiteral("in 2,147,483,647 hours"));
    QCOMPARE(formatter.format(-std::numeric_limits<int>::max()), QStringLiteral("2,147,483,647 hours ago"));
    QCOMPARE(formatter.format(std::numeric_limits<int>::min()), QStringLiteral("2,147,483,647 hours ago"));
}

void TestResourceFormatter::zeroTakesTheFutureTable()
{
    const ResourceFormatter formatter(QLocale(QStringLiteral("en_US")), RelativeDateElement::Minutes);
    icu::ErrorCode status;
    icu::RelativeDateTimeFormatter peer(icu::Locale("en_US"), status);
    icu::UnicodeString future;
    peer.format(0, UDAT_DIRECTION_NEXT, UDAT_RELATIVE_MINUTES, future, status);
    QVERIFY(status.isSuccess());
    QCOMPARE(formatter.format(0), toQString(future));
}

// Named days beyond -1 and 1 are the accessor's to refuse, not the formatter's.
void TestResourceFormatter::namedDayOutOfRange()
{
    const ResourceFormatter formatter(QLocale(QStringLiteral("de_DE")), RelativeDateElement::NamedDays);
    QVERIFY(formatter.isValid());
    QVERIFY(formatter.format(2).isNull());
    VEMO_TAKE_MESSAGE(QtCriticalMsg, line("NumericResourceAccessor::format",
                                          QStringLiteral("is unable to format this number: 2")));
    QVERIFY(formatter.format(-2).isNull());
    VEMO_TAKE_MESSAGE(QtCriticalMsg, line("NumericResourceAccessor::format",
                                          QStringLiteral("is unable to format this number: -2")));
}

// An invalid element type is logged where it is examined; its empty key path reaches each
// locale's top-level table, which has no named days, so the formatter is invalid.
void TestResourceFormatter::invalidElementType()
{
    const ResourceFormatter formatter(QLocale(QStringLiteral("en_US")),
                                      static_cast<RelativeDateElement::Type>(64));
    VEMO_TAKE_MESSAGE(QtCriticalMsg, line("RelativeDate::resourceIsPlural",
                                          QStringLiteral("called with invalid element type: 64")));
    VEMO_TAKE_MESSAGE(QtCriticalMsg, line("RelativeDate::resourcePath",
                                          QStringLiteral("called with invalid element type: 64")));
    VEMO_TAKE_MESSAGE(QtCriticalMsg, line("NumericResourceAccessor::NumericResourceAccessor",
                                          QStringLiteral("exhausted all possible locale fallbacks for \"en\"")));
    VEMO_TAKE_MESSAGE(QtCriticalMsg, line("NumericResourceAccessor::NumericResourceAccessor",
                                          QStringLiteral("failed to open resource path: ()")));

    QVERIFY(!formatter.isValid());
    QVERIFY(formatter.format(5).isNull());
    VEMO_TAKE_MESSAGE(QtCriticalMsg, line("ResourceFormatter::format",
                                          QStringLiteral("called on an invalid formatter")));
}

void TestResourceFormatter::oneDirectionMissing()
{
    QSKIP("ICU's root locale holds the past and future tables of every element, so no locale chain "
          "lacks one direction; the formatter's two-table rule cannot be reached with ICU's data");
}

// The word for now comes along the fall-back chain, as ICU's relative formatter finds it; a
// locale without data of its own takes the default locale's.
void TestResourceFormatter::nowPhrase_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("icuDefault");

    for (const char *locale : {"en_US", "de_CH", "fr_CA", "zh_HK", "sr_Latn_BA", "pt_AO", "ja_JP", "ar_EG"})
        QTest::addRow("%s", locale) << QString::fromLatin1(locale) << QStringLiteral("en_US");
    QTest::newRow("la, default de_DE") << QStringLiteral("la") << QStringLiteral("de_DE");
}

void TestResourceFormatter::nowPhrase()
{
    QFETCH(QString, locale);
    QFETCH(QString, icuDefault);

    vemo::test::ScopedLocale scoped(icuDefault);
    QCOMPARE(ResourceFormatter::nowPhrase(QLocale(locale)), vemo::test::IcuReference::nowWord(locale));
}

VEMO_TEST_MAIN(TestResourceFormatter)
#include "tst_resourceformatter.moc"
