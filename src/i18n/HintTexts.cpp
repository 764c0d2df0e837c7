/*
 * Maps a language code to the nine hint texts by a linear search over a constant table of UTF-8
 * rows, one row per language. hintTextsFor starts from the first row, English, and switches to the
 * row whose code equals the given one, so any code without a row, such as PLK or RUS, gets
 * English. A row's nine strings go into HintTexts in field order, and their %1 and %2 placeholders
 * are left for the caller to fill.
 */
#include "i18n/HintTexts.h"

#include "i18n/Language.h"

namespace {

struct HintRow {
    const char *code;
    // Index i is the i-th field of HintTexts, from 0 outsideSubnet to 8 checking; a row that
    // reordered its texts would put them into the wrong fields.
    const char *texts[9];
};

// Row 0 must stay English, since hintTextsFor falls back to it.
const HintRow kHintRows[] = {
    {lang::ENU,
     {"not in this computer's subnet %1 — use One-key set or set its address",
      "the camera reports no usable IPv4 address — set its address",
      "%1 is also used by the camera %2",
      "%1 is this computer's own address (%2)",
      "The address %1 is already used by %2.\nGive the camera this address anyway?",
      "the camera %1",
      "this computer (%1)",
      "Why is my camera not listed?",
      "Checking ports, interfaces and firewall…"}},
    {lang::CHS,
     {"不在本机子网 %1 内 — 请使用一键设置或修改其IP地址",
      "摄像机没有可用的IPv4地址 — 请设置其地址",
      "%1 也被摄像机 %2 使用",
      "%1 是本机自己的地址（%2）",
      "地址 %1 已被 %2 使用。\n仍然将此地址分配给摄像机吗？",
      "摄像机 %1",
      "本机（%1）",
      "为什么找不到我的摄像机？",
      "正在检查端口、网卡和防火墙…"}},
    {lang::CHT,
     {"不在本機子網 %1 內 — 請使用一鍵設定或修改其IP位址",
      "攝影機沒有可用的IPv4位址 — 請設定其位址",
      "%1 也被攝影機 %2 使用",
      "%1 是本機自己的位址（%2）",
      "位址 %1 已被 %2 使用。\n仍要將此位址指定給攝影機嗎？",
      "攝影機 %1",
      "本機（%1）",
      "為什麼找不到我的攝影機？",
      "正在檢查連接埠、網路介面和防火牆…"}},
    {lang::KOREA,
     {"이 컴퓨터의 서브넷 %1에 속하지 않음 — 원키 설정을 사용하거나 주소를 설정하세요",
      "카메라에 사용할 수 있는 IPv4 주소가 없음 — 주소를 설정하세요",
      "%1 주소를 카메라 %2도 사용 중",
      "%1은(는) 이 컴퓨터의 주소 (%2)",
      "주소 %1은(는) 이미 %2에서 사용 중입니다.\n그래도 카메라에 이 주소를 지정하시겠습니까?",
      "카메라 %1",
      "이 컴퓨터 (%1)",
      "카메라가 목록에 없는 이유는?",
      "포트, 인터페이스, 방화벽을 확인하는 중…"}},
    {lang::TKY,
     {"bu bilgisayarın alt ağında (%1) değil — Tek tuşla ayarı kullanın veya adresini ayarlayın",
      "kamera kullanılabilir bir IPv4 adresi bildirmiyor — adresini ayarlayın",
      "%1 adresini %2 kamerası da kullanıyor",
      "%1 bu bilgisayarın kendi adresi (%2)",
      "%1 adresi zaten %2 tarafından kullanılıyor.\nKameraya yine de bu adres verilsin mi?",
      "%1 kamerası",
      "bu bilgisayar (%1)",
      "Kameram neden listede yok?",
      "Bağlantı noktaları, arayüzler ve güvenlik duvarı denetleniyor…"}},
    {lang::portu,
     {"fora da sub-rede deste computador %1 — use a configuração com um clique ou defina o endereço",
      "a câmera não informa um endereço IPv4 utilizável — defina o endereço",
      "%1 também é usado pela câmera %2",
      "%1 é o próprio endereço deste computador (%2)",
      "O endereço %1 já é usado por %2.\nAtribuir este endereço à câmera mesmo assim?",
      "a câmera %1",
      "este computador (%1)",
      "Por que minha câmera não aparece na lista?",
      "Verificando portas, interfaces e firewall…"}},
    {lang::Rus,
     {"не в подсети этого компьютера %1 — используйте настройку одной кнопкой или задайте адрес",
      "камера не сообщает пригодный IPv4-адрес — задайте адрес",
      "адрес %1 также использует камера %2",
      "%1 — собственный адрес этого компьютера (%2)",
      "Адрес %1 уже использует %2.\nВсё равно назначить камере этот адрес?",
      "камера %1",
      "этот компьютер (%1)",
      "Почему моей камеры нет в списке?",
      "Проверка портов, интерфейсов и брандмауэра…"}},
};

} // namespace

HintTexts hintTextsFor(const QString &code)
{
    // Default before the search: a code that matches no row, such as "PLK", keeps this English
    // row.
    const HintRow *row = &kHintRows[0];
    // Codes compare exactly and case-sensitively, so "RUS" does not match the "Rus" row.
    for (const HintRow &r : kHintRows)
        if (code == QLatin1String(r.code))
            row = &r;
    const auto t = [row](int i) { return QString::fromUtf8(row->texts[i]); };
    // Aggregate initialization fills the struct in field order, so t(0) becomes outsideSubnet and
    // t(8) becomes checking.
    return {t(0), t(1), t(2), t(3), t(4), t(5), t(6), t(7), t(8)};
}
