// The advanced window in simplified Chinese, traditional Chinese and Korean.
#include "i18n/AdvancedTexts.h"

namespace advanced_texts {

// Table for "CHS". It assigns every member of AdvancedTexts, conurl and errorinfo included, so
// none of them stays null for this language.
AdvancedTexts chineseSimplified()
{
    // Default-constructed, so any member not assigned below would stay a null string or an empty
    // list.
    AdvancedTexts t;
    t.windowCaption = QStringLiteral("搜索网络摄像机");
    // Kept in the same order as in every other table: PPPoE first, then dynamic, then fixed. The
    // notFixedIp message below quotes the third entry's wording, 固定IP.
    t.netTypes = {QStringLiteral("PPPoE"), QStringLiteral("动态IP"), QStringLiteral("固定IP")};
    // Headers for the family, name and address columns. The address header stays the plain "IP".
    t.columns = {QStringLiteral("系列"), QStringLiteral("名称"), QStringLiteral("IP")};
    // Object names must match the window's object names exactly, since control() compares them
    // with strcmp. In the "(&F)"-style suffixes, Qt's mnemonic marker sits on a Latin letter after
    // the Chinese text, so the shortcut letters are F, A, C and E as in English.
    t.controls = {
        {"ComputerTabSheet", QStringLiteral("当前电脑")},
        {"lblCard", QStringLiteral("网卡:")},
        {"Label1", QStringLiteral("IP:")},
        {"Label7", QStringLiteral("子网掩码:")},
        {"Label9", QStringLiteral("网关:")},
        {"Label10", QStringLiteral("首选DNS:")},
        {"Label12", QStringLiteral("备用DNS:")},
        {"btnFill", QStringLiteral("自动配置")},
        {"TeGroupBox2", QStringLiteral("设备列表")},
        {"lblDevNum", QStringLiteral("数量:")},
        {"spbExport", QStringLiteral("导出(&E)")},
        {"GroupBox1", QStringLiteral("设备信息")},
        {"TabSheet1", QStringLiteral("常规")},
        {"TabSheet2", QStringLiteral("其他")},
        {"Label2", QStringLiteral("名称:")},
        {"Label3", QStringLiteral("HTTP端口:")},
        {"Label4", QStringLiteral("网络:")},
        {"Label5", QStringLiteral("IP:")},
        {"Label6", QStringLiteral("子网掩码:")},
        {"Label8", QStringLiteral("网关:")},
        {"rbfix", QStringLiteral("自定义")},
        {"rbauto", QStringLiteral("自动")},
        {"Label11", QStringLiteral("首选DNS:")},
        {"Label13", QStringLiteral("备用DNS:")},
        {"Label14", QStringLiteral("内网访问:")},
        {"Label15", QStringLiteral("外网访问:")},
        {"btnopenin", QStringLiteral("打开")},
        {"btnopenout", QStringLiteral("打开")},
        {"btncheckout", QStringLiteral("检测")},
        {"GetParamBtn", QStringLiteral("获取信息")},
        {"SetUiDBtn", QStringLiteral("设置UID")},
        {"btnsearch", QStringLiteral("搜索(&F)")},
        {"btnapply", QStringLiteral("应用(&A)")},
        {"btnclose", QStringLiteral("关闭(&C)")},
        {"Label17", QStringLiteral("版本")},
        {"lblPreMac", QStringLiteral("MAC")},
        {"btnsetwifi", QStringLiteral("设置WIFI")},
        {"Label16", QStringLiteral("DDNS密码:")},
        {"lbl1", QStringLiteral("WEB版本")},
        {"lbl2", QStringLiteral("版本:SE-2.53.31.38")},
    };
    // Ends with a space, so the part the Wi-Fi launcher puts after this prefix stays apart from
    // it.
    t.conurl = QStringLiteral("无法连接 ");
    t.errorinfo = QStringLiteral("用户名或密码错误，请检查！");
    // Aggregate initialisation by position: the twelve strings must keep the field order of
    // AdvancedMessageTexts, from portMessage to countPrefix, or each lands in the wrong role. The
    // #10#13 and $n sequences are stored exactly as written; nothing in these tables replaces
    // them.
    t.messages = {
        QStringLiteral("请输入HTTP端口。"),
        QStringLiteral("警告"),
        QStringLiteral("确定按照当前电脑的配置来设置网络摄像机吗？如果选择\"是\"，请等待一到两分钟。"),
        QStringLiteral("信息"),
        QStringLiteral("检测成功。"),
        QStringLiteral("错误：没有设置DDNS帐号。#10#13#10#13请检查网络摄像机中的DDNS设置。"),
        QStringLiteral("错误：DDNS帐号和密码正确，但还没有登录DNS服务器。$n请检查：$n1.网络摄像机是否能连接互联网。$n"
                       "2.网络摄像机的网关。$n3.网络摄像机的DNS服务器。"),
        QStringLiteral("错误：DDNS密码不正确#10#13#10#13请检查网络摄像机中的DDNS设置。"),
        QStringLiteral("错误：未知错误"),
        QStringLiteral("错误：无法连接DDNS服务器"),
        QStringLiteral("网络类型不是\"固定IP\"，无法执行此操作。"),
        QStringLiteral("数量: "),
    };
    // QString::arg fills the lowest-numbered marker that is present. If a translation dropped %1,
    // the label would land where %2 stands and the typed text would be lost, so both markers must
    // stay.
    t.invalidAddress = QStringLiteral("%1 \"%2\" 不是有效的地址，未发送任何设置。");
    // Returned by value; advancedTextsFor keeps the copy it receives in its static store.
    return t;
}

// Table for "CHT", built like the simplified one with traditional wording and the same object
// names in the same order.
AdvancedTexts chineseTraditional()
{
    AdvancedTexts t;
    t.windowCaption = QStringLiteral("搜尋網路攝影機");
    // Same three network types, in the same order as the other tables.
    t.netTypes = {QStringLiteral("PPPoE"), QStringLiteral("動態IP"), QStringLiteral("固定IP")};
    t.columns = {QStringLiteral("系列"), QStringLiteral("名稱"), QStringLiteral("IP")};
    // The computer's fields (Label1, Label7, Label9, Label10, Label12) and the device's fields
    // (Label5, Label6, Label8, Label11, Label13) get the same words, as they do in every table
    // here.
    t.controls = {
        {"ComputerTabSheet", QStringLiteral("目前電腦")},
        {"lblCard", QStringLiteral("網路卡:")},
        {"Label1", QStringLiteral("IP:")},
        {"Label7", QStringLiteral("子網路遮罩:")},
        {"Label9", QStringLiteral("閘道:")},
        {"Label10", QStringLiteral("慣用DNS:")},
        {"Label12", QStringLiteral("其他DNS:")},
        {"btnFill", QStringLiteral("自動設定")},
        {"TeGroupBox2", QStringLiteral("設備列表")},
        {"lblDevNum", QStringLiteral("數量:")},
        {"spbExport", QStringLiteral("匯出(&E)")},
        {"GroupBox1", QStringLiteral("設備資訊")},
        {"TabSheet1", QStringLiteral("一般")},
        {"TabSheet2", QStringLiteral("其他")},
        {"Label2", QStringLiteral("名稱:")},
        {"Label3", QStringLiteral("HTTP連接埠:")},
        {"Label4", QStringLiteral("網路:")},
        {"Label5", QStringLiteral("IP:")},
        {"Label6", QStringLiteral("子網路遮罩:")},
        {"Label8", QStringLiteral("閘道:")},
        {"rbfix", QStringLiteral("自訂")},
        {"rbauto", QStringLiteral("自動")},
        {"Label11", QStringLiteral("慣用DNS:")},
        {"Label13", QStringLiteral("其他DNS:")},
        {"Label14", QStringLiteral("內部存取:")},
        {"Label15", QStringLiteral("外部存取:")},
        {"btnopenin", QStringLiteral("開啟")},
        {"btnopenout", QStringLiteral("開啟")},
        {"btncheckout", QStringLiteral("檢查")},
        {"GetParamBtn", QStringLiteral("取得資訊")},
        {"SetUiDBtn", QStringLiteral("設定UID")},
        {"btnsearch", QStringLiteral("搜尋(&F)")},
        {"btnapply", QStringLiteral("套用(&A)")},
        {"btnclose", QStringLiteral("關閉(&C)")},
        {"Label17", QStringLiteral("版本")},
        {"lblPreMac", QStringLiteral("MAC")},
        {"btnsetwifi", QStringLiteral("設定WIFI")},
        {"Label16", QStringLiteral("DDNS密碼:")},
        {"lbl1", QStringLiteral("WEB版本")},
        {"lbl2", QStringLiteral("版本:SE-2.53.31.38")},
    };
    // The trailing space again keeps this prefix apart from what follows it.
    t.conurl = QStringLiteral("無法連線 ");
    t.errorinfo = QStringLiteral("使用者名稱或密碼錯誤，請檢查！");
    // Positional like the other message lists. Its twelfth string, countPrefix, ends with a space,
    // unlike the lblDevNum caption "數量:".
    t.messages = {
        QStringLiteral("請輸入HTTP連接埠。"),
        QStringLiteral("警告"),
        QStringLiteral("確定依照目前電腦的設定來設定網路攝影機嗎？如果選擇\"是\"，請等候一到兩分鐘。"),
        QStringLiteral("資訊"),
        QStringLiteral("檢查成功。"),
        QStringLiteral("錯誤：沒有設定DDNS帳號。#10#13#10#13請檢查網路攝影機中的DDNS設定。"),
        QStringLiteral("錯誤：DDNS帳號和密碼正確，但尚未登入DNS伺服器。$n請檢查：$n1.網路攝影機是否能連上網際網路。$n"
                       "2.網路攝影機的閘道。$n3.網路攝影機的DNS伺服器。"),
        QStringLiteral("錯誤：DDNS密碼不正確#10#13#10#13請檢查網路攝影機中的DDNS設定。"),
        QStringLiteral("錯誤：未知的錯誤"),
        QStringLiteral("錯誤：無法連線DDNS伺服器"),
        QStringLiteral("網路類型不是\"固定IP\"，無法執行此操作。"),
        QStringLiteral("數量: "),
    };
    t.invalidAddress = QStringLiteral("%1 \"%2\" 不是有效的位址，未傳送任何設定。");
    return t;
}

// Table for "KOREA". Unlike the Chinese tables, its captions and several messages carry spaces
// between words, and some carry spaces at their ends, as the English wording does.
AdvancedTexts korean()
{
    AdvancedTexts t;
    t.windowCaption = QStringLiteral("IP 카메라 검색");
    // The dynamic and fixed entries put a space before IP, unlike the Chinese ones. PPPoE still
    // comes first and "고정 IP" is the wording notFixedIp quotes.
    t.netTypes = {QStringLiteral("PPPoE"), QStringLiteral("유동 IP"), QStringLiteral("고정 IP")};
    t.columns = {QStringLiteral("시리즈"), QStringLiteral("이름"), QStringLiteral("IP")};
    // The mnemonic letters match the Chinese tables: E for export, F for search, A for apply and C
    // for close, each in a suffix after the Korean word.
    t.controls = {
        {"ComputerTabSheet", QStringLiteral("현재 컴퓨터")},
        {"lblCard", QStringLiteral("네트워크 카드:")},
        {"Label1", QStringLiteral("IP:")},
        {"Label7", QStringLiteral("서브넷 마스크:")},
        {"Label9", QStringLiteral("게이트웨이:")},
        {"Label10", QStringLiteral("기본 DNS:")},
        {"Label12", QStringLiteral("보조 DNS:")},
        {"btnFill", QStringLiteral("자동 설정")},
        {"TeGroupBox2", QStringLiteral("장비 목록")},
        {"lblDevNum", QStringLiteral("개수:")},
        {"spbExport", QStringLiteral("내보내기(&E)")},
        {"GroupBox1", QStringLiteral("장비 정보")},
        {"TabSheet1", QStringLiteral("일반")},
        {"TabSheet2", QStringLiteral("기타")},
        {"Label2", QStringLiteral("이름:")},
        {"Label3", QStringLiteral("HTTP 포트:")},
        {"Label4", QStringLiteral("네트워크:")},
        {"Label5", QStringLiteral("IP:")},
        {"Label6", QStringLiteral("서브넷 마스크:")},
        {"Label8", QStringLiteral("게이트웨이:")},
        {"rbfix", QStringLiteral("수동")},
        {"rbauto", QStringLiteral("자동")},
        {"Label11", QStringLiteral("기본 DNS:")},
        {"Label13", QStringLiteral("보조 DNS:")},
        {"Label14", QStringLiteral("내부 접속:")},
        {"Label15", QStringLiteral("외부 접속:")},
        {"btnopenin", QStringLiteral("열기")},
        {"btnopenout", QStringLiteral("열기")},
        {"btncheckout", QStringLiteral("점검")},
        {"GetParamBtn", QStringLiteral("정보 가져오기")},
        {"SetUiDBtn", QStringLiteral("UID 설정")},
        {"btnsearch", QStringLiteral("검색(&F)")},
        {"btnapply", QStringLiteral("적용(&A)")},
        {"btnclose", QStringLiteral("닫기(&C)")},
        {"Label17", QStringLiteral("버전")},
        {"lblPreMac", QStringLiteral("MAC")},
        {"btnsetwifi", QStringLiteral("WIFI 설정")},
        {"Label16", QStringLiteral("DDNS 비밀번호:")},
        {"lbl1", QStringLiteral("WEB 버전")},
        {"lbl2", QStringLiteral("버전:SE-2.53.31.38")},
    };
    // Ends with a colon and a space, so whatever follows this prefix reads after the colon.
    t.conurl = QStringLiteral("연결할 수 없습니다: ");
    t.errorinfo = QStringLiteral("사용자 이름 또는 비밀번호가 틀렸습니다. 확인하십시오!");
    // Several strings here, the warning and information captions among them, end with spaces that
    // are part of the stored text. Trimming them would change what the boxes show.
    t.messages = {
        QStringLiteral("HTTP 포트를 입력하십시오. "),
        QStringLiteral("경고 "),
        QStringLiteral("현재 컴퓨터의 설정에 맞추어 IP 카메라를 설정하시겠습니까? \"예\"를 선택하면 1~2분 정도 "
                       "기다려 주십시오."),
        QStringLiteral("정보 "),
        QStringLiteral("점검에 성공했습니다.  "),
        QStringLiteral("오류: DDNS 계정이 설정되지 않았습니다.#10#13#10#13IP 카메라의 DDNS 설정을 확인하십시오."),
        QStringLiteral("오류: DDNS 계정과 비밀번호는 맞지만 DNS 서버에 로그인하지 않았습니다.$n다음을 확인하십시오:$n"
                       "1.IP 카메라가 인터넷에 연결되는지.$n2.IP 카메라의 게이트웨이.$n3.IP 카메라의 DNS 서버."),
        QStringLiteral("오류: DDNS 비밀번호가 틀렸습니다#10#13#10#13IP 카메라의 DDNS 설정을 확인하십시오."),
        QStringLiteral("오류: 알 수 없는 오류"),
        QStringLiteral("오류: DDNS 서버에 연결할 수 없습니다"),
        QStringLiteral("네트워크 방식이 \"고정 IP\"가 아니어서 이 작업을 할 수 없습니다."),
        QStringLiteral("개수: "),
    };
    // Both markers are kept, %1 before "%2". The particle 은(는) covers both spellings, since the
    // label's final sound is only known once %1 is filled in.
    t.invalidAddress = QStringLiteral("%1 \"%2\"은(는) 올바른 주소가 아닙니다. 아무것도 보내지 않았습니다.");
    return t;
}

} // namespace advanced_texts
