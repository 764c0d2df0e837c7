// TfrmSetWifi, the Wi-Fi dialog of Dask and Vornap cameras.
#include "i18n/WifiTexts.h"

namespace {

// Rows of TfrmSetWifi, 21 in all. The 16 lbl, btn and chk rows are what wifiControlTargets
// returns; caption and the four rows beginning with f are left for code that asks by name. The key
// labels run lbl9, lbl11, lbl10, lbl12 in table order, which is also their order in the control
// list, while matching goes by name only. Cells keep leading spaces and ampersands, since wifiText
// decodes them unchanged.
const WifiTextRow kWifiGenericRows[] = {
    {"caption", {"Set WIFI", "设置WIFI", "設置WIFI", "WiFi설정", "WIFI Ayarla", "Configurar WIFI", "Настройка WIFI"}},
    {"lbl1", {"WIFI", "无线网络列表", "無線網絡列表", "무선네트워크목록", "Kablosuz ağlar", "Redes sem fio", "Беспроводные сети"}},
    {"btnsearch", {"&Search", "搜索", "搜索", "검색", "&Ara", "&Pesquisar", "&Поиск"}},
    {"chkusewifi", {" Use WIFI", "使用无线局域网", "使用無線局域網", "무선랜사용", " WIFI kullan", " Usar WIFI", " Использовать WIFI"}},
    {"lbl2", {"SSID", "SSID", "SSID", "SSID", "SSID", "SSID", "SSID"}},
    {"lbl3", {"NetType", "网络类型", "網絡類型", "네트워크유형", "Ağ türü", "Tipo de rede", "Тип сети"}},
    {"lbl4", {"Security Mode", "安全模式", "安全模式", "안전모드", "Güvenlik modu", "Modo de segurança", "Режим безопасности"}},
    {"lbl5", {"Share Password", "共享密钥", "共享密鈅", "공유키", "Paylaşılan parola", "Senha compartilhada", "Общий ключ"}},
    {"lbl6", {"Check Mode", "验证模式", "驗證模式", "인증모드", "Doğrulama modu", "Modo de autenticação", "Режим проверки"}},
    {"lbl7", {"PassWord Format", "密钥格式", "密鈅格式", "키 형식", "Anahtar biçimi", "Formato da chave", "Формат ключа"}},
    {"lbl8", {"Choose Password", "选择密钥", "選擇密鈅", "키선택", "Anahtar seçimi", "Escolher chave", "Выбор ключа"}},
    {"lbl9", {"Password1", "密钥 1", "密鈅 1", "키1", "Anahtar 1", "Chave 1", "Ключ 1"}},
    {"lbl11", {"Password2", "密钥 2", "密鈅 2", "키2", "Anahtar 2", "Chave 2", "Ключ 2"}},
    {"lbl10", {"Password3", "密钥 3", "密鈅 3", " 키3", "Anahtar 3", "Chave 3", "Ключ 3"}},
    {"lbl12", {"Password4", "密钥 4", "密鈅 4", "키4", "Anahtar 4", "Chave 4", "Ключ 4"}},
    {"btnset", {"&Set", "设置", "設置", "설정", "&Ayarla", "&Definir", "&Установить"}},
    {"btncancel", {"&Cancel", "取消", "取消", "취소", "&İptal", "&Cancelar", "&Отмена"}},
    {"fwifis", {"Set WIFI succeeed!", "设置WIFI成功!", "設置WIFI成功!", "WiFi설정 성공", "WIFI ayarlandı!",
                "WIFI configurado com sucesso!", "WIFI успешно настроен!"}},
    {"fstrtishi", {"Information", "提示", "提示", "알림", "Bilgi", "Informação", "Информация"}},
    {"fwifif", {"Set WIFI failed!username or password is wrong!", "设置WIFI失败!用户名或密码错误!",
                "設置WIFI失敗!用戶名或密碼錯誤!", "WiFi설정 실패 아이디 또는 비밀번호가 잘못되었습니다. ",
                "WIFI ayarlanamadı! Kullanıcı adı veya parola yanlış!",
                "Falha ao configurar o WIFI! Usuário ou senha incorretos!",
                "Не удалось настроить WIFI! Неверное имя пользователя или пароль!"}},
    {"fusertishi", {"Username or password is wrong!", "用户名或密码错误!", "用戶名或密碼錯誤!", "아이디 또는 비밀번호 오류",
                    "Kullanıcı adı veya parola yanlış!", "Usuário ou senha incorretos!",
                    "Неверное имя пользователя или пароль!"}},
};

} // namespace

// count receives 21; the rows have static storage, so the pointer outlives the call.
const WifiTextRow *wifiGenericRows(int &count)
{
    // std::size tracks the array, so adding or removing a row needs no change here.
    count = int(std::size(kWifiGenericRows));
    return kWifiGenericRows;
}
