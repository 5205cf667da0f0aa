// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause
#include "logging_p.h"
#include "testmain.h"

#include <vemo/utility/i18n/CustomDateFormatter>
#include <vemo/utility/i18n/RelativeDateFormatter>

#include <QtCore/QLoggingCategory>
#include <QtCore/QProcess>
#include <QtTest/QtTest>

#include <unicode/utypes.h>

using namespace vemo::utility::i18n;
using vemo::test::MessageCapture;

namespace {

const char setTimeCall[] = "icu::Calendar::setTime( UDate, UErrorCode & )";

// One line of each level, in this order: the first line of a failed ICU call at debug level, a
// date-time the custom formatter rejects (warning), a relative formatter of no known type
// (critical).
void writeOneLineOfEachLevel()
{
    IcuError::log(QtDebugMsg, IcuError::JoinedLiteral, setTimeCall, u_errorName(U_ILLEGAL_ARGUMENT_ERROR));
    CustomDateFormatter(QStringLiteral("yMMMd")).format(QDateTime());
    const RelativeDateFormatter invalid(RelativeDateFormat::Type(5));
    Q_UNUSED(invalid)
}

int categoryLines = 0;

void countCategoryLines(QtMsgType, const QMessageLogContext &context, const QString &)
{
    if (qstrcmp(context.category, "vemo.i18n") == 0)
        ++categoryLines;
}

// The child writes one line of each level under the rules of its environment and exits with
// the number of lines of the library's category that reached the message handler.
int childMain(const QStringList &)
{
    qInstallMessageHandler(countCategoryLines);
    writeOneLineOfEachLevel();
    return categoryLines;
}

QList<QtMsgType> levels(const QList<MessageCapture::Message> &messages)
{
    QList<QtMsgType> result;
    for (const MessageCapture::Message &message : messages)
        result.append(message.type);
    return result;
}

} // namespace

Q_DECLARE_METATYPE(QList<QtMsgType>)

class TestLogging : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        QLoggingCategory::setFilterRules(QString());
        VEMO_VERIFY_NO_UNEXPECTED_MESSAGES();
    }

    void icuErrorLine_data();
    void icuErrorLine();
    void everyLineInTheCategory();
    void filterRules_data();
    void filterRules();
    void rulesFromTheEnvironment_data();
    void rulesFromTheEnvironment();
};

// The first line of a failed ICU call, in either shape, at the level the caller gives.
void TestLogging::icuErrorLine_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("shape");
    QTest::addColumn<QString>("expected");

    const QString call = QString::fromLatin1(setTimeCall);
    const QString error = QString::fromLatin1(u_errorName(U_ILLEGAL_ARGUMENT_ERROR));
    QTest::newRow("separate items, warning") << int(QtWarningMsg) << int(IcuError::SeparateItems)
                                             << QStringLiteral("Error in calling %1 : %2").arg(call, error);
    QTest::newRow("separate items, critical") << int(QtCriticalMsg) << int(IcuError::SeparateItems)
                                              << QStringLiteral("Error in calling %1 : %2").arg(call, error);
    QTest::newRow("joined literal, warning") << int(QtWarningMsg) << int(IcuError::JoinedLiteral)
                                             << QStringLiteral("Error in calling %1: %2").arg(call, error);
    QTest::newRow("joined literal, debug") << int(QtDebugMsg) << int(IcuError::JoinedLiteral)
                                           << QStringLiteral("Error in calling %1: %2").arg(call, error);
}

void TestLogging::icuErrorLine()
{
    QFETCH(int, level);
    QFETCH(int, shape);
    QFETCH(QString, expected);

    IcuError::log(QtMsgType(level), IcuError::Shape(shape), setTimeCall, u_errorName(U_ILLEGAL_ARGUMENT_ERROR));
    const QList<MessageCapture::Message> messages = MessageCapture::instance().messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(int(messages.constFirst().type), level);
    QCOMPARE(messages.constFirst().text, expected);
    QCOMPARE(messages.constFirst().category, QByteArray("vemo.i18n"));
    MessageCapture::instance().clear();
}

// Lines written through the public objects carry the category as well, and reach the same
// message handler as every other line.
void TestLogging::everyLineInTheCategory()
{
    writeOneLineOfEachLevel();
    const QList<MessageCapture::Message> messages = MessageCapture::instance().messages();
    QCOMPARE(levels(messages), (QList<QtMsgType>{QtDebugMsg, QtWarningMsg, QtCriticalMsg}));
    for (const MessageCapture::Message &message : messages)
        QCOMPARE(message.category, QByteArray("vemo.i18n"));
    VEMO_TAKE_MESSAGE(QtWarningMsg, MessageCapture::signatureLine(QStringLiteral("CustomDateFormatter::format"),
                                                                  QStringLiteral("called with invalid date-time")));
    VEMO_TAKE_MESSAGE(QtCriticalMsg,
                      MessageCapture::signatureLine(QStringLiteral("RelativeDateFormatterPrivate::RelativeDateFormatterPrivate"),
                                                    QStringLiteral("called with invalid format type 5")));
}

// Rules silence the category, as a whole or by level, and leave the texts of the rest alone.
void TestLogging::filterRules_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<QList<QtMsgType>>("written");

    QTest::newRow("all off") << "vemo.i18n*=false" << QList<QtMsgType>();
    QTest::newRow("all off, exact name") << "vemo.i18n=false" << QList<QtMsgType>();
    QTest::newRow("debug off") << "vemo.i18n.debug=false" << QList<QtMsgType>{QtWarningMsg, QtCriticalMsg};
    QTest::newRow("warnings off") << "vemo.i18n.warning=false" << QList<QtMsgType>{QtDebugMsg, QtCriticalMsg};
    QTest::newRow("other category") << "vemo.other*=false" << QList<QtMsgType>{QtDebugMsg, QtWarningMsg, QtCriticalMsg};
}

void TestLogging::filterRules()
{
    QFETCH(QString, rules);
    QFETCH(QList<QtMsgType>, written);

    QLoggingCategory::setFilterRules(rules);
    writeOneLineOfEachLevel();
    QCOMPARE(levels(MessageCapture::instance().messages()), written);
    MessageCapture::instance().clear();
}

// QT_LOGGING_RULES in the environment works the same way, from the start of the process.
void TestLogging::rulesFromTheEnvironment_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<int>("written");

    QTest::newRow("none") << QString() << 3;
    QTest::newRow("all off") << "vemo.i18n*=false" << 0;
    QTest::newRow("debug off") << "vemo.i18n.debug=false" << 2;
}

void TestLogging::rulesFromTheEnvironment()
{
    QFETCH(QString, rules);
    QFETCH(int, written);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_LOGGING_RULES"));
    if (!rules.isNull())
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), rules);
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child")});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), written);
}

VEMO_TEST_MAIN_WITH_CHILD(TestLogging, childMain)
#include "tst_logging.moc"
