/*
 * Holds two constant tables of login-prompt texts, one row per language code, and looks a code up
 * by exact comparison. find returns the first matching row converted to QStrings, or nullopt when
 * no row matches, in which case the caller keeps the prompt's design texts. The design texts are a
 * separate row for the account prompt and the first row, English, for the Wi-Fi prompt.
 */
#include "i18n/LoginPromptTexts.h"

#include "i18n/Language.h"

namespace {

struct PromptRow {
    const char *code;
    const char *caption;
    const char *userLabel;
    const char *passwordLabel;
    const char *ok;
    const char *cancel;
};

// The field order here must match LoginPromptTexts: caption, user label, password label, ok,
// cancel.
LoginPromptTexts toTexts(const PromptRow &r)
{
    return {QString::fromUtf8(r.caption), QString::fromUtf8(r.userLabel), QString::fromUtf8(r.passwordLabel),
            QString::fromUtf8(r.ok), QString::fromUtf8(r.cancel)};
}

// Takes the array by reference so that N is deduced and the loop covers every row of whichever
// table is passed.
template <size_t N>
std::optional<LoginPromptTexts> find(const PromptRow (&rows)[N], const QString &code)
{
    for (const PromptRow &r : rows) {
        if (code == QLatin1String(r.code))
            return toTexts(r);
    }
    return std::nullopt;
}

// Russian answers to both codes: the language list's "Rus" and the older
// "RUS" that only some windows know.
const PromptRow kAuthInput[] = {
    {lang::PLK, "Sprawdź uwierzytelnienie", "Konto:", "Hasło:", "OK", "Anuluj"},
    {lang::CHS, "请输入IPCamera 用户及密码", "账号:", "密码:", "确定", "取消"},
    {lang::CHT, "權限", "帳號:", "密碼:", "確定(&O)", "取消(&C)"},
    {lang::ENU, "Validate Authentication", "Account:", "Password:", "&OK", "&Cancel"},
    {lang::RUS, "Доступ", "Имя пользователя", "пароль", "&ок", "&отмена"},
    {lang::Rus, "Доступ", "Имя пользователя:", "Пароль:", "&ОК", "&Отмена"},
    {lang::KOREA, "권한", "사용자아이디:", "비밀번호:", "확인(&O)", "취소(&C)"},
    {lang::TKY, "Giriş", "Kullanıcı adı", "Parola", "&Tamam", "&İptal"},
    {lang::portu, "Autenticação", "Usuário:", "Senha:", "&OK", "&Cancelar"},
};

// Not part of kAuthInput, so no code lookup can return it; only authInputDesignTexts reads it.
const PromptRow kAuthInputDesign = {"", "请输入IPCamera 用户及密码", "Konto:", "Hasło:", "OK", "Anuluj"};

// The Wi-Fi login prompt speaks every language of the list.
const PromptRow kAuthority[] = {
    {lang::ENU, "Access", "user name", "password", "&ok", "&cancel"},
    {lang::CHS, "认证", "用户", "密码", "确定", "取消"},
    {lang::CHT, "認證", "用戶", "密碼", "確定", "取消"},
    {lang::KOREA, "인증", "사용자아이디", "비밀번호", "확인", "취소"},
    {lang::TKY, "Erişim", "Kullanıcı adı", "Parola", "&Tamam", "&İptal"},
    {lang::portu, "Acesso", "Usuário", "Senha", "&OK", "&Cancelar"},
    {lang::Rus, "Доступ", "Имя пользователя", "Пароль", "&ОК", "&Отмена"},
    {lang::RUS, "Доступ", "Имя пользователя", "Пароль", "&ОК", "&Отмена"},
    {lang::PLK, "Dostęp", "Użytkownik", "Hasło", "OK", "Anuluj"},
};

} // namespace

std::optional<LoginPromptTexts> authInputTextsFor(const QString &code)
{
    return find(kAuthInput, code);
}

LoginPromptTexts authInputDesignTexts()
{
    return toTexts(kAuthInputDesign);
}

std::optional<LoginPromptTexts> authorityTextsFor(const QString &code)
{
    return find(kAuthority, code);
}

LoginPromptTexts authorityDesignTexts()
{
    // Depends on the ENU row staying first in kAuthority.
    return toTexts(kAuthority[0]);
}
