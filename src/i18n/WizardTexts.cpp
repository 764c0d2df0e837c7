// The wizard's navigation and DDNS texts in the seven languages.
#include "i18n/WizardTexts.h"

#include "i18n/Language.h"

namespace {

struct NavRow {
    const char *code;
    const char *modeButton, *back, *next, *finish, *needSelection, *noAdapter, *alreadyInSubnet;
    const char *ddnsUnreachable, *ddnsSaved, *ddnsNotSaved;
};

const NavRow kNav[] = {
    {lang::ENU, "&Mode", "< &Back", "&Next >", "&Finish",
     "Choose a camera in the list first.",
     "This computer has no network adapter with an IPv4 address.",
     "The camera is already in this computer's subnet; nothing was sent.",
     " could not reach the DDNS server",
     "The DDNS account was changed.",
     "The DDNS server did not accept the account."},
    {lang::CHS, "模式(&M)", "< 上一步(&B)", "下一步(&N) >", "完成(&F)",
     "请先在列表中选择一台摄像机。",
     "本机没有带 IPv4 地址的网络适配器。",
     "摄像机已在本机所在网段，未发送任何设置。",
     "无法连接动态域名服务器",
     "修改成功!",
     "动态域名服务器未接受该账号。"},
    {lang::CHT, "模式(&M)", "< 上一步(&B)", "下一步(&N) >", "完成(&F)",
     "請先在列表中選擇一台攝像機。",
     "本機沒有帶 IPv4 位址的網絡適配器。",
     "攝像機已在本機所在網段，未發送任何設置。",
     "無法連接動態域名服務器",
     "修改成功!",
     "動態域名服務器未接受該帳號。"},
    {lang::KOREA, "모드(&M)", "< 이전(&B)", "다음(&N) >", "완료(&F)",
     "먼저 목록에서 카메라를 선택하십시오.",
     "이 PC에 IPv4 주소가 있는 네트워크 어댑터가 없습니다.",
     "카메라가 이미 이 PC와 같은 서브넷에 있습니다. 아무것도 보내지 않았습니다.",
     "유동IP 서버에 연결할 수 없습니다",
     "수정 성공!",
     "유동IP 서버가 계정을 받아들이지 않았습니다."},
    {lang::TKY, "&Mod", "< &Geri", "&İleri >", "&Bitir",
     "Önce listeden bir kamera seçin.",
     "Bu bilgisayarda IPv4 adresi olan bir ağ bağdaştırıcısı yok.",
     "Kamera zaten bu bilgisayarın alt ağında; hiçbir şey gönderilmedi.",
     " DDNS sunucusuna ulaşılamadı",
     "DDNS hesabı değiştirildi.",
     "DDNS sunucusu hesabı kabul etmedi."},
    {lang::portu, "&Modo", "< &Voltar", "&Avançar >", "&Concluir",
     "Escolha primeiro uma câmera na lista.",
     "Este computador não tem adaptador de rede com endereço IPv4.",
     "A câmera já está na sub-rede deste computador; nada foi enviado.",
     " não foi possível contatar o servidor DDNS",
     "A conta DDNS foi alterada.",
     "O servidor DDNS não aceitou a conta."},
    {lang::Rus, "&Режим", "< &Назад", "&Далее >", "&Готово",
     "Сначала выберите камеру в списке.",
     "У этого компьютера нет сетевого адаптера с адресом IPv4.",
     "Камера уже в подсети этого компьютера; ничего не отправлено.",
     " не удаётся подключиться к серверу DDNS",
     "Учётная запись DDNS изменена.",
     "Сервер DDNS не принял учётную запись."},
};

const NavRow &navRow(const QString &code)
{
    for (const NavRow &r : kNav)
        if (code == QLatin1String(r.code))
            return r;
    return kNav[0];
}

} // namespace

WizardNavTexts wizardNavTextsFor(const QString &code)
{
    const NavRow &r = navRow(code);
    auto t = [](const char *s) { return QString::fromUtf8(s); };
    return {t(r.modeButton),      t(r.back),      t(r.next),         t(r.finish), t(r.needSelection),
            t(r.noAdapter),       t(r.alreadyInSubnet), t(r.ddnsUnreachable), t(r.ddnsSaved),
            t(r.ddnsNotSaved)};
}
