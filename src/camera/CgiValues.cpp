/*
 * Pulls values out of camera answers. findKey locates a key as a whole name followed by "=", and
 * findCgiValue cuts out the quoted value that ends before the next ";". The two UID readers take
 * 20 characters from fixed offsets instead.
 */
#include "camera/CgiValues.h"

namespace {

constexpr int kValueSpan = 255;

bool nameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// The first place where key stands as a name of its own, followed by "=".
qsizetype findKey(const QString &text, const QString &key)
{
    if (key.isEmpty())
        return -1;
    // Each occurrence is checked in turn, so a key found inside a longer name is skipped and the
    // search goes on from the next character.
    for (qsizetype at = text.indexOf(key); at >= 0; at = text.indexOf(key, at + 1)) {
        const qsizetype after = at + key.size();
        const bool startsName = at == 0 || !nameChar(text.at(at - 1));
        const bool assigned = after < text.size() && text.at(after) == QLatin1Char('=');
        if (startsName && assigned)
            return at;
    }
    return -1;
}

} // namespace

QString cgiValue(const QString &text, const QString &key)
{
    return findCgiValue(text, key).value_or(QString());
}

std::optional<QString> findCgiValue(const QString &text, const QString &key)
{
    const qsizetype at = findKey(text, key);
    if (at < 0)
        return std::nullopt;
    const qsizetype semicolon = text.mid(at, kValueSpan).indexOf(QLatin1Char(';'));
    if (semicolon < 0)
        return std::nullopt;
    // key, "=", the opening quote, the value, the closing quote, ";".
    const qsizetype from = at + key.size() + 2;
    const qsizetype to = at + semicolon - 1; // the closing quote
    // For `var uid="ABC";` the key is at 4 and the ";" at 9 within the span, giving from 9 and to
    // 12, so the value is "ABC"; `uid="";` gives from 5 and to 5, an empty text.
    return to > from ? text.mid(from, to - from) : QString();
}

QString daskP2pUid(const QString &answer)
{
    if (!answer.contains(QLatin1String("P2PUID")))
        return {};
    const qsizetype eq = answer.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : answer.mid(eq + 3, 20);
}

QString daskirTutkUid(const QString &answer)
{
    if (!answer.contains(QLatin1String("uid")))
        return {};
    const qsizetype at = answer.indexOf(QLatin1String("uid="));
    return at < 0 ? QString() : answer.mid(at + 5, 20);
}
