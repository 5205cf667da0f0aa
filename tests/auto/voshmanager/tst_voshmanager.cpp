#include "metaobjectmembers.h"
#include "testmain.h"
#include "voshmanager_p.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#ifdef VEMO_HAVE_VOSH
#include <vosh.h>
#endif

using namespace vemo::utility::i18n;
using vemo::test::MessageCapture;

namespace {

// An object of the tests' own, apart from the two the library watches.
const char *const watchedPath = "/vosh/test/watched";
const char *const watchedName = "@watched";
const char *const watchedAttribute = "level";

#ifdef VEMO_HAVE_VOSH
// "@watched" followed by the given lines, as the service holds it.
void publishWatched(const QByteArray &lines)
{
    vosh_publish(watchedPath, QByteArray(QByteArray(watchedName) + '\n' + lines).constData());
}
#endif

const char *const serviceOnly = "needs the build with the publish/subscribe service (VEMO_WITH_VOSH=ON)";

} // namespace

class TestVoshManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void metaObject();
    void noValueWithoutObject();
    void updateSlot();
    void value_data();
    void value();
    void changedFollowsEveryChange();
    void destructionEndsSubscription();
};

void TestVoshManager::cleanup()
{
#ifdef VEMO_HAVE_VOSH
    vosh_remove(watchedPath);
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
}

// The update slot is the service's entry point. The stub has no service behind it and reports
// every call; the service's watcher reads the object again and emits only on a change.
void TestVoshManager::updateSlot()
{
    VoshManager manager(watchedPath, watchedName, watchedAttribute);
    QSignalSpy changed(&manager, &VoshManager::changed);
#ifdef VEMO_HAVE_VOSH
    publishWatched("level = 3");
    QCOMPARE(changed.count(), 1);
#endif
    const QVariant before = manager.value();

    for (int call = 0; call < 3; ++call) {
        QVERIFY(QMetaObject::invokeMethod(&manager, "onVoshUpdate"));
#ifndef VEMO_HAVE_VOSH
        VEMO_TAKE_MESSAGE(QtCriticalMsg,
                          MessageCapture::signatureLine(
                              QStringLiteral("VoshManager::onVoshUpdate"),
                              QStringLiteral("called on a platform that does not support VOSH")));
#endif
        QVERIFY(MessageCapture::instance().messages().isEmpty());
    }

    QCOMPARE(manager.value(), before);
#ifdef VEMO_HAVE_VOSH
    QCOMPARE(manager.value(), QVariant(3));
    QCOMPARE(changed.count(), 1);
#else
    QVERIFY(!manager.value().isValid());
    QCOMPARE(changed.count(), 0);
#endif
}

void TestVoshManager::value_data()
{
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<QVariant>("expected");

    // A decimal integer is an int; a double-quoted text is a QString without its quotes; any other
    // text is the QString as written. Blanks around the name and the value do not count.
    QTest::newRow("integer") << QByteArray("level = 24") << QVariant(24);
    QTest::newRow("negative integer") << QByteArray("level = -3") << QVariant(-3);
    QTest::newRow("no blanks") << QByteArray("level=12") << QVariant(12);
    QTest::newRow("blanks around") << QByteArray("  level \t=   7  ") << QVariant(7);
    QTest::newRow("quoted number") << QByteArray("level = \"24\"") << QVariant(QStringLiteral("24"));
    QTest::newRow("quoted blanks kept") << QByteArray("level = \" a b \"")
                                        << QVariant(QStringLiteral(" a b "));
    QTest::newRow("bare text") << QByteArray("level = Europe/Berlin")
                               << QVariant(QStringLiteral("Europe/Berlin"));
    QTest::newRow("not quite a number") << QByteArray("level = 24.5")
                                        << QVariant(QStringLiteral("24.5"));
    QTest::newRow("UTF-8 text") << QByteArray("level = \"Z\xC3\xBCrich\"")
                                << QVariant(QString(QStringLiteral("Z") + QChar(0xFC)
                                                    + QStringLiteral("rich")));
    QTest::newRow("among other attributes") << QByteArray("other = 1\nlevel = 2\nlast = 3")
                                            << QVariant(2);
    QTest::newRow("first of two") << QByteArray("level = 1\nlevel = 2") << QVariant(1);

    // An object that does not list the attribute, or whose text is not the named object's, has
    // no value.
    QTest::newRow("attribute missing") << QByteArray("levels = 24\nleve = 24") << QVariant();
    QTest::newRow("attribute without =") << QByteArray("level 24") << QVariant();
}

