// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#include "metaobjectmembers.h"
#include "testmain.h"
#include "voshmanager_p.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#ifdef VEMO_HAVE_VOSH
#include "devicesettingsfixture.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <vosh.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace vemo::utility::i18n;
using vemo::test::MessageCapture;

namespace {

// An object of the tests' own, apart from the two the library watches.
const char *const watchedPath = "/vosh/test/watched";
const char *const watchedName = "@watched";
const char *const watchedAttribute = "level";

#ifdef VEMO_HAVE_VOSH
// Long enough for a file notification on a loaded host, short enough to keep the suite quick.
constexpr int notifyTimeout = 5000;

// "@watched" followed by the given lines, as the service holds it.
bool publishWatched(const QByteArray &lines, const char *path = watchedPath)
{
    return vosh::writeObject(path, QByteArray(watchedName) + '\n' + lines);
}
#endif

enum class BadFile { Text, Unreadable, Vanished, Directory, Fifo };

#ifdef VEMO_HAVE_VOSH
using vemo::test::Publication;

// The file watch behind a watcher, whose changed() says that the file was read again.
vosh::ObjectWatcher *fileWatch(const VoshManager &manager)
{
    return manager.findChild<vosh::ObjectWatcher *>();
}
#endif

const char *const serviceOnly = "needs the build with the publish/subscribe service (VEMO_WITH_VOSH=ON)";

} // namespace

Q_DECLARE_METATYPE(BadFile)

class TestVoshManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void metaObject();
    void noValueWithoutObject();
    void updateSlot();
    void filePath_data();
    void filePath();
    void value_data();
    void value();
    void badFiles_data();
    void badFiles();
    void changedFollowsEveryChange();
    void notifiedOfFileChanges();
    void publishedEveryWay_data();
    void publishedEveryWay();
    void danglingLinkComesBack();
    void rewrittenInPlace();
    void publicationIsWhole();
    void watchersOfOneObject();
    void madeByThreadWithoutEventLoop();

private:
#ifdef VEMO_HAVE_VOSH
    std::unique_ptr<QTemporaryDir> root;
#endif
};

void TestVoshManager::initTestCase()
{
#ifdef VEMO_HAVE_VOSH
    root.reset(new QTemporaryDir);
    QVERIFY(root->isValid());
    vosh::setRoot(root->path());
#endif
}

void TestVoshManager::cleanup()
{
#ifdef VEMO_HAVE_VOSH
    const QString file = vosh::filePath(watchedPath);
    ::chmod(QFile::encodeName(file).constData(), 0644);
    // Replaced by a link, the object's directory goes with its link; its targets are the
    // fixture's to remove.
    const QString directory = QFileInfo(file).absolutePath();
    if (QFileInfo(directory).isSymLink())
        QFile::remove(directory);
    else
        QDir(directory).removeRecursively();
#endif
    VEMO_VERIFY_NO_UNEXPECTED_MESSAGES();
}

// The watcher's meta-object is the same in both builds: one signal and one private slot.
void TestVoshManager::metaObject()
{
    const QMetaObject &meta = VoshManager::staticMetaObject;
    QCOMPARE(QString::fromLatin1(meta.className()),
             QStringLiteral("vemo::utility::i18n::VoshManager"));
    QCOMPARE(meta.superClass(), &QObject::staticMetaObject);
    QCOMPARE(vemo::test::metaObjectMembers(meta),
             QStringList({QStringLiteral("public signal changed()"),
                          QStringLiteral("private slot onVoshUpdate()")}));
}

// Without the service, or while nothing is published at the path, there is no value. Null
// arguments address no object, so they give no value either.
void TestVoshManager::noValueWithoutObject()
{
    VoshManager manager(watchedPath, watchedName, watchedAttribute);
    QSignalSpy changed(&manager, &VoshManager::changed);
    for (int call = 0; call < 3; ++call)
        QVERIFY(!manager.value().isValid());
    QCOMPARE(changed.count(), 0);
    QVERIFY(MessageCapture::instance().messages().isEmpty());

    QObject parent;
    VoshManager child(nullptr, nullptr, nullptr, &parent);
    QCOMPARE(child.parent(), &parent);
    QVERIFY(!child.value().isValid());
#ifdef VEMO_HAVE_VOSH
    QVERIFY(QMetaObject::invokeMethod(&child, "onVoshUpdate"));
    QVERIFY(!child.value().isValid());
#endif
}

