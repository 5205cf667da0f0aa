// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#include "vosh.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QFileSystemWatcher>
#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>
#include <QtCore/QSaveFile>
#include <QtCore/QStringList>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vosh {

namespace {

struct Root
{
    QMutex mutex;
    QString directory = QStringLiteral("/");
};

struct WatcherCounts
{
    QMutex mutex;
    QHash<QString, int> counts;
};

// Watchers may be statics of their own that are destroyed after these, at exit; a global static
// knows when it is gone.
Q_GLOBAL_STATIC(Root, currentRoot)
Q_GLOBAL_STATIC(WatcherCounts, watcherCounts)

bool isPlainComponent(const QByteArray &component)
{
    return !component.isEmpty() && component != "." && component != ".."
        && !component.contains('\0');
}

// Opens without blocking, so that a FIFO or a device at the path cannot stall the reader, and
// reads one byte more than the limit to tell a file at the limit from a larger one.
std::optional<QByteArray> readLimited(const QString &file)
{
    const QByteArray name = QFile::encodeName(file);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;

    std::optional<QByteArray> result;
    struct stat status;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        QByteArray text(int(maxObjectSize + 1), Qt::Uninitialized);
        qint64 filled = 0;
        bool failed = false;
        while (filled < text.size()) {
            const ssize_t got = ::read(fd, text.data() + filled, size_t(text.size() - filled));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                failed = true;
                break;
            }
            if (got == 0)
                break;
            filled += got;
        }
        if (!failed && filled <= maxObjectSize) {
            text.truncate(int(filled));
            result = text;
        }
    }
    ::close(fd);
    return result;
}

QByteArray withoutCarriageReturn(const QByteArray &line)
{
    return line.endsWith('\r') ? line.left(line.size() - 1) : line;
}

} // namespace

void setRoot(const QString &directory)
{
    const QString absolute = QDir::cleanPath(QDir(directory).absolutePath());
    Root *state = currentRoot();
    QMutexLocker locker(&state->mutex);
    state->directory = absolute;
}

QString root()
{
    Root *state = currentRoot();
    if (!state)
        return QStringLiteral("/");
    QMutexLocker locker(&state->mutex);
    return state->directory;
}

QString filePath(const QByteArray &objectPath)
{
    if (!objectPath.startsWith('/'))
        return QString();
    const QList<QByteArray> components = objectPath.mid(1).split('/');
    for (const QByteArray &component : components) {
        if (!isPlainComponent(component))
            return QString();
    }
    const QString base = root();
    const QString relative = QString::fromUtf8(objectPath.mid(1));
    return base.endsWith(QLatin1Char('/')) ? base + relative : base + QLatin1Char('/') + relative;
}

std::optional<Object> readObject(const QString &file)
{
    if (file.isEmpty())
        return std::nullopt;
    const std::optional<QByteArray> text = readLimited(file);
    if (!text)
        return std::nullopt;

    const QList<QByteArray> lines = text->split('\n');
    const QByteArray name = withoutCarriageReturn(lines.first()).trimmed();
    if (!name.startsWith('@'))
        return std::nullopt;

    Object object;
    object.name = name;
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = withoutCarriageReturn(lines.at(i));
        const int separator = line.indexOf('=');
        if (separator < 0)
            continue;
        object.attributes.append(
            qMakePair(line.left(separator).trimmed(), line.mid(separator + 1).trimmed()));
    }
    return object;
}

QVariant attribute(const QString &file, const QByteArray &objectName, const QByteArray &attribute)
{
    const std::optional<Object> object = readObject(file);
    if (!object || object->name != objectName)
        return QVariant();
    for (const QPair<QByteArray, QByteArray> &entry : object->attributes) {
        if (entry.first == attribute)
            return parseValue(entry.second);
    }
    return QVariant();
}

QVariant parseValue(const QByteArray &text)
{
    if (text.size() >= 2 && text.startsWith('"') && text.endsWith('"'))
        return QString::fromUtf8(text.mid(1, text.size() - 2));
    bool isInteger = false;
    const int number = text.toInt(&isInteger, 10);
    if (isInteger)
        return number;
    return QString::fromUtf8(text);
}

