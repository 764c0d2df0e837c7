// Messages every Wi-Fi dialog and the launcher share: what happened when
// a camera could not be asked, or gave no usable answer.
#include "i18n/WifiTexts.h"

namespace {

// Shared message rows, fourteen in all, each with all seven cells filled, so no lookup here falls
// back to ENU. No target starts with lbl, btn, chk or rb, so wifiControlTargets on the Common
// table returns an empty list. scanFailed, restartFailed, badAddress and readFailed end with a
// colon (a full-width one in the Chinese cells), so they read as a prefix to further text. Targets
// are unique, so the first-match scan in wifiText finds the only row for each.
const WifiTextRow kWifiCommonRows[] = {
    {"noWifi", {"This camera has no Wi-Fi settings.", "此摄像机没有无线网络设置。", "此攝像機沒有無線網絡設置。",
                "이 카메라에는 WiFi 설정이 없습니다.", "Bu kameranın WIFI ayarı yok.", "Esta câmera não tem configurações de WIFI.",
                "У этой камеры нет настроек WIFI."}},
    {"noAnswer", {"The camera did not answer.", "摄像机没有应答。", "攝像機沒有應答。", "카메라가 응답하지 않습니다.",
                  "Kamera yanıt vermedi.", "A câmera não respondeu.", "Камера не ответила."}},
    {"timedOut", {"The camera did not answer in time.", "摄像机应答超时。", "攝像機應答超時。", "카메라 응답 시간이 초과되었습니다.",
                  "Kamera zamanında yanıt vermedi.", "A câmera não respondeu a tempo.", "Камера не ответила вовремя."}},
    {"notConnected", {"Could not connect to the camera.", "无法连接到摄像机。", "無法連接到攝像機。", "카메라에 연결할 수 없습니다.",
                      "Kameraya bağlanılamadı.", "Não foi possível conectar à câmera.", "Не удалось подключиться к камере."}},
    {"stoppedAnswering", {"The camera stopped answering.", "摄像机停止了应答。", "攝像機停止了應答。", "카메라가 응답을 멈췄습니다.",
                          "Kamera yanıt vermeyi bıraktı.", "A câmera parou de responder.", "Камера перестала отвечать."}},
    {"cutAtLimit", {"The camera's answer was longer than any camera sends; it was not used.",
                    "摄像机的应答超出了长度上限，未被采用。", "攝像機的應答超出了長度上限，未被採用。",
                    "카메라의 응답이 허용 길이를 넘어 사용하지 않았습니다.",
                    "Kameranın yanıtı izin verilen uzunluğu aştı; kullanılmadı.",
                    "A resposta da câmera passou do tamanho permitido e não foi usada.",
                    "Ответ камеры превысил допустимую длину и не был использован."}},
    {"chooseSecurity", {"Choose the security type first: the camera's own is not one this tool knows.",
                        "请先选择安全类型：摄像机的类型无法识别。", "請先選擇安全類型：攝像機的類型無法識別。",
                        "먼저 보안 유형을 선택하십시오: 카메라의 유형을 알 수 없습니다.",
                        "Önce güvenlik türünü seçin: kameranın türü tanınmıyor.",
                        "Escolha primeiro o tipo de segurança: o da câmera não é reconhecido.",
                        "Сначала выберите тип защиты: тип камеры не распознан."}},
    {"refused", {"The camera did not accept the request.", "摄像机没有接受请求。", "攝像機沒有接受請求。",
                 "카메라가 요청을 받아들이지 않았습니다.", "Kamera isteği kabul etmedi.", "A câmera não aceitou o pedido.",
                 "Камера не приняла запрос."}},
    {"badReply", {"The camera's answer could not be read.", "无法读取摄像机的应答。", "無法讀取攝像機的應答。",
                  "카메라의 응답을 읽을 수 없습니다.", "Kameranın yanıtı okunamadı.", "Não foi possível ler a resposta da câmera.",
                  "Не удалось прочитать ответ камеры."}},
    {"loginRefused", {"Username or password is wrong!", "用户名或密码错误!", "用戶名或密碼錯誤!", "아이디 또는 비밀번호 오류",
                      "Kullanıcı adı veya parola yanlış!", "Usuário ou senha incorretos!", "Неверное имя пользователя или пароль!"}},
    {"scanFailed", {"The scan failed: ", "搜索失败：", "搜索失敗：", "검색 실패: ", "Arama başarısız: ", "A pesquisa falhou: ",
                    "Поиск не удался: "}},
    {"restartFailed", {"The settings were saved, but the camera did not restart: ", "设置已保存，但摄像机没有重启：",
                       "設置已保存，但攝像機沒有重啟：", "설정은 저장되었지만 카메라가 다시 시작되지 않았습니다: ",
                       "Ayarlar kaydedildi ama kamera yeniden başlamadı: ", "As configurações foram salvas, mas a câmera não reiniciou: ",
                       "Настройки сохранены, но камера не перезапустилась: "}},
    {"badAddress", {"Not an IPv4 address: ", "不是有效的IPv4地址：", "不是有效的IPv4地址：", "올바른 IPv4 주소가 아닙니다: ",
                    "Geçerli bir IPv4 adresi değil: ", "Endereço IPv4 inválido: ", "Неверный IPv4-адрес: "}},
    {"readFailed", {"The current settings could not be read: ", "无法读取当前设置：", "無法讀取當前設置：",
                    "현재 설정을 읽을 수 없습니다: ", "Geçerli ayarlar okunamadı: ", "Não foi possível ler as configurações atuais: ",
                    "Не удалось прочитать текущие настройки: "}},
};

} // namespace

// Hands out the table and its row count through count; the array has static storage, so the
// pointer stays valid after the call and must not be freed.
const WifiTextRow *wifiCommonRows(int &count)
{
    // std::size counts the rows at compile time, 14 here, so adding a row updates the count with
    // no other change; the cast matches the int parameter.
    count = int(std::size(kWifiCommonRows));
    return kWifiCommonRows;
}
