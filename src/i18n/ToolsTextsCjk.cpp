// The Tools page in simplified and traditional Chinese and in Korean.
#include "i18n/ToolsTexts.h"

namespace tools_texts {

// Builds the simplified Chinese set by value; toolsTextsFor calls it once and keeps the result.
// Every field of ToolsTexts is assigned here, and any field left out would stay an empty QString.
ToolsTexts chineseSimplified()
{
    ToolsTexts t;
    // Keyed by widget object name, with the same seventeen names as English, because
    // ToolsTexts::control returns an empty caption for any name missing here.
    t.controls = {
        {"ToolsTabSheet", QStringLiteral("工具")},
        {"grpExtras", QStringLiteral("设备")},
        {"lblModel", QStringLiteral("Model序列号:")},
        {"GetModelBtn", QStringLiteral("获取")},
        {"SetModelBtn", QStringLiteral("设置")},
        {"lblRed", QStringLiteral("红外灯:")},
        {"InfraRedBtn", QStringLiteral("设置")},
        {"lblPlay", QStringLiteral("音频:")},
        {"Playbtn", QStringLiteral("播放")},
        {"PlayListBtn", QStringLiteral("顺序播放")},
        {"lblPtz", QStringLiteral("云台测试:")},
        {"lblTempera", QStringLiteral("温度:")},
        {"lblHum", QStringLiteral("湿度:")},
        {"grpFirmware", QStringLiteral("固件升级")},
        {"lblSFireware", QStringLiteral("系统固件")},
        {"btnSel", QStringLiteral("选择")},
        {"btnUpgrade", QStringLiteral("升级")},
    };
    // Three modes in the order the ToolsTexts comment gives. The lists below likewise keep the
    // count and order of their field comments.
    t.infraredModes = {QStringLiteral("自动切换"), QStringLiteral("强制开启"), QStringLiteral("强制关闭")};
    t.playChoices = {QStringLiteral("关闭"), QStringLiteral("第一首"), QStringLiteral("第二首"), QStringLiteral("第三首")};
    t.directions = {QStringLiteral("左"), QStringLiteral("右"), QStringLiteral("上"), QStringLiteral("下")};
    t.ptzStart = QStringLiteral("开始");
    t.ptzStop = QStringLiteral("停止");
    // %1 is the direction last sent; for example, arg("左") gives "最后发送: 左".
    t.lastDirection = QStringLiteral("最后发送: %1");
    // The part in parentheses is the pattern a Qt file dialog matches on, so it stays "(*.bin)"
    // whatever name precedes it.
    t.firmwareFilter = QStringLiteral("System Firmware (*.bin)");
    t.notifyCaption = QStringLiteral("提示");
    // The 20 is written into the text rather than filled from a placeholder, so a different
    // required length means editing every language.
    t.uidLength = QStringLiteral("请输入20个字符");
    // Both texts begin with a space that is part of the string.
    t.setOk = QStringLiteral(" 设置成功");
    t.setError = QStringLiteral(" 设置失败");
    t.modelSet = QStringLiteral("设置Model序列号成功");
    t.infraredSet = QStringLiteral("设置红外灯成功");
    t.sent = QStringLiteral("已发送到设备。");
    t.refused = QStringLiteral("设备没有接受命令: %1");
    t.noAnswer = QStringLiteral("设备没有应答: %1");
    t.noConnection = QStringLiteral("无法连接设备: %1");
    t.notSupported = QStringLiteral("%1 设备不支持此命令。");
    t.onlyVornir = QStringLiteral("只有 Vornir 设备支持此命令。");
    t.informationRead = QStringLiteral("已从设备读取信息。");
    t.noInformation = QStringLiteral("设备没有提供信息。");
    // arg fills %1 with bytes sent and %2 with the total; 512 and 2048 give "已发送 512 / 2048 字节".
    t.upgradeProgress = QStringLiteral("已发送 %1 / %2 字节");
    t.upgradeDone = QStringLiteral("设备已接受固件 (%1)。");
    t.upgradeRefused = QStringLiteral("设备拒绝了固件 (%1)。");
    t.upgradeNoAnswer = QStringLiteral("设备没有应答，未确认收到固件 (已交给网络 %1 字节)。");
    // Three placeholders: bytes sent, the total, then the reason after the colon.
    t.upgradeFailed = QStringLiteral("固件发送在 %1 / %2 字节处中断: %3");
    t.noFirmwareFile = QStringLiteral("\"%1\" 处没有固件文件。");
    t.firmwareTooLarge = QStringLiteral("文件有 %1 字节，最多只能发送 %2 字节。");
    // No placeholder; the sentence itself states that no request went out.
    t.noDdnsService = QStringLiteral("外网地址没有指明DDNS服务，未发送任何请求。");
    return t;
}

// The traditional Chinese counterpart of chineseSimplified, with the same keys, list sizes and
// placeholders; only the wording differs.
ToolsTexts chineseTraditional()
{
    ToolsTexts t;
    t.controls = {
        {"ToolsTabSheet", QStringLiteral("工具")},
        {"grpExtras", QStringLiteral("設備")},
        {"lblModel", QStringLiteral("Model序號:")},
        {"GetModelBtn", QStringLiteral("獲取")},
        {"SetModelBtn", QStringLiteral("設置")},
        {"lblRed", QStringLiteral("紅外燈:")},
        {"InfraRedBtn", QStringLiteral("設置")},
        {"lblPlay", QStringLiteral("音訊:")},
        {"Playbtn", QStringLiteral("播放")},
        {"PlayListBtn", QStringLiteral("順序播放")},
        {"lblPtz", QStringLiteral("雲台測試:")},
        {"lblTempera", QStringLiteral("溫度:")},
        {"lblHum", QStringLiteral("濕度:")},
        {"grpFirmware", QStringLiteral("韌體升級")},
        {"lblSFireware", QStringLiteral("系統韌體")},
        {"btnSel", QStringLiteral("選擇")},
        {"btnUpgrade", QStringLiteral("升級")},
    };
    t.infraredModes = {QStringLiteral("自動切換"), QStringLiteral("強制開啟"), QStringLiteral("強制關閉")};
    t.playChoices = {QStringLiteral("關閉"), QStringLiteral("第一首"), QStringLiteral("第二首"), QStringLiteral("第三首")};
    t.directions = {QStringLiteral("左"), QStringLiteral("右"), QStringLiteral("上"), QStringLiteral("下")};
    t.ptzStart = QStringLiteral("開始");
    t.ptzStop = QStringLiteral("停止");
    t.lastDirection = QStringLiteral("最後發送: %1");
    t.firmwareFilter = QStringLiteral("System Firmware (*.bin)");
    t.notifyCaption = QStringLiteral("提示");
    t.uidLength = QStringLiteral("請輸入20個字元");
    t.setOk = QStringLiteral(" 設置成功");
    t.setError = QStringLiteral(" 設置失敗");
    t.modelSet = QStringLiteral("設置Model序號成功");
    t.infraredSet = QStringLiteral("設置紅外燈成功");
    t.sent = QStringLiteral("已發送到設備。");
    t.refused = QStringLiteral("設備沒有接受命令: %1");
    t.noAnswer = QStringLiteral("設備沒有回應: %1");
    t.noConnection = QStringLiteral("無法連線設備: %1");
    t.notSupported = QStringLiteral("%1 設備不支援此命令。");
    t.onlyVornir = QStringLiteral("只有 Vornir 設備支援此命令。");
    t.informationRead = QStringLiteral("已從設備讀取資訊。");
    t.noInformation = QStringLiteral("設備沒有提供資訊。");
    t.upgradeProgress = QStringLiteral("已發送 %1 / %2 位元組");
    t.upgradeDone = QStringLiteral("設備已接受韌體 (%1)。");
    t.upgradeRefused = QStringLiteral("設備拒絕了韌體 (%1)。");
    t.upgradeNoAnswer = QStringLiteral("設備沒有回應，未確認收到韌體 (已交給網路 %1 位元組)。");
    // %1, %2 and %3 appear in the same order as in the simplified text, so callers fill it
    // identically.
    t.upgradeFailed = QStringLiteral("韌體發送在 %1 / %2 位元組處中斷: %3");
    t.noFirmwareFile = QStringLiteral("\"%1\" 處沒有韌體檔案。");
    t.firmwareTooLarge = QStringLiteral("檔案有 %1 位元組，最多只能發送 %2 位元組。");
    t.noDdnsService = QStringLiteral("外網位址沒有指明DDNS服務，未發送任何請求。");
    return t;
}

// The Korean set. Its keys and list sizes match English, but two messages place %2 before %1.
ToolsTexts korean()
{
    ToolsTexts t;
    t.controls = {
        {"ToolsTabSheet", QStringLiteral("도구")},
        {"grpExtras", QStringLiteral("카메라")},
        {"lblModel", QStringLiteral("모델 번호:")},
        {"GetModelBtn", QStringLiteral("읽기")},
        {"SetModelBtn", QStringLiteral("설정")},
        {"lblRed", QStringLiteral("적외선 램프:")},
        {"InfraRedBtn", QStringLiteral("설정")},
        {"lblPlay", QStringLiteral("오디오:")},
        {"Playbtn", QStringLiteral("재생")},
        {"PlayListBtn", QStringLiteral("전체 재생")},
        {"lblPtz", QStringLiteral("팬틸트 테스트:")},
        {"lblTempera", QStringLiteral("온도:")},
        {"lblHum", QStringLiteral("습도:")},
        {"grpFirmware", QStringLiteral("펌웨어 업그레이드")},
        {"lblSFireware", QStringLiteral("시스템 펌웨어:")},
        {"btnSel", QStringLiteral("선택...")},
        {"btnUpgrade", QStringLiteral("업그레이드")},
    };
    t.infraredModes = {QStringLiteral("자동 전환"), QStringLiteral("항상 켜기"), QStringLiteral("항상 끄기")};
    t.playChoices = {QStringLiteral("끄기"), QStringLiteral("첫 번째 곡"), QStringLiteral("두 번째 곡"),
                     QStringLiteral("세 번째 곡")};
    t.directions = {QStringLiteral("왼쪽"), QStringLiteral("오른쪽"), QStringLiteral("위"), QStringLiteral("아래")};
    t.ptzStart = QStringLiteral("시작");
    t.ptzStop = QStringLiteral("중지");
    t.lastDirection = QStringLiteral("마지막 전송: %1");
    // Unlike the Chinese sets, the filter's name is translated here; the parenthesised pattern is
    // unchanged.
    t.firmwareFilter = QStringLiteral("시스템 펌웨어 (*.bin)");
    t.notifyCaption = QStringLiteral("알림");
    t.uidLength = QStringLiteral("20자를 입력하십시오");
    t.setOk = QStringLiteral(" 설정되었습니다");
    t.setError = QStringLiteral(" 설정 오류");
    t.modelSet = QStringLiteral("모델 번호가 설정되었습니다.");
    t.infraredSet = QStringLiteral("적외선 램프가 설정되었습니다.");
    t.sent = QStringLiteral("카메라로 보냈습니다.");
    t.refused = QStringLiteral("카메라가 명령을 받아들이지 않았습니다: %1");
    t.noAnswer = QStringLiteral("카메라가 응답하지 않았습니다: %1");
    t.noConnection = QStringLiteral("카메라에 연결할 수 없습니다: %1");
    // %1 is the camera family and comes before the noun.
    t.notSupported = QStringLiteral("%1 카메라는 이 명령을 지원하지 않습니다.");
    t.onlyVornir = QStringLiteral("Vornir 카메라만 이 명령을 지원합니다.");
    t.informationRead = QStringLiteral("카메라에서 정보를 읽었습니다.");
    t.noInformation = QStringLiteral("카메라가 정보를 주지 않았습니다.");
    // QString::arg replaces the lowest-numbered marker first, wherever it stands. So
    // arg(512).arg(2048) still gives "2048바이트 중 512바이트 전송", with the total coming first in the
    // sentence.
    t.upgradeProgress = QStringLiteral("%2바이트 중 %1바이트 전송");
    t.upgradeDone = QStringLiteral("카메라가 펌웨어를 받아들였습니다 (%1).");
    t.upgradeRefused = QStringLiteral("카메라가 펌웨어를 거부했습니다 (%1).");
    t.upgradeNoAnswer = QStringLiteral("카메라가 응답하지 않아 펌웨어 수신이 확인되지 않았습니다 (네트워크로 넘긴 바이트: %1).");
    // The same rule applies: %1 is bytes sent and %2 the total even though %2 comes first, and %3
    // is the reason.
    t.upgradeFailed = QStringLiteral("펌웨어 전송이 %2바이트 중 %1바이트에서 멈췄습니다: %3");
    t.noFirmwareFile = QStringLiteral("\"%1\"에 펌웨어 파일이 없습니다.");
    t.firmwareTooLarge = QStringLiteral("파일이 %1바이트입니다. 최대 %2바이트까지 보낼 수 있습니다.");
    t.noDdnsService = QStringLiteral("외부 주소에 DDNS 서비스가 없습니다. 아무것도 보내지 않았습니다.");
    return t;
}

} // namespace tools_texts
