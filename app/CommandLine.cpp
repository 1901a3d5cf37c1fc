#include "app/CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QRegularExpression>

#include <optional>

namespace {

const QString kSeeHelp = QStringLiteral(" (véase contabiliza-contado --help)");

struct Options {
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}};
    QCommandLineOption version{QStringLiteral("version")};
    QCommandLineOption simulate{QStringLiteral("simular")};
    QCommandLineOption day{QStringLiteral("fecha"), QString(), QStringLiteral("FECHA")};
    QCommandLineOption timeLimit{QStringLiteral("tiempo-maximo"), QString(), QStringLiteral("SEGUNDOS")};
    QCommandLineOption screenshot{QStringLiteral("screenshot"), QString(), QStringLiteral("FILE")};

    QList<QCommandLineOption> all() const { return {help, version, simulate, day, timeLimit, screenshot}; }
    // The options that shape an unattended run.
    QList<QCommandLineOption> ofTheRun() const { return {simulate, day, timeLimit}; }
};

// An option as it is written: "--fecha", "-h".
QString written(const QString& name) {
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// The name an option argument gives ("--fecha=x" and "-fecha" give "fecha"), or
// nothing when the argument is no option.
QString optionName(const QString& argument) {
    if (!argument.startsWith(QLatin1Char('-')) || argument == QStringLiteral("-") ||
        argument == QStringLiteral("--"))
        return {};
    QString name = argument.mid(argument.startsWith(QStringLiteral("--")) ? 2 : 1);
    return name.left(name.indexOf(QLatin1Char('=')));
}

const QCommandLineOption* optionNamed(const QList<QCommandLineOption>& options, const QString& name) {
    for (const QCommandLineOption& option : options)
        if (option.names().contains(name))
            return &option;
    return nullptr;
}

// Why the parser refused the command line, in Spanish: an unknown option, an option
// at the end that wants a value, or a value given to an option that takes none.
QString refusal(const QCommandLineParser& parser, const QStringList& arguments, const QList<QCommandLineOption>& options) {
    if (!parser.unknownOptionNames().isEmpty()) {
        const QString unknown = parser.unknownOptionNames().first();
        for (const QString& argument : arguments.mid(1))
            if (optionName(argument) == unknown)
                return QStringLiteral("La opción %1 no existe%2.").arg(argument.section(QLatin1Char('='), 0, 0), kSeeHelp);
    }
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const QString name = optionName(argument);
        const QCommandLineOption* option = optionNamed(options, name);
        if (!option)
            continue;
        if (option->valueName().isEmpty() && argument.contains(QLatin1Char('=')))
            return QStringLiteral("La opción %1 no lleva valor%2.").arg(written(name), kSeeHelp);
        if (!option->valueName().isEmpty() && i == arguments.size() - 1)
            return QStringLiteral("Falta el valor de la opción %1%2.").arg(written(name), kSeeHelp);
    }
    return QStringLiteral("La línea de órdenes no es válida%1.").arg(kSeeHelp);
}

// AAAA-MM-DD, "hoy" or "ayer".
std::optional<QDate> dayNamed(const QString& text, QDate today) {
    if (text == QStringLiteral("hoy"))
        return today;
    if (text == QStringLiteral("ayer"))
        return today.addDays(-1);
    static const QRegularExpression yearFirst(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
    if (!yearFirst.match(text).hasMatch())
        return std::nullopt;
    const QDate day = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    return day.isValid() ? std::optional(day) : std::nullopt;
}

// A whole number of seconds above zero.
std::optional<int> secondsNamed(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    bool ok = false;
    const int seconds = text.toInt(&ok);
    return digits.match(text).hasMatch() && ok && seconds > 0 ? std::optional(seconds) : std::nullopt;
}

} // namespace

std::variant<CommandLine, CommandLineError> parseCommandLine(const QStringList& arguments, QDate today) {
    const Options options;
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Everything from the first argument on is an argument: a user name or a
    // password may start with "-".
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    parser.addOptions(options.all());
    if (!parser.parse(arguments))
        return CommandLineError{refusal(parser, arguments, options.all())};

    CommandLine line;
    line.arguments = QStringList{arguments.value(0)} + parser.positionalArguments();
    line.firstArgumentIndex = int(arguments.size() - parser.positionalArguments().size());
    if (parser.isSet(options.help)) {
        line.request = CommandLine::Request::Help;
        return line;
    }
    if (parser.isSet(options.version)) {
        line.request = CommandLine::Request::Version;
        return line;
    }
    if (parser.isSet(options.screenshot)) {
        line.request = CommandLine::Request::Screenshot;
        line.screenshotFile = parser.value(options.screenshot);
        return line;
    }

    // An option written after the four arguments would be ignored with them, and a
    // run the caller meant to simulate would post.
    for (const QString& ignored : line.arguments.mid(5))
        if (optionNamed(options.ofTheRun(), optionName(ignored)))
            return CommandLineError{
                QStringLiteral("La opción %1 va antes de los cuatro argumentos%2.").arg(ignored, kSeeHelp)};

    line.simulate = parser.isSet(options.simulate);
    line.day = today;
    if (parser.isSet(options.day)) {
        const QString text = parser.value(options.day);
        const std::optional<QDate> day = dayNamed(text, today);
        if (!day)
            return CommandLineError{
                QStringLiteral("La fecha '%1' no es válida: use AAAA-MM-DD, hoy o ayer.").arg(text)};
        line.day = *day;
    }
    if (parser.isSet(options.timeLimit)) {
        const QString text = parser.value(options.timeLimit);
        const std::optional<int> seconds = secondsNamed(text);
        if (!seconds)
            return CommandLineError{QStringLiteral("El tiempo máximo '%1' no es válido: use un número entero de "
                                                   "segundos mayor que cero.")
                                        .arg(text)};
        line.timeLimitSeconds = *seconds;
    }
    // The window leaves the posting to a person: a simulation or another day asked
    // for there would silently be a real posting of the day shown.
    if (!line.unattended())
        for (const QCommandLineOption& option : options.ofTheRun())
            if (parser.isSet(option))
                return CommandLineError{
                    QStringLiteral("La opción %1 solo vale con los cuatro argumentos SERVIDOR USUARIO CLAVE "
                                   "COMPAÑÍA%2.")
                        .arg(written(option.names().first()), kSeeHelp)};
    return line;
}
