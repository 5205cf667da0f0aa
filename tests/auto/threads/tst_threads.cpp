#include "clocksetting_p.h"
#include "devicesettingsfixture.h"
#include "testmain.h"
#include "timezonesetting_p.h"

#include <vemo/utility/i18n/CustomDateFormatter>
#include <vemo/utility/i18n/RelativeDateFormatter>

#include <QtCore/QAtomicInt>
#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>
#include <QtCore/QThread>
#include <QtCore/QThreadPool>
#include <QtTest/QtTest>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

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

// The device states the tests go through, one setting changing at each step, so that every step
// changes a value: the clock 24 to 12 and back, the zone Berlin to Tokyo and back.
struct DeviceState
{
    const char *hourFormat;
    const char *zone;
};
const DeviceState states[] = {
    {"24", "Europe/Berlin"},
    {"12", "Europe/Berlin"},
    {"12", "Asia/Tokyo"},
    {"24", "Asia/Tokyo"},
};
constexpr int stateCount = int(std::size(states));

// Publishes the settings that differ between two states; each helper waits until the library has
// taken in the new value.
bool changeDevice(const DeviceState &from, const DeviceState &to)
{
    if (qstrcmp(from.hourFormat, to.hourFormat) != 0 && !vemo::test::publishHourFormat(to.hourFormat))
        return false;
    if (qstrcmp(from.zone, to.zone) != 0 && !vemo::test::publishTimeZone(to.zone))
        return false;
    return true;
}

// The custom formatters of one skeleton table, kept from round to round so that they must follow
// the device themselves.
std::vector<std::unique_ptr<CustomDateFormatter>> keptFormatters()
{
    std::vector<std::unique_ptr<CustomDateFormatter>> formatters;
    for (const char *skeleton : skeletons)
        formatters.emplace_back(new CustomDateFormatter(QString::fromLatin1(skeleton)));
    return formatters;
}

// The texts of a set of custom formatters for every probe. They use Qt's default locale, which
// only the main thread sets.
QStringList customTexts(const std::vector<std::unique_ptr<CustomDateFormatter>> &formatters,
                        const QList<QDateTime> &dateTimes)
{
    QStringList texts;
    for (const auto &formatter : formatters) {
        for (const QDateTime &dateTime : dateTimes)
            texts.append(formatter->format(dateTime));
    }
    return texts;
}

