// Prints percentages and the standard date and time patterns of a few locales.
#include <vemo/utility/i18n/PercentageString>
#include <vemo/utility/i18n/StandardPatterns>

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QStringList>
#include <QtCore/QTextStream>

using namespace vemo::utility::i18n;

// Takes each locale name through the library's percentage and pattern functions and writes one
// block of text per locale to standard output.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    // Qt 5 text streams encode with the system's codec by default, which may lose Arabic or
    // Japanese text; Qt 6 streams default to UTF-8 and have no setCodec().
    out.setCodec("UTF-8");
#endif

    // An evening time shows whether a locale's pattern uses a 12-hour or a 24-hour clock.
    const QDateTime sample(QDate(2027, 6, 20), QTime(21, 45));
    const QStringList names = {QStringLiteral("en_US"), QStringLiteral("de_CH"),
                               QStringLiteral("fr_FR"), QStringLiteral("ja_JP"),
                               QStringLiteral("ar_EG"), QStringLiteral("zh_HK")};
    for (const QString &name : names) {
        const QLocale locale(name);
        out << name << '\n';
        out << "  percent      " << toPercentageString(locale, 0.256) << "   "
            << toPercentageString(locale, -0.05) << "   " << toPercentageString(locale, 0.5, 1, 1)
            << '\n';
        // Kept in a variable because it is printed as a pattern and then applied to the sample by
        // QLocale::toString().
        const QString shortDateTime = dateTimeFormat(locale, DateFormat::Short);
        out << "  date short   " << dateFormat(locale, DateFormat::Short) << '\n'
            << "  date full    " << dateFormat(locale, DateFormat::Full) << '\n'
            << "  time short   " << timeFormat(locale, DateFormat::Short) << '\n'
            << "  datetime     " << shortDateTime << "  ->  " << locale.toString(sample, shortDateTime)
            << '\n';
    }
    return 0;
}
