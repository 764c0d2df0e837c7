// The wizard's navigation and result texts in the seven languages.
#include "i18n/WizardTexts.h"

#include "i18n/Language.h"

namespace {

// One language's texts, keyed by its code. The wizard texts are listed in the order
// wizardNavTextsFor copies them. The refused, notConfirmed, invalid and failed texts carry %1 for
// the detail.
struct NavRow {
    const char *code;
    const char *modeButton, *back, *next, *finish, *needSelection, *noAdapter, *alreadyInSubnet;
    const char *sent, *accepted, *refused, *notConfirmed, *invalid, *failed;
    const char *ddnsUnreachable, *ddnsSaved, *ddnsNotSaved;
};

// Seven rows, one per language code. Only the position of the first row matters: the English row
// comes first because the lookup falls back to it.
const NavRow kNav[] = {
    {lang::ENU, "&Mode", "< &Back", "&Next >", "&Finish",
     "Choose a camera in the list first.",
     "This computer has no network adapter with an IPv4 address.",
     "The camera is already in this computer's subnet; nothing was sent.",
     "The settings were sent; this camera does not confirm them.",
     "The camera accepted the settings.",
     "The camera refused the settings. %1",
     "The camera did not confirm the settings in time. %1",
     "Nothing was sent: %1",
     "The settings could not be sent. %1",
     " could not reach the DDNS server",
     "The DDNS account was changed.",
     "The DDNS server did not accept the account."},
    {lang::CHS, "模式(&M)", "< 上一步(&B)", "下一步(&N) >", "完成(&F)",
     "请先在列表中选择一台摄像机。",
     "本机没有带 IPv4 地址的网络适配器。",
     "摄像机已在本机所在网段，未发送任何设置。",
     "设置已发送；此摄像机不回复确认。",
     "摄像机已接受设置。",
     "摄像机拒绝了设置。%1",
     "摄像机未及时确认设置。%1",
     "未发送任何设置：%1",
     "无法发送设置。%1",
     "无法连接动态域名服务器",
     "修改成功!",
     "动态域名服务器未接受该账号。"},
    {lang::CHT, "模式(&M)", "< 上一步(&B)", "下一步(&N) >", "完成(&F)",
     "請先在列表中選擇一台攝像機。",
     "本機沒有帶 IPv4 位址的網絡適配器。",
     "攝像機已在本機所在網段，未發送任何設置。",
     "設置已發送；此攝像機不回覆確認。",
     "攝像機已接受設置。",
     "攝像機拒絕了設置。%1",
     "攝像機未及時確認設置。%1",
     "未發送任何設置：%1",
     "無法發送設置。%1",
     "無法連接動態域名服務器",
     "修改成功!",
     "動態域名服務器未接受該帳號。"},
    {lang::KOREA, "모드(&M)", "< 이전(&B)", "다음(&N) >", "완료(&F)",
     "먼저 목록에서 카메라를 선택하십시오.",
     "이 PC에 IPv4 주소가 있는 네트워크 어댑터가 없습니다.",
     "카메라가 이미 이 PC와 같은 서브넷에 있습니다. 아무것도 보내지 않았습니다.",
     "설정을 보냈습니다. 이 카메라는 확인 응답을 보내지 않습니다.",
     "카메라가 설정을 받아들였습니다.",
     "카메라가 설정을 거부했습니다. %1",
     "카메라가 제시간에 설정을 확인하지 않았습니다. %1",
     "아무것도 보내지 않았습니다: %1",
     "설정을 보낼 수 없습니다. %1",
     "유동IP 서버에 연결할 수 없습니다",
     "수정 성공!",
     "유동IP 서버가 계정을 받아들이지 않았습니다."},
    {lang::TKY, "&Mod", "< &Geri", "&İleri >", "&Bitir",
     "Önce listeden bir kamera seçin.",
     "Bu bilgisayarda IPv4 adresi olan bir ağ bağdaştırıcısı yok.",
     "Kamera zaten bu bilgisayarın alt ağında; hiçbir şey gönderilmedi.",
     "Ayarlar gönderildi; bu kamera onay vermez.",
     "Kamera ayarları kabul etti.",
     "Kamera ayarları reddetti. %1",
     "Kamera ayarları zamanında onaylamadı. %1",
     "Hiçbir şey gönderilmedi: %1",
     "Ayarlar gönderilemedi. %1",
     " DDNS sunucusuna ulaşılamadı",
     "DDNS hesabı değiştirildi.",
     "DDNS sunucusu hesabı kabul etmedi."},
    {lang::portu, "&Modo", "< &Voltar", "&Avançar >", "&Concluir",
     "Escolha primeiro uma câmera na lista.",
     "Este computador não tem adaptador de rede com endereço IPv4.",
     "A câmera já está na sub-rede deste computador; nada foi enviado.",
     "As configurações foram enviadas; esta câmera não as confirma.",
     "A câmera aceitou as configurações.",
     "A câmera recusou as configurações. %1",
     "A câmera não confirmou as configurações a tempo. %1",
     "Nada foi enviado: %1",
     "Não foi possível enviar as configurações. %1",
     " não foi possível contatar o servidor DDNS",
     "A conta DDNS foi alterada.",
     "O servidor DDNS não aceitou a conta."},
    {lang::Rus, "&Режим", "< &Назад", "&Далее >", "&Готово",
     "Сначала выберите камеру в списке.",
     "У этого компьютера нет сетевого адаптера с адресом IPv4.",
     "Камера уже в подсети этого компьютера; ничего не отправлено.",
     "Настройки отправлены; эта камера их не подтверждает.",
     "Камера приняла настройки.",
     "Камера отклонила настройки. %1",
     "Камера не подтвердила настройки вовремя. %1",
     "Ничего не отправлено: %1",
     "Не удалось отправить настройки. %1",
     " не удаётся подключиться к серверу DDNS",
     "Учётная запись DDNS изменена.",
     "Сервер DDNS не принял учётную запись."},
};

// A linear search over the seven rows. The code must match a row's code exactly, case included,
// because it is compared as Latin-1 text.
const NavRow &navRow(const QString &code)
{
    for (const NavRow &r : kNav)
        if (code == QLatin1String(r.code))
            return r;
    // A code with no row, such as "PLK", gets the English row.
    return kNav[0];
}

} // namespace

// Looks up the row for the code and returns its texts as QStrings in a WizardNavTexts.
WizardNavTexts wizardNavTextsFor(const QString &code)
{
    const NavRow &r = navRow(code);
    // The literals are written in UTF-8, so they must be decoded as UTF-8. Decoding them as
    // Latin-1 would garble the Chinese, Korean, Russian and Turkish texts.
    auto t = [](const char *s) { return QString::fromUtf8(s); };
    // The braces fill WizardNavTexts by position, so this order must match its member order: sent
    // becomes applySent, and so on through failed becoming applyFailed. All the members are
    // QString, so two swapped entries would compile and put texts in the wrong fields.
    return {t(r.modeButton),   t(r.back),         t(r.next),         t(r.finish),       t(r.needSelection),
            t(r.noAdapter),    t(r.alreadyInSubnet), t(r.sent),      t(r.accepted),     t(r.refused),
            t(r.notConfirmed), t(r.invalid),      t(r.failed),       t(r.ddnsUnreachable), t(r.ddnsSaved),
            t(r.ddnsNotSaved)};
}
