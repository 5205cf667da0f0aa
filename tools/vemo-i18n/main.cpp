// vemo-i18n: the library's texts from the command line, one line per input.
//
// Built on the public API only. Exit status: 0 when every input gave a text, 1 when some input
// was bad or gave no text (its output line is empty, so lines stay aligned) or when standard
// output could not be written, 2 for a usage error.

#include <vemo/utility/i18n/CustomDateFormatter>
#include <vemo/utility/i18n/PercentageString>
#include <vemo/utility/i18n/RelativeDateFormatter>
#include <vemo/utility/i18n/StandardPatterns>

#include <QtCore/QCommandLineParser>
#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>
#include <QtCore/QTextStream>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

using namespace vemo::utility::i18n;

namespace {

enum ExitCode { Success = 0, Failure = 1, UsageError = 2 };

const char *const overview =
    "Usage: vemo-i18n <command> [options] [values...]\n"
    "\n"
    "Localized texts from ICU's data, one output line per value.\n"
    "\n"
    "Commands:\n"
    "  relative  date-times relative to an anchor (\"in 5 minutes\", \"yesterday 9:30 PM\")\n"
    "  format    date-times formatted with the locale's best pattern for an ICU skeleton\n"
    "  pattern   the locale's standard date, time or date-time pattern in Qt's syntax\n"
    "  percent   ratios as localized percentages (0.25 is 25%)\n"
    "\n"
    "Without values, each command reads one value per line from standard input.\n"
    "Date-times are ISO 8601: YYYY-MM-DDTHH:MM[:SS[.zzz]] in local time, with a trailing Z\n"
    "for UTC or +HH:MM/-HH:MM for an offset (both converted to local time), or \"now\".\n"
    "\n"
    "Run 'vemo-i18n <command> --help' for the options of a command.\n";

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

void setUpStreams()
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    err().setCodec("UTF-8");
#endif
}

// A standard descriptor that the caller closed (`>&-`) would be taken by the next descriptor the
// process opens (Qt's event dispatcher opens some), and the tool would write into it or read from
// it. Each closed one is held on /dev/null, opened in the other direction, so that reading or
// writing it still fails as it would on a closed descriptor. Run before anything opens a file:
// the lowest free descriptor is then the one being held.
void holdClosedStandardDescriptors()
{
    for (const int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(descriptor, F_GETFD) != -1 || errno != EBADF)
            continue;
        const int held = ::open("/dev/null", descriptor == STDIN_FILENO ? O_WRONLY : O_RDONLY);
        if (held != -1 && held != descriptor)
            ::close(held);
    }
}

void reportSystemError(const char *what, int error)
{
    err() << "vemo-i18n: " << what << ": " << QString::fromLocal8Bit(std::strerror(error)) << '\n';
    err().flush();
}

