// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef VOSH_H
#define VOSH_H

#include <QtCore/QByteArray>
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
    quotes is a text, without the quotes and with its blanks kept; a decimal integer (that fits an
    int) is an integer; anything else is a text as written.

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

// The object in the file, or nothing where the file is missing, unreadable, too large, not a
// regular file, or has no name line (a first line that does not begin with "@").
std::optional<Object> readObject(const QString &file);

// The attribute's value in the file (an int or a QString, see the file format), or an invalid
// QVariant where the object, its name line or the attribute is missing or the name line is not
// objectName.
QVariant attribute(const QString &file, const QByteArray &objectName, const QByteArray &attribute);

// A value text as the file format reads it.
QVariant parseValue(const QByteArray &text);

// Publishes the object: writes text (the whole file, name line included) to the object's file,
// creating its directories, and puts it in place by one rename, so a reader never sees half of
// it. False where the path addresses no object or the file could not be written.
bool writeObject(const QByteArray &objectPath, const QByteArray &text);
// Removes the object's file; false where there was none or it could not be removed.
bool removeObject(const QByteArray &objectPath);

// Emits changed() after the file may have changed: written in place, replaced by a rename,
// removed, or created, also where its directory did not exist when watching began. It may emit
// where nothing changed; readers compare what they read.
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
    // Watches the file where it exists, and the nearest directory on its way that exists, so
    // that a file or directory that appears is noticed and watched in turn.
    void rewatch();
    void onPathChanged();

    struct FileIdentity
    {
        quint64 device = 0;
        quint64 inode = 0;
        bool operator!=(const FileIdentity &other) const
        {
            return device != other.device || inode != other.inode;
        }
    };

    const QString objectFile;
    QFileSystemWatcher *watcher;
    // The file that the watch is on, zero while there is none.
    FileIdentity watchedIdentity;
};

} // namespace vosh

#endif
