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

#include <algorithm>
#include <cerrno>
#include <climits>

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

Reading read(const QString &file)
{
    Reading reading;
    if (file.isEmpty())
        return reading;
    const std::optional<QByteArray> text = readLimited(file);
    if (!text)
        return reading;

    reading.outcome = Reading::Unparsable;
    const QList<QByteArray> lines = text->split('\n');
    const QByteArray name = withoutCarriageReturn(lines.first()).trimmed();
    if (!name.startsWith('@'))
        return reading;

    reading.outcome = Reading::Parsed;
    reading.object.name = name;
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = withoutCarriageReturn(lines.at(i));
        const int separator = line.indexOf('=');
        if (separator < 0)
            continue;
        reading.object.attributes.append(
            qMakePair(line.left(separator).trimmed(), line.mid(separator + 1).trimmed()));
    }
    return reading;
}

std::optional<Object> readObject(const QString &file)
{
    Reading reading = read(file);
    if (reading.outcome != Reading::Parsed)
        return std::nullopt;
    return std::move(reading.object);
}

std::optional<QVariant> settledAttribute(const QString &file, const QByteArray &objectName,
                                         const QByteArray &attribute)
{
    const Reading reading = read(file);
    if (reading.outcome == Reading::Unparsable)
        return std::nullopt;
    if (reading.outcome == Reading::Missing || reading.object.name != objectName)
        return QVariant();
    for (const QPair<QByteArray, QByteArray> &entry : reading.object.attributes) {
        if (entry.first == attribute)
            return parseValue(entry.second);
    }
    return QVariant();
}

QVariant attribute(const QString &file, const QByteArray &objectName, const QByteArray &attribute)
{
    return settledAttribute(file, objectName, attribute).value_or(QVariant());
}

QVariant parseValue(const QByteArray &text)
{
    // With the length given, since Qt 5 ends a QByteArray's text at its first NUL byte.
    if (text.size() >= 2 && text.startsWith('"') && text.endsWith('"'))
        return QString::fromUtf8(text.constData() + 1, text.size() - 2);
    // The conversion stops at a NUL byte, so "24" followed by one would read as 24; an integer is
    // a sign at most and digits, and nothing else.
    const int digitsFrom = text.startsWith('-') || text.startsWith('+') ? 1 : 0;
    const bool digitsOnly = text.size() > digitsFrom
        && std::all_of(text.cbegin() + digitsFrom, text.cend(),
                       [](char c) { return c >= '0' && c <= '9'; });
    bool isInteger = false;
    const int number = digitsOnly ? text.toInt(&isInteger, 10) : 0;
    if (isInteger)
        return number;
    return QString::fromUtf8(text.constData(), text.size());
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

ObjectWatcher::Watches ObjectWatcher::route() const
{
    Watches found;
    // inotify watches only what it may read. A file that cannot be read is left to the watch of
    // its directory, which also reports a change of its entries' modes.
    const auto visit = [&found](const QString &path, const struct stat &status) {
        if (::access(QFile::encodeName(path).constData(), R_OK) == 0)
            found.insert(path, FileIdentity{quint64(status.st_dev), quint64(status.st_ino)});
    };

    // Resolved component by component, so that every directory passed is known by a path free of
    // links, and ".." in a link's target means the parent of the directory that holds the link.
    QString directory = QStringLiteral("/");
    struct stat status;
    if (::stat("/", &status) != 0)
        return found;
    visit(directory, status);
    QStringList pending = objectFile.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // The kernel's own limit on the links followed in one path.
    int linksLeft = 40;
    while (!pending.isEmpty()) {
        const QString component = pending.takeFirst();
        if (component == QLatin1String("."))
            continue;
        if (component == QLatin1String("..")) {
            directory = QFileInfo(directory).path();
            continue;
        }
        const QString path = directory.endsWith(QLatin1Char('/'))
            ? directory + component
            : directory + QLatin1Char('/') + component;
        const QByteArray name = QFile::encodeName(path);
        if (::lstat(name.constData(), &status) != 0)
            break;
        if (S_ISLNK(status.st_mode)) {
            QByteArray target(PATH_MAX, Qt::Uninitialized);
            const ssize_t length = ::readlink(name.constData(), target.data(), size_t(target.size()));
            if (length <= 0 || length >= target.size() || --linksLeft < 0)
                break;
            target.truncate(int(length));
            if (target.startsWith('/'))
                directory = QStringLiteral("/");
            pending = QFile::decodeName(target).split(QLatin1Char('/'), Qt::SkipEmptyParts) + pending;
            continue;
        }
        if (!S_ISDIR(status.st_mode)) {
            if (pending.isEmpty())
                visit(path, status);
            break;
        }
        visit(path, status);
        directory = path;
    }
    return found;
}

void ObjectWatcher::rewatch()
{
    // A change made while the watches are being moved may fall between a path's check and its
    // watch, so the route is checked again once they are in place. A bounded number of rounds:
    // a path that keeps changing also keeps notifying.
    for (int round = 0; round < 8; ++round) {
        if (!watch(route()))
            return;
    }
}

bool ObjectWatcher::watch(const Watches &wanted)
{
    // The watcher drops by itself a path whose file was removed or moved.
    const QStringList held = watcher->files() + watcher->directories();
    for (auto it = watched.begin(); it != watched.end();) {
        if (!held.contains(it.key()))
            it = watched.erase(it);
        else
            ++it;
    }

    QStringList stale;
    for (auto it = watched.cbegin(); it != watched.cend(); ++it) {
        const auto now = wanted.constFind(it.key());
        if (now == wanted.cend() || *now != *it)
            stale.append(it.key());
    }
    if (!stale.isEmpty()) {
        watcher->removePaths(stale);
        for (const QString &path : qAsConst(stale))
            watched.remove(path);
    }

    QStringList missing;
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
        if (!watched.contains(it.key()))
            missing.append(it.key());
    }
    if (missing.isEmpty())
        return false;
    const QStringList failed = watcher->addPaths(missing);
    for (const QString &path : qAsConst(missing)) {
        if (!failed.contains(path))
            watched.insert(path, wanted.value(path));
    }
    return failed.size() < missing.size();
}

void ObjectWatcher::onPathChanged()
{
    rewatch();
    Q_EMIT changed();
}

} // namespace vosh