// The update slot is the service's entry point. The stub has no service behind it and reports
// every call; the service's watcher reads the object again and emits only on a change, and so
// does the desktop's, which knows no such object.
void TestVoshManager::updateSlot()
{
#ifdef VEMO_HAVE_VOSH
    QVERIFY(publishWatched("level = 3"));
#endif
    VoshManager manager(watchedPath, watchedName, watchedAttribute);
    QSignalSpy changed(&manager, &VoshManager::changed);
    const QVariant before = manager.value();

    for (int call = 0; call < 3; ++call) {
        QVERIFY(QMetaObject::invokeMethod(&manager, "onVoshUpdate"));
#if !defined(VEMO_HAVE_VOSH) && !defined(VEMO_HAVE_DESKTOP_SETTINGS)
        VEMO_TAKE_MESSAGE(QtCriticalMsg,
                          MessageCapture::signatureLine(
                              QStringLiteral("VoshManager::onVoshUpdate"),
                              QStringLiteral("called on a platform that does not support VOSH")));
#endif
        QVERIFY(MessageCapture::instance().messages().isEmpty());
    }

    QCOMPARE(manager.value(), before);
    QCOMPARE(changed.count(), 0);
#ifdef VEMO_HAVE_VOSH
    QCOMPARE(manager.value(), QVariant(3));
#else
    QVERIFY(!manager.value().isValid());
#endif
}

void TestVoshManager::filePath_data()
{
    QTest::addColumn<QByteArray>("objectPath");
    QTest::addColumn<QString>("relative");

    // An absolute path of plain components is that path below the root.
    QTest::newRow("clock") << QByteArray("/vosh/system/settings") << "vosh/system/settings";
    QTest::newRow("time zone") << QByteArray("/vosh/services/confstr/_CS_TIMEZONE")
                               << "vosh/services/confstr/_CS_TIMEZONE";
    QTest::newRow("one component") << QByteArray("/settings") << "settings";
    QTest::newRow("dots inside a name") << QByteArray("/vosh/a..b/.c") << "vosh/a..b/.c";

    // Anything that is not such a path addresses no object, so no name leads out of the root.
    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("relative") << QByteArray("vosh/system/settings") << QString();
    QTest::newRow("root itself") << QByteArray("/") << QString();
    QTest::newRow("trailing slash") << QByteArray("/vosh/system/") << QString();
    QTest::newRow("empty component") << QByteArray("/vosh//settings") << QString();
    QTest::newRow("dot") << QByteArray("/vosh/./settings") << QString();
    QTest::newRow("dot dot") << QByteArray("/vosh/../settings") << QString();
    QTest::newRow("escape") << QByteArray("/../../etc/passwd") << QString();
    QTest::newRow("ends in dot dot") << QByteArray("/vosh/..") << QString();
    QTest::newRow("NUL") << QByteArray("/vosh/set\0tings", 15) << QString();
}

void TestVoshManager::filePath()
{
#ifndef VEMO_HAVE_VOSH
    QSKIP(serviceOnly);
#else
    QFETCH(QByteArray, objectPath);
    QFETCH(QString, relative);

    if (relative.isNull()) {
        QVERIFY(vosh::filePath(objectPath).isNull());
        QVERIFY(!vosh::writeObject(objectPath, "@settings\n"));
        return;
    }
    QCOMPARE(vosh::filePath(objectPath), root->path() + QLatin1Char('/') + relative);

    // The default root is the file system's own.
    vosh::setRoot(QStringLiteral("/"));
    const QString atSystemRoot = vosh::filePath(objectPath);
    const QString rootAfterwards = vosh::root();
    vosh::setRoot(root->path());
    QCOMPARE(atSystemRoot, QLatin1Char('/') + relative);
    QCOMPARE(rootAfterwards, QStringLiteral("/"));
    QCOMPARE(vosh::root(), QDir::cleanPath(root->path()));
#endif
}

