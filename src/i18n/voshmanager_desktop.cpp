// SPDX-FileCopyrightText: 2026 The vemoutilityi18n authors
// SPDX-License-Identifier: BSD-3-Clause

#include "voshmanager_p.h"
#include "watcherthread_p.h"

#include <QtCore/QByteArray>
#include <QtCore/QFileSystemWatcher>
#include <QtCore/QMutexLocker>
#include <QtCore/QString>
#include <QtCore/QTimeZone>

#include <unicode/datefmt.h>
#include <unicode/errorcode.h>
#include <unicode/fieldpos.h>
#include <unicode/fpositer.h>
#include <unicode/locid.h>
#include <unicode/udat.h>
#include <unicode/unistr.h>

#include <gio/gio.h>

#include <functional>
#include <memory>
#include <utility>

namespace vemo {
namespace utility {
namespace i18n {

namespace {

constexpr char clockObjectPath[] = "/vosh/system/settings";
constexpr char clockAttribute[] = "hourFormat";
constexpr char timeZoneObjectPath[] = "/vosh/services/confstr/_CS_TIMEZONE";
constexpr char timeZoneAttribute[] = "_CS_TIMEZONE";

constexpr char interfaceSchema[] = "org.gnome.desktop.interface";
constexpr char clockFormatKey[] = "clock-format";

// The host's zone is the link /etc/localtime, which is replaced rather than written when the zone
// changes, so it is its directory that shows the change.
constexpr char localTimeDirectory[] = "/etc";

// Qt 5 compares a QVariant holding 24 equal to one holding "24"; the watcher reports a change
// of type as a change.
bool sameValue(const QVariant &a, const QVariant &b)
{
    return a.isValid() == b.isValid() && a.userType() == b.userType() && a == b;
}

struct GObjectUnref
{
    void operator()(gpointer object) const { g_object_unref(object); }
};
using Settings = std::unique_ptr<GSettings, GObjectUnref>;

// The desktop's interface settings, or null where GIO has no schema for them that holds the clock
// format (a host without the desktop's schemas, or with an old version of them). GSettings ends
// the process on an unknown schema or key, so both are looked up first.
Settings openInterfaceSettings()
{
    GSettingsSchemaSource *source = g_settings_schema_source_get_default();
    if (!source)
        return Settings();
    GSettingsSchema *schema = g_settings_schema_source_lookup(source, interfaceSchema, TRUE);
    if (!schema)
        return Settings();
    Settings settings;
    if (g_settings_schema_has_key(schema, clockFormatKey) && g_settings_schema_get_path(schema))
        settings.reset(g_settings_new_full(schema, nullptr, nullptr));
    g_settings_schema_unref(schema);
    return settings;
}

// 12 or 24 where the user has chosen a clock format, else 0. The read may happen on any thread:
// the object is made for it alone and never signals.
int userHourFormat()
{
    int hours = 0;
    if (const Settings settings = openInterfaceSettings()) {
        if (GVariant *value = g_settings_get_user_value(settings.get(), clockFormatKey)) {
            if (g_variant_is_of_type(value, G_VARIANT_TYPE_STRING)) {
                const QByteArray format(g_variant_get_string(value, nullptr));
                if (format == "12h")
                    hours = 12;
                else if (format == "24h")
                    hours = 24;
            }
            g_variant_unref(value);
        }
    }
    return hours;
}

// The locale of times, as the C library chooses it: the first of LC_ALL, LC_TIME and LANG that is
// set and not empty; none of them is the C locale. ICU reads the POSIX name (it drops the code set
// and turns a modifier into a variant); C and POSIX are en_US_POSIX, as in ICU's own choice of its
// default locale.
icu::Locale timeLocale()
{
    QByteArray name;
    for (const char *variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        name = qgetenv(variable);
        if (!name.isEmpty())
            break;
    }
    QByteArray language = name;
    for (const char separator : {'.', '@'}) {
        const auto at = language.indexOf(separator);
        if (at >= 0)
            language.truncate(at);
    }
    if (language.isEmpty() || language == "C" || language == "POSIX")
        return icu::Locale("en_US_POSIX");
    // A name ICU cannot parse gives a bogus locale, which ICU's formats do not survive; such a
    // locale reads as the root locale, as everywhere else in the library.
    const icu::Locale locale = icu::Locale::createCanonical(name.constData());
    return locale.isBogus() ? icu::Locale::getRoot() : locale;
}

// 24 where the locale's short time pattern shows the hour in a 24-hour field, else 12. ICU names
// the fields of a formatted time, so quoted text in the pattern ("HH 'h' mm") cannot mislead.
int localeHourFormat(const icu::Locale &locale)
{
    const std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, locale));
    if (!format)
        return 12;
    icu::ErrorCode status;
    icu::UnicodeString text;
    icu::FieldPositionIterator fields;
    format->format(0.0, text, &fields, status);
    icu::FieldPosition field;
    while (status.isSuccess() && fields.next(field)) {
        switch (field.getField()) {
        case UDAT_HOUR_OF_DAY0_FIELD:
        case UDAT_HOUR_OF_DAY1_FIELD:
            return 24;
        case UDAT_HOUR0_FIELD:
        case UDAT_HOUR1_FIELD:
            return 12;
        default:
            break;
        }
    }
    return 12;
}

// Calls back, on the thread of its owner, each time GSettings reports a change of the clock
// format. It must be made on that thread: GSettings signals in the context that was the thread's
// default then.
class ClockFormatWatch : public QObject
{
public:
    ClockFormatWatch(Settings watched, std::function<void()> onChange, QObject *parent)
        : QObject(parent)
        , settings(std::move(watched))
        , callback(std::move(onChange))
    {
        handler = g_signal_connect(settings.get(), "changed::clock-format", G_CALLBACK(changed), this);
        // GSettings promises change signals only for keys read since the handler was connected.
        g_variant_unref(g_settings_get_value(settings.get(), clockFormatKey));
    }

