// TfrmVornutSetWifi, the Wi-Fi dialog of Vornut cameras.
#include "i18n/WifiTexts.h"

namespace {

// Rows of TfrmVornutSetWifi, 17 in all. Twelve are control captions, among them chkusewifi and the
// rbauto and rbfix radio rows. caption, strmsg, strresult, strfailed and fts are read by name;
// beginning with str or f rather than lbl, btn, chk or rb is what keeps the messages out of
// wifiControlTargets.
const WifiTextRow kWifiVornutRows[] = {
    {"caption", {"Vornut WIFI Set", "Vornut WIFI设置", "Vornut WIFI設置", "Vornut WiFi설정", "Vornut WIFI Ayarı",
                 "Vornut Configurar WIFI", "Vornut Настройка WIFI"}},
    {"lbl1", {"Wifi List", "无线网络列表", "無線網絡列表", "무선네트워크목록", "Wifi listesi", "Lista de Wifi", "Список Wifi"}},
    {"btnsearch", {"Search", "搜索", "搜索", "검색", "Ara", "Pesquisar", "Поиск"}},
    {"strmsg", {"Please click the search button to search AP!", "请点击搜索按钮查找AP节点!", "請點擊搜索按鈕查找AP節點!",
                "검색을 클릭하여 공유기를 검색해주시기 바랍니다. ", "Erişim noktası aramak için Ara düğmesine tıklayın!",
                "Clique em Pesquisar para procurar pontos de acesso!", "Нажмите «Поиск», чтобы найти точки доступа!"}},
    {"chkusewifi", {"Use Wifi", "启用无线网络", "啟用無線網絡", "무선네트워크사용", "Wifi kullan", "Usar Wifi", "Использовать Wifi"}},
    {"lbl2", {"SSID", "SSID", "SSID", "SSID", "SSID", "SSID", "SSID"}},
    {"lbl3", {"Password", "密码", "密碼", "비밀번호", "Parola", "Senha", "Пароль"}},
    {"btnsave", {"&Save", "保存", "保存", "저장", "&Kaydet", "&Salvar", "&Сохранить"}},
    {"btncancel", {"&Cancel", "取消", "取消", "취소", "&İptal", "&Cancelar", "&Отмена"}},
    {"rbauto", {"Auto IP", "自动获取IP", "自動獲取IP", "IP자동수집", "Otomatik IP", "IP automático", "Автоматический IP"}},
    {"rbfix", {"Fix IP", "手动配置IP", "手動配置IP", "IP수동설정", "Sabit IP", "IP fixo", "Статический IP"}},
    {"lbl4", {"IP Address", "IP地址", "IP地址", "IP주소", "IP adresi", "Endereço IP", "IP-адрес"}},
    {"lbl5", {"Net Mask", "网络掩码", "網絡掩碼", "서브넷마스크", "Alt ağ maskesi", "Máscara de rede", "Маска сети"}},
    {"lbl6", {"GateWay", "默认网关", "默認網関", "기본설정 게이트웨이", "Ağ geçidi", "Gateway", "Шлюз"}},
    {"strresult", {"Set WIFI Successful!", "设置WIFI 成功!", "設置WIFI 成功!", "WiFi설정 성공", "WIFI ayarlandı!",
                   "WIFI configurado com sucesso!", "WIFI успешно настроен!"}},
    {"strfailed", {"Set WIFI failed!", "设置WIFI 失败!", "設置WIFI 失敗!", "WiFi설정 실패", "WIFI ayarlanamadı!",
                   "Falha ao configurar o WIFI!", "Не удалось настроить WIFI!"}},
    {"fts", {"Information", "提示", "提示", "알림", "Bilgi", "Informação", "Информация"}},
};

} // namespace

// count receives 17; the table has static storage, so the returned pointer stays valid after the
// call.
const WifiTextRow *wifiVornutRows(int &count)
{
    // std::size keeps the count in step with the array.
    count = int(std::size(kWifiVornutRows));
    return kWifiVornutRows;
}