void TestVoshManager::value_data()
{
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<QVariant>("expected");

    // A decimal integer is an int; a double-quoted text is a QString without its quotes; any other
    // text is the QString as written. Blanks around the name and the value do not count, nor does
    // a carriage return.
    QTest::newRow("integer") << QByteArray("level = 24") << QVariant(24);
    QTest::newRow("negative integer") << QByteArray("level = -3") << QVariant(-3);
    QTest::newRow("no blanks") << QByteArray("level=12") << QVariant(12);
    QTest::newRow("blanks around") << QByteArray("  level \t=   7  ") << QVariant(7);
    QTest::newRow("CRLF") << QByteArray("level = 5\r\nother = 1\r\n") << QVariant(5);
    QTest::newRow("quoted number") << QByteArray("level = \"24\"") << QVariant(QStringLiteral("24"));
    QTest::newRow("quoted blanks kept") << QByteArray("level = \" a b \"")
                                        << QVariant(QStringLiteral(" a b "));
    QTest::newRow("bare text") << QByteArray("level = Europe/Berlin")
                               << QVariant(QStringLiteral("Europe/Berlin"));
    QTest::newRow("not quite a number") << QByteArray("level = 24.5")
                                        << QVariant(QStringLiteral("24.5"));
    QTest::newRow("beyond int") << QByteArray("level = 99999999999")
                                << QVariant(QStringLiteral("99999999999"));
    QTest::newRow("plus sign") << QByteArray("level = +5") << QVariant(5);
    // An integer is the whole text; one followed by a NUL byte is a text.
    QTest::newRow("NUL after the digits") << QByteArray("level = 24\0", 11)
                                          << QVariant(QString::fromUtf8("24\0", 3));
    QTest::newRow("NUL between digits") << QByteArray("level = 2\0" "4", 11)
                                        << QVariant(QString::fromUtf8("2\0" "4", 3));
    QTest::newRow("sign alone") << QByteArray("level = -") << QVariant(QStringLiteral("-"));
    QTest::newRow("UTF-8 text") << QByteArray("level = \"Z\xC3\xBCrich\"")
                                << QVariant(QString(QStringLiteral("Z") + QChar(0xFC)
                                                    + QStringLiteral("rich")));
    QTest::newRow("among other attributes") << QByteArray("other = 1\nlevel = 2\nlast = 3")
                                            << QVariant(2);
    QTest::newRow("first of two") << QByteArray("level = 1\nlevel = 2") << QVariant(1);
#ifdef VEMO_HAVE_VOSH
    // "@watched\n" and the lines fill the file to the byte.
    QTest::newRow("file at the limit")
        << QByteArray("level = 8\n").leftJustified(int(vosh::maxObjectSize) - 9, ' ') << QVariant(8);
#endif

    // An object that does not list the attribute has no value.
    QTest::newRow("attribute missing") << QByteArray("levels = 24\nleve = 24") << QVariant();
    QTest::newRow("attribute without =") << QByteArray("level 24") << QVariant();
    QTest::newRow("no attributes") << QByteArray() << QVariant();
}

// The value follows the file, whether it was written before the watcher was made or afterwards.
void TestVoshManager::value()
{
#ifndef VEMO_HAVE_VOSH
    QSKIP(serviceOnly);
#else
    QFETCH(QByteArray, lines);
    QFETCH(QVariant, expected);

    VoshManager early(watchedPath, watchedName, watchedAttribute);
    QSignalSpy earlyChanged(&early, &VoshManager::changed);
    QVERIFY(publishWatched(lines));
    VoshManager late(watchedPath, watchedName, watchedAttribute);
    if (expected.isValid())
        QVERIFY(earlyChanged.wait(notifyTimeout));

    for (const VoshManager *manager : {&early, &late}) {
        const QVariant value = manager->value();
        QCOMPARE(value.isValid(), expected.isValid());
        QCOMPARE(value.userType(), expected.userType());
        QCOMPARE(value, expected);
    }
#endif
}