// Writes text to standard output as UTF-8, straight to the descriptor, so that every failed write
// is seen: a full disk, a closed descriptor, a reader that went away while SIGPIPE is ignored.
// After the first failure, which it reports, it writes nothing more and returns false.
bool writeOut(const QString &text)
{
    static bool failed = false;
    if (failed)
        return false;
    const QByteArray bytes = text.toUtf8();
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(STDOUT_FILENO, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            reportSystemError("write error", errno);
            failed = true;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

int usageError(const QString &message, const QString &command = QString())
{
    err() << "vemo-i18n: " << message << '\n'
          << "Try 'vemo-i18n " << (command.isEmpty() ? QString() : command + QLatin1Char(' '))
          << "--help' for more information.\n";
    err().flush();
    return UsageError;
}

std::optional<QDateTime> parseDateTime(const QString &text)
{
    if (text == QLatin1String("now"))
        return QDateTime::currentDateTime();

    static const QRegularExpression iso(QStringLiteral(
        "^(\\d{4})-(\\d{2})-(\\d{2})T(\\d{2}):(\\d{2})(?::(\\d{2})(?:\\.(\\d{1,3}))?)?(Z|[+-]\\d{2}:\\d{2})?$"));
    const QRegularExpressionMatch match = iso.match(text);
    if (!match.hasMatch())
        return std::nullopt;

    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    const QString fraction = match.captured(7);
    const int milliseconds = fraction.isEmpty() ? 0 : fraction.leftJustified(3, QLatin1Char('0')).toInt();
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt(),
                     milliseconds);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;

    const QString zone = match.captured(8);
    if (zone.isEmpty())
        return QDateTime(date, time, Qt::LocalTime);
    if (zone == QLatin1String("Z"))
        return QDateTime(date, time, Qt::UTC).toLocalTime();
    const int sign = zone.startsWith(QLatin1Char('-')) ? -1 : 1;
    const int hours = zone.mid(1, 2).toInt();
    const int minutes = zone.mid(4, 2).toInt();
    if (hours > 23 || minutes > 59)
        return std::nullopt;
    return QDateTime(date, time, Qt::OffsetFromUTC, sign * (hours * 3600 + minutes * 60)).toLocalTime();
}

// Feeds each value to `produce` and writes its text, one line per value. A value that `produce`
// rejects (by returning a null QString, or an empty text, which no user can tell from a missing
// one) gives an empty line and a message on standard error. A failed write ends the run.
int runBatch(const QStringList &arguments, const std::function<QString(const QString &, QString *)> &produce)
{
    int status = Success;
    auto handle = [&](const QString &value) {
        QString problem;
        const QString text = produce(value, &problem);
        if (text.isEmpty()) {
            err() << "vemo-i18n: " << (problem.isEmpty() ? QStringLiteral("no text for \"%1\"").arg(value) : problem)
                  << '\n';
            err().flush();
            status = Failure;
        }
        return writeOut(text + QLatin1Char('\n'));
    };

    if (!arguments.isEmpty()) {
        for (const QString &value : arguments) {
            if (!handle(value))
                return Failure;
        }
        return status;
    }

    // Lines are UTF-8 whatever their first bytes are: no byte-order mark switches the encoding.
    // Blocks are handled as they arrive, so a process can serve a pipe line by line.
    QByteArray pending;
    char block[65536];
    for (;;) {
        const ssize_t count = ::read(STDIN_FILENO, block, sizeof block);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            reportSystemError("read error", errno);
            return Failure;
        }
        if (count == 0)
            break;
        pending.append(block, int(count));
        qsizetype start = 0;
        for (qsizetype end; (end = pending.indexOf('\n', start)) != -1; start = end + 1) {
            if (!handle(QString::fromUtf8(pending.constData() + start, end - start).trimmed()))
                return Failure;
        }
        pending.remove(0, start);
    }
    if (!pending.isEmpty() && !handle(QString::fromUtf8(pending.constData(), pending.size()).trimmed()))
        return Failure;
    return status;
}

std::function<QString(const QString &, QString *)> dateTimeProducer(
    const std::function<QString(const QDateTime &)> &format)
{
    return [format](const QString &value, QString *problem) {
        const std::optional<QDateTime> dateTime = parseDateTime(value);
        if (!dateTime) {
            *problem = QStringLiteral("not a date-time: \"%1\" (expected YYYY-MM-DDTHH:MM[:SS[.zzz]][Z|+HH:MM] or now)").arg(value);
            return QString();
        }
        return format(*dateTime);
    };
}

// The locale that the environment gives a category, as the C library finds it: LC_ALL, then the
// category's own variable, then LANG; an empty variable counts as unset, and none gives "C".
QLocale environmentLocale(const char *category)
{
    for (const char *variable : {"LC_ALL", category, "LANG"}) {
        const QByteArray value = qgetenv(variable);
        if (!value.isEmpty())
            return QLocale(QString::fromLocal8Bit(value));
    }
    return QLocale::c();
}

