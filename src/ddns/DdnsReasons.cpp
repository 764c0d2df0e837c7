/*
 * Turns a registration error key and a language code into the reason text shown to the user. The
 * text comes from a fixed table with one row per language code. The lookup starts on the first
 * row, then scans every row for an exact code match and takes the row's text for the key.
 */
#include "ddns/DdnsReasons.h"

#include "i18n/Language.h"

namespace {

// One language's four texts, in the order of DdnsErrorKey; the code is compared as Latin-1.
struct ReasonRow {
    const char *code;
    const char16_t *expired;
    const char16_t *noAuth;
    const char16_t *noId;
    const char16_t *disabled;
};

// The English row first: codes without a row read it.
const ReasonRow kReasons[] = {
    {lang::ENU, u" Account has expired", u" has no auth", u" NO ID", u" Account is forbiddened"},
    {lang::CHS, u"账号已过期", u"没有权限", u"账号不存在", u"账号被禁用"},
    {lang::CHT, u"帳號已過期", u"沒有權限", u"帳號不存在", u"帳號被禁用"},
    {lang::KOREA, u"Account has expired", u"권한이 없습니다", u"존재하지 않는 아이디입니다", u"사용금지된 아이디입니다"},
    {lang::TKY, u" Hesabın süresi dolmuş", u" yetki yok", u" Böyle bir hesap yok", u" Hesap devre dışı"},
    {lang::portu, u" A conta expirou", u" sem permissão", u" Conta inexistente", u" Conta desativada"},
    {lang::Rus, u" Срок действия учётной записи истёк", u" нет прав", u" Учётная запись не найдена",
     u" Учётная запись заблокирована"},
    {lang::RUS, u" Срок действия учётной записи истёк", u" нет прав", u" Учётная запись не найдена",
     u" Учётная запись заблокирована"},
    {lang::PLK, u" Konto wygasło", u" brak uprawnień", u" Nie ma takiego konta", u" Konto zablokowane"},
};

} // namespace

QString ddnsReasonText(DdnsErrorKey key, const QString &languageCode)
{
    const ReasonRow *row = &kReasons[0];
    // The scan does not stop at a match, so if two rows had the same code the later one would win;
    // the match is exact and case-sensitive.
    for (const ReasonRow &r : kReasons)
        if (languageCode == QLatin1String(r.code))
            row = &r;
    switch (key) {
    case DdnsErrorKey::Expired:
        // Each text is read up to its terminating null.
        return QString::fromUtf16(row->expired);
    case DdnsErrorKey::NoAuth:
        return QString::fromUtf16(row->noAuth);
    case DdnsErrorKey::NoId:
        return QString::fromUtf16(row->noId);
    case DdnsErrorKey::Disabled:
        return QString::fromUtf16(row->disabled);
    }
    // Reached only for a key outside the enum; the result is an empty text.
    return {};
}