void TestVoshManager::badFiles_data()
{
    QTest::addColumn<BadFile>("kind");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("keeps");

    // A file that holds no object (empty, or without a name line) is what a reader finds while
    // another process rewrites the file in place: a watcher that had a value keeps it.
    QByteArray garbage;
    for (int i = 0; i < 4096; ++i)
        garbage.append(char((i * 131 + 7) % 256));
    QTest::newRow("binary garbage") << BadFile::Text << garbage << true;
    QTest::newRow("no name line") << BadFile::Text << QByteArray("level = 24") << true;
    QTest::newRow("name without @") << BadFile::Text << QByteArray("watched\nlevel = 24") << true;
    QTest::newRow("name line not first")
        << BadFile::Text << QByteArray("\n@watched\nlevel = 24") << true;
    QTest::newRow("empty file") << BadFile::Text << QByteArray() << true;

    // A file that is another object's, or that cannot be read as a whole, holds no value; reading
    // it neither crashes nor blocks.
    QTest::newRow("garbage after the name line")
        << BadFile::Text << QByteArray("@watched\n" + garbage) << false;
    QTest::newRow("other object's name") << BadFile::Text << QByteArray("@other\nlevel = 24") << false;
    QTest::newRow("name and more on its line")
        << BadFile::Text << QByteArray("@watched level = 24\nlevel = 24") << false;
    QTest::newRow("1 MB line")
        << BadFile::Text << QByteArray("@watched\nlevel = 24\nnote = " + QByteArray(1 << 20, 'x'))
        << false;
#ifdef VEMO_HAVE_VOSH
    QTest::newRow("one byte over the limit")
        << BadFile::Text
        << QByteArray("@watched\nlevel = 24\n").leftJustified(int(vosh::maxObjectSize) + 1, ' ')
        << false;
#endif
    QTest::newRow("unreadable") << BadFile::Unreadable << QByteArray() << false;
    QTest::newRow("vanished") << BadFile::Vanished << QByteArray() << false;
    QTest::newRow("directory") << BadFile::Directory << QByteArray() << false;
    QTest::newRow("FIFO") << BadFile::Fifo << QByteArray() << false;
}

// A watcher that had a value loses it when the file goes bad, or keeps it while the file holds no
// object; one made afterwards has none.
void TestVoshManager::badFiles()
{
#ifndef VEMO_HAVE_VOSH
    QSKIP(serviceOnly);
#else
    QFETCH(BadFile, kind);
    QFETCH(QByteArray, text);
    QFETCH(bool, keeps);

    if (kind == BadFile::Unreadable && ::geteuid() == 0)
        QSKIP("the superuser reads files whatever their mode");

    QVERIFY(publishWatched("level = 24"));
    VoshManager early(watchedPath, watchedName, watchedAttribute);
    QCOMPARE(early.value(), QVariant(24));
    QSignalSpy earlyChanged(&early, &VoshManager::changed);
    QTRY_VERIFY_WITH_TIMEOUT(fileWatch(early), notifyTimeout);
    QSignalSpy earlyRead(fileWatch(early), &vosh::ObjectWatcher::changed);

    const QString file = vosh::filePath(watchedPath);
    const QByteArray fileName = QFile::encodeName(file);
    switch (kind) {
    case BadFile::Text:
        QVERIFY(vosh::writeObject(watchedPath, text));
        break;
    case BadFile::Unreadable:
        QCOMPARE(::chmod(fileName.constData(), 0), 0);
        break;
    case BadFile::Vanished:
        QVERIFY(vosh::removeObject(watchedPath));
        break;
    case BadFile::Directory:
        QVERIFY(vosh::removeObject(watchedPath));
        QVERIFY(QDir().mkpath(file));
        break;
    case BadFile::Fifo:
        QVERIFY(vosh::removeObject(watchedPath));
        QCOMPARE(::mkfifo(fileName.constData(), 0600), 0);
        break;
    }

    if (keeps) {
        QVERIFY(earlyRead.wait(notifyTimeout));
        QCOMPARE(earlyChanged.count(), 0);
        QCOMPARE(early.value(), QVariant(24));
    } else {
        QVERIFY(earlyChanged.wait(notifyTimeout));
        QCOMPARE(earlyChanged.count(), 1);
        QVERIFY(!early.value().isValid());
    }
    VoshManager late(watchedPath, watchedName, watchedAttribute);
    QVERIFY(!late.value().isValid());

    // Readable again, the file is noticed by both: the one that never could watch it learns of
    // the change of mode through the directory.
    if (kind == BadFile::Unreadable) {
        QSignalSpy lateChanged(&late, &VoshManager::changed);
        QCOMPARE(::chmod(fileName.constData(), 0644), 0);
        QVERIFY(lateChanged.wait(notifyTimeout));
        QCOMPARE(late.value(), QVariant(24));
        QTRY_COMPARE_WITH_TIMEOUT(early.value(), QVariant(24), notifyTimeout);
    }
#endif
}