// A parser for one command; the command's own name stands in for the program name in its
// arguments, so that positional arguments are the values. Without --locale, the texts follow
// the environment's locale for the command's category (LC_TIME for dates, LC_NUMERIC for numbers).
struct Command
{
    QString name;
    const char *localeCategory;
    QCommandLineParser parser;
    QString positionalSyntax;
    // Qt's own help option also offers --help-all, for options that a QCoreApplication does not
    // have; this one offers only what the tool does.
    QCommandLineOption help{{QStringLiteral("?"), QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Displays this help.")};
    QCommandLineOption locale{QStringLiteral("locale"),
                              QStringLiteral("Locale of the texts, as QLocale reads it (de_CH, zh-HK, "
                                             "sr_Latn_BA). Default: the environment's (%1).")
                                  .arg(QString::fromLatin1(localeCategory)),
                              QStringLiteral("name")};

    Command(const QString &name, const char *localeCategory, const QString &description)
        : name(name)
        , localeCategory(localeCategory)
    {
        parser.setApplicationDescription(description);
        parser.addOption(help);
        parser.addOption(locale);
    }

    void addPositionalArgument(const QString &argument, const QString &description, const QString &syntax)
    {
        parser.addPositionalArgument(argument, description, syntax);
        positionalSyntax = syntax;
    }

    // Qt's help text names the program by the path it was started with; the usage line names
    // the program and the command instead.
    QString helpText() const
    {
        QString text = parser.helpText();
        QString usage = QStringLiteral("Usage: vemo-i18n %1 [options]").arg(name);
        if (!positionalSyntax.isEmpty())
            usage += QLatin1Char(' ') + positionalSyntax;
        text.replace(0, text.indexOf(QLatin1Char('\n')), usage);
        return text;
    }

    // Parses the arguments after the command; returns false after reporting a usage error.
    bool parse(const QStringList &arguments, int *exitCode)
    {
        if (!parser.parse(QStringList(QStringLiteral("vemo-i18n ") + name) + arguments)) {
            *exitCode = usageError(parser.errorText(), name);
            return false;
        }
        if (parser.isSet(help)) {
            *exitCode = writeOut(helpText()) ? Success : Failure;
            return false;
        }
        if (!parser.isSet(locale)) {
            QLocale::setDefault(environmentLocale(localeCategory));
            return true;
        }
        const QString localeName = parser.value(locale);
        const QLocale qtLocale(localeName);
        if (qtLocale == QLocale::c() && localeName != QLatin1String("C")) {
            *exitCode = usageError(QStringLiteral("unknown locale: \"%1\"").arg(localeName), name);
            return false;
        }
        QLocale::setDefault(qtLocale);
        return true;
    }
};

int runRelative(const QStringList &arguments)
{
    Command command(QStringLiteral("relative"), "LC_TIME",
                    QStringLiteral("Date-times described by their distance from an anchor."));
    const QCommandLineOption anchor(QStringLiteral("anchor"),
                                    QStringLiteral("The anchor date-time. Default: now."),
                                    QStringLiteral("datetime"));
    const QCommandLineOption type(QStringLiteral("type"),
                                  QStringLiteral("time-critical (default: counts of minutes and hours, "
                                                 "times of day) or non-time-critical (days only)."),
                                  QStringLiteral("type"), QStringLiteral("time-critical"));
    const QCommandLineOption clock(QStringLiteral("clock"),
                                   QStringLiteral("Hour cycle: system (default: the device setting), "
                                                  "locale, 12 or 24."),
                                   QStringLiteral("clock"), QStringLiteral("system"));
    command.parser.addOptions({anchor, type, clock});
    command.addPositionalArgument(QStringLiteral("datetime"), QStringLiteral("Date-times to describe."),
                                  QStringLiteral("[datetime...]"));
    int exitCode = Success;
    if (!command.parse(arguments, &exitCode))
        return exitCode;

    RelativeDateFormat::Type formatType;
    const QString typeName = command.parser.value(type);
    if (typeName == QLatin1String("time-critical"))
        formatType = RelativeDateFormat::TimeCritical;
    else if (typeName == QLatin1String("non-time-critical"))
        formatType = RelativeDateFormat::NonTimeCritical;
    else
        return usageError(QStringLiteral("unknown type: \"%1\" (expected time-critical or non-time-critical)").arg(typeName),
                          command.name);

    ClockFormat::Type clockFormat;
    const QString clockName = command.parser.value(clock);
    if (clockName == QLatin1String("system"))
        clockFormat = ClockFormat::SystemDefault;
    else if (clockName == QLatin1String("locale"))
        clockFormat = ClockFormat::LocaleDefault;
    else if (clockName == QLatin1String("12"))
        clockFormat = ClockFormat::TwelveHour;
    else if (clockName == QLatin1String("24"))
        clockFormat = ClockFormat::TwentyFourHour;
    else
        return usageError(QStringLiteral("unknown clock: \"%1\" (expected system, locale, 12 or 24)").arg(clockName),
                          command.name);

    RelativeDateFormatter formatter(formatType);
    formatter.setClockFormat(clockFormat);
    if (command.parser.isSet(anchor)) {
        const std::optional<QDateTime> anchorTime = parseDateTime(command.parser.value(anchor));
        if (!anchorTime)
            return usageError(QStringLiteral("not a date-time: \"%1\"").arg(command.parser.value(anchor)),
                              command.name);
        formatter.setAnchorTime(*anchorTime);
    } else {
        formatter.applyCurrentTimeAsAnchor();
    }

    return runBatch(command.parser.positionalArguments(),
                    dateTimeProducer([&](const QDateTime &dateTime) { return formatter.format(dateTime); }));
}

int runFormat(const QStringList &arguments)
{
    Command command(QStringLiteral("format"), "LC_TIME",
                    QStringLiteral("Date-times formatted with the locale's best pattern for an ICU "
                                   "skeleton; hour fields follow the device's 12/24-hour setting."));
    const QCommandLineOption skeleton(QStringLiteral("skeleton"),
                                      QStringLiteral("ICU date-time skeleton, e.g. yMMMd, EEEEMMMMd, hm, jm."),
                                      QStringLiteral("skeleton"));
    command.parser.addOption(skeleton);
    command.addPositionalArgument(QStringLiteral("datetime"), QStringLiteral("Date-times to format."),
                                  QStringLiteral("[datetime...]"));
    int exitCode = Success;
    if (!command.parse(arguments, &exitCode))
        return exitCode;
    if (!command.parser.isSet(skeleton) || command.parser.value(skeleton).isEmpty())
        return usageError(QStringLiteral("missing --skeleton"), command.name);

    const QString skeletonText = command.parser.value(skeleton);
    const CustomDateFormatter formatter(skeletonText);
    const auto formatted = dateTimeProducer([&](const QDateTime &dateTime) { return formatter.format(dateTime); });
    return runBatch(command.parser.positionalArguments(), [&](const QString &value, QString *problem) {
        const QString text = formatted(value, problem);
        // Any field gives some text, so an empty text means an empty pattern.
        if (text.isEmpty() && problem->isEmpty())
            *problem = QStringLiteral("the skeleton \"%1\" gives no pattern").arg(skeletonText);
        return text;
    });
}

int runPattern(const QStringList &arguments)
{
    Command command(QStringLiteral("pattern"), "LC_TIME",
                    QStringLiteral("The locale's standard pattern in Qt's syntax, for QDateTime::toString."));
    const QCommandLineOption length(QStringLiteral("length"),
                                    QStringLiteral("short (default), medium, long or full."),
                                    QStringLiteral("length"), QStringLiteral("short"));
    command.parser.addOption(length);
    command.addPositionalArgument(QStringLiteral("kind"), QStringLiteral("date, time or datetime."),
                                  QStringLiteral("kind"));
    int exitCode = Success;
    if (!command.parse(arguments, &exitCode))
        return exitCode;

    const QStringList kinds = command.parser.positionalArguments();
    if (kinds.size() != 1)
        return usageError(QStringLiteral("expected one of date, time or datetime"), command.name);

    static const QStringList lengths = {QStringLiteral("short"), QStringLiteral("medium"),
                                        QStringLiteral("long"), QStringLiteral("full")};
    const int lengthIndex = lengths.indexOf(command.parser.value(length));
    if (lengthIndex < 0)
        return usageError(QStringLiteral("unknown length: \"%1\" (expected short, medium, long or full)")
                              .arg(command.parser.value(length)),
                          command.name);
    const DateFormat::Type type = DateFormat::Type(DateFormat::Short + lengthIndex);

    QString pattern;
    if (kinds.constFirst() == QLatin1String("date"))
        pattern = dateFormat(type);
    else if (kinds.constFirst() == QLatin1String("time"))
        pattern = timeFormat(type);
    else if (kinds.constFirst() == QLatin1String("datetime"))
        pattern = dateTimeFormat(type);
    else
        return usageError(QStringLiteral("unknown kind: \"%1\" (expected date, time or datetime)").arg(kinds.constFirst()),
                          command.name);
    if (pattern.isEmpty()) {
        err() << "vemo-i18n: no " << kinds.constFirst() << " pattern for the locale\n";
        err().flush();
    }
    if (!writeOut(pattern + QLatin1Char('\n')))
        return Failure;
    return pattern.isEmpty() ? Failure : Success;
}

int runPercent(const QStringList &arguments)
{
    Command command(QStringLiteral("percent"), "LC_NUMERIC", QStringLiteral("Ratios as localized percentages."));
    const QCommandLineOption maxFraction(QStringLiteral("max-fraction"),
                                         QStringLiteral("Most fraction digits (default 0)."),
                                         QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption minFraction(QStringLiteral("min-fraction"),
                                         QStringLiteral("Fewest fraction digits (default 0)."),
                                         QStringLiteral("n"), QStringLiteral("0"));
    command.parser.addOptions({maxFraction, minFraction});
    command.addPositionalArgument(QStringLiteral("value"), QStringLiteral("Ratios to format: 0.25 is 25%."),
                                  QStringLiteral("[value...]"));
    // A negative ratio looks like an option to the parser: the options (with their values) go
    // first, then "--" and the values, in the order they were given.
    static const QRegularExpression negativeNumber(QStringLiteral("^-(\\d|\\.\\d|inf|nan)"),
                                                   QRegularExpression::CaseInsensitiveOption);
    static const QStringList optionsWithValue = {QStringLiteral("--locale"), QStringLiteral("--max-fraction"),
                                                 QStringLiteral("--min-fraction")};
    QStringList optionArguments;
    QStringList values;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--")) {
            values += arguments.mid(i + 1);
            break;
        }
        if (!argument.startsWith(QLatin1Char('-')) || negativeNumber.match(argument).hasMatch()) {
            values.append(argument);
            continue;
        }
        optionArguments.append(argument);
        if (optionsWithValue.contains(argument)) {
            if (i + 1 == arguments.size())
                return usageError(QStringLiteral("missing value after %1").arg(argument), command.name);
            optionArguments.append(arguments.at(++i));
        }
    }
    values = optionArguments + QStringList(QStringLiteral("--")) + values;

    int exitCode = Success;
    if (!command.parse(values, &exitCode))
        return exitCode;

    int digits[2] = {0, 0};
    const QCommandLineOption *options[2] = {&maxFraction, &minFraction};
    for (int i = 0; i < 2; ++i) {
        bool ok = false;
        digits[i] = command.parser.value(*options[i]).toInt(&ok);
        if (!ok || digits[i] < 0)
            return usageError(QStringLiteral("not a count of digits: --%1 \"%2\"")
                                  .arg(options[i]->names().constFirst(), command.parser.value(*options[i])),
                              command.name);
    }

    return runBatch(command.parser.positionalArguments(), [&](const QString &value, QString *problem) {
        bool ok = false;
        const double ratio = value.toDouble(&ok);
        if (!ok) {
            *problem = QStringLiteral("not a number: \"%1\"").arg(value);
            return QString();
        }
        return toPercentageString(ratio, digits[0], digits[1]);
    });
}

} // namespace

int main(int argc, char *argv[])
{
    holdClosedStandardDescriptors();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vemo-i18n"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VEMOUTILITYI18N_VERSION_STRING));
    setUpStreams();

    QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.isEmpty())
        return usageError(QStringLiteral("missing command"));

    const QString command = arguments.takeFirst();
    if (command == QLatin1String("--help") || command == QLatin1String("-h")) {
        return writeOut(QString::fromUtf8(overview)) ? Success : Failure;
    }
    if (command == QLatin1String("--version") || command == QLatin1String("-v")) {
        return writeOut(QStringLiteral("vemo-i18n " VEMOUTILITYI18N_VERSION_STRING "\n")) ? Success : Failure;
    }
    if (command == QLatin1String("relative"))
        return runRelative(arguments);
    if (command == QLatin1String("format"))
        return runFormat(arguments);
    if (command == QLatin1String("pattern"))
        return runPattern(arguments);
    if (command == QLatin1String("percent"))
        return runPercent(arguments);
    return usageError(QStringLiteral("unknown command: \"%1\"").arg(command));
}
