// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

// The library's watchers of the device settings reading whole hostile files. Input: the settings
// file as first written, and after the first form feed byte the file that replaces it (no form
// feed: the file is removed instead). Each file goes in place of the clock and the time-zone
// objects' files, and a watcher of each reads them as it reads a notification.
#include "fuzzsupport.h"
#include "voshmanager_p.h"

#include <vosh.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

using namespace vemo::utility::i18n;

namespace {

struct Watched
{
    const char *path;
    const char *name;
    const char *attribute;
};

const Watched watchedObjects[] = {
    {"/vosh/system/settings", "@settings", "hourFormat"},
    {"/vosh/services/confstr/_CS_TIMEZONE", "@_CS_TIMEZONE", "_CS_TIMEZONE"},
};

bool place(const QString &file, const QByteArray *text)
{
    if (!text)
        return !QFile::exists(file) || QFile::remove(file);
    QFile out(file);
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(*text) == text->size();
}

// A value is nothing, an int or a text, and the watcher holds what the reader reads.
bool readAsTheReaderDoes(const QVariant &value, const QString &file, const Watched &object)
{
    const std::optional<QVariant> read = vosh::settledAttribute(file, object.name, object.attribute);
    if (value.isValid() && value.userType() != QMetaType::Int && value.userType() != QMetaType::QString)
        return false;
    return !read || (read->userType() == value.userType() && *read == value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir scratch;
    static const bool rooted = [] {
        vosh::setRoot(scratch.path());
        for (const Watched &object : watchedObjects)
            QDir().mkpath(QFileInfo(vosh::filePath(object.path)).absolutePath());
        return true;
    }();
    Q_UNUSED(rooted);

    const QByteArray input(reinterpret_cast<const char *>(data), int(size));
    const int separator = input.indexOf('\f');
    const QByteArray first = separator < 0 ? input : input.left(separator);
    const QByteArray second = separator < 0 ? QByteArray() : input.mid(separator + 1);

    for (const Watched &object : watchedObjects) {
        const QString file = vosh::filePath(object.path);
        if (!place(file, &first))
            return 0;
        // Made without an event loop, the watcher reads once; the update slot reads again.
        VoshManager manager(object.path, object.name, object.attribute);
        const QVariant before = manager.value();
        if (!readAsTheReaderDoes(before, file, object))
            __builtin_trap();

        if (!place(file, separator < 0 ? nullptr : &second))
            return 0;
        QMetaObject::invokeMethod(&manager, "onVoshUpdate");
        const QVariant after = manager.value();
        if (!readAsTheReaderDoes(after, file, object))
            __builtin_trap();
        // A file that holds no object for the moment leaves the value as it was; a removed one
        // has none.
        const vosh::Reading reading = vosh::read(file);
        if (reading.outcome == vosh::Reading::Unparsable && after != before)
            __builtin_trap();
        if (separator < 0 && after.isValid())
            __builtin_trap();
    }
    return 0;
}