// changed() comes once for each change of the value, after the value has changed, and never for
// a read that finds the value as it was. A change of type is a change. The slot is invoked
// directly here, so that every step is read exactly once.
void TestVoshManager::changedFollowsEveryChange()
{
#ifndef VEMO_HAVE_VOSH
    QSKIP(serviceOnly);
#else
    VoshManager manager(watchedPath, watchedName, watchedAttribute);
    QList<QVariant> seen;
    connect(&manager, &VoshManager::changed, this, [&] { seen.append(manager.value()); });

    struct Step
    {
        const char *what;
        QByteArray file; // the whole file; null: remove the object
        QVariant value;
        int changes;
    };
    const QList<Step> steps = {
        {"first value", "@watched\nlevel = 12", QVariant(12), 1},
        {"same text again", "@watched\nlevel = 12", QVariant(12), 1},
        {"other attribute added", "@watched\nother = 5\nlevel = 12", QVariant(12), 1},
        {"emptied", "", QVariant(12), 1},
        {"no name line", "level = 24", QVariant(12), 1},
        {"same number as text", "@watched\nlevel = \"12\"", QVariant(QStringLiteral("12")), 2},
        {"new number", "@watched\nlevel = 24", QVariant(24), 3},
        {"attribute dropped", "@watched\nother = 5", QVariant(), 4},
        {"emptied while without value", "", QVariant(), 4},
        {"object removed while without value", QByteArray(), QVariant(), 4},
        {"back again", "@watched\nlevel = 24", QVariant(24), 5},
        {"object removed", QByteArray(), QVariant(), 6},
        {"emptied after removal", "", QVariant(), 6},
    };
    for (const Step &step : steps) {
        if (step.file.isNull())
            vosh::removeObject(watchedPath);
        else
            QVERIFY2(vosh::writeObject(watchedPath, step.file), step.what);
        QVERIFY(QMetaObject::invokeMethod(&manager, "onVoshUpdate"));
        QVERIFY2(seen.size() == step.changes, step.what);
        QVERIFY2(manager.value() == step.value && manager.value().userType() == step.value.userType(),
                 step.what);
        QVERIFY2(seen.last() == step.value, step.what);
    }
#endif
}