bool writeObject(const QByteArray &objectPath, const QByteArray &text)
{
    const QString file = filePath(objectPath);
    if (file.isEmpty() || !QDir().mkpath(QFileInfo(file).absolutePath()))
        return false;
    QSaveFile save(file);
    if (!save.open(QIODevice::WriteOnly))
        return false;
    if (save.write(text) != text.size()) {
        save.cancelWriting();
        save.commit();
        return false;
    }
    return save.commit();
}

bool removeObject(const QByteArray &objectPath)
{
    const QString file = filePath(objectPath);
    return !file.isEmpty() && QFile::remove(file);
}

ObjectWatcher::ObjectWatcher(const QString &file, QObject *parent)
    : QObject(parent)
    , objectFile(file)
    , watcher(new QFileSystemWatcher(this))
{
    connect(watcher, &QFileSystemWatcher::fileChanged, this, &ObjectWatcher::onPathChanged);
    connect(watcher, &QFileSystemWatcher::directoryChanged, this, &ObjectWatcher::onPathChanged);
    rewatch();
    if (WatcherCounts *registry = watcherCounts()) {
        QMutexLocker locker(&registry->mutex);
        ++registry->counts[objectFile];
    }
}

ObjectWatcher::~ObjectWatcher()
{
    if (WatcherCounts *registry = watcherCounts()) {
        QMutexLocker locker(&registry->mutex);
        if (--registry->counts[objectFile] <= 0)
            registry->counts.remove(objectFile);
    }
}

QString ObjectWatcher::file() const
{
    return objectFile;
}

int ObjectWatcher::count(const QString &file)
{
    WatcherCounts *registry = watcherCounts();
    if (!registry)
        return 0;
    QMutexLocker locker(&registry->mutex);
    return registry->counts.value(file);
}

void ObjectWatcher::rewatch()
{
    QStringList wanted;
    // Where the file was replaced by a rename, its path may still be listed as watched while the
    // watch stays on the old file, which lives on as long as anyone holds it open; a changed
    // identity makes the watch move to the new file.
    struct stat status;
    const QByteArray name = QFile::encodeName(objectFile);
    const bool exists = ::stat(name.constData(), &status) == 0;
    const FileIdentity identity = exists ? FileIdentity{quint64(status.st_dev), quint64(status.st_ino)}
                                         : FileIdentity{};
    // inotify watches only what it may read. A file that cannot be read is left to the watch
    // of its directory, which also reports a change of its entries' modes.
    const bool watchable = exists && ::access(name.constData(), R_OK) == 0;
    if (watchable)
        wanted.append(objectFile);
    const bool replaced = identity != watchedIdentity;
    watchedIdentity = watchable ? identity : FileIdentity{};

    // The file's own directory once it exists; until then the nearest existing one above it,
    // whose change may be the creation of the next directory down.
    QString directory = QFileInfo(objectFile).absolutePath();
    while (!QFileInfo(directory).isDir() || ::access(QFile::encodeName(directory).constData(), R_OK) != 0) {
        const QString parent = QFileInfo(directory).absolutePath();
        if (parent == directory)
            break;
        directory = parent;
    }
    wanted.append(directory);

    QStringList stale;
    const QStringList watched = watcher->files() + watcher->directories();
    for (const QString &path : watched) {
        if (!wanted.contains(path) || (replaced && path == objectFile))
            stale.append(path);
    }
    if (!stale.isEmpty())
        watcher->removePaths(stale);

    QStringList missing;
    const QStringList stillWatched = watcher->files() + watcher->directories();
    for (const QString &path : qAsConst(wanted)) {
        if (!stillWatched.contains(path))
            missing.append(path);
    }
    if (!missing.isEmpty())
        watcher->addPaths(missing);
}

void ObjectWatcher::onPathChanged()
{
    rewatch();
    Q_EMIT changed();
}

} // namespace vosh
