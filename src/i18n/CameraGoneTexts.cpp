// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/CameraGoneTexts.h"

#include "i18n/Language.h"
#include "i18n/TableLookup.h"

namespace {

// One language's three sentences, in the order cameraGoneTextsFor copies them into
// CameraGoneTexts: banner, refused apply, late answer.
struct CameraGoneRow {
    const char *code;
    const char *banner;
    const char *applyRefused;
    const char *answerForOther;
};

// Seven rows keyed by lang's code constants; lang::tableFor chooses the row for a given code.
const CameraGoneRow kCameraGoneRows[] = {
    {lang::ENU, "This camera no longer answers",
     "This camera no longer answers: nothing was sent. Select it again once it is back in the list.",
     "The camera answered after another camera was selected, so its answer is not shown. Select it and ask again."},
    {lang::CHS, "此摄像机已不再应答", "此摄像机已不再应答：未发送任何内容。请在它重新出现在列表中后再次选择它。",
     "摄像机在选择了另一台摄像机之后才应答，因此未显示其应答。请选择它并重新获取。"},
    {lang::CHT, "此攝影機已不再回應", "此攝影機已不再回應：未傳送任何內容。請在它重新出現在清單中後再次選取它。",
     "攝影機在選取了另一台攝影機之後才回應，因此未顯示其回應。請選取它並重新取得。"},
    {lang::KOREA, "이 카메라가 더 이상 응답하지 않습니다",
     "이 카메라가 더 이상 응답하지 않습니다: 아무것도 보내지 않았습니다. 목록에 다시 나타나면 다시 선택하십시오.",
     "다른 카메라를 선택한 뒤에 이 카메라가 응답하여 응답을 표시하지 않았습니다. 이 카메라를 선택하고 다시 요청하십시오."},
    {lang::TKY, "Bu kamera artık yanıt vermiyor",
     "Bu kamera artık yanıt vermiyor: hiçbir şey gönderilmedi. Listeye geri döndüğünde onu yeniden seçin.",
     "Kamera, başka bir kamera seçildikten sonra yanıt verdi; bu yüzden yanıtı gösterilmedi. Onu seçip yeniden isteyin."},
    {lang::portu, "Esta câmera não responde mais",
     "Esta câmera não responde mais: nada foi enviado. Selecione-a de novo quando ela voltar à lista.",
     "A câmera respondeu depois que outra câmera foi selecionada, por isso a resposta não é mostrada. Selecione-a e peça de novo."},
    {lang::Rus, "Эта камера больше не отвечает",
     "Эта камера больше не отвечает: ничего не отправлено. Выберите её снова, когда она вернётся в список.",
     "Камера ответила, когда уже была выбрана другая камера, поэтому ответ не показан. Выберите её и запросите снова."},
};

} // namespace

CameraGoneTexts cameraGoneTextsFor(const QString &code)
{
    const CameraGoneRow &row = lang::tableFor(kCameraGoneRows, code);
    // Converted from UTF-8 on each call. The fields are filled by position, so CameraGoneTexts'
    // member order must match the row's.
    return {QString::fromUtf8(row.banner), QString::fromUtf8(row.applyRefused), QString::fromUtf8(row.answerForOther)};
}

QString cameraLine(const QString &name, const QString &ip)
{
    // Surrounding whitespace is dropped first, so a name made only of spaces counts as no name and
    // the address shows alone.
    const QString n = name.trimmed();
    // A name " Door " gives "Door (" + ip + ")"; an empty name gives ip unchanged.
    return n.isEmpty() ? ip : n + QStringLiteral(" (") + ip + u')';
}
