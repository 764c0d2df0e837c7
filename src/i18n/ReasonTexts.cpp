// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/ReasonTexts.h"

#include "i18n/Language.h"
#include "i18n/TableLookup.h"

namespace {

// The columns, in the order of the language list.
constexpr int kLanguages = lang::kListSize;

// One phrase per language for a reason. reasonText takes the first row whose reason matches, so a
// second row for the same reason would never be read.
struct ReasonRow {
    Reason reason;
    // Sized by lang::kListSize. A row with fewer initialisers leaves its trailing entries null,
    // which reasonTableComplete reports.
    const char *text[kLanguages]; // English, simplified Chinese, traditional Chinese, Korean, Turkish,
                                  // Portuguese, Russian
};

// Row order does not affect lookup; what matters is that each reason appears once. Only the
// CameraAnswered phrase has a %1.
const ReasonRow kReasonRows[] = {
    {Reason::CameraAnswered,
     {"the camera answered \"%1\"", "摄像机回答“%1”", "攝影機回答「%1」", "카메라 응답: \"%1\"", "kamera \"%1\" yanıtını verdi",
      "a câmera respondeu \"%1\"", "камера ответила «%1»"}},
    {Reason::NoConnection,
     {"could not connect to the camera", "无法连接到摄像机", "無法連線到攝影機", "카메라에 연결할 수 없습니다",
      "kameraya bağlanılamadı", "não foi possível conectar à câmera", "не удалось подключиться к камере"}},
    {Reason::NoAnswerInTime,
     {"the camera did not answer in time", "摄像机没有及时应答", "攝影機沒有及時回應", "카메라가 제시간에 응답하지 않았습니다",
      "kamera zamanında yanıt vermedi", "a câmera não respondeu a tempo", "камера не ответила вовремя"}},
    {Reason::TookTooLong,
     {"the camera stopped answering", "摄像机停止了应答", "攝影機停止了回應", "카메라가 응답을 멈췄습니다",
      "kamera yanıt vermeyi bıraktı", "a câmera parou de responder", "камера перестала отвечать"}},
    {Reason::ConnectionClosed,
     {"the camera closed the connection", "摄像机关闭了连接", "攝影機關閉了連線", "카메라가 연결을 닫았습니다",
      "kamera bağlantıyı kapattı", "a câmera fechou a conexão", "камера закрыла соединение"}},
    {Reason::AnswerTooLong,
     {"the camera's answer was longer than any camera sends and was cut", "摄像机的应答过长，已被截断",
      "攝影機的回應過長，已被截斷", "카메라의 응답이 너무 길어 잘렸습니다", "kameranın yanıtı çok uzundu ve kesildi",
      "a resposta da câmera era longa demais e foi cortada", "ответ камеры оказался слишком длинным и был обрезан"}},
    {Reason::NotHttp,
     {"the camera's answer is not an HTTP answer", "摄像机的应答不是 HTTP 应答", "攝影機的回應不是 HTTP 回應",
      "카메라의 응답이 HTTP 응답이 아닙니다", "kameranın yanıtı bir HTTP yanıtı değil",
      "a resposta da câmera não é uma resposta HTTP", "ответ камеры не является ответом HTTP"}},
    {Reason::NoHttpStatus,
     {"the camera answered without an HTTP status", "摄像机的应答没有 HTTP 状态", "攝影機的回應沒有 HTTP 狀態",
      "카메라가 HTTP 상태 없이 응답했습니다", "kamera HTTP durumu olmadan yanıt verdi",
      "a câmera respondeu sem um status HTTP", "камера ответила без статуса HTTP"}},
    {Reason::StoppedTakingData,
     {"the camera stopped taking data", "摄像机停止接收数据", "攝影機停止接收資料", "카메라가 데이터 수신을 멈췄습니다",
      "kamera veri almayı bıraktı", "a câmera parou de receber dados", "камера перестала принимать данные"}},
    {Reason::Cancelled,
     {"cancelled", "已取消", "已取消", "취소되었습니다", "iptal edildi", "cancelado", "отменено"}},
    {Reason::NotSent,
     {"this computer could not send the request", "本机无法发送请求", "本機無法傳送要求", "이 컴퓨터가 요청을 보낼 수 없습니다",
      "bu bilgisayar isteği gönderemedi", "este computador não conseguiu enviar o pedido",
      "этот компьютер не смог отправить запрос"}},
    {Reason::FileMissing,
     {"the file is not there", "文件不存在", "檔案不存在", "파일이 없습니다", "dosya yok", "o arquivo não existe",
      "файла нет"}},
    {Reason::FileTooLarge,
     {"the file is larger than any camera takes", "文件过大，摄像机无法接收", "檔案過大，攝影機無法接收",
      "파일이 카메라가 받을 수 있는 크기보다 큽니다", "dosya hiçbir kameranın alamayacağı kadar büyük",
      "o arquivo é maior do que qualquer câmera aceita", "файл больше, чем принимает любая камера"}},
    {Reason::FileUnreadable,
     {"the file could not be read", "无法读取文件", "無法讀取檔案", "파일을 읽을 수 없습니다", "dosya okunamadı",
      "não foi possível ler o arquivo", "не удалось прочитать файл"}},
    {Reason::NoSuchCommand,
     {"cameras of this family have no such command", "此类摄像机没有此命令", "此類攝影機沒有此命令",
      "이 계열의 카메라에는 이 명령이 없습니다", "bu ailenin kameralarında böyle bir komut yok",
      "as câmeras desta família não têm esse comando", "у камер этого семейства нет такой команды"}},
    {Reason::NoValueInAnswer,
     {"the camera's answer held none of the values asked for", "摄像机的应答中没有所需的值", "攝影機的回應中沒有所需的值",
      "카메라의 응답에 요청한 값이 없습니다", "kameranın yanıtında istenen değerlerin hiçbiri yok",
      "a resposta da câmera não tinha nenhum dos valores pedidos", "в ответе камеры нет ни одного из запрошенных значений"}},
    {Reason::NotXml,
     {"the camera's answer is not well-formed XML", "摄像机的应答不是格式正确的 XML", "攝影機的回應不是格式正確的 XML",
      "카메라의 응답이 올바른 XML이 아닙니다", "kameranın yanıtı düzgün biçimli XML değil",
      "a resposta da câmera não é um XML bem formado", "ответ камеры не является правильным XML"}},
    {Reason::ScanNotStarted,
     {"the camera did not start a scan", "摄像机没有开始扫描", "攝影機沒有開始掃描", "카메라가 검색을 시작하지 않았습니다",
      "kamera taramayı başlatmadı", "a câmera não iniciou a busca", "камера не начала поиск сетей"}},
    {Reason::NotAccepted,
     {"the camera did not accept the settings", "摄像机没有接受设置", "攝影機沒有接受設定", "카메라가 설정을 받아들이지 않았습니다",
      "kamera ayarları kabul etmedi", "a câmera não aceitou as configurações", "камера не приняла настройки"}},
    {Reason::NotConfirmed,
     {"the camera did not confirm the settings", "摄像机没有确认设置", "攝影機沒有確認設定", "카메라가 설정을 확인하지 않았습니다",
      "kamera ayarları onaylamadı", "a câmera não confirmou as configurações", "камера не подтвердила настройки"}},
    {Reason::BrokenAnswer,
     {"the camera's answer was cut short or broken", "摄像机的应答不完整或已损坏", "攝影機的回應不完整或已損毀",
      "카메라의 응답이 중간에 끊겼거나 손상되었습니다", "kameranın yanıtı yarıda kesildi veya bozuk",
      "a resposta da câmera veio incompleta ou corrompida", "ответ камеры оборван или повреждён"}},
    {Reason::NoServiceAddress,
     {"the camera announced no address for its settings", "摄像机没有公布其设置地址", "攝影機沒有公布其設定位址",
      "카메라가 설정 주소를 알리지 않았습니다", "kamera ayarları için bir adres bildirmedi",
      "a câmera não informou um endereço para suas configurações", "камера не сообщила адрес для своих настроек"}},
};

// The column for a language code: "RUS" is first mapped to "Rus" by lang::tableCode, then located
// in the language list. A negative index falls back to column 0, English.
int columnOf(const QString &code)
{
    const int i = lang::indexForCode(lang::tableCode(code));
    return i < 0 ? 0 : i;
}

} // namespace

