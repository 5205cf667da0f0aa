// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VEMO_TEST_TESTMAIN_H
#define VEMO_TEST_TESTMAIN_H

#include "localefixture.h"
#include "messagecapture.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>
#include <QtTest/QTest>

#include <cstring>

namespace vemo {
namespace test {

// Runs the tests of testObject with a MessageCapture in place. Qt Test installs its own message
// handler when it starts logging, so the capture goes in between that moment and the first test.
inline int runTests(QObject *testObject, int argc, char *argv[])
{
    QTest::qInit(testObject, argc, argv);
    int result = 0;
    {
        MessageCapture capture;
        result = QTest::qRun();
    }
    QTest::qCleanup();
    return result;
}

} // namespace test
} // namespace vemo

// The main function of every test program: a deterministic locale and time zone, a
// QCoreApplication and the message capture, then Qt Test.
#define VEMO_TEST_MAIN(TestObject)                                                                 \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        vemo::test::setUpDeterministicEnvironment();                                               \
        QCoreApplication app(argc, argv);                                                          \
        TestObject test;                                                                           \
        return vemo::test::runTests(&test, argc, argv);                                            \
    }

// As VEMO_TEST_MAIN, for programs that re-run themselves as a child process to check a path that
// ends the process: "<program> --child <args...>" calls childMain(args) instead of the tests.
#define VEMO_TEST_MAIN_WITH_CHILD(TestObject, childMain)                                           \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        vemo::test::setUpDeterministicEnvironment();                                               \
        QCoreApplication app(argc, argv);                                                          \
        if (argc >= 2 && std::strcmp(argv[1], "--child") == 0)                                     \
            return childMain(app.arguments().mid(2));                                              \
        TestObject test;                                                                           \
        return vemo::test::runTests(&test, argc, argv);                                            \
    }

#endif
