// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

// The stand-in service's object-file reader. Input: the whole object file, written to a scratch
// file and read back as the library's watchers read it; the value parser also gets the input as
// one value text.
#include "fuzzsupport.h"

#include <vosh.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir scratch;
    static const QString file = scratch.filePath(QStringLiteral("settings"));

    const QByteArray text(reinterpret_cast<const char *>(data), int(size));
    {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(text) != text.size())
            return 0;
    }

    const std::optional<vosh::Object> object = vosh::readObject(file);
    if (object && size > size_t(vosh::maxObjectSize))
        __builtin_trap();
    vosh::attribute(file, "@settings", "hourFormat");
    if (object && !object->attributes.isEmpty())
        vosh::attribute(file, object->name, object->attributes.constFirst().first);
    vosh::parseValue(text);
    return 0;
}