// Texts of formatters made for the call, so that building reads the settings too. A relative
// formatter reads the clock when it builds its patterns, so only a new one shows a new clock.
QStringList freshTexts(const QList<QDateTime> &dateTimes)
{
    QStringList texts = customTexts(keptFormatters(), dateTimes);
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

// The steps the main thread takes through the device states, as workers on other threads see
// them. Before a step changes the device the phase is `changing`; once the library has taken in
// the change it is the step's number. A round of texts that began and ended in one numbered
// phase was formatted entirely while the device held that step's state, so it must equal the
// reference texts of that state.
class Phases
{
public:
    static constexpr int changing = -1;
    static constexpr int stepCount = 2 * stateCount + 1;

    static int stateOf(int step) { return step % stateCount; }
    // How many of the steps up to this one change the clock.
    static int clockChangesUpTo(int step)
    {
        int changes = 0;
        for (int i = 1; i <= step; ++i)
            changes += qstrcmp(states[stateOf(i - 1)].hourFormat, states[stateOf(i)].hourFormat) != 0;
        return changes;
    }

    int current() const { return phase.loadAcquire(); }
    void begin() { phase.storeRelease(changing); }
    void settle(int step) { phase.storeRelease(step); }

private:
    QAtomicInt phase{0};
};

// Formats round after round on one thread and checks every round that fell in one phase.
class Rounds
{
public:
    Rounds(const Phases &phases, const QVector<QStringList> &references)
        : phases(phases)
        , references(references)
    {
    }

    void run(const std::function<QStringList()> &texts)
    {
        const int before = phases.current();
        const QStringList result = texts();
        const int after = phases.current();
        if (before != after || before == Phases::changing)
            return;
        const QStringList &reference = references.at(Phases::stateOf(before));
        if (result != reference) {
            QMutexLocker locker(&mutex);
            for (int i = 0; i < result.size() && i < reference.size() && firstMismatch.isEmpty(); ++i) {
                if (result.at(i) != reference.at(i)) {
                    firstMismatch = QStringLiteral("step %1: %2 instead of %3")
                                        .arg(before)
                                        .arg(result.at(i), reference.at(i));
                }
            }
            if (firstMismatch.isEmpty())
                firstMismatch = QStringLiteral("step %1: %2 texts instead of %3")
                                    .arg(before)
                                    .arg(result.size())
                                    .arg(reference.size());
        }
        checkedStep.storeRelease(before);
    }

    QString mismatch() const
    {
        QMutexLocker locker(&mutex);
        return firstMismatch;
    }

    // The last step a round was checked in.
    QAtomicInt checkedStep{Phases::changing};

private:
    const Phases &phases;
    const QVector<QStringList> references;
    mutable QMutex mutex;
    QString firstMismatch;
};

// A worker of the stress test: custom formatters kept for the thread's life, new formatters in
// every round, and a ClockSetting and a TimeZoneSetting made and destroyed in every round while
// the device changes. Where the thread runs an event loop it also keeps a ClockSetting, whose
// changed() must arrive there.
class Worker
{
public:
    Worker(const Phases &phases, const QVector<QStringList> &references, bool eventLoop)
        : rounds(phases, references)
        , eventLoop(eventLoop)
    {
    }

    void run(const QList<QDateTime> &dateTimes)
    {
        const auto kept = keptFormatters();
        std::unique_ptr<ClockSetting> clock;
        if (eventLoop) {
            clock.reset(new ClockSetting);
            QObject::connect(clock.get(), &ClockSetting::changed,
                             [this] { clockSignals.fetchAndAddRelaxed(1); });
        }
        while (!stop.loadAcquire()) {
            rounds.run([&] {
                const ClockSetting clockSetting;
                const TimeZoneSetting zoneSetting;
                return customTexts(kept, dateTimes) + freshTexts(dateTimes);
            });
            if (eventLoop)
                QCoreApplication::processEvents();
        }
    }

    Rounds rounds;
    const bool eventLoop;
    QAtomicInt clockSignals;
    QAtomicInt stop;
};

// The formatters that the moved-object test hands to another thread.
struct MovedFormatters
{
    MovedFormatters()
    {
        relative.setAnchorTime(anchor);
        relative.setLocale(QLocale(QStringLiteral("de_DE")));
        relative.setClockFormat(ClockFormat::TwentyFourHour);
    }

    QList<QObject *> objects() { return {&hour, &zone, &relative}; }

    QStringList texts(const QList<QDateTime> &dateTimes) const
    {
        QStringList result;
        for (const QDateTime &dateTime : dateTimes)
            result << hour.format(dateTime) << zone.format(dateTime) << relative.format(dateTime);
        return result;
    }

    CustomDateFormatter hour{QStringLiteral("Hm")};
    CustomDateFormatter zone{QStringLiteral("yMMMdHmz")};
    RelativeDateFormatter relative;
};

// The thread that the moved formatters live on while it runs: it formats with them, delivers its
// events between rounds, and hands them back to the thread that started it before it ends.
class MovedFormattersThread : public QThread
{
public:
    MovedFormattersThread(MovedFormatters &formatters, Rounds &rounds, const QList<QDateTime> &dateTimes)
        : formatters(formatters)
        , rounds(rounds)
        , dateTimes(dateTimes)
        , starter(QThread::currentThread())
    {
    }

    QAtomicInt stop;
    // Set last: the formatters are back on the starting thread.
    QAtomicInt home;

protected:
    void run() override
    {
        while (!stop.loadAcquire()) {
            rounds.run([&] { return formatters.texts(dateTimes); });
            QCoreApplication::processEvents();
        }
        for (QObject *object : formatters.objects())
            object->moveToThread(starter);
        home.storeRelease(1);
    }

private:
    MovedFormatters &formatters;
    Rounds &rounds;
    const QList<QDateTime> dateTimes;
    QThread *const starter;
};

} // namespace