// The file system notifies the watcher of every way the file can change: written in place,
// replaced by a rename, removed and re-created, its directory removed and made again, also where
// the directory did not exist when the watcher was made.
void TestVoshManager::notifiedOfFileChanges()
{
#ifndef VEMO_HAVE_VOSH
    QSKIP(serviceOnly);
#else
    const char *const path = "/vosh/test/fresh/watched";
    const QString file = vosh::filePath(path);
    const QString directory = QFileInfo(file).absolutePath();
    QVERIFY(!QFileInfo::exists(directory));

    VoshManager manager(path, watchedName, watchedAttribute);
    QVERIFY(!manager.value().isValid());
    QSignalSpy changed(&manager, &VoshManager::changed);

    // Each step makes a new value, so each gives exactly one change.
    const auto expectChange = [&](const QVariant &expected) {
        if (!changed.wait(notifyTimeout))
            return false;
        const bool once = changed.count() == 1;
        changed.clear();
        return once && manager.value() == expected;
    };

    QVERIFY(publishWatched("level = 1", path));
    QVERIFY(expectChange(QVariant(1)));

    QVERIFY(publishWatched("level = 2", path));
    QVERIFY(expectChange(QVariant(2)));

    const QString prepared = directory + QStringLiteral("/prepared");
    {
        QFile next(prepared);
        QVERIFY(next.open(QIODevice::WriteOnly));
        QVERIFY(next.write("@watched\nlevel = 3\n") > 0);
    }
    QCOMPARE(std::rename(QFile::encodeName(prepared).constData(), QFile::encodeName(file).constData()), 0);
    QVERIFY(expectChange(QVariant(3)));

    QVERIFY(vosh::removeObject(path));
    QVERIFY(expectChange(QVariant()));
    QVERIFY(publishWatched("level = 4", path));
    QVERIFY(expectChange(QVariant(4)));

    QVERIFY(QDir(directory).removeRecursively());
    QVERIFY(expectChange(QVariant()));
    QVERIFY(publishWatched("level = 5", path));
    QVERIFY(expectChange(QVariant(5)));

    // Written in place, the file may be read while it is half written; the value settles on
    // what was written.
    {
        QFile inPlace(file);
        QVERIFY(inPlace.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(inPlace.write("@watched\nlevel = 6\n") > 0);
    }
    QTRY_COMPARE_WITH_TIMEOUT(manager.value(), QVariant(6), notifyTimeout);
    changed.clear();

    QVERIFY(publishWatched("level = 7", path));
    QVERIFY(expectChange(QVariant(7)));
#endif
}

void TestVoshManager::publishedEveryWay_data()
{
#ifdef VEMO_HAVE_VOSH
    vemo::test::addPublicationRows();
#endif
}

// However another process publishes, the watcher sees each new value: the watches follow what the
// path names now, not the file or directory it named when they were made, so a directory or root
// renamed away (and kept) is left behind. Afterwards the service's own publication is still seen.
void TestVoshManager::publishedEveryWay()
{
#ifndef VEMO_HAVE_VOSH
    QSKIP(serviceOnly);
#else
    QFETCH(Publication, way);

    QVERIFY(publishWatched("level = 1"));
    VoshManager manager(watchedPath, watchedName, watchedAttribute);
    QCOMPARE(manager.value(), QVariant(1));
    for (int level = 2; level <= 4; ++level) {
        QVERIFY(vemo::test::publishObject(
            watchedPath, "@watched\nlevel = " + QByteArray::number(level), way));
        QTRY_COMPARE_WITH_TIMEOUT(manager.value(), QVariant(level), notifyTimeout);
    }
    QVERIFY(publishWatched("level = 5"));
    QTRY_COMPARE_WITH_TIMEOUT(manager.value(), QVariant(5), notifyTimeout);
    QVERIFY(vosh::removeObject(watchedPath));
    QTRY_VERIFY_WITH_TIMEOUT(!manager.value().isValid(), notifyTimeout);
#endif
}

// A link to the object's directory that dangles has no value; when its target comes back, or a
// new one is made where it pointed, the value is seen, also by a watcher made while it dangled.
void TestVoshManager::danglingLinkComesBack()
{
#ifndef VEMO_HAVE_VOSH
    QSKIP(serviceOnly);
#else
    QVERIFY(vemo::test::publishObject(watchedPath, "@watched\nlevel = 1", Publication::Link));
    VoshManager early(watchedPath, watchedName, watchedAttribute);
    QCOMPARE(early.value(), QVariant(1));

    const QString file = vosh::filePath(watchedPath);
    const QString target = QFileInfo(QFileInfo(file).absolutePath()).symLinkTarget();
    QVERIFY(!target.isEmpty());
    const QByteArray targetName = QFile::encodeName(target);
    const QByteArray awayName = QFile::encodeName(target + QStringLiteral(".away"));

    QCOMPARE(std::rename(targetName.constData(), awayName.constData()), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!early.value().isValid(), notifyTimeout);
    VoshManager late(watchedPath, watchedName, watchedAttribute);
    QVERIFY(!late.value().isValid());

    QCOMPARE(std::rename(awayName.constData(), targetName.constData()), 0);
    for (const VoshManager *manager : {&early, &late})
        QTRY_COMPARE_WITH_TIMEOUT(manager->value(), QVariant(1), notifyTimeout);

    QVERIFY(QDir(target).removeRecursively());
    for (const VoshManager *manager : {&early, &late})
        QTRY_VERIFY_WITH_TIMEOUT(!manager->value().isValid(), notifyTimeout);
    QVERIFY(vemo::test::writeInPlace(target + QStringLiteral("/watched"), "@watched\nlevel = 2"));
    for (const VoshManager *manager : {&early, &late})
        QTRY_COMPARE_WITH_TIMEOUT(manager->value(), QVariant(2), notifyTimeout);
#endif
}

// A file truncated and written again with the same value may be read while it is empty; the
// watcher keeps its value through that and does not signal. Each read is awaited, so the empty
// file is surely read.
void TestVoshManager::rewrittenInPlace()
{
#ifndef VEMO_HAVE_VOSH
    QSKIP(serviceOnly);
#else
    const QString file = vosh::filePath(watchedPath);
    const QByteArray text = "@watched\nlevel = 24\n";
    QVERIFY(publishWatched("level = 24"));
    VoshManager manager(watchedPath, watchedName, watchedAttribute);
    QSignalSpy changed(&manager, &VoshManager::changed);
    QTRY_VERIFY_WITH_TIMEOUT(fileWatch(manager), notifyTimeout);
    QSignalSpy read(fileWatch(manager), &vosh::ObjectWatcher::changed);

    for (int round = 0; round < 3; ++round) {
        QVERIFY(vemo::test::writeInPlace(file, QByteArray()));
        QVERIFY(read.wait(notifyTimeout));
        QCOMPARE(manager.value(), QVariant(24));
        QVERIFY(vemo::test::writeInPlace(file, text));
        QVERIFY(read.wait(notifyTimeout));
        QCOMPARE(manager.value(), QVariant(24));
    }
    QCOMPARE(changed.count(), 0);

    // A new value written in place is a change, once.
    QVERIFY(vemo::test::writeInPlace(file, QByteArray()));
    QVERIFY(vemo::test::writeInPlace(file, "@watched\nlevel = 12\n"));
    QVERIFY(changed.wait(notifyTimeout));
    QCOMPARE(manager.value(), QVariant(12));
    QTest::qWait(50);
    QCOMPARE(changed.count(), 1);
#endif
}

// The service publishes a whole new file by a rename, so a reader on another thread never finds
// the object missing, empty or half written while it is published again and again.
void TestVoshManager::publicationIsWhole()
{
#ifndef VEMO_HAVE_VOSH
    QSKIP(serviceOnly);
#else
    const QString file = vosh::filePath(watchedPath);
    QVERIFY(publishWatched("level = 1"));
    std::atomic<bool> publishing{true};
    std::atomic<int> torn{0};
    std::thread reader([&] {
        while (publishing) {
            const QVariant value = vosh::attribute(file, watchedName, watchedAttribute);
            if (value != QVariant(1) && value != QVariant(2))
                ++torn;
        }
    });
    for (int round = 0; round < 200; ++round)
        QVERIFY(publishWatched(round % 2 ? "level = 1" : "level = 2"));
    publishing = false;
    reader.join();
    QCOMPARE(torn.load(), 0);
#endif
}

// Watchers of one object are notified independently; each holds its own file watch for as long
// as it lives.
void TestVoshManager::watchersOfOneObject()
{
#ifndef VEMO_HAVE_VOSH
    QSKIP(serviceOnly);
#else
    const QString file = vosh::filePath(watchedPath);
    QCOMPARE(vosh::ObjectWatcher::count(file), 0);
    {
        VoshManager first(watchedPath, watchedName, watchedAttribute);
        QScopedPointer<VoshManager> second(new VoshManager(watchedPath, watchedName, watchedAttribute));
        QCOMPARE(vosh::ObjectWatcher::count(file), 2);
        QSignalSpy firstChanged(&first, &VoshManager::changed);
        QSignalSpy secondChanged(second.data(), &VoshManager::changed);

        QVERIFY(publishWatched("level = 1"));
        QVERIFY(firstChanged.wait(notifyTimeout));
        QTRY_COMPARE_WITH_TIMEOUT(secondChanged.count(), 1, notifyTimeout);

        second.reset();
        QCOMPARE(vosh::ObjectWatcher::count(file), 1);
        QVERIFY(publishWatched("level = 2"));
        QVERIFY(firstChanged.wait(notifyTimeout));
        QCOMPARE(firstChanged.count(), 2);
        QCOMPARE(first.value(), QVariant(2));
    }
    QCOMPARE(vosh::ObjectWatcher::count(file), 0);
#endif
}

// A watcher made by a thread that has no event loop and ends moves to the application's thread,
// where it is notified.
void TestVoshManager::madeByThreadWithoutEventLoop()
{
#ifndef VEMO_HAVE_VOSH
    QSKIP(serviceOnly);
#else
    const QString file = vosh::filePath(watchedPath);
    std::unique_ptr<VoshManager> manager;
    std::thread maker([&manager] {
        manager.reset(new VoshManager(watchedPath, watchedName, watchedAttribute));
    });
    maker.join();
    QCOMPARE(manager->thread(), QCoreApplication::instance()->thread());
    QSignalSpy changed(manager.get(), &VoshManager::changed);

    // The file watch is made on the application's thread, once its event loop runs.
    QTRY_COMPARE_WITH_TIMEOUT(vosh::ObjectWatcher::count(file), 1, notifyTimeout);
    QVERIFY(publishWatched("level = 9"));
    QVERIFY(changed.wait(notifyTimeout));
    QCOMPARE(manager->value(), QVariant(9));
#endif
}

VEMO_TEST_MAIN(TestVoshManager)
#include "tst_voshmanager.moc"
