// The manual IP dialog and the DDNS account dialog in the seven languages.
#include "i18n/Language.h"
#include "i18n/WizardTexts.h"

namespace {

// Turns a UTF-8 table cell into a QString; most cells hold non-ASCII text, which a Latin-1
// conversion would garble.
QString t(const char *s)
{
    return QString::fromUtf8(s);
}

// Returns the row whose code equals the given code exactly; unlike waitTextsFor there is no
// tableCode step, so only one of the seven listed codes matches.
template <class WizardDialogRow, size_t N>
const WizardDialogRow &rowFor(const WizardDialogRow (&rows)[N], const QString &code)
{
    for (const WizardDialogRow &r : rows)
        if (code == QLatin1String(r.code))
            return r;
    // An unknown code gets the first row, which is English only as long as the ENU row stays first
    // in each table.
    return rows[0]; // English
}

// Rows are filled by position, so each initialiser in kManual must follow this declaration order.
struct ManualRow {
    const char *code, *caption;
    const char *lbl1, *lbl2, *lbl3, *lbl4, *lbl5, *lbl6, *lbl7, *lbl8, *lbl9, *lbl10;
    const char *ok, *cancel;
};

// One row per language, seven in all; lbl3, lbl8, lbl9 and lbl10 share the same value or
// suggestion caption within each row.
const ManualRow kManual[] = {
    {lang::ENU, "Set IP by Manual", "Current Setting", "Current IP:", "Value", "Current Http port:",
     "Current sub mask:", "Current gateway:", "Current DNS Server:", "Value", "Value", "Value", "&OK", "&Cancel"},
    {lang::CHS, "手动设置IP", "当前设置", "当前IP:", "建议值", "当前HTTP端口:", "当前子网掩码:", "当前网关:",
     "当前DNS服务器:", "建议值", "建议值", "建议值", "确定", "取消"},
    {lang::CHT, "手動設置IP", "當前設置", "當前IP:", "建議值", "當前HTTP埠:", "當前子網掩碼:", "當前閘道:",
     "當前DNS伺服器:", "建議值", "建議值", "建議值", "確定", "取消"},
    {lang::KOREA, "수동 IP 설정", "현재 설정", "현재 IP:", "추천값", "현재 HTTP포트:", "현재 서브넷마스크:",
     "현재 게이트웨이:", "현재 DNS서버:", "추천값", "추천값", "추천값", "확인(&O)", "취소(&C)"},
    {lang::TKY, "IP'yi Elle Ayarla", "Geçerli Ayar", "Geçerli IP:", "Öneri", "Geçerli HTTP portu:",
     "Geçerli alt ağ maskesi:", "Geçerli ağ geçidi:", "Geçerli DNS sunucusu:", "Öneri", "Öneri", "Öneri",
     "&Tamam", "&İptal"},
    {lang::portu, "Configurar IP Manualmente", "Configuração Atual", "IP atual:", "Sugestão",
     "Porta HTTP atual:", "Máscara atual:", "Gateway atual:", "Servidor DNS atual:", "Sugestão", "Sugestão",
     "Sugestão", "&OK", "&Cancelar"},
    {lang::Rus, "Ручная настройка IP", "Текущие настройки", "Текущий IP:", "Предложение", "Текущий HTTP-порт:",
     "Текущая маска подсети:", "Текущий шлюз:", "Текущий DNS-сервер:", "Предложение", "Предложение",
     "Предложение", "&ОК", "О&тмена"},
};

// Same positional rule as ManualRow: initialisers follow this field order.
struct DnsRow {
    const char *code, *caption, *lbl1, *lbl2, *lbl3, *lbl4, *ok, *cancel;
};

const DnsRow kDns[] = {
    {lang::ENU, "Set Dns Server", "Find the label on the box", "Server:", "MachineNo:", "Pass word:", "&OK",
     "&Cancel"},
    {lang::CHS, "设置动态IP域名", "在设备外壳上找到如上标签", "服务器:", "机身编码:", "密码:", "确定", "取消"},
    {lang::CHT, "設置動態IP域名", "在設備外殼上找到如上標籤", "服務器:", "機身編碼:", "密碼:", "確定", "取消"},
    {lang::KOREA, "유동IP도메인설정", "장치외부에서 위와 같은 표시를 찾습니다.", "서버:", "기계일련번호:",
     "비밀번호:", "확인", "취소"},
    {lang::TKY, "DDNS Sunucusunu Ayarla", "Etiketi cihazın kutusunda bulun", "Sunucu:", "Makine No:",
     "Parola:", "&Tamam", "&İptal"},
    {lang::portu, "Configurar Servidor DDNS", "Encontre a etiqueta na caixa", "Servidor:", "Nº da máquina:",
     "Senha:", "&OK", "&Cancelar"},
    {lang::Rus, "Настройка DDNS-сервера", "Найдите наклейку на корпусе", "Сервер:", "Номер устройства:",
     "Пароль:", "&ОК", "О&тмена"},
};

} // namespace

// Returns by value, so each call decodes the row's strings anew.
ManualSetIpTexts manualSetIpTextsFor(const QString &code)
{
    const ManualRow &r = rowFor(kManual, code);
    // The braces fill the returned struct's members in declaration order; every field but code is
    // passed, 13 in all, and swapping two t() calls swaps those captions.
    return {t(r.caption), t(r.lbl1), t(r.lbl2), t(r.lbl3), t(r.lbl4), t(r.lbl5), t(r.lbl6),
            t(r.lbl7),    t(r.lbl8), t(r.lbl9), t(r.lbl10), t(r.ok),  t(r.cancel)};
}

DnsSetTexts dnsSetTextsFor(const QString &code)
{
    const DnsRow &r = rowFor(kDns, code);
    // Seven values, caption to cancel, in the same positional order as the struct being returned.
    return {t(r.caption), t(r.lbl1), t(r.lbl2), t(r.lbl3), t(r.lbl4), t(r.ok), t(r.cancel)};
}