class TestThreads : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup() { VEMO_VERIFY_NO_UNEXPECTED_MESSAGES(); }

    void concurrentFormattingWhileSettingsChange();
    void movedFormattersFollowTheirThread();
    void settingObjectsComeAndGoWhileClockChanges();

private:
    // The texts of each state, formatted on this thread; the device is left in the first state.
    QVector<QStringList> referenceTexts(const std::function<QStringList()> &texts);
    // Takes the device through every step; before the first and after each one waits until
    // settled() holds for it.
    bool walkSteps(Phases &phases, const std::function<bool(int)> &settled);

    std::unique_ptr<DeviceSettingsRoot> settingsRoot;
};

void TestThreads::initTestCase()
{
    settingsRoot.reset(new DeviceSettingsRoot);
    QVERIFY(settingsRoot->isValid());
    QVERIFY(vemo::test::publishHourFormat(states[0].hourFormat));
    QVERIFY(vemo::test::publishTimeZone(states[0].zone));
}

QVector<QStringList> TestThreads::referenceTexts(const std::function<QStringList()> &texts)
{
    QVector<QStringList> references;
    for (int i = 0; i < stateCount; ++i) {
        if (i > 0 && !changeDevice(states[i - 1], states[i]))
            return {};
        references.append(texts());
    }
    if (!changeDevice(states[stateCount - 1], states[0]))
        return {};
    return references;
}

bool TestThreads::walkSteps(Phases &phases, const std::function<bool(int)> &settled)
{
    // The workers first settle in the state they started in.
    if (!QTest::qWaitFor([&] { return settled(0); }, 60000))
        return false;
    for (int step = 1; step < Phases::stepCount; ++step) {
        phases.begin();
        if (!changeDevice(states[Phases::stateOf(step - 1)], states[Phases::stateOf(step)]))
            return false;
        phases.settle(step);
        if (!QTest::qWaitFor([&] { return settled(step); }, 60000))
            return false;
    }
    return true;
}

// Threads of every kind format while the main thread changes the device's clock and zone: a
// QThread that delivers its events between rounds, a std::thread and a thread-pool task, which
// never do. Every round that fell between two changes equals the texts formatted on this thread
// for that state, by formatters kept across the changes and by new ones alike, and a ClockSetting
// on a thread that delivers its events hears of every clock change.
void TestThreads::concurrentFormattingWhileSettingsChange()
{
    const QList<QDateTime> dateTimes = probes();
    const auto kept = keptFormatters();
    const QVector<QStringList> references = referenceTexts([&] {
        return customTexts(kept, dateTimes) + freshTexts(dateTimes);
    });
    QCOMPARE(references.size(), stateCount);
    for (const QStringList &texts : references)
        QVERIFY(!texts.contains(QString()));
    QVERIFY(references.at(0) != references.at(1));
    QVERIFY(references.at(1) != references.at(2));

    Phases phases;
    Worker looping(phases, references, true);
    Worker plain(phases, references, false);
    Worker pooled(phases, references, false);
    const std::vector<Worker *> workers = {&looping, &plain, &pooled};

    const std::unique_ptr<QThread> loopingThread(QThread::create([&] { looping.run(dateTimes); }));
    loopingThread->start();
    std::thread plainThread([&] { plain.run(dateTimes); });
    QThreadPool pool;
    pool.start([&] { pooled.run(dateTimes); });

    const bool walked = walkSteps(phases, [&](int step) {
        for (const Worker *worker : workers) {
            if (worker->rounds.checkedStep.loadAcquire() != step)
                return false;
        }
        return looping.clockSignals.loadRelaxed() >= Phases::clockChangesUpTo(step);
    });

    for (Worker *worker : workers)
        worker->stop.storeRelease(1);
    const bool loopingEnded = loopingThread->wait(60000);
    plainThread.join();
    const bool poolEnded = pool.waitForDone(60000);
    QVERIFY(loopingEnded);
    QVERIFY(poolEnded);

    for (const Worker *worker : workers)
        QVERIFY2(worker->rounds.mismatch().isEmpty(), qPrintable(worker->rounds.mismatch()));
    QVERIFY2(walked, qPrintable(QStringLiteral("steps checked %1 %2 %3, clock signals %4")
                                    .arg(looping.rounds.checkedStep.loadRelaxed())
                                    .arg(plain.rounds.checkedStep.loadRelaxed())
                                    .arg(pooled.rounds.checkedStep.loadRelaxed())
                                    .arg(looping.clockSignals.loadRelaxed())));
}

