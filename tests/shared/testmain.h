#ifndef VEMO_TEST_TESTMAIN_H
#define VEMO_TEST_TESTMAIN_H

#include "localefixture.h"
#include "messagecapture.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>
#include <QtTest/QTest>

#include <cstring>

// The main function of every test program: a deterministic locale and time zone, a
// QCoreApplication and the message capture, then Qt Test.
#define VEMO_TEST_MAIN(TestObject)                                                                 \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        vemo::test::setUpDeterministicEnvironment();                                               \
        QCoreApplication app(argc, argv);                                                          \
        vemo::test::MessageCapture capture;                                                        \
        TestObject test;                                                                           \
        return QTest::qExec(&test, argc, argv);                                                    \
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
        vemo::test::MessageCapture capture;                                                        \
        TestObject test;                                                                           \
        return QTest::qExec(&test, argc, argv);                                                    \
    }

#endif
