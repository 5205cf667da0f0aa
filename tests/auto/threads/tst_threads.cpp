// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#include "devicesettingsfixture.h"
#include "testmain.h"

#include <vemo/utility/i18n/CustomDateFormatter>
#include <vemo/utility/i18n/RelativeDateFormatter>

#include <QtCore/QAtomicInt>
#include <QtCore/QElapsedTimer>
#include <QtCore/QThread>
#include <QtTest/QtTest>

#include <memory>
#include <vector>

#include <vosh.h>

using namespace vemo::utility::i18n;
using vemo::test::DeviceSettingsRoot;

namespace {

const QDateTime anchor(QDate(2027, 6, 20), QTime(10, 0), Qt::UTC);

// Every row of both relative tables: other years, days away, the next and previous day, hours
// and minutes on the anchor's day.
QList<QDateTime> probes()
{
    QList<QDateTime> result;
    for (const qint64 days : {-400, -5, -2, -1, 1, 2, 5, 400})
        result.append(anchor.addDays(days));
    for (const qint64 seconds : {-3 * 3600, -5 * 60, 0, 5 * 60, 3 * 3600})
        result.append(anchor.addSecs(seconds));
    return result;
}

const char *const locales[] = {"en_US", "de_DE", "ja_JP", "ar_EG", "fr_FR"};
// Skeletons with and without hour fields, with the locale's hour, and with a zone field, which
// reads the device zone on every call.
const char *const skeletons[] = {"yMMMd", "Hm", "hm", "jm", "yMMMMEEEEdHms", "Hmz"};

// The texts of one worker's formatters, in a fixed order. The custom formatters use Qt's default
// locale, which only the main thread sets; the relative ones take their locales themselves.
QStringList formatAll(const QList<QDateTime> &dateTimes)
{
    QStringList texts;
    for (const char *skeleton : skeletons) {
        const CustomDateFormatter custom(QString::fromLatin1(skeleton));
        for (const QDateTime &dateTime : dateTimes)
            texts.append(custom.format(dateTime));
    }
    for (const char *name : locales) {
        for (const RelativeDateFormat::Type type :
             {RelativeDateFormat::TimeCritical, RelativeDateFormat::NonTimeCritical}) {
            RelativeDateFormatter relative(type);
            relative.setAnchorTime(anchor);
            relative.setLocale(QLocale(QString::fromLatin1(name)));
            for (const QDateTime &dateTime : dateTimes)
                texts.append(relative.format(dateTime));
        }
    }
    return texts;
}

// Formats over and over with formatters of its own, built anew in every round so that building
// reads the settings too, and counts the rounds whose texts differ from the reference. Between
// rounds it delivers the queued clock notifications, which rebuild its custom formatters.
class Worker : public QThread
{
public:
    Worker(const QStringList &reference, const QList<QDateTime> &dateTimes, qint64 milliseconds)
        : reference(reference)
        , dateTimes(dateTimes)
        , milliseconds(milliseconds)
    {
    }

    QAtomicInt rounds;
    QAtomicInt mismatches;
    QString firstMismatch;

protected:
    void run() override
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < milliseconds) {
            const QStringList texts = formatAll(dateTimes);
            QCoreApplication::processEvents();
            if (texts != reference) {
                if (mismatches.fetchAndAddRelaxed(1) == 0) {
                    for (int i = 0; i < texts.size() && i < reference.size(); ++i) {
                        if (texts.at(i) != reference.at(i)) {
                            firstMismatch = texts.at(i) + QStringLiteral(" instead of ") + reference.at(i);
                            break;
                        }
                    }
                }
            }
            rounds.fetchAndAddRelaxed(1);
        }
    }

private:
    const QStringList reference;
    const QList<QDateTime> dateTimes;
    const qint64 milliseconds;
};

} // namespace

class TestThreads : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup() { VEMO_VERIFY_NO_UNEXPECTED_MESSAGES(); }

    void concurrentFormattingWhileSettingsChange();

private:
    std::unique_ptr<DeviceSettingsRoot> settingsRoot;
};

void TestThreads::initTestCase()
{
    settingsRoot.reset(new DeviceSettingsRoot);
    QVERIFY(settingsRoot->isValid());
    QVERIFY(vemo::test::publishHourFormat("24"));
    QVERIFY(vemo::test::publishTimeZone("Europe/Berlin"));
}

// Several threads format with formatters of their own while the main thread keeps rewriting the
// settings object file, and every text equals the one formatted before on one thread. The file
// alternates between an integer and a text of the same number, so the watcher sees a new value
// (and notifies) on every change while the device's clock format stays 24-hour; the zone file is
// rewritten with the same zone in another spelling.
void TestThreads::concurrentFormattingWhileSettingsChange()
{
    const QList<QDateTime> dateTimes = probes();
    const QStringList reference = formatAll(dateTimes);
    QVERIFY(!reference.contains(QString()));

    const int threadCount = qBound(3, QThread::idealThreadCount() + 1, 6);
    const qint64 milliseconds = 3000;
    std::vector<std::unique_ptr<Worker>> workers;
    for (int i = 0; i < threadCount; ++i)
        workers.emplace_back(new Worker(reference, dateTimes, milliseconds));
    for (const auto &worker : workers)
        worker->start();

    int publications = 0;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        const bool text = publications % 2 == 0;
        QVERIFY(vemo::test::publishClock(QByteArray("language = \"de_DE\"\nhourFormat = ")
                                         + (text ? "\"24\"" : "24")));
        QVERIFY(vosh::writeObject(vemo::test::timeZoneObjectPath,
                                  QByteArray("@_CS_TIMEZONE\n_CS_TIMEZONE = ")
                                      + (text ? "\"Europe/Berlin\"" : "Europe/Berlin")));
        ++publications;
    }

    for (const auto &worker : workers)
        QVERIFY(worker->wait(60000));
    QVERIFY(publications > 1);
    for (const auto &worker : workers) {
        QVERIFY(worker->rounds.loadRelaxed() > 0);
        QVERIFY2(worker->mismatches.loadRelaxed() == 0, qPrintable(worker->firstMismatch));
    }
}

VEMO_TEST_MAIN(TestThreads)
#include "tst_threads.moc"