// Formatters made here and moved to a thread that delivers its events format there while the
// device changes; every text is the one of the state that held throughout, and none of their work
// runs on this thread any more. (The thread starts after the move, which ThreadSanitizer sees as
// ordering the formatters' construction before their use there.)
void TestThreads::movedFormattersFollowTheirThread()
{
    const QList<QDateTime> dateTimes = probes();
    const QVector<QStringList> references = referenceTexts([&] {
        const MovedFormatters fresh;
        return fresh.texts(dateTimes);
    });
    QCOMPARE(references.size(), stateCount);
    QVERIFY(references.at(0) != references.at(1));
    QVERIFY(references.at(1) != references.at(2));

    MovedFormatters moved;
    QCOMPARE(moved.texts(dateTimes), references.at(0));
    Phases phases;
    Rounds rounds(phases, references);
    MovedFormattersThread worker(moved, rounds, dateTimes);
    for (QObject *object : moved.objects())
        object->moveToThread(&worker);
    worker.start();

    const bool walked = walkSteps(phases, [&](int step) {
        return rounds.checkedStep.loadAcquire() == step;
    });

    worker.stop.storeRelease(1);
    QVERIFY(worker.wait(60000));
    QVERIFY(worker.home.loadAcquire());
    QVERIFY2(rounds.mismatch().isEmpty(), qPrintable(rounds.mismatch()));
    QVERIFY2(walked, "the worker did not format a whole round between two changes");
    QCOMPARE(moved.texts(dateTimes), references.at(0));
}

// Threads that deliver their events make and destroy the objects that re-emit the settings'
// changes, while this thread changes the clock over and over: every change queued for an object
// that is gone by then is dropped with it, and nothing of the connections is left behind (the
// sanitizer flavour checks for leaks at exit).
void TestThreads::settingObjectsComeAndGoWhileClockChanges()
{
    QAtomicInt stop;
    QAtomicInt made;
    const auto churn = [&] {
        while (!stop.loadAcquire()) {
            {
                const ClockSetting clock;
                const TimeZoneSetting zone;
                made.fetchAndAddRelaxed(1);
            }
            QCoreApplication::processEvents();
        }
    };
    std::vector<std::unique_ptr<QThread>> threads;
    for (int i = 0; i < 2; ++i) {
        threads.emplace_back(QThread::create(churn));
        threads.back()->start();
    }

    bool published = QTest::qWaitFor([&] { return made.loadRelaxed() > 0; }, 60000);
    for (int i = 0; i < 200 && published; ++i)
        published = vemo::test::publishHourFormat(i % 2 == 0 ? "12" : "24");

    stop.storeRelease(1);
    for (const auto &thread : threads)
        QVERIFY(thread->wait(60000));
    QVERIFY(published);
    QCOMPARE(ClockSetting::systemClockFormat(), ClockFormat::TwentyFourHour);
}

VEMO_TEST_MAIN(TestThreads)
#include "tst_threads.moc"
