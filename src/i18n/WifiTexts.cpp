/*
 * Looks up Wi-Fi dialog texts by table, row target and language. rowsOf picks one table's rows,
 * column turns the language code into a cell index, and wifiText scans the rows for the first
 * matching target. wifiItems splits a found cell on '|', and wifiControlTargets filters row names
 * by prefix.
 */
#include "i18n/WifiTexts.h"

#include "i18n/Language.h"

namespace {

const WifiTextRow *rowsOf(WifiTextTable table, int &count)
{
    switch (table) {
    case WifiTextTable::Generic: return wifiGenericRows(count);
    case WifiTextTable::Vornir: return wifiVornirRows(count);
    case WifiTextTable::Daskom: return wifiDaskomRows(count);
    case WifiTextTable::Vornut: return wifiVornutRows(count);
    case WifiTextTable::Common: return wifiCommonRows(count);
    }
    // Reached only for a value outside the enum cases; count 0 makes every lookup loop run zero
    // times.
    count = 0;
    return nullptr;
}

int column(const QString &code)
{
    const int index = lang::indexForCode(code);
    // A negative index falls back to column 0, the ENU cell.
    return index < 0 ? 0 : index;
}

// Messages and items are not control captions; their targets say so.
bool isControlTarget(const QByteArray &target)
{
    return target.startsWith("lbl") || target.startsWith("btn") || target.startsWith("chk") || target.startsWith("rb");
}

} // namespace

QString wifiText(WifiTextTable table, const char *target, const QString &code)
{
    int count = 0;
    const WifiTextRow *rows = rowsOf(table, count);
    const int col = column(code);
    for (int i = 0; i < count; ++i) {
        if (qstrcmp(rows[i].target, target) != 0)
            continue;
        const char *text = rows[i].texts[col];
        // A null or empty cell falls back to the ENU cell.
        if (!text || !*text)
            text = rows[i].texts[0];
        return QString::fromUtf8(text);
    }
    return {};
}

QStringList wifiItems(WifiTextTable table, const char *target, const QString &code)
{
    // A missing row gives a null string, which splits into a list holding one empty item.
    return wifiText(table, target, code).split(QLatin1Char('|'));
}

QStringList wifiControlTargets(WifiTextTable table)
{
    int count = 0;
    const WifiTextRow *rows = rowsOf(table, count);
    QStringList out;
    for (int i = 0; i < count; ++i)
        if (isControlTarget(QByteArray(rows[i].target)))
            out << QString::fromLatin1(rows[i].target);
    return out;
}
