/*
 * Writes each message as one line, its caption then its text, on the given stream, flushing at
 * once.
 */
#include "app/HeadlessMessages.h"

QString HeadlessMessages::line(const ShownMessage& message) {
    // Each run of line breaks becomes one blank.
    QString text;
    text.reserve(message.text.size());
    bool afterBreak = false;
    for (const QChar c : message.text) {
        const bool lineBreak = c == QLatin1Char('\r') || c == QLatin1Char('\n');
        if (!lineBreak)
            text += c;
        else if (!afterBreak)
            text += QLatin1Char(' ');
        // Remembering whether the last character was a break makes a, CR, LF, LF, b come out as "a
        // b".
        afterBreak = lineBreak;
    }
    return message.caption + QStringLiteral(": ") + text;
}

bool HeadlessMessages::present(const ShownMessage& message) {
    std::fprintf(out_, "%s\n", qUtf8Printable(line(message)));
    std::fflush(out_);
    return true;
}