    ~ClockFormatWatch() override { g_signal_handler_disconnect(settings.get(), handler); }

private:
    static void changed(GSettings *, const char *, gpointer watch)
    {
        static_cast<ClockFormatWatch *>(watch)->callback();
    }

    const Settings settings;
    const std::function<void()> callback;
    gulong handler = 0;
};

} // namespace

VoshManager::VoshManager(const char *objectPath, const char *objectName, const char *attribute,
                         QObject *parent)
    : QObject(parent)
    , setting(settingOf(objectPath, attribute))
{
    Q_UNUSED(objectName)
    currentValue = readValue();
    if (setting == Setting::None)
        return;

    startWatchingOnApplicationThread(this, [this] { startWatching(); });
}

VoshManager::~VoshManager() = default;

QVariant VoshManager::value() const
{
    QMutexLocker locker(&valueMutex);
    return currentValue;
}

// Notifications arrive on the watcher's own thread, one at a time; the lock only keeps value() on
// other threads from seeing a half-written QVariant.
void VoshManager::onVoshUpdate()
{
    const QVariant latest = readValue();
    {
        QMutexLocker locker(&valueMutex);
        if (sameValue(latest, currentValue))
            return;
        currentValue = latest;
    }
    Q_EMIT changed();
}

VoshManager::Setting VoshManager::settingOf(const char *objectPath, const char *attribute)
{
    if (qstrcmp(objectPath, clockObjectPath) == 0 && qstrcmp(attribute, clockAttribute) == 0)
        return Setting::HourFormat;
    if (qstrcmp(objectPath, timeZoneObjectPath) == 0 && qstrcmp(attribute, timeZoneAttribute) == 0)
        return Setting::TimeZone;
    return Setting::None;
}

void VoshManager::startWatching()
{
    switch (setting) {
    case Setting::HourFormat:
        // Without the desktop's schemas there is nothing to watch; the locale rule holds.
        if (Settings settings = openInterfaceSettings())
            new ClockFormatWatch(std::move(settings), [this] { onVoshUpdate(); }, this);
        break;
    case Setting::TimeZone: {
        auto *watcher = new QFileSystemWatcher(this);
        watcher->addPath(QString::fromLatin1(localTimeDirectory));
        connect(watcher, &QFileSystemWatcher::directoryChanged, this, &VoshManager::onVoshUpdate);
        break;
    }
    case Setting::None:
        break;
    }
    onVoshUpdate();
}

QVariant VoshManager::readValue() const
{
    switch (setting) {
    case Setting::HourFormat: {
        const int user = userHourFormat();
        return user != 0 ? user : localeHourFormat(timeLocale());
    }
    case Setting::TimeZone: {
        const QByteArray zone = QTimeZone::systemTimeZoneId();
        return zone.isEmpty() ? QVariant() : QVariant(QString::fromUtf8(zone));
    }
    case Setting::None:
        break;
    }
    return QVariant();
}

} // namespace i18n
} // namespace utility
} // namespace vemo
