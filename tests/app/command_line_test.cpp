// Reading the command line: options before the four arguments, what each one
// takes, and the one sentence that refuses a line that cannot be read.

#include "app/CommandLine.h"

#include "tests/fixtures/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

// A fixed run day, so hoy and ayer resolve to known dates: 2026-12-13 and 2026-12-12.
const QDate kToday(2026, 12, 13);

std::variant<CommandLine, CommandLineError> parse(const QStringList& arguments) {
    // The program name is put first, as in argv, so positions in these tests count the first real
    // word as 1.
    return parseCommandLine(QStringList{QStringLiteral("contabiliza-contado")} + arguments, kToday);
}

CommandLine accepted(const QStringList& arguments) {
    const auto parsed = parse(arguments);
    if (const auto* error = std::get_if<CommandLineError>(&parsed))
        ADD_FAILURE() << arguments.join(QLatin1Char(' ')).toStdString() << ": " << error->text.toStdString();
    // On a refusal the failure is recorded and a default CommandLine is returned, so the remaining
    // expectations still run and report.
    return std::get_if<CommandLine>(&parsed) ? std::get<CommandLine>(parsed) : CommandLine{};
}

QString refusal(const QStringList& arguments) {
    const auto parsed = parse(arguments);
    const auto* error = std::get_if<CommandLineError>(&parsed);
    // An accepted line yields a text that no refusal has, so the comparison fails and shows that
    // the line was accepted.
    return error ? error->text : QStringLiteral("(accepted)");
}