// Walks the rows linearly and converts only the matching phrase, so the cost is one scan of the
// table per call.
QString reasonText(Reason reason, const QString &languageCode, const QString &cameraWords)
{
    for (const ReasonRow &r : kReasonRows) {
        if (r.reason != reason)
            continue;
        // Converted from UTF-8, the encoding the literals are written in.
        const QString text = QString::fromUtf8(r.text[columnOf(languageCode)]);
        // Only CameraAnswered takes an argument: its %1 gets the camera's words with surrounding
        // whitespace removed, so "  busy\r\n" gives "the camera answered \"busy\"". Other phrases
        // are returned untouched, so a %1 added to them would show literally.
        return reason == Reason::CameraAnswered ? text.arg(cameraWords.trimmed()) : text;
    }
    // Reached when no row carries the reason, so the caller gets an empty phrase rather than
    // another reason's.
    return {};
}

// For each enum value from CameraAnswered up to but excluding Count, checks that exactly one row
// carries it and that all its columns are non-null and non-empty. A row whose value lies outside
// that range is not examined.
bool reasonTableComplete()
{
    // Every reason but Unspecified has exactly one row, with every column.
    for (int v = int(Reason::CameraAnswered); v < int(Reason::Count); ++v) {
        // Counting every matching row, rather than stopping at the first, catches duplicates as
        // well as absent reasons.
        int rows = 0;
        for (const ReasonRow &r : kReasonRows) {
            if (int(r.reason) != v)
                continue;
            ++rows;
            // A null entry comes from a short initialiser list and an empty one from a "" typed
            // in; either would give a blank phrase.
            for (const char *t : r.text)
                if (!t || !*t)
                    return false;
        }
        // Zero means the reason has no phrase; two or more mean reasonText would only ever read
        // the first.
        if (rows != 1)
            return false;
    }
    return true;
}
