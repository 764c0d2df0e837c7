// TfrmDaskomSetWIFI, the Wi-Fi dialog of Daskom cameras.
#include "i18n/WifiTexts.h"

namespace {

// Rows of the Daskom dialog, 17 in all; the 13 lbl and btn rows are control captions, while
// caption, fts, fsuccesssinfo and ferrorinfo are the window caption and messages read by name.
// Lookup goes by target, so lbl14, lbl9 and lbl8 sitting out of numeric order only change the
// order in which wifiControlTargets lists them. An ampersand marks the shortcut letter of a Qt
// caption; cells without one have no shortcut.
const WifiTextRow kWifiDaskomRows[] = {
    {"caption", {"Daskom Set WIFI", "Daskom设置无线网络", "Daskom設置無線網絡", "Daskom무선네트워크설정", "Daskom WIFI Ayarı",
                 "Daskom Configurar WIFI", "Daskom Настройка WIFI"}},
    {"lbl1", {"WIFI List", "无线网络列表", "無線網絡列表", "무선네트워크목록", "WIFI listesi", "Lista de WIFI", "Список WIFI"}},
    {"lbl2", {"Operation Mode", "运行模式", "運行模式", "작동모드", "Çalışma modu", "Modo de operação", "Режим работы"}},
    {"lbl3", {"Wireless Type", "无线类型", "無線類型", "무한유형", "Kablosuz türü", "Tipo de rede sem fio", "Тип беспроводной сети"}},
    {"lbl4", {"TX Rate", "传输率", "傳輸率", "전송속도", "İletim hızı", "Taxa de transmissão", "Скорость передачи"}},
    {"lbl14", {"Channel", "信道", "信道", "신호", "Kanal", "Canal", "Канал"}},
    {"lbl5", {"SSID", "SSID", "SSID", "SSID", "SSID", "SSID", "SSID"}},
    {"lbl6", {"Authorization Type", "认证类型", "認證類型", "인증유형", "Kimlik doğrulama türü", "Tipo de autenticação",
              "Тип аутентификации"}},
    {"lbl7", {"Encryption Type", "加密类型", "加密類型", "암호화 유형", "Şifreleme türü", "Tipo de criptografia", "Тип шифрования"}},
    {"lbl9", {"Default Key ID", "默认密钥", "默認密鈅", "기본설정 키", "Varsayılan anahtar", "Chave padrão", "Ключ по умолчанию"}},
    {"lbl8", {"WPAPSK Key", "加密密钥", "加密密鈅", "암호화 키", "WPAPSK anahtarı", "Chave WPAPSK", "Ключ WPAPSK"}},
    {"btnset", {"&Set", "设置", "設置", "설정", "&Ayarla", "&Definir", "&Установить"}},
    {"btncancel", {"&Cancel", "取消", "取消", "취소", "&İptal", "&Cancelar", "&Отмена"}},
    {"btnsearch", {"&Search", "搜索", "搜索", "검색", "&Ara", "&Pesquisar", "&Поиск"}},
    {"fts", {"Information", "提示", "提示", "알림", "Bilgi", "Informação", "Информация"}},
    {"fsuccesssinfo", {"Set WIFI Successed!", "WIFI设置成功!", "WIFI設置成功!", "WiFi설정 성공", "WIFI ayarlandı!",
                       "WIFI configurado com sucesso!", "WIFI успешно настроен!"}},
    {"ferrorinfo", {"Set WIFI Failed!username or password is wrong!", "WIFI设置失败!用户名或密码错误!",
                    "WIFI設置失敗!用戶名或密碼錯誤!", "WiFi설정 실패. 아이디 또는 비밀번호가 잘못되었습니다. ",
                    "WIFI ayarlanamadı! Kullanıcı adı veya parola yanlış!",
                    "Falha ao configurar o WIFI! Usuário ou senha incorretos!",
                    "Не удалось настроить WIFI! Неверное имя пользователя или пароль!"}},
};

} // namespace

// count receives 17, and the pointer stays valid for the program's lifetime because the array is
// static.
const WifiTextRow *wifiDaskomRows(int &count)
{
    // std::size keeps the count in step with the array.
    count = int(std::size(kWifiDaskomRows));
    return kWifiDaskomRows;
}
