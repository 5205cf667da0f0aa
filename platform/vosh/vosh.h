// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VOSH_H
#define VOSH_H

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <optional>

class QFileSystemWatcher;

/*
    A stand-in for the platform's persistent publish/subscribe object service, Vosh, for hosts
    that do not have it. Every object is one text file; writing the file publishes the object, and
    a change of the file is the notification.

    Paths. An object is addressed by an absolute path of plain components, "/vosh/system/settings".
    Its file is that path below the root directory: with the default root "/" the object
    "/vosh/system/settings" is the file /vosh/system/settings itself. A path that is empty, relative,
    ends in "/", or holds an empty, "." or ".." component addresses no object, so nothing can
    escape the root by name. (Symbolic links inside the root are followed as the file system has
    them: the root belongs to whoever publishes.)

    File format, UTF-8:

        @settings
        hourFormat = 24
        language = "en_GB"

    The first line is the object's name as the object states it: "@" and the last component of its
    path. Every further line holds one attribute: its name, "=", its value. Blanks around the name
    and the value do not count, nor does a carriage return at the end of a line; lines without "="
    are ignored, and where an attribute is listed twice the first line counts. A value in double
    quotes is a text, without the quotes and with its blanks kept; a decimal integer (an optional
    sign and digits only, that fits an int) is an integer; anything else is a text as written.

    Limits. A file of more than maxObjectSize bytes, or anything that is not a regular file (a
    directory, a FIFO, a device), is not read at all and holds no attributes; so does a file that
    cannot be opened. Reading never blocks on what it finds at the path.

    Threads. The functions below may be called from any thread. The root is read by filePath()
    only: whoever has turned a path into a file name keeps the root of that moment (the library
    does so when it creates its watchers), so set the root before the first watcher is made.
*/
namespace vosh {

constexpr qint64 maxObjectSize = 64 * 1024;

// The directory that holds the object files; "/" until set. setRoot() makes a relative directory
// absolute against the working directory of the moment.
void setRoot(const QString &directory);
QString root();

// The object's file below the current root, or a null QString where the path addresses no object.
QString filePath(const QByteArray &objectPath);

struct Object
{
    // As the first line states it, "@settings".
    QByteArray name;
    // Names and value texts, in the order of the file, as written (quotes kept).
    QList<QPair<QByteArray, QByteArray>> attributes;
};

// What a read of an object's file found: nothing to read (Missing: the file is missing,
// unreadable, too large or not a regular file), a file that holds no object (Unparsable: it is
// empty or has no name line, as a file that is being rewritten in place is for a moment), or an
// object.
struct Reading
{
    enum Outcome { Missing, Unparsable, Parsed };
    Outcome outcome = Missing;
    // Set where the outcome is Parsed.
    Object object;
};
Reading read(const QString &file);

// The object in the file, or nothing where the read did not find one.
std::optional<Object> readObject(const QString &file);

// The attribute's value in the file (an int or a QString, see the file format), or an invalid
// QVariant where the file is missing, its name line is not objectName or it does not list the
// attribute.
QVariant attribute(const QString &file, const QByteArray &objectName, const QByteArray &attribute);

// As attribute(), but nothing at all where the file holds no object: a reader that had a value
// keeps it, since a publisher that writes the file in place leaves it empty for a moment.
std::optional<QVariant> settledAttribute(const QString &file, const QByteArray &objectName,
                                         const QByteArray &attribute);

// A value text as the file format reads it.
QVariant parseValue(const QByteArray &text);

// Publishes the object: writes text (the whole file, name line included) to the object's file,
// creating its directories, and puts it in place by one rename, so a reader never sees half of
// it. False where the path addresses no object or the file could not be written.
bool writeObject(const QByteArray &objectPath, const QByteArray &text);
// Removes the object's file; false where there was none or it could not be removed.
bool removeObject(const QByteArray &objectPath);

// Emits changed() after the file may have changed, however it was published: written in place,
// replaced by a rename, removed, or created; its directory or any directory above it (the root
// too) replaced by a new one or renamed away and back; a symbolic link on the way retargeted,
// left dangling or its target made again; also where none of the path existed when watching
// began. It may emit where nothing changed; readers compare what they read.
//
// Notifications travel through a QFileSystemWatcher, so they arrive only while the event loop of
// the watcher's thread runs, and the watcher must be created in a thread that has an event
// dispatcher (the main thread once a QCoreApplication exists, or a QThread). It may be moved to
// another thread like any QObject.
class ObjectWatcher : public QObject
{
    Q_OBJECT

public:
    explicit ObjectWatcher(const QString &file, QObject *parent = nullptr);
    ~ObjectWatcher() override;

    QString file() const;

    // The number of live watchers of the file, for tests that check how many watchers exist.
    static int count(const QString &file);

Q_SIGNALS:
    void changed();

private:
    struct FileIdentity
    {
        quint64 device = 0;
        quint64 inode = 0;
        bool operator==(const FileIdentity &other) const
        {
            return device == other.device && inode == other.inode;
        }
        bool operator!=(const FileIdentity &other) const { return !(*this == other); }
    };
    using Watches = QHash<QString, FileIdentity>;

    // What the file's path names now: every directory the path passes through, symbolic links
    // followed, down to the file where it exists, or to the last directory that exists, whose
    // change may be the next component's creation. Only what inotify may watch (what can be
    // read) is listed, each with the file it is at this moment.
    Watches route() const;
    // Moves the watches to the route, until the route stays as it was once they are in place.
    void rewatch();
    // Watches the route: drops the watches whose path is off it or now names another file, and
    // adds the missing ones. True where a watch was added.
    bool watch(const Watches &wanted);
    void onPathChanged();

    const QString objectFile;
    QFileSystemWatcher *watcher;
    // The watched paths with the file that each named when its watch was made: a kernel watch
    // follows its file when that is renamed, while the path may come to name another.
    Watches watched;
};

} // namespace vosh

#endif