// The value follows the published object, whether it was published before the watcher was made
// or afterwards.
void TestVoshManager::value()
{
#ifndef VEMO_HAVE_VOSH
    QSKIP(serviceOnly);
#else
    QFETCH(QByteArray, lines);
    QFETCH(QVariant, expected);

    VoshManager early(watchedPath, watchedName, watchedAttribute);
    publishWatched(lines);
    VoshManager late(watchedPath, watchedName, watchedAttribute);

    for (const VoshManager *manager : {&early, &late}) {
        const QVariant value = manager->value();
        QCOMPARE(value.isValid(), expected.isValid());
        QCOMPARE(value.userType(), expected.userType());
        QCOMPARE(value, expected);
    }

    // The same lines under another object's name, or with the name anywhere but first, are not
    // the watched object.
    vosh_publish(watchedPath, QByteArray("@other\n" + lines).constData());
    QVERIFY(!early.value().isValid());
    vosh_publish(watchedPath, QByteArray("\n@watched\n" + lines).constData());
    QVERIFY(!early.value().isValid());
#endif
}

// changed() comes once for each change of the value, after the value has changed, and never for
// a publication that leaves the value as it was. A change of type is a change.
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
        QByteArray publish; // empty: remove the object
        QVariant value;
        int changes;
    };
    const QList<Step> steps = {
        {"first value", "level = 12", QVariant(12), 1},
        {"same text again", "level = 12", QVariant(12), 1},
        {"other attribute added", "other = 5\nlevel = 12", QVariant(12), 1},
        {"same number as text", "level = \"12\"", QVariant(QStringLiteral("12")), 2},
        {"new number", "level = 24", QVariant(24), 3},
        {"attribute dropped", "other = 5", QVariant(), 4},
        {"object removed while without value", QByteArray(), QVariant(), 4},
        {"back again", "level = 24", QVariant(24), 5},
        {"object removed", QByteArray(), QVariant(), 6},
    };
    for (const Step &step : steps) {
        if (step.publish.isEmpty())
            vosh_remove(watchedPath);
        else
            publishWatched(step.publish);
        QVERIFY2(seen.size() == step.changes, step.what);
        QVERIFY2(manager.value() == step.value && manager.value().userType() == step.value.userType(),
                 step.what);
        QVERIFY2(seen.last() == step.value, step.what);
    }
#endif
}

// Each watcher holds one subscription for as long as it lives.
void TestVoshManager::destructionEndsSubscription()
{
#ifndef VEMO_HAVE_VOSH
    QSKIP(serviceOnly);
#else
    QCOMPARE(vosh_subscriber_count(watchedPath), 0);
    {
        VoshManager first(watchedPath, watchedName, watchedAttribute);
        QScopedPointer<VoshManager> second(new VoshManager(watchedPath, watchedName, watchedAttribute));
        QCOMPARE(vosh_subscriber_count(watchedPath), 2);
        second.reset();
        QCOMPARE(vosh_subscriber_count(watchedPath), 1);

        QSignalSpy changed(&first, &VoshManager::changed);
        publishWatched("level = 1");
        QCOMPARE(changed.count(), 1);
    }
    QCOMPARE(vosh_subscriber_count(watchedPath), 0);
    publishWatched("level = 2");
#endif
}

VEMO_TEST_MAIN(TestVoshManager)
#include "tst_voshmanager.moc"
