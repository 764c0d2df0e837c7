// TfrmVornirSetWifi, the Wi-Fi dialog of Vornir cameras.
#include "i18n/WifiTexts.h"

namespace {

// Rows of TfrmVornirSetWifi, 22 in all. Fifteen are control captions (the lbl and btn rows plus
// the rbopen and rbclose radio rows); the three items: rows are read with wifiItems and split on
// '|', and fts, fsuccesssinfo and ferrorinfo are messages. Every language cell of an items row
// splits into the same count (2 for cbblinkmode, 5 for cbbsafemode, 2 for cbbkeytype), so an item
// keeps its index whatever the language; English cbblinkmode gives Routing at 0 and Point to Point
// at 1. A '|' inside an item would split it in two.
const WifiTextRow kWifiVornirRows[] = {
    {"caption", {"H264 SET WIFI", "设置WIFI", "設置WIFI", "H264 WiFi", "H264 WIFI Ayarı", "H264 Configurar WIFI",
                 "H264 Настройка WIFI"}},
    {"lbl2", {"Enable Wireless", "启用无线", "啟用無線", "무선사용", "Kablosuz etkin", "Rede sem fio ativa", "Беспроводная сеть"}},
    {"rbopen", {"Open", "开启", "開啟", "실행", "Açık", "Ligada", "Вкл."}},
    {"rbclose", {"Close", "关闭", "關閉", "닫기", "Kapalı", "Desligada", "Выкл."}},
    {"lbl1", {"WIFI List", "无线网络列表", "無線網絡列表", "무선네트워크 목록", "WIFI listesi", "Lista de WIFI", "Список WIFI"}},
    {"lbl5", {"Encryption method", "加密方法", "加密方法", "암호화 방법", "Şifreleme yöntemi", "Método de criptografia",
              "Метод шифрования"}},
    {"lbl3", {"Connection mode", "连接模式", "連接模式", "연결모드", "Bağlantı modu", "Modo de conexão", "Режим подключения"}},
    {"lbl4", {"Security Type", "安全类型", "安全類型", "보안유형", "Güvenlik türü", "Tipo de segurança", "Тип безопасности"}},
    {"lbl10", {"WEP Key Type", "WEP密钥类型", "WEP密鈅類型", "WEP키유형", "WEP anahtar türü", "Tipo de chave WEP", "Тип ключа WEP"}},
    {"lbl8", {"WEP key options", "WEP密钥选项", "WEP密鈅選項", "WEP키옵션", "WEP anahtar seçimi", "Opções da chave WEP",
              "Выбор ключа WEP"}},
    {"lbl6", {"Key", "密钥", "密鈅", "키", "Anahtar", "Chave", "Ключ"}},
    {"lbl7", {"Confirmation key", "确认密钥", "確認密鈅", "확인키", "Anahtarı onayla", "Confirmar chave", "Подтверждение ключа"}},
    {"lbl9", {"SSID", "SSID", "SSID", "SSID", "SSID", "SSID", "SSID"}},
    {"btn1", {"OK", "应用", "應用", "확인", "Tamam", "OK", "ОК"}},
    {"btncancel", {"Cancel", "取消", "取消", "취소", "İptal", "Cancelar", "Отмена"}},
    {"btnsearch", {"Search", "搜索", "查找", "검색", "Ara", "Pesquisar", "Поиск"}},
    {"items:cbblinkmode", {"Routing|Point to Point", "路由|点对点", "路由|點對點", "공유기|Point to Point", "Yönlendirici|Noktadan noktaya",
                           "Roteador|Ponto a ponto", "Маршрутизатор|Точка-точка"}},
    {"items:cbbsafemode", {"NONE|WEP64|WEB128|WPA-PSK|WPA2-PSK", "无|WEP64|WEB128|WPA-PSK|WPA2-PSK",
                           "無|WEP64|WEB128|WPA-PSK|WPA2-PSK", "없음|WEP64 WEP64|WEB128 WEB128|WPA-PSK|WPA2-PSK",
                           "Yok|WEP64|WEP128|WPA-PSK|WPA2-PSK", "Nenhuma|WEP64|WEP128|WPA-PSK|WPA2-PSK",
                           "Нет|WEP64|WEP128|WPA-PSK|WPA2-PSK"}},
    {"items:cbbkeytype", {"16 hex|ASCII code", "16进制|ASCII码", "16進制|ASCII碼", "16진수|ASCII코드", "16'lık (hex)|ASCII kodu",
                          "Hexadecimal|Código ASCII", "Шестнадцатеричный|Код ASCII"}},
    {"fts", {"Information", "提示", "提示", "알림", "Bilgi", "Informação", "Информация"}},
    {"fsuccesssinfo", {"WIFI Successed!", "WIFI设置成功!", "WIFI設置成功!", "WiFi설정 성공", "WIFI ayarlandı!",
                       "WIFI configurado com sucesso!", "WIFI успешно настроен!"}},
    {"ferrorinfo", {"WIFI Failed!username or password is wrong!", "WIFI设置失败!用户名或密码错误!", "WIFI設置失敗!用戶名或密碼錯誤!",
                    "WiFi설정 실패. 아이디와 비밀번호가 잘못되었습니다. ", "WIFI ayarlanamadı! Kullanıcı adı veya parola yanlış!",
                    "Falha no WIFI! Usuário ou senha incorretos!", "Ошибка WIFI! Неверное имя пользователя или пароль!"}},
};

} // namespace

// count receives 22; a new row is counted by std::size without further edits.
const WifiTextRow *wifiVornirRows(int &count)
{
    // The array is static, so the pointer stays valid after the call.
    count = int(std::size(kWifiVornirRows));
    return kWifiVornirRows;
}
