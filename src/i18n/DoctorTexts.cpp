/*
 * Renders a diagnostic report as text in one of seven languages. doctorLines splits the report
 * into lines of phrases with arguments. doctorReportText looks up each phrase in the table
 * lang::tableFor picks from kDoctorTables, fills its %1..%9 places with fill, and ends each line
 * with a newline. The English table is defined here; a null entry in another language's table
 * falls back to the English text.
 */
#include "i18n/DoctorTexts.h"

#include "i18n/Language.h"
#include "i18n/TableLookup.h"

namespace doctor_texts {

// The wording the command line prints; the padding of the port states keeps
// the purposes in one column.
const Table english = {
    "Discovery ports (UDP, where camera answers arrive):",
    "  %1  ",
    "ok        ",
    "IN USE    ",
    "%1 replies",
    "%1 requests",
    "%1 multicast",
    " — could not be opened",
    " (%1)",
    " (shared with another program, which may take the answers)",
    "; held by %1",
    "; close that program or run only one camera tool at a time",
    "Broadcast to %1:",
    "  %1  ",
    "broadcast leaves here",
    "skipped: down",
    "skipped: loopback",
    "skipped: no IPv4 address",
    "skipped: cannot broadcast",
    "skipped: the BroadcastInterface setting names another interface",
    " (%1)",
    "  No interface can carry the search: connect a network cable or bring an interface up.",
    "Firewall:",
    "  no host firewall found",
    "  %1: ",
    "rules not readable (needs root: %1)",
    "rules not readable (%1 did not answer in time)",
    "inactive",
    "lets the camera ports in",
    "DROPS UDP ports %1 — allow them in, or cameras cannot answer",
    "could not tell whether UDP ports %1 are let in (a rule or a chain doctor cannot judge)",
    "Last scan: %1 camera(s) listed",
    "  %1  %2 replies read",
    ", %1 not understood (a camera speaking another version, or another device on the port)",
    "  %1 other WS-Discovery device(s) answered (computers, printers): not cameras, so not listed",
    "Problems found: see the lines above.",
    "No problem found on this computer. Check the camera's power and cable, and that it is on the same network "
    "segment.",
};

} // namespace doctor_texts

namespace {

struct DoctorCodeTable {
    const char *code;
    const doctor_texts::Table *table;
};

// Binds each language code to its table; doctorLanguageCodes lists the codes in this order,
// English first.
const DoctorCodeTable kDoctorTables[] = {
    {lang::ENU, &doctor_texts::english},
    {lang::CHS, &doctor_texts::chineseSimplified},
    {lang::CHT, &doctor_texts::chineseTraditional},
    {lang::KOREA, &doctor_texts::korean},
    {lang::TKY, &doctor_texts::turkish},
    {lang::portu, &doctor_texts::portuguese},
    {lang::Rus, &doctor_texts::russian},
};

// %1..%9 replaced in one pass, so that an argument holding "%2" (a system
// message, an interface name) stays as it is.
QString fill(const QString &text, const QStringList &args)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Only a % followed by a digit from 1 to 9 is a place; any other %, including a trailing
        // one, is copied as it is.
        if (c == u'%' && i + 1 < text.size() && text[i + 1] >= u'1' && text[i + 1] <= u'9') {
            // Digit n takes args[n-1], and a missing argument inserts nothing. With args {"12"},
            // "%1 replies" becomes "12 replies", and inserted text is never scanned again.
            out += args.value(text[i + 1].unicode() - u'1');
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

QString doctorPhraseText(DoctorPhrase phrase, const QString &languageCode)
{
    const std::size_t i = std::size_t(phrase);
    const doctor_texts::Table &table = *lang::tableFor(kDoctorTables, languageCode).table;
    // An index past the end of the table gives an empty string.
    if (i >= table.size())
        return {};
    // A phrase a table lacks reads as English rather than as nothing.
    const char *text = table[i] ? table[i] : doctor_texts::english[i];
    return QString::fromUtf8(text);
}

QStringList doctorLanguageCodes()
{
    QStringList out;
    for (const DoctorCodeTable &t : kDoctorTables)
        out.append(QString::fromLatin1(t.code));
    return out;
}

QString doctorReportText(const DoctorReport &report, const QString &languageCode)
{
    QString out;
    // Each line's phrases are joined with no separator, so spacing lives in the phrases
    // themselves, as in "  %1  ". Every line, the last one included, ends with a newline.
    for (const DoctorLine &line : doctorLines(report)) {
        for (const DoctorWords &words : line)
            out += fill(doctorPhraseText(words.phrase, languageCode), words.args);
        out += u'\n';
    }
    return out;
}