// Splitting on spaces and dropping empty parts means an empty argument cannot be written this way;
// those lines are built as lists.
QStringList words(const char* text) { return QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

TEST(CommandLineTest, TheFourArgumentsAloneRunTodayWithinTenMinutes) {
    const CommandLine line = accepted(words("/srv/quelmar contador - 07"));
    EXPECT_EQ(line.request, CommandLine::Request::Run);
    EXPECT_TRUE(line.unattended());
    EXPECT_EQ(line.arguments, words("contabiliza-contado /srv/quelmar contador - 07"));
    // The password index counts in the full argument list, with the program name at 0: server 1,
    // user 2, password 3. The default limit is 600 seconds.
    EXPECT_EQ(line.passwordIndex(), 3);
    EXPECT_FALSE(line.simulate);
    EXPECT_EQ(line.day, kToday);
    EXPECT_EQ(line.timeLimitSeconds, 600);

    // No arguments at all is the window's run: not unattended, with only the program name kept.
    const CommandLine window = accepted({});
    EXPECT_FALSE(window.unattended());
    EXPECT_EQ(window.arguments, words("contabiliza-contado"));
}

TEST(CommandLineTest, OptionsBeforeTheArgumentsShapeTheRunAndMoveThePassword) {
    const CommandLine line =
        accepted(words("--simular --fecha 2026-02-28 --tiempo-maximo 20 srv contador clave 07 sobra"));
    EXPECT_TRUE(line.simulate);
    EXPECT_EQ(line.day, QDate(2026, 2, 28));
    EXPECT_EQ(line.timeLimitSeconds, 20);
    // Options are dropped from arguments but still counted by the password index: five option
    // words come first, so srv is at 6, contador at 7 and clave at 8.
    EXPECT_EQ(line.passwordIndex(), 8);
    EXPECT_EQ(line.arguments.mid(1), words("srv contador clave 07 sobra")); // the fifth is ignored later

    EXPECT_EQ(accepted(words("--fecha hoy s u p c")).day, kToday);
    EXPECT_EQ(accepted(words("--fecha ayer s u p c")).day, QDate(2026, 12, 12));
    EXPECT_EQ(accepted(words("--fecha=2024-02-29 s u p c")).day, QDate(2024, 2, 29));
    // A user name or a password may start with "-": from the first argument on,
    // nothing is an option.
    const CommandLine dashes = accepted(words("--tiempo-maximo 5 srv --simular -x 07"));
    // --simular after srv is the user and -x the password: the two option words put srv at 3, so
    // -x is at 5.
    EXPECT_FALSE(dashes.simulate);
    EXPECT_EQ(dashes.arguments.mid(1), words("srv --simular -x 07"));
    EXPECT_EQ(dashes.passwordIndex(), 5);
    // A lone -- ends the options and is itself dropped, so --fecha becomes the server.
    EXPECT_EQ(accepted(words("-- --fecha u p c")).arguments.mid(1), words("--fecha u p c"));
}

TEST(CommandLineTest, HelpVersionAndTheScreenshotAreRequestsOfTheirOwn) {
    EXPECT_EQ(accepted(words("--help")).request, CommandLine::Request::Help);
    EXPECT_EQ(accepted(words("-h")).request, CommandLine::Request::Help);
    // A help request wins over other options and arguments on the same line.
    EXPECT_EQ(accepted(words("--simular --help s u p c")).request, CommandLine::Request::Help);
    EXPECT_EQ(accepted(words("--version")).request, CommandLine::Request::Version);
    const CommandLine picture = accepted(words("--screenshot /tmp/w.png"));
    EXPECT_EQ(picture.request, CommandLine::Request::Screenshot);
    EXPECT_EQ(picture.screenshotFile, QStringLiteral("/tmp/w.png"));
    // After the first argument "--help" is a user name like any other.
    EXPECT_EQ(accepted(words("/srv/quelmar --help - 07")).request, CommandLine::Request::Run);
}

// Day-first order, a day that does not exist, single-digit parts, a two-digit year, extra
// characters and capitals are all refused, and an option word after --fecha is taken as its value
// and refused as a date.
TEST(CommandLineTest, ADayIsAYearFirstDateTodayOrYesterday) {
    for (const char* day : {"30/12/2026", "2026-02-30", "2026-1-5", "26-12-01", "mañana", "HOY", " 2026-12-01",
                            "2026-12-01x", "--simular"})
        EXPECT_EQ(refusal({QStringLiteral("--fecha"), QString::fromUtf8(day), QStringLiteral("s"),
                           QStringLiteral("u"), QStringLiteral("p"), QStringLiteral("c")}),
                  QStringLiteral("La fecha '%1' no es válida: use AAAA-MM-DD, hoy o ayer.").arg(QString::fromUtf8(day)));
    // An equals sign with nothing after it gives an empty value, which is refused as a date, not
    // as a missing value.
    EXPECT_EQ(refusal(words("--fecha= s u p c")), QStringLiteral("La fecha '' no es válida: use AAAA-MM-DD, hoy o ayer."));
}

TEST(CommandLineTest, ATimeLimitIsAWholeNumberOfSecondsAboveZero) {
    // Zero, signs, fractions, units and a digit string too long for the limit are all refused with
    // the same sentence; a whole day, 86400, is accepted.
    for (const char* limit : {"0", "-5", "abc", "1.5", "20s", "99999999999", "+7"})
        EXPECT_EQ(refusal({QStringLiteral("--tiempo-maximo"), QString::fromUtf8(limit), QStringLiteral("s"),
                           QStringLiteral("u"), QStringLiteral("p"), QStringLiteral("c")}),
                  QStringLiteral("El tiempo máximo '%1' no es válido: use un número entero de segundos mayor que "
                                 "cero.")
                      .arg(QString::fromUtf8(limit)));
    EXPECT_EQ(accepted(words("--tiempo-maximo 86400 s u p c")).timeLimitSeconds, 86400);
}

TEST(CommandLineTest, ALineThatCannotBeReadIsRefusedWithOneSentence) {
    const QString seeHelp = QStringLiteral(" (véase contabiliza-contado --help).");
    EXPECT_EQ(refusal(words("--helpme")), QStringLiteral("La opción --helpme no existe") + seeHelp);
    EXPECT_EQ(refusal(words("--simulate s u p c")), QStringLiteral("La opción --simulate no existe") + seeHelp);
    // The option is named without the =1 that followed it.
    EXPECT_EQ(refusal(words("-x=1 s u p c")), QStringLiteral("La opción -x no existe") + seeHelp);
    EXPECT_EQ(refusal(words("--fecha")),
              QStringLiteral("Falta el valor de la opción --fecha") + seeHelp);
    EXPECT_EQ(refusal(words("--simular --tiempo-maximo")),
              QStringLiteral("Falta el valor de la opción --tiempo-maximo") + seeHelp);
    // A flag given a value is refused rather than read as on or off.
    EXPECT_EQ(refusal(words("--simular=no s u p c")), QStringLiteral("La opción --simular no lleva valor") + seeHelp);
    // After the four arguments an option would be ignored with the rest, and a run
    // meant as a simulation would post.
    EXPECT_EQ(refusal(words("s u p c --simular")),
              QStringLiteral("La opción --simular va antes de los cuatro argumentos") + seeHelp);
    // A fifth argument does not end the check, and the option is quoted as written, value
    // included.
    EXPECT_EQ(refusal(words("s u p c x --fecha=ayer")),
              QStringLiteral("La opción --fecha=ayer va antes de los cuatro argumentos") + seeHelp);
    // The window is a person's: no simulation or other day there.
    for (const QStringList& line : {words("--simular"), words("--fecha ayer"), words("--tiempo-maximo 9 s u p"),
                                    QStringList{QStringLiteral("--simular"), QStringLiteral("s"), QStringLiteral("u"),
                                                QStringLiteral("p"), QString()}})
        EXPECT_TRUE(refusal(line).contains(QStringLiteral("solo vale con los cuatro argumentos")))
            << line.join(QLatin1Char(' ')).toStdString();
}

} // namespace
