<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="zh_CN">
<context>
    <name>HistoryDialog</name>
    <message>
        <source>引出引入历史</source>
        <translation>引出引入歷史</translation>
    </message>
    <message>
        <source>所选运行中被拒绝及有警告的记录：</source>
        <translation>所選運行中被拒絕及有警告的記錄：</translation>
    </message>
    <message>
        <source>保存为 CSV 文件(&amp;S)...</source>
        <translation>保存為 CSV 檔案(&amp;S)...</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>關閉</translation>
    </message>
</context>
<context>
    <name>HostWindow</name>
    <message>
        <source>工资基础数据引入引出</source>
        <translation>工資基礎資料引入引出</translation>
    </message>
    <message>
        <source>登录账套</source>
        <translation>登入帳套</translation>
    </message>
    <message>
        <source>账套文件</source>
        <translation>帳套檔案</translation>
    </message>
    <message>
        <source>浏览...</source>
        <translation>瀏覽...</translation>
    </message>
    <message>
        <source>创建演示账套...</source>
        <translation>建立示範帳套...</translation>
    </message>
    <message>
        <source>用户名</source>
        <translation>使用者名稱</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>語言</translation>
    </message>
    <message>
        <source>产品版本</source>
        <translation>產品版本</translation>
    </message>
    <message>
        <source>登录</source>
        <translation>登入</translation>
    </message>
    <message>
        <source>工资基础数据</source>
        <translation>工資基礎資料</translation>
    </message>
    <message>
        <source>工资类别</source>
        <translation>工資類別</translation>
    </message>
    <message>
        <source>引出工资基础数据...</source>
        <translation>引出工資基礎資料...</translation>
    </message>
    <message>
        <source>引入工资基础数据...</source>
        <translation>引入工資基礎資料...</translation>
    </message>
    <message>
        <source>未登录</source>
        <translation>未登入</translation>
    </message>
    <message>
        <source>引出引入历史...</source>
        <translation>引出引入歷史...</translation>
    </message>
</context>
<context>
    <name>PassphraseDialog</name>
    <message>
        <source>文件密码</source>
        <translation>檔案密碼</translation>
    </message>
    <message>
        <source>密码：</source>
        <translation>密碼：</translation>
    </message>
    <message>
        <source>再次输入密码：</source>
        <translation>再次輸入密碼：</translation>
    </message>
</context>
<context>
    <name>ReportDialog</name>
    <message>
        <source>未引入的记录</source>
        <translation>未引入的記錄</translation>
    </message>
    <message>
        <source>保存为 CSV 文件(&amp;S)...</source>
        <translation>保存為 CSV 檔案(&amp;S)...</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>關閉</translation>
    </message>
</context>
<context>
    <name>frmExpWizard</name>
    <message>
        <source>引出工资基础数据</source>
        <translation>引出工資基礎資料</translation>
    </message>
    <message>
        <source>欢迎！</source>
        <translation>歡迎！</translation>
    </message>
    <message>
        <source>欢迎您使用R/5 系统的工资基础数据引出功能，主要引出工资基础设置的数据，包括：职员、部门、银行、工资项目、计算公式、所得税设置、扣零设置等信息。</source>
        <translation>歡迎您使用R/5 系統的工資基礎資料引出功能，主要引出工資基礎設定的資料，包括：職員、部門、銀行、工資項目、計算公式、所得稅設定、扣零設定等資訊。</translation>
    </message>
    <message>
        <source>请选择“下一步”开始工资基础数据引出的过程。</source>
        <translation>請選擇「下一步」開始工資基礎資料引出的過程。</translation>
    </message>
    <message>
        <source>第一步：</source>
        <translation>第一步：</translation>
    </message>
    <message>
        <source>请指定将要被引出的基础数据库。</source>
        <translation>請指定將要被引出的基礎資料庫。</translation>
    </message>
    <message>
        <source>请指定将要被引出的基础数据库名称。</source>
        <translation>請指定將要被引出的基礎資料庫名稱。</translation>
    </message>
    <message>
        <source>指定要生成的交换数据库文件</source>
        <translation>指定要產生的交換資料庫檔案</translation>
    </message>
    <message>
        <source>第二步：</source>
        <translation>第二步：</translation>
    </message>
    <message>
        <source>请选择引出工资基础数据的范围，以及引出选项。 选中“不允许修改引出数据”则在在引入后该基础资料不允许修改，当前“扣零设置”、“所得税设置”、“辅助属性”不受控制。</source>
        <translation>請選擇引出工資基礎資料的範圍，以及引出選項。 選中「不允許修改引出資料」則在引入後該基礎資料不允許修改，目前「扣零設定」、「所得稅設定」、「輔助屬性」不受控制。</translation>
    </message>
    <message>
        <source>引出基础数据的范围</source>
        <translation>引出基礎資料的範圍</translation>
    </message>
    <message>
        <source>部门从</source>
        <translation>部門從</translation>
    </message>
    <message>
        <source>从列表中选择代码</source>
        <translation>從清單中選擇代碼</translation>
    </message>
    <message>
        <source>到</source>
        <translation>到</translation>
    </message>
    <message>
        <source>职员从</source>
        <translation>職員從</translation>
    </message>
    <message>
        <source>基础数据选项</source>
        <translation>基礎資料選項</translation>
    </message>
    <message>
        <source>部门</source>
        <translation>部門</translation>
    </message>
    <message>
        <source>扣零设置</source>
        <translation>扣零設定</translation>
    </message>
    <message>
        <source>工资项目</source>
        <translation>工資項目</translation>
    </message>
    <message>
        <source>计算公式</source>
        <translation>計算公式</translation>
    </message>
    <message>
        <source>职员</source>
        <translation>職員</translation>
    </message>
    <message>
        <source>所得税设置</source>
        <translation>所得稅設定</translation>
    </message>
    <message>
        <source>辅助属性</source>
        <translation>輔助屬性</translation>
    </message>
    <message>
        <source>银行</source>
        <translation>銀行</translation>
    </message>
    <message>
        <source>不允许修改引出数据</source>
        <translation>不允許修改引出資料</translation>
    </message>
    <message>
        <source>加密文件（需要密码）</source>
        <translation>加密檔案（需要密碼）</translation>
    </message>
    <message>
        <source>开始引出</source>
        <translation>開始引出</translation>
    </message>
    <message>
        <source>正在引出</source>
        <translation>正在引出</translation>
    </message>
    <message>
        <source>引出完毕!</source>
        <translation>引出完畢!</translation>
    </message>
    <message>
        <source>以下是详细的引出纪录。</source>
        <translation>以下是詳細的引出紀錄。</translation>
    </message>
    <message>
        <source>打印引出记录</source>
        <translation>列印引出紀錄</translation>
    </message>
    <message>
        <source>上一步(&amp;B)</source>
        <translation>上一步(&amp;B)</translation>
    </message>
    <message>
        <source>下一步(&amp;N) </source>
        <translation>下一步(&amp;N) </translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>說明(&amp;H)</translation>
    </message>
</context>
<context>
    <name>frmImpWizard</name>
    <message>
        <source>引入工资基础数据</source>
        <translation>引入工資基礎資料</translation>
    </message>
    <message>
        <source>欢迎！</source>
        <translation>歡迎！</translation>
    </message>
    <message>
        <source>欢迎您使用R/5 系统的工资基础数据引入功能，主要引入工资基础设置的数据，包括：职员、部门、银行、工资项目、计算公式、所得税设置、扣零设置等信息。</source>
        <translation>歡迎您使用R/5 系統的工資基礎資料引入功能，主要引入工資基礎設定的資料，包括：職員、部門、銀行、工資項目、計算公式、所得稅設定、扣零設定等資訊。</translation>
    </message>
    <message>
        <source>请选择“下一步”开始工资基础数据引入的过程。</source>
        <translation>請選擇「下一步」開始工資基礎資料引入的過程。</translation>
    </message>
    <message>
        <source>第一步：</source>
        <translation>第一步：</translation>
    </message>
    <message>
        <source>请指定将要被引入的基础数据库。</source>
        <translation>請指定將要被引入的基礎資料庫。</translation>
    </message>
    <message>
        <source>请选择引入的基础数据库</source>
        <translation>請選擇引入的基礎資料庫</translation>
    </message>
    <message>
        <source>选择要引入的交换数据库文件</source>
        <translation>選擇要引入的交換資料庫檔案</translation>
    </message>
    <message>
        <source>第二步：</source>
        <translation>第二步：</translation>
    </message>
    <message>
        <source>请选择引入工资基础数据的范围，以及引入选项。如果引入数据已经存在，不作数据覆盖。</source>
        <translation>請選擇引入工資基礎資料的範圍，以及引入選項。如果引入資料已經存在，不作資料覆蓋。</translation>
    </message>
    <message>
        <source>引入基础数据的范围</source>
        <translation>引入基礎資料的範圍</translation>
    </message>
    <message>
        <source>部门从</source>
        <translation>部門從</translation>
    </message>
    <message>
        <source>到</source>
        <translation>到</translation>
    </message>
    <message>
        <source>职员从</source>
        <translation>職員從</translation>
    </message>
    <message>
        <source>基础数据选项</source>
        <translation>基礎資料選項</translation>
    </message>
    <message>
        <source>部门</source>
        <translation>部門</translation>
    </message>
    <message>
        <source>扣零设置</source>
        <translation>扣零設定</translation>
    </message>
    <message>
        <source>工资项目</source>
        <translation>工資項目</translation>
    </message>
    <message>
        <source>计算公式</source>
        <translation>計算公式</translation>
    </message>
    <message>
        <source>职员</source>
        <translation>職員</translation>
    </message>
    <message>
        <source>所得税设置</source>
        <translation>所得稅設定</translation>
    </message>
    <message>
        <source>辅助属性</source>
        <translation>輔助屬性</translation>
    </message>
    <message>
        <source>银行</source>
        <translation>銀行</translation>
    </message>
    <message>
        <source>试运行（不保存）</source>
        <translation>試運行（不保存）</translation>
    </message>
    <message>
        <source>开始引入</source>
        <translation>開始引入</translation>
    </message>
    <message>
        <source>正在引入</source>
        <translation>正在引入</translation>
    </message>
    <message>
        <source>引入完毕!</source>
        <translation>引入完畢!</translation>
    </message>
    <message>
        <source>以下是详细的引入纪录。</source>
        <translation>以下是詳細的引入紀錄。</translation>
    </message>
    <message>
        <source>显示未引入的记录</source>
        <translation>顯示未引入的記錄</translation>
    </message>
    <message>
        <source>未引入的记录(&amp;R)...</source>
        <translation>未引入的記錄(&amp;R)...</translation>
    </message>
    <message>
        <source>打印引入记录</source>
        <translation>列印引入紀錄</translation>
    </message>
    <message>
        <source>上一步(&amp;B)</source>
        <translation>上一步(&amp;B)</translation>
    </message>
    <message>
        <source>下一步(&amp;N)</source>
        <translation>下一步(&amp;N)</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Jet 3 文件的代码页：</source>
        <translation>Jet 3 檔案的代碼頁：</translation>
    </message>
    <message>
        <source>Jet 3 文件的文字按哪个代码页读取；文件头所记的代码页不对时另选</source>
        <translation>Jet 3 檔案的文字按哪個代碼頁讀取；檔案頭所記的代碼頁不對時另選</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>說明(&amp;H)</translation>
    </message>
</context>
<context>
    <name>ntv</name>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>指定输出工资基础数据库</source>
        <translation>指定輸出工資基礎資料庫</translation>
    </message>
    <message>
        <source>选择工资基础数据库</source>
        <translation>選擇工資基礎資料庫</translation>
    </message>
    <message>
        <source>部门</source>
        <translation>部門</translation>
    </message>
    <message>
        <source>组织机构</source>
        <translation>組織機構</translation>
    </message>
    <message>
        <source>职员</source>
        <translation>職員</translation>
    </message>
    <message>
        <source>银行</source>
        <translation>銀行</translation>
    </message>
    <message>
        <source>工资项目</source>
        <translation>工資項目</translation>
    </message>
    <message>
        <source>计算公式</source>
        <translation>計算公式</translation>
    </message>
    <message>
        <source>扣零设置</source>
        <translation>扣零設定</translation>
    </message>
    <message>
        <source>所得税设置</source>
        <translation>所得稅設定</translation>
    </message>
    <message>
        <source>开始引出</source>
        <translation>開始引出</translation>
    </message>
    <message>
        <source>停止引出</source>
        <translation>停止引出</translation>
    </message>
    <message>
        <source>开始引入</source>
        <translation>開始引入</translation>
    </message>
    <message>
        <source>停止引入</source>
        <translation>停止引入</translation>
    </message>
    <message>
        <source>正在引出</source>
        <translation>正在引出</translation>
    </message>
    <message>
        <source>正在引入</source>
        <translation>正在引入</translation>
    </message>
    <message>
        <source>工资基础数据引出结果</source>
        <translation>工資基礎資料引出結果</translation>
    </message>
    <message>
        <source>工资基础数据引入结果</source>
        <translation>工資基礎資料引入結果</translation>
    </message>
    <message>
        <source>Velmora提示</source>
        <translation>Velmora提示</translation>
    </message>
    <message>
        <source>没有找到引出工资基础数据所需要的模板文件，不能引出工资基础数据。</source>
        <translation>沒有找到引出工資基礎資料所需要的範本檔案，不能引出工資基礎資料。</translation>
    </message>
    <message>
        <source>引出数据库不存在，请重新选择。</source>
        <translation>引出資料庫不存在，請重新選擇。</translation>
    </message>
    <message>
        <source>引入数据库不存在，请重新选择。</source>
        <translation>引入資料庫不存在，請重新選擇。</translation>
    </message>
    <message>
        <source>至少要选择一个引出基础数据选项，请重新选择。</source>
        <translation>至少要選擇一個引出基礎資料選項，請重新選擇。</translation>
    </message>
    <message>
        <source>至少要选择一个引入基础数据选项，请重新选择。</source>
        <translation>至少要選擇一個引入基礎資料選項，請重新選擇。</translation>
    </message>
    <message>
        <source>引出职员时，建议同时引出</source>
        <translation>引出職員時，建議同時引出</translation>
    </message>
    <message>
        <source>引入职员时，建议同时引入</source>
        <translation>引入職員時，建議同時引入</translation>
    </message>
    <message>
        <source>, 需要重新选择吗？</source>
        <translation>，需要重新選擇嗎？</translation>
    </message>
    <message>
        <source>引出职员时，建议同时引出银行, 需要重新选择吗？</source>
        <translation>引出職員時，建議同時引出銀行，需要重新選擇嗎？</translation>
    </message>
    <message>
        <source>引出计算公式时，建议同时引出工资项目, 需要重新选择吗？</source>
        <translation>引出計算公式時，建議同時引出工資項目，需要重新選擇嗎？</translation>
    </message>
    <message>
        <source>引出扣零设置时，建议同时引出工资项目, 需要重新选择吗？</source>
        <translation>引出扣零設定時，建議同時引出工資項目，需要重新選擇嗎？</translation>
    </message>
    <message>
        <source>引出所得税设置时，建议同时引出工资项目, 需要重新选择吗？</source>
        <translation>引出所得稅設定時，建議同時引出工資項目，需要重新選擇嗎？</translation>
    </message>
    <message>
        <source>引入职员时，建议同时引入银行, 需要重新选择吗？</source>
        <translation>引入職員時，建議同時引入銀行，需要重新選擇嗎？</translation>
    </message>
    <message>
        <source>引入计算公式时，建议同时引入工资项目, 需要重新选择吗？</source>
        <translation>引入計算公式時，建議同時引入工資項目，需要重新選擇嗎？</translation>
    </message>
    <message>
        <source>引入扣零设置时，建议同时引入工资项目, 需要重新选择吗？</source>
        <translation>引入扣零設定時，建議同時引入工資項目，需要重新選擇嗎？</translation>
    </message>
    <message>
        <source>引入所得税设置时，建议同时引入工资项目, 需要重新选择吗？</source>
        <translation>引入所得稅設定時，建議同時引入工資項目，需要重新選擇嗎？</translation>
    </message>
    <message>
        <source>创建数据库时发生错误。</source>
        <translation>建立資料庫時發生錯誤。</translation>
    </message>
    <message>
        <source>此数据库的结构不符合标准。请重新选择。</source>
        <translation>此資料庫的結構不符合標準。請重新選擇。</translation>
    </message>
    <message>
        <source>开始时间为：</source>
        <translation>開始時間為：</translation>
    </message>
    <message>
        <source>结束时间为：</source>
        <translation>結束時間為：</translation>
    </message>
    <message>
        <source>所用时间为：</source>
        <translation>所用時間為：</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>分钟</source>
        <translation>分鐘</translation>
    </message>
    <message>
        <source>小时</source>
        <translation>小時</translation>
    </message>
    <message>
        <source>准备创建数据库：</source>
        <translation>準備建立資料庫：</translation>
    </message>
    <message>
        <source>创建数据库成功</source>
        <translation>建立資料庫成功</translation>
    </message>
    <message>
        <source>准备引出数据：</source>
        <translation>準備引出資料：</translation>
    </message>
    <message>
        <source>准备引入数据：</source>
        <translation>準備引入資料：</translation>
    </message>
    <message>
        <source>所有数据引出完成</source>
        <translation>所有資料引出完成</translation>
    </message>
    <message>
        <source>所有数据引入完成</source>
        <translation>所有資料引入完成</translation>
    </message>
    <message>
        <source>引数据数据库为：</source>
        <translation>引出資料庫為：</translation>
    </message>
    <message>
        <source>引出工资基础被用户终止！引出数据不成功。</source>
        <translation>引出工資基礎被使用者終止！引出資料不成功。</translation>
    </message>
    <message>
        <source>引入工资基础被用户终止！余下数据引入不能完成。</source>
        <translation>引入工資基礎被使用者終止！餘下資料引入不能完成。</translation>
    </message>
    <message>
        <source>没有要引出</source>
        <translation>沒有要引出</translation>
    </message>
    <message>
        <source>没有要引入</source>
        <translation>沒有要引入</translation>
    </message>
    <message>
        <source>的数据</source>
        <translation>的資料</translation>
    </message>
    <message>
        <source>引出</source>
        <translation>引出</translation>
    </message>
    <message>
        <source>引入</source>
        <translation>引入</translation>
    </message>
    <message>
        <source>总数为：</source>
        <translation>總數為：</translation>
    </message>
    <message>
        <source>成功数为：</source>
        <translation>成功數為：</translation>
    </message>
    <message>
        <source>错误数为：</source>
        <translation>錯誤數為：</translation>
    </message>
    <message>
        <source>没有要引出的基础属性项目数据</source>
        <translation>沒有要引出的基礎屬性項目資料</translation>
    </message>
    <message>
        <source>引出的基础属性项目总数为：</source>
        <translation>引出的基礎屬性項目總數為：</translation>
    </message>
    <message>
        <source>引出的基础属性项目成功数为：</source>
        <translation>引出的基礎屬性項目成功數為：</translation>
    </message>
    <message>
        <source>没有要引出职员的数据</source>
        <translation>沒有要引出職員的資料</translation>
    </message>
    <message>
        <source>引出职员总数为：</source>
        <translation>引出職員總數為：</translation>
    </message>
    <message>
        <source>引出职员成功数为：</source>
        <translation>引出職員成功數為：</translation>
    </message>
    <message>
        <source>没有要引出银行的数据</source>
        <translation>沒有要引出銀行的資料</translation>
    </message>
    <message>
        <source>引出银行总数为：</source>
        <translation>引出銀行總數為：</translation>
    </message>
    <message>
        <source>引出银行成功数为：</source>
        <translation>引出銀行成功數為：</translation>
    </message>
    <message>
        <source>没有要引出工资项目的数据</source>
        <translation>沒有要引出工資項目的資料</translation>
    </message>
    <message>
        <source>引出工资项目总数为：</source>
        <translation>引出工資項目總數為：</translation>
    </message>
    <message>
        <source>引出工资项目成功数为：</source>
        <translation>引出工資項目成功數為：</translation>
    </message>
    <message>
        <source>没有要引出计算公式的数据</source>
        <translation>沒有要引出計算公式的資料</translation>
    </message>
    <message>
        <source>引出计算公式总数为：</source>
        <translation>引出計算公式總數為：</translation>
    </message>
    <message>
        <source>引出计算公式成功数为：</source>
        <translation>引出計算公式成功數為：</translation>
    </message>
    <message>
        <source>没有要引出扣零设置的数据</source>
        <translation>沒有要引出扣零設定的資料</translation>
    </message>
    <message>
        <source>引出扣零设置总数为：</source>
        <translation>引出扣零設定總數為：</translation>
    </message>
    <message>
        <source>引出扣零设置成功数为：</source>
        <translation>引出扣零設定成功數為：</translation>
    </message>
    <message>
        <source>没有要引出所得税设置的数据</source>
        <translation>沒有要引出所得稅設定的資料</translation>
    </message>
    <message>
        <source>引出所得税设置总数为：</source>
        <translation>引出所得稅設定總數為：</translation>
    </message>
    <message>
        <source>引出所得税设置成功数为：</source>
        <translation>引出所得稅設定成功數為：</translation>
    </message>
    <message>
        <source>没有要引出辅助资料的数据</source>
        <translation>沒有要引出的輔助資料</translation>
    </message>
    <message>
        <source>引出辅助资料总数为：</source>
        <translation>引出輔助資料總數為：</translation>
    </message>
    <message>
        <source>引出辅助资料成功数为：</source>
        <translation>引出輔助資料成功數為：</translation>
    </message>
    <message>
        <source>没有要引出辅助资料类别的数据</source>
        <translation>沒有要引出的輔助資料類別</translation>
    </message>
    <message>
        <source>引出辅助资料类别总数为：</source>
        <translation>引出輔助資料類別總數為：</translation>
    </message>
    <message>
        <source>引出辅助资料类别成功数为：</source>
        <translation>引出輔助資料類別成功數為：</translation>
    </message>
    <message>
        <source>没有要引入职员的数据</source>
        <translation>沒有要引入職員的資料</translation>
    </message>
    <message>
        <source>引入职员总数为：</source>
        <translation>引入職員總數為：</translation>
    </message>
    <message>
        <source>引入职员成功数为：</source>
        <translation>引入職員成功數為：</translation>
    </message>
    <message>
        <source>引入职员错误数为：</source>
        <translation>引入職員錯誤數為：</translation>
    </message>
    <message>
        <source>没有要引入银行的数据</source>
        <translation>沒有要引入銀行的資料</translation>
    </message>
    <message>
        <source>引入银行总数为：</source>
        <translation>引入銀行總數為：</translation>
    </message>
    <message>
        <source>引入银行成功数为：</source>
        <translation>引入銀行成功數為：</translation>
    </message>
    <message>
        <source>引入银行错误数为：</source>
        <translation>引入銀行錯誤數為：</translation>
    </message>
    <message>
        <source>没有要引入工资项目的数据</source>
        <translation>沒有要引入工資項目的資料</translation>
    </message>
    <message>
        <source>引入工资项目总数为：</source>
        <translation>引入工資項目總數為：</translation>
    </message>
    <message>
        <source>引入工资项目成功数为：</source>
        <translation>引入工資項目成功數為：</translation>
    </message>
    <message>
        <source>引入工资项目错误数为：</source>
        <translation>引入工資項目錯誤數為：</translation>
    </message>
    <message>
        <source>没有要引入计算公式的数据</source>
        <translation>沒有要引入計算公式的資料</translation>
    </message>
    <message>
        <source>引入计算公式总数为：</source>
        <translation>引入計算公式總數為：</translation>
    </message>
    <message>
        <source>引入计算公式成功数为：</source>
        <translation>引入計算公式成功數為：</translation>
    </message>
    <message>
        <source>引入计算公式错误数为：</source>
        <translation>引入計算公式錯誤數為：</translation>
    </message>
    <message>
        <source>没有要引入扣零设置的数据</source>
        <translation>沒有要引入扣零設定的資料</translation>
    </message>
    <message>
        <source>引入扣零设置总数为：</source>
        <translation>引入扣零設定總數為：</translation>
    </message>
    <message>
        <source>引入扣零设置成功数为：</source>
        <translation>引入扣零設定成功數為：</translation>
    </message>
    <message>
        <source>引入扣零设置错误数为：</source>
        <translation>引入扣零設定錯誤數為：</translation>
    </message>
    <message>
        <source>没有要引入所得税设置的数据</source>
        <translation>沒有要引入所得稅設定的資料</translation>
    </message>
    <message>
        <source>引入所得税设置总数为：</source>
        <translation>引入所得稅設定總數為：</translation>
    </message>
    <message>
        <source>引入所得税设置成功数为：</source>
        <translation>引入所得稅設定成功數為：</translation>
    </message>
    <message>
        <source>引入所得税设置错误数为：</source>
        <translation>引入所得稅設定錯誤數為：</translation>
    </message>
    <message>
        <source>没有要引入辅助资料的数据</source>
        <translation>沒有要引入的輔助資料</translation>
    </message>
    <message>
        <source>引入辅助资料总数为：</source>
        <translation>引入輔助資料總數為：</translation>
    </message>
    <message>
        <source>引入辅助资料成功数为：</source>
        <translation>引入輔助資料成功數為：</translation>
    </message>
    <message>
        <source>引入辅助资料错误数为：</source>
        <translation>引入輔助資料錯誤數為：</translation>
    </message>
    <message>
        <source>没有要引入辅助资料类别的数据</source>
        <translation>沒有要引入的輔助資料類別</translation>
    </message>
    <message>
        <source>引入辅助资料类别总数为：</source>
        <translation>引入輔助資料類別總數為：</translation>
    </message>
    <message>
        <source>引入辅助资料类别成功数为：</source>
        <translation>引入輔助資料類別成功數為：</translation>
    </message>
    <message>
        <source>引入辅助资料类别错误数为：</source>
        <translation>引入輔助資料類別錯誤數為：</translation>
    </message>
    <message>
        <source>创建演示账套</source>
        <translation>建立示範帳套</translation>
    </message>
    <message>
        <source>选择账套文件</source>
        <translation>選擇帳套檔案</translation>
    </message>
    <message>
        <source>无</source>
        <translation>無</translation>
    </message>
    <message>
        <source>已登录：</source>
        <translation>已登入：</translation>
    </message>
    <message>
        <source>账套文件不存在，请重新选择。</source>
        <translation>帳套檔案不存在，請重新選擇。</translation>
    </message>
    <message>
        <source>账套文件名和用户名中不能含有分号。</source>
        <translation>帳套檔名和使用者名稱中不能含有分號。</translation>
    </message>
    <message>
        <source>没有找到帮助主题：</source>
        <translation>沒有找到說明主題：</translation>
    </message>
    <message>
        <source>错误号：</source>
        <translation>錯誤號：</translation>
    </message>
    <message>
        <source>来源：</source>
        <translation>來源：</translation>
    </message>
    <message>
        <source>自定义字段名称不合法：</source>
        <translation>自訂欄位名稱不合法：</translation>
    </message>
    <message>
        <source>选择部门</source>
        <translation>選擇部門</translation>
    </message>
    <message>
        <source>选择职员</source>
        <translation>選擇職員</translation>
    </message>
    <message>
        <source>查找</source>
        <translation>查找</translation>
    </message>
    <message>
        <source>代码</source>
        <translation>代碼</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>名稱</translation>
    </message>
    <message>
        <source>“%1”来自一次没有完成的引出，只含部分数据。</source>
        <translation>“%1”來自一次沒有完成的引出，只含部分資料。</translation>
    </message>
    <message>
        <source>引出数据库的连接字符串无效：%1。</source>
        <translation>引出資料庫的連線字串無效：%1。</translation>
    </message>
    <message>
        <source>找不到引出数据库的提供程序：连接字符串没有指定 %1。</source>
        <translation>找不到引出資料庫的提供程式：連線字串沒有指定 %1。</translation>
    </message>
    <message>
        <source>磁盘空间不足</source>
        <translation>磁碟空間不足</translation>
    </message>
    <message>
        <source>磁盘读写错误</source>
        <translation>磁碟讀寫錯誤</translation>
    </message>
    <message>
        <source>数据库是只读的</source>
        <translation>資料庫是唯讀的</translation>
    </message>
    <message>
        <source>数据库正被另一个程序使用</source>
        <translation>資料庫正被另一個程式使用</translation>
    </message>
    <message>
        <source>数据库已损坏</source>
        <translation>資料庫已損壞</translation>
    </message>
    <message>
        <source>内存不足</source>
        <translation>記憶體不足</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1（%2）</translation>
    </message>
    <message>
        <source>不能写入引出的数据库“%1”：%2。</source>
        <translation>不能寫入引出的資料庫“%1”：%2。</translation>
    </message>
    <message>
        <source>不能读取模板文件“%1”：%2。请重新安装本程序。</source>
        <translation>不能讀取範本檔案“%1”：%2。請重新安裝本程式。</translation>
    </message>
    <message>
        <source>没有指定引出的数据库。请选择一个文件。</source>
        <translation>沒有指定引出的資料庫。請選擇一個檔案。</translation>
    </message>
    <message>
        <source>不能在文件夹“%1”中创建引出的数据库：%2。</source>
        <translation>不能在資料夾“%1”中建立引出的資料庫：%2。</translation>
    </message>
    <message>
        <source>不能用新引出的数据替换“%1”：%2。</source>
        <translation>不能用新引出的資料取代“%1”：%2。</translation>
    </message>
    <message>
        <source>“%1”正被另一个程序写入，现在不能读取。请等它写完后再选择。</source>
        <translation>“%1”正被另一個程式寫入，現在不能讀取。請等它寫完後再選擇。</translation>
    </message>
    <message>
        <source>“%1”的一次写入被中断，旁边留有未完成的日志文件，数据可能不完整。请重新引出这个文件。</source>
        <translation>“%1”的一次寫入被中斷，旁邊留有未完成的日誌檔案，資料可能不完整。請重新引出這個檔案。</translation>
    </message>
    <message>
        <source>“%1”不是工资基础数据库，或已损坏。</source>
        <translation>“%1”不是工資基礎資料庫，或已損壞。</translation>
    </message>
    <message>
        <source>不能读取文件“%1”：%2。</source>
        <translation>不能讀取檔案“%1”：%2。</translation>
    </message>
    <message>
        <source>不能打开引出数据库“%1”：%2。</source>
        <translation>不能開啟引出資料庫“%1”：%2。</translation>
    </message>
    <message>
        <source>“%1”是其他程序的数据库，不是工资基础数据库。请重新选择。</source>
        <translation>“%1”是其他程式的資料庫，不是工資基礎資料庫。請重新選擇。</translation>
    </message>
    <message>
        <source>找不到文件“%1”。请检查文件名和路径。</source>
        <translation>找不到檔案“%1”。請檢查檔名和路徑。</translation>
    </message>
    <message>
        <source>“%1”是引出所用的模板文件，不能作为引出的数据库。请另选一个文件。</source>
        <translation>“%1”是引出所用的範本檔案，不能作為引出的資料庫。請另選一個檔案。</translation>
    </message>
    <message>
        <source>“%1”是当前账套的数据库文件，不能作为引出的数据库。请另选一个文件。</source>
        <translation>“%1”是目前帳套的資料庫檔案，不能作為引出的資料庫。請另選一個檔案。</translation>
    </message>
    <message>
        <source>“%1”是当前账套数据库的附属文件，不能作为引出的数据库。请另选一个文件。</source>
        <translation>“%1”是目前帳套資料庫的附屬檔案，不能作為引出的資料庫。請另選一個檔案。</translation>
    </message>
    <message>
        <source>工作组信息文件“%1”缺失或不能读取。请重新安装本程序。</source>
        <translation>工作群組資訊檔案“%1”遺失或不能讀取。請重新安裝本程式。</translation>
    </message>
    <message>
        <source>“%1”不是有效的工作组信息文件。请重新安装本程序。</source>
        <translation>“%1”不是有效的工作群組資訊檔案。請重新安裝本程式。</translation>
    </message>
    <message>
        <source>工作组账户“%1”没有打开引出数据库所需的权限。请重新安装本程序。</source>
        <translation>工作群組帳戶“%1”沒有開啟引出資料庫所需的權限。請重新安裝本程式。</translation>
    </message>
    <message>
        <source>工作组信息文件“%1”中没有这个账户，或密码不对。请检查设置中的工作组密码。</source>
        <translation>工作群組資訊檔案“%1”中沒有這個帳戶，或密碼不對。請檢查設定中的工作群組密碼。</translation>
    </message>
    <message>
        <source>字段 %1 的值为空（Null），不能引出。</source>
        <translation>欄位 %1 的值為空（Null），不能引出。</translation>
    </message>
    <message>
        <source>字段 %1 的值“%2”不能转换为数字，不能引出。</source>
        <translation>欄位 %1 的值“%2”不能轉換為數字，不能引出。</translation>
    </message>
    <message>
        <source>字段 %1 的值超出了允许的范围，不能引出。</source>
        <translation>欄位 %1 的值超出了允許的範圍，不能引出。</translation>
    </message>
    <message>
        <source>字段 %1 的值“%2”不是数字，不能引出。</source>
        <translation>欄位 %1 的值“%2”不是數字，不能引出。</translation>
    </message>
    <message>
        <source>自定义字段名称“%1”不合法，不能引出：名称须以 F_ 开头，其后只能是字母、数字或下划线，最多 %2 个字符。请在账套中改正这个名称。</source>
        <translation>自訂欄位名稱“%1”不合法，不能引出：名稱須以 F_ 開頭，其後只能是字母、數字或底線，最多 %2 個字元。請在帳套中改正這個名稱。</translation>
    </message>
    <message>
        <source>（%1，第 %2 条记录）</source>
        <translation>（%1，第 %2 筆記錄）</translation>
    </message>
    <message>
        <source>基础属性项目</source>
        <translation>基礎屬性項目</translation>
    </message>
    <message>
        <source>明细</source>
        <translation>明細</translation>
    </message>
    <message>
        <source>职员明细</source>
        <translation>職員明細</translation>
    </message>
    <message>
        <source>银行明细</source>
        <translation>銀行明細</translation>
    </message>
    <message>
        <source>税率表</source>
        <translation>稅率表</translation>
    </message>
    <message>
        <source>税率表级次</source>
        <translation>稅率表級次</translation>
    </message>
    <message>
        <source>所得税项目</source>
        <translation>所得稅項目</translation>
    </message>
    <message>
        <source>所得税项目构成</source>
        <translation>所得稅項目構成</translation>
    </message>
    <message>
        <source>辅助资料</source>
        <translation>輔助資料</translation>
    </message>
    <message>
        <source>辅助资料类别</source>
        <translation>輔助資料類別</translation>
    </message>
    <message>
        <source>停止前已引出%1：%2</source>
        <translation>停止前已引出%1：%2</translation>
    </message>
    <message>
        <source>超出了磁盘配额</source>
        <translation>超出了磁碟配額</translation>
    </message>
    <message>
        <source>没有访问权限</source>
        <translation>沒有存取權限</translation>
    </message>
    <message>
        <source>文件系统是只读的</source>
        <translation>檔案系統是唯讀的</translation>
    </message>
    <message>
        <source>文件或文件夹不存在</source>
        <translation>檔案或資料夾不存在</translation>
    </message>
    <message>
        <source>值为空（Null），不能使用。</source>
        <translation>值為空（Null），不能使用。</translation>
    </message>
    <message>
        <source>值“%1”不能转换为是或否（类型不匹配）。</source>
        <translation>值“%1”不能轉換為是或否（類型不符）。</translation>
    </message>
    <message>
        <source>值的类型不对（类型不匹配）。</source>
        <translation>值的類型不對（類型不符）。</translation>
    </message>
    <message>
        <source>值超出了允许的范围（溢出）。</source>
        <translation>值超出了允許的範圍（溢位）。</translation>
    </message>
    <message>
        <source>表 %1 第 %2 条记录（%3）：%4</source>
        <translation>表 %1 第 %2 筆記錄（%3）：%4</translation>
    </message>
    <message>
        <source>停止前已引入%1：%2</source>
        <translation>停止前已引入%1：%2</translation>
    </message>
    <message>
        <source>列 %1 的值为空（Null），不能引入。</source>
        <translation>欄 %1 的值為空（Null），不能引入。</translation>
    </message>
    <message>
        <source>引出已被停止!</source>
        <translation>引出已被停止!</translation>
    </message>
    <message>
        <source>引出没有完成!</source>
        <translation>引出沒有完成!</translation>
    </message>
    <message>
        <source>仍要引入其中的数据吗？</source>
        <translation>仍要引入其中的資料嗎？</translation>
    </message>
    <message>
        <source>引入已被停止!</source>
        <translation>引入已被停止!</translation>
    </message>
    <message>
        <source>引入没有完成!</source>
        <translation>引入沒有完成!</translation>
    </message>
    <message>
        <source>数据库文件不能打开</source>
        <translation>資料庫檔案不能開啟</translation>
    </message>
    <message>
        <source>与数据库服务器的连接已中断</source>
        <translation>與資料庫伺服器的連線已中斷</translation>
    </message>
    <message>
        <source>账套“%1”不能读写：%2（%3）</source>
        <translation>帳套“%1”不能讀寫：%2（%3）</translation>
    </message>
    <message>
        <source>“%1”含有工资基础数据库中不应有的对象（%2），不能引入。</source>
        <translation>“%1”含有工資基礎資料庫中不應有的物件（%2），不能引入。</translation>
    </message>
    <message>
        <source>“%1”为一类数据定义了 %2 个自定义字段，多于允许的 %3 个，不能引入。</source>
        <translation>“%1”為一類資料定義了 %2 個自訂欄位，多於允許的 %3 個，不能引入。</translation>
    </message>
    <message>
        <source>返回修改</source>
        <translation>返回修改</translation>
    </message>
    <message>
        <source>继续引出</source>
        <translation>繼續引出</translation>
    </message>
    <message>
        <source>继续引入</source>
        <translation>繼續引入</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>是(&amp;Y)</source>
        <translation>是(&amp;Y)</translation>
    </message>
    <message>
        <source>否(&amp;N)</source>
        <translation>否(&amp;N)</translation>
    </message>
    <message>
        <source>%1：%2/%3，已用 %4</source>
        <translation>%1：%2/%3，已用 %4</translation>
    </message>
    <message>
        <source>，本项约剩 %1</source>
        <translation>，本項約剩 %1</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>說明</translation>
    </message>
    <message>
        <source>未知的命令“%1”</source>
        <translation>未知的命令「%1」</translation>
    </message>
    <message>
        <source>缺少 --%1</source>
        <translation>缺少 --%1</translation>
    </message>
    <message>
        <source>多余的参数“%1”</source>
        <translation>多餘的參數「%1」</translation>
    </message>
    <message>
        <source>缺少参数</source>
        <translation>缺少參數</translation>
    </message>
    <message>
        <source>没有文件 %1</source>
        <translation>沒有檔案 %1</translation>
    </message>
    <message>
        <source>%1 是文件夹，不是文件</source>
        <translation>%1 是資料夾，不是檔案</translation>
    </message>
    <message>
        <source>用法见“paview %1 --help”。</source>
        <translation>用法見「paview %1 --help」。</translation>
    </message>
    <message>
        <source>--category 须是整数，不能是“%1”</source>
        <translation>--category 須是整數，不能是「%1」</translation>
    </message>
    <message>
        <source>--kinds 中有未知的数据种类“%1”（可用 %2 或 all）</source>
        <translation>--kinds 中有未知的資料種類「%1」（可用 %2 或 all）</translation>
    </message>
    <message>
        <source>不能读取账套 %1：%2</source>
        <translation>不能讀取帳套 %1：%2</translation>
    </message>
    <message>
        <source>账套地址中不能含有分号（;）</source>
        <translation>帳套位址中不能含有分號（;）</translation>
    </message>
    <message>
        <source>没有账套 %1</source>
        <translation>沒有帳套 %1</translation>
    </message>
    <message>
        <source>%1 是文件夹，不是账套文件</source>
        <translation>%1 是資料夾，不是帳套檔案</translation>
    </message>
    <message>
        <source>账套路径中不能含有分号（;）：%1</source>
        <translation>帳套路徑中不能含有分號（;）：%1</translation>
    </message>
    <message>
        <source>不能写入语句记录 %1：%2</source>
        <translation>不能寫入語句紀錄 %1：%2</translation>
    </message>
    <message>
        <source>没有文件夹 %1，不能写入交换文件</source>
        <translation>沒有資料夾 %1，不能寫入交換檔案</translation>
    </message>
    <message>
        <source>--sql-log 与 --to 指定了同一个文件；请另选语句记录文件</source>
        <translation>--sql-log 與 --to 指定了同一個檔案；請另選語句紀錄檔案</translation>
    </message>
    <message>
        <source>加上 --accept-incomplete 可引入其中已有的部分。</source>
        <translation>加上 --accept-incomplete 可引入其中已有的部分。</translation>
    </message>
    <message>
        <source>--%1 须是 0 到 %2 之间的整数，不能是“%3”</source>
        <translation>--%1 須是 0 到 %2 之間的整數，不能是「%3」</translation>
    </message>
    <message>
        <source>--%1 用于演示账套；请加上 --demo</source>
        <translation>--%1 用於示範帳套；請加上 --demo</translation>
    </message>
    <message>
        <source>缺少操作（create）</source>
        <translation>缺少操作（create）</translation>
    </message>
    <message>
        <source>未知的操作“%1”（create）</source>
        <translation>未知的操作「%1」（create）</translation>
    </message>
    <message>
        <source>语句记录不完整</source>
        <translation>語句紀錄不完整</translation>
    </message>
    <message>
        <source>%1：交换数据库通过了结构检查</source>
        <translation>%1：交換資料庫通過了結構檢查</translation>
    </message>
    <message>
        <source>“%1”不是可用的语言（CHS、CHT、EN）</source>
        <translation>「%1」不是可用的語言（CHS、CHT、EN）</translation>
    </message>
    <message>
        <source>正在创建账套</source>
        <translation>正在建立帳套</translation>
    </message>
    <message>
        <source>已停止，没有创建账套</source>
        <translation>已停止，沒有建立帳套</translation>
    </message>
    <message>
        <source>已创建演示账套：%1</source>
        <translation>已建立示範帳套：%1</translation>
    </message>
    <message>
        <source>已创建账套：%1</source>
        <translation>已建立帳套：%1</translation>
    </message>
    <message>
        <source>--passphrase-file 须与 --encrypt 一起使用</source>
        <translation>--passphrase-file 須與 --encrypt 一起使用</translation>
    </message>
    <message>
        <source>--to 与要读取的文件是同一个文件；请另选一个文件</source>
        <translation>--to 與要讀取的檔案是同一個檔案；請另選一個檔案</translation>
    </message>
    <message>
        <source>%1 已经是加密的交换文件</source>
        <translation>%1 已經是加密的交換檔案</translation>
    </message>
    <message>
        <source>%1：已加密写入 %2</source>
        <translation>%1：已加密寫入 %2</translation>
    </message>
    <message>
        <source>%1 不是加密的交换文件</source>
        <translation>%1 不是加密的交換檔案</translation>
    </message>
    <message>
        <source>%1：已解密写入 %2</source>
        <translation>%1：已解密寫入 %2</translation>
    </message>
    <message>
        <source>密码不能为空</source>
        <translation>密碼不能為空</translation>
    </message>
    <message>
        <source>不能读取密码文件 %1：%2</source>
        <translation>不能讀取密碼檔案 %1：%2</translation>
    </message>
    <message>
        <source>密码文件 %1 超过 %2 字节</source>
        <translation>密碼檔案 %1 超過 %2 位元組</translation>
    </message>
    <message>
        <source>需要密码：加上 --passphrase-file FILE，或设置环境变量 PAVIEW_PASSPHRASE</source>
        <translation>需要密碼：加上 --passphrase-file FILE，或設定環境變數 PAVIEW_PASSPHRASE</translation>
    </message>
    <message>
        <source>密码不能打开加密的交换文件“%1”：密码不对，或文件头已被改动。</source>
        <translation>密碼不能開啟加密的交換檔案“%1”：密碼不對，或檔案頭已被改動。</translation>
    </message>
    <message>
        <source>加密的交换文件“%1”不完整：文件被截断了。</source>
        <translation>加密的交換檔案“%1”不完整：檔案被截斷了。</translation>
    </message>
    <message>
        <source>加密的交换文件“%1”已被改动或已损坏，不能打开。</source>
        <translation>加密的交換檔案“%1”已被改動或已損壞，不能開啟。</translation>
    </message>
    <message>
        <source>“%1”是本程序不认识的加密交换文件格式（版本 %2），不能打开。</source>
        <translation>“%1”是本程式不認識的加密交換檔案格式（版本 %2），不能開啟。</translation>
    </message>
    <message>
        <source>不能启动加密程序库。</source>
        <translation>不能啟動加密程式庫。</translation>
    </message>
    <message>
        <source>请为加密的交换文件设置密码。没有这个密码，谁也不能打开它。</source>
        <translation>請為加密的交換檔案設定密碼。沒有這個密碼，誰也不能開啟它。</translation>
    </message>
    <message>
        <source>“%1”是加密的交换文件。请输入它的密码。</source>
        <translation>“%1”是加密的交換檔案。請輸入它的密碼。</translation>
    </message>
    <message>
        <source>两次输入的密码不一致。</source>
        <translation>兩次輸入的密碼不一致。</translation>
    </message>
    <message>
        <source>工资数据服务不能试运行引入。</source>
        <translation>工資資料服務不能試運行引入。</translation>
    </message>
    <message>
        <source>账套中已有此记录</source>
        <translation>帳套中已有此記錄</translation>
    </message>
    <message>
        <source>账套不能保存字段 %1 的值“%2”</source>
        <translation>帳套不能保存欄位 %1 的值「%2」</translation>
    </message>
    <message>
        <source>另一个引入同时写入了此记录</source>
        <translation>另一個引入同時寫入了此記錄</translation>
    </message>
    <message>
        <source>其他原因</source>
        <translation>其他原因</translation>
    </message>
    <message>
        <source>其他原因：%1</source>
        <translation>其他原因：%1</translation>
    </message>
    <message>
        <source>类别</source>
        <translation>類別</translation>
    </message>
    <message>
        <source>原因</source>
        <translation>原因</translation>
    </message>
    <message>
        <source>不能写入报告文件“%1”：%2</source>
        <translation>不能寫入報告檔案「%1」：%2</translation>
    </message>
    <message>
        <source>试运行（不保存）：引入的数据不会留在账套中</source>
        <translation>試運行（不保存）：引入的資料不會留在帳套中</translation>
    </message>
    <message>
        <source>试运行结束：账套没有任何改动</source>
        <translation>試運行結束：帳套沒有任何改動</translation>
    </message>
    <message>
        <source>没有被拒绝的记录。</source>
        <translation>沒有被拒絕的記錄。</translation>
    </message>
    <message>
        <source>保存未引入的记录</source>
        <translation>保存未引入的記錄</translation>
    </message>
    <message>
        <source>账套中没有它引用的部门“%1”</source>
        <translation>帳套中沒有它引用的部門「%1」</translation>
    </message>
    <message>
        <source>已引入，但账套中没有它引用的部门“%1”，引入时未带此引用</source>
        <translation>已引入，但帳套中沒有它引用的部門「%1」，引入時未帶此引用</translation>
    </message>
    <message>
        <source>账套中没有它引用的银行“%1”</source>
        <translation>帳套中沒有它引用的銀行「%1」</translation>
    </message>
    <message>
        <source>已引入，但账套中没有它引用的银行“%1”，引入时未带此引用</source>
        <translation>已引入，但帳套中沒有它引用的銀行「%1」，引入時未帶此引用</translation>
    </message>
    <message>
        <source>账套中没有它引用的辅助资料类别“%1”</source>
        <translation>帳套中沒有它引用的輔助資料類別「%1」</translation>
    </message>
    <message>
        <source>已引入，但账套中没有它引用的辅助资料类别“%1”，引入时未带此引用</source>
        <translation>已引入，但帳套中沒有它引用的輔助資料類別「%1」，引入時未帶此引用</translation>
    </message>
    <message>
        <source>账套中没有它引用的辅助资料“%1”</source>
        <translation>帳套中沒有它引用的輔助資料「%1」</translation>
    </message>
    <message>
        <source>已引入，但账套中没有它引用的辅助资料“%1”，引入时未带此引用</source>
        <translation>已引入，但帳套中沒有它引用的輔助資料「%1」，引入時未帶此引用</translation>
    </message>
    <message>
        <source>账套中没有它引用的工资项目“%1”</source>
        <translation>帳套中沒有它引用的工資項目「%1」</translation>
    </message>
    <message>
        <source>已引入，但账套中没有它引用的工资项目“%1”，引入时未带此引用</source>
        <translation>已引入，但帳套中沒有它引用的工資項目「%1」，引入時未帶此引用</translation>
    </message>
    <message>
        <source>账套中没有它引用的所得税项目“%1”</source>
        <translation>帳套中沒有它引用的所得稅項目「%1」</translation>
    </message>
    <message>
        <source>已引入，但账套中没有它引用的所得税项目“%1”，引入时未带此引用</source>
        <translation>已引入，但帳套中沒有它引用的所得稅項目「%1」，引入時未帶此引用</translation>
    </message>
    <message>
        <source>账套中没有它引用的税率表“%1”</source>
        <translation>帳套中沒有它引用的稅率表「%1」</translation>
    </message>
    <message>
        <source>已引入，但账套中没有它引用的税率表“%1”，引入时未带此引用</source>
        <translation>已引入，但帳套中沒有它引用的稅率表「%1」，引入時未帶此引用</translation>
    </message>
    <message>
        <source>没有文件夹 %1，不能写入报告文件</source>
        <translation>沒有資料夾 %1，不能寫入報告檔案</translation>
    </message>
    <message>
        <source>--report 与 --from 指定了同一个文件；请另选报告文件</source>
        <translation>--report 與 --from 指定了同一個檔案；請另選報告檔案</translation>
    </message>
    <message>
        <source>账套“%1”不能打开：%2</source>
        <translation>帳套“%1”不能開啟：%2</translation>
    </message>
    <message>
        <source>账套“%1”不能写入：%2。</source>
        <translation>帳套“%1”不能寫入：%2。</translation>
    </message>
    <message>
        <source>“%1”不能用作账套：%2</source>
        <translation>“%1”不能用作帳套：%2</translation>
    </message>
    <message>
        <source>这个文件夹不能存放文件</source>
        <translation>這個資料夾不能存放檔案</translation>
    </message>
    <message>
        <source>“%1”是文件夹，不是普通文件。</source>
        <translation>“%1”是資料夾，不是一般檔案。</translation>
    </message>
    <message>
        <source>“%1”是设备文件，不是普通文件。</source>
        <translation>“%1”是裝置檔案，不是一般檔案。</translation>
    </message>
    <message>
        <source>“%1”是管道（FIFO），不是普通文件。</source>
        <translation>“%1”是管道（FIFO），不是一般檔案。</translation>
    </message>
    <message>
        <source>“%1”不是普通文件。</source>
        <translation>“%1”不是一般檔案。</translation>
    </message>
    <message>
        <source>“%1”已存在，但不能读取（%2），不能替换它。请另选一个文件。</source>
        <translation>“%1”已存在，但不能讀取（%2），不能取代它。請另選一個檔案。</translation>
    </message>
    <message>
        <source>“%1”已存在，但不是工资基础数据库文件，不能替换它。请另选一个文件。</source>
        <translation>“%1”已存在，但不是工資基礎資料庫檔案，不能取代它。請另選一個檔案。</translation>
    </message>
    <message>
        <source>“%1”已存在，但不是文本文件，不能替换它。请另选一个文件。</source>
        <translation>“%1”已存在，但不是文字檔案，不能取代它。請另選一個檔案。</translation>
    </message>
    <message>
        <source>%1请另选一个文件。</source>
        <translation>%1請另選一個檔案。</translation>
    </message>
    <message>
        <source>已引出的部分数据另存为：</source>
        <translation>已引出的部分資料另存為：</translation>
    </message>
    <message>
        <source>引出已被停止，已引出的数据不完整。
要把这部分数据另存为“%1”吗？原来的文件不会改变。</source>
        <translation>引出已被停止，已引出的資料不完整。
要把這部分資料另存為“%1”嗎？原來的檔案不會改變。</translation>
    </message>
    <message>
        <source>不保留</source>
        <translation>不保留</translation>
    </message>
    <message>
        <source>另存部分数据</source>
        <translation>另存部分資料</translation>
    </message>
    <message>
        <source>--jet-codepage 须是 1 至 65535 的代码页编号</source>
        <translation>--jet-codepage 須是 1 至 65535 的代碼頁編號</translation>
    </message>
    <message>
        <source>%1：读作 %2</source>
        <translation>%1：讀作 %2</translation>
    </message>
    <message>
        <source>%1 不是 Jet 3 或 Jet 4 文件</source>
        <translation>%1 不是 Jet 3 或 Jet 4 檔案</translation>
    </message>
    <message>
        <source>%1：已转换写入 %2</source>
        <translation>%1：已轉換寫入 %2</translation>
    </message>
    <message>
        <source>“%1”不是 Jet 3 或 Jet 4 数据库。</source>
        <translation>「%1」不是 Jet 3 或 Jet 4 資料庫。</translation>
    </message>
    <message>
        <source>“%1”超过 Jet 数据库可有的大小，不能读取。</source>
        <translation>「%1」超過 Jet 資料庫可有的大小，不能讀取。</translation>
    </message>
    <message>
        <source>“%1”的长度（%2 字节）不是整页（每页 %3 字节）：文件不完整，可能被截断。</source>
        <translation>「%1」的長度（%2 位元組）不是整頁（每頁 %3 位元組）：檔案不完整，可能被截斷。</translation>
    </message>
    <message>
        <source>“%1”引用了第 %2 页，但文件只有 %3 页：文件不完整，可能被截断。</source>
        <translation>「%1」引用了第 %2 頁，但檔案只有 %3 頁：檔案不完整，可能被截斷。</translation>
    </message>
    <message>
        <source>不能按代码页 %2 读取“%1”中的文字。</source>
        <translation>不能按代碼頁 %2 讀取「%1」中的文字。</translation>
    </message>
    <message>
        <source>“%1”的表目录已损坏。</source>
        <translation>「%1」的表目錄已損壞。</translation>
    </message>
    <message>
        <source>“%1”中没有表 %2，不是完整的工资基础数据库。</source>
        <translation>「%1」中沒有表 %2，不是完整的工資基礎資料庫。</translation>
    </message>
    <message>
        <source>“%1”中有多个名为 %2 的表（不分大小写）。</source>
        <translation>「%1」中有多個名為 %2 的表（不分大小寫）。</translation>
    </message>
    <message>
        <source>“%1”中表 %2 的定义已损坏。</source>
        <translation>「%1」中表 %2 的定義已損壞。</translation>
    </message>
    <message>
        <source>“%1”中表 %2 的页面分配表缺失或已损坏。</source>
        <translation>「%1」中表 %2 的頁面分配表缺失或已損壞。</translation>
    </message>
    <message>
        <source>“%1”中表 %2 的页面分配表所列第 %3 页不是该表的数据页：文件已损坏。</source>
        <translation>「%1」中表 %2 的頁面分配表所列第 %3 頁不是該表的資料頁：檔案已損壞。</translation>
    </message>
    <message>
        <source>“%1”中表 %2 第 %3 页上的记录已损坏。</source>
        <translation>「%1」中表 %2 第 %3 頁上的記錄已損壞。</translation>
    </message>
    <message>
        <source>“%1”中表 %2 应有 %3 条记录，实际读到 %4 条：文件已损坏或不完整。</source>
        <translation>「%1」中表 %2 應有 %3 條記錄，實際讀到 %4 條：檔案已損壞或不完整。</translation>
    </message>
    <message>
        <source>“%1”中表 %2 有多个名为 %3 的字段（不分大小写）。</source>
        <translation>「%1」中表 %2 有多個名為 %3 的欄位（不分大小寫）。</translation>
    </message>
    <message>
        <source>“%1”中表 %2 的字段 %3 是 %4 类型，工资基础数据库没有这种字段。</source>
        <translation>「%1」中表 %2 的欄位 %3 是 %4 類型，工資基礎資料庫沒有這種欄位。</translation>
    </message>
    <message>
        <source>“%1”中表 %2 字段 %3 的长文本已损坏（页面链断开、循环或与记录的长度不符）。</source>
        <translation>「%1」中表 %2 欄位 %3 的長文字已損壞（頁面鏈斷開、循環或與記錄的長度不符）。</translation>
    </message>
    <message>
        <source>“%1”中表 %2 字段 %3 的长文本超过允许的长度。</source>
        <translation>「%1」中表 %2 欄位 %3 的長文字超過允許的長度。</translation>
    </message>
    <message>
        <source>“%1”中表 %2 字段 %3 的文字不能按代码页 %4 读取；文件头所记的代码页可能不对，可另选代码页再读。</source>
        <translation>「%1」中表 %2 欄位 %3 的文字不能按代碼頁 %4 讀取；檔案頭所記的代碼頁可能不對，可另選代碼頁再讀。</translation>
    </message>
    <message>
        <source>“%1”中表 %2 字段 %3 的文字不是有效的 Unicode 文字。</source>
        <translation>「%1」中表 %2 欄位 %3 的文字不是有效的 Unicode 文字。</translation>
    </message>
    <message>
        <source>“%1”中表 %2 字段 %3 有一个不是数的数值。</source>
        <translation>「%1」中表 %2 欄位 %3 有一個不是數的數值。</translation>
    </message>
    <message>
        <source>“%1”中表 %2 字段 %3 有一个不在 100 至 9999 年间的日期。</source>
        <translation>「%1」中表 %2 欄位 %3 有一個不在 100 至 9999 年間的日期。</translation>
    </message>
    <message>
        <source>不能由“%1”生成交换数据库：%2。</source>
        <translation>不能由「%1」產生交換資料庫：%2。</translation>
    </message>
    <message>
        <source>读取 Jet 文件“%1”的程序给出了无法识别的结果。</source>
        <translation>讀取 Jet 檔案「%1」的程式給出了無法識別的結果。</translation>
    </message>
    <message>
        <source>读取 Jet 文件“%1”的程序输出不完整，文件没有读入。</source>
        <translation>讀取 Jet 檔案「%1」的程式輸出不完整，檔案沒有讀入。</translation>
    </message>
    <message>
        <source>读取 Jet 文件“%1”的程序不能读取它：%2。</source>
        <translation>讀取 Jet 檔案「%1」的程式不能讀取它：%2。</translation>
    </message>
    <message>
        <source>Jet 4 文件</source>
        <translation>Jet 4 檔案</translation>
    </message>
    <message>
        <source>Jet 3 文件（代码页 %1）</source>
        <translation>Jet 3 檔案（代碼頁 %1）</translation>
    </message>
    <message>
        <source>不能启动读取 Jet 文件的程序“%1”：%2。</source>
        <translation>不能啟動讀取 Jet 檔案的程式「%1」：%2。</translation>
    </message>
    <message>
        <source>读取 Jet 文件“%1”得到的数据超过 %2 MB，已中止读取，文件没有读入。</source>
        <translation>讀取 Jet 檔案「%1」得到的資料超過 %2 MB，已中止讀取，檔案沒有讀入。</translation>
    </message>
    <message>
        <source>读取 Jet 文件“%1”所需内存超过 %2 MB，已中止读取，文件没有读入。</source>
        <translation>讀取 Jet 檔案「%1」所需記憶體超過 %2 MB，已中止讀取，檔案沒有讀入。</translation>
    </message>
    <message>
        <source>读取 Jet 文件“%1”超过 %2 秒仍未完成，已中止读取，文件没有读入。</source>
        <translation>讀取 Jet 檔案「%1」超過 %2 秒仍未完成，已中止讀取，檔案沒有讀入。</translation>
    </message>
    <message>
        <source>已停止读取 Jet 文件“%1”。</source>
        <translation>已停止讀取 Jet 檔案「%1」。</translation>
    </message>
    <message>
        <source>读取 Jet 文件“%1”的程序异常终止，文件没有读入；文件可能已损坏。</source>
        <translation>讀取 Jet 檔案「%1」的程式異常終止，檔案沒有讀入；檔案可能已損壞。</translation>
    </message>
    <message>
        <source>按文件头</source>
        <translation>按檔案頭</translation>
    </message>
    <message>
        <source>936 简体中文（GBK）</source>
        <translation>936 簡體中文（GBK）</translation>
    </message>
    <message>
        <source>950 繁体中文（Big5）</source>
        <translation>950 繁體中文（Big5）</translation>
    </message>
    <message>
        <source>1252 西欧</source>
        <translation>1252 西歐</translation>
    </message>
    <message>
        <source>932 日文</source>
        <translation>932 日文</translation>
    </message>
    <message>
        <source>949 韩文</source>
        <translation>949 韓文</translation>
    </message>
    <message>
        <source>读作 %1</source>
        <translation>讀作 %1</translation>
    </message>
    <message>
        <source>“%1”不是工资账套（可能是交换文件或其他程序的数据库），不能登录。</source>
        <translation>“%1”不是工資帳套（可能是交換檔案或其他程式的資料庫），不能登入。</translation>
    </message>
    <message>
        <source>不能登录账套“%1”：%2</source>
        <translation>不能登入帳套“%1”：%2</translation>
    </message>
    <message>
        <source>账套文件 (*.db)</source>
        <translation>帳套檔案 (*.db)</translation>
    </message>
    <message>
        <source>全部类别（未选择工资类别）</source>
        <translation>全部類別（未選擇工資類別）</translation>
    </message>
    <message>
        <source>本账套没有这个工资类别</source>
        <translation>本帳套沒有這個工資類別</translation>
    </message>
    <message>
        <source>账套：</source>
        <translation>帳套：</translation>
    </message>
    <message>
        <source>基础数据库：</source>
        <translation>基礎資料庫：</translation>
    </message>
    <message>
        <source>打印时间：</source>
        <translation>列印時間：</translation>
    </message>
    <message>
        <source>CSV 文件 (*.csv)</source>
        <translation>CSV 檔案 (*.csv)</translation>
    </message>
    <message>
        <source>数据库文件 (*.mdb)</source>
        <translation>資料庫檔案 (*.mdb)</translation>
    </message>
    <message>
        <source>所有文件 (*)</source>
        <translation>所有檔案 (*)</translation>
    </message>
    <message>
        <source>预览完毕，未保存任何数据。</source>
        <translation>預覽完畢，未儲存任何資料。</translation>
    </message>
    <message>
        <source>--sql-log 不能与 --encrypt 一起使用：语句记录会以明文写出加密文件的每一行数据</source>
        <translation>--sql-log 不能與 --encrypt 一起使用：語句記錄會以明文寫出加密檔案的每一行資料</translation>
    </message>
    <message>
        <source>“%1”有 %2 MB，超过了加密的交换文件能容纳的 %3 MB，不能加密。</source>
        <translation>“%1”有 %2 MB，超過了加密的交換檔案能容納的 %3 MB，不能加密。</translation>
    </message>
    <message>
        <source>加密的交换文件“%1”解密后有 %2 MB，超过了能在内存中打开的 %3 MB，不能打开。</source>
        <translation>加密的交換檔案“%1”解密後有 %2 MB，超過了能在記憶體中開啟的 %3 MB，不能開啟。</translation>
    </message>
    <message>
        <source>设置了环境变量 PAVIEW_PASSPHRASE，却没有 --encrypt：要加密请加上 --encrypt</source>
        <translation>設定了環境變數 PAVIEW_PASSPHRASE，卻沒有 --encrypt：要加密請加上 --encrypt</translation>
    </message>
    <message>
        <source>加密的交换文件 %1 的密码：</source>
        <translation>加密的交換檔案 %1 的密碼：</translation>
    </message>
    <message>
        <source>请为加密的交换文件 %1 设置密码：</source>
        <translation>請為加密的交換檔案 %1 設定密碼：</translation>
    </message>
    <message>
        <source>再次输入密码：</source>
        <translation>再次輸入密碼：</translation>
    </message>
    <message>
        <source>警告：这个密码强度弱，别人很容易猜出；文件照样加密。请考虑改用更长、不常见的词组。</source>
        <translation>警告：這個密碼強度弱，別人很容易猜出；檔案照樣加密。請考慮改用更長、不常見的詞組。</translation>
    </message>
    <message>
        <source>不能在终端上读取密码：%1</source>
        <translation>不能在終端機上讀取密碼：%1</translation>
    </message>
    <message>
        <source>没有输入密码，已停止</source>
        <translation>沒有輸入密碼，已停止</translation>
    </message>
    <message>
        <source>密码超过 %1 字节</source>
        <translation>密碼超過 %1 位元組</translation>
    </message>
    <message>
        <source>密码强度：弱。别人很容易猜出这个密码；请用更长、不常见的词组。</source>
        <translation>密碼強度：弱。別人很容易猜出這個密碼；請用更長、不常見的詞組。</translation>
    </message>
    <message>
        <source>密码强度：中。</source>
        <translation>密碼強度：中。</translation>
    </message>
    <message>
        <source>密码强度：强。</source>
        <translation>密碼強度：強。</translation>
    </message>
    <message>
        <source>“%1”不是加密的交换文件，也不是交换文件。</source>
        <translation>“%1”不是加密的交換檔案，也不是交換檔案。</translation>
    </message>
    <message>
        <source>它引用的所得税项目“%1”在本次引入中被拒绝</source>
        <translation>它引用的所得稅項目「%1」在本次引入中被拒絕</translation>
    </message>
    <message>
        <source>它引用的税率表“%1”在本次引入中被拒绝</source>
        <translation>它引用的稅率表「%1」在本次引入中被拒絕</translation>
    </message>
    <message>
        <source>文件中没有它的明细记录（%1）</source>
        <translation>檔案中沒有它的明細記錄（%1）</translation>
    </message>
    <message>
        <source>文件中没有它引用的部门（%1）</source>
        <translation>檔案中沒有它引用的部門（%1）</translation>
    </message>
    <message>
        <source>文件中没有它引用的银行（%1）</source>
        <translation>檔案中沒有它引用的銀行（%1）</translation>
    </message>
    <message>
        <source>文件中没有它引用的辅助资料类别（%1）</source>
        <translation>檔案中沒有它引用的輔助資料類別（%1）</translation>
    </message>
    <message>
        <source>文件中没有它引用的辅助资料（%1）</source>
        <translation>檔案中沒有它引用的輔助資料（%1）</translation>
    </message>
    <message>
        <source>文件中没有它引用的工资项目（%1）</source>
        <translation>檔案中沒有它引用的工資項目（%1）</translation>
    </message>
    <message>
        <source>文件中没有它引用的所得税项目（%1）</source>
        <translation>檔案中沒有它引用的所得稅項目（%1）</translation>
    </message>
    <message>
        <source>文件中没有它引用的税率表（%1）</source>
        <translation>檔案中沒有它引用的稅率表（%1）</translation>
    </message>
    <message>
        <source>已引入，但%1，引入时未带上</source>
        <translation>已引入，但%1，引入時未帶上</translation>
    </message>
    <message>
        <source>未引入：%1</source>
        <translation>未引入：%1</translation>
    </message>
    <message>
        <source>；</source>
        <translation>；</translation>
    </message>
    <message>
        <source>未选择工资类别：计算公式、扣零设置和所得税设置保留文件中各自的工资类别。</source>
        <translation>未選擇工資類別：計算公式、扣零設定和所得稅設定保留檔案中各自的工資類別。</translation>
    </message>
    <message>
        <source>工资类别 %1：计算公式、扣零设置和所得税设置都引入到这个类别。</source>
        <translation>工資類別 %1：計算公式、扣零設定和所得稅設定都引入到這個類別。</translation>
    </message>
    <message>
        <source>账套拒绝了 %1 条记录</source>
        <translation>帳套拒絕了 %1 筆記錄</translation>
    </message>
    <message>
        <source>%1 条记录因文件中缺少其引用未引入</source>
        <translation>%1 筆記錄因檔案中缺少其引用未引入</translation>
    </message>
    <message>
        <source>%1 条记录引入时缺少引用</source>
        <translation>%1 筆記錄引入時缺少引用</translation>
    </message>
    <message>
        <source>。</source>
        <translation>。</translation>
    </message>
    <message>
        <source>“%1”已存在。要替换它吗？</source>
        <translation>“%1”已存在。要取代它嗎？</translation>
    </message>
    <message>
        <source>不替换</source>
        <translation>不取代</translation>
    </message>
    <message>
        <source>替换</source>
        <translation>取代</translation>
    </message>
    <message>
        <source>不引入</source>
        <translation>不引入</translation>
    </message>
    <message>
        <source>引入其中的数据</source>
        <translation>引入其中的資料</translation>
    </message>
    <message>
        <source>--since 须是日期（如 2026-01-31），不能是“%1”</source>
        <translation>--since 須是日期（如 2026-01-31），不能是「%1」</translation>
    </message>
    <message>
        <source>--verify 检查全部历史记录，不能与 --since 或 --csv 同用</source>
        <translation>--verify 檢查全部歷史記錄，不能與 --since 或 --csv 同用</translation>
    </message>
    <message>
        <source>历史记录完整：%1 条记录环环相扣</source>
        <translation>歷史記錄完整：%1 條記錄環環相扣</translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation>開始時間</translation>
    </message>
    <message>
        <source>用户</source>
        <translation>用戶</translation>
    </message>
    <message>
        <source>方向</source>
        <translation>方向</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>檔案</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>結果</translation>
    </message>
    <message>
        <source>数量</source>
        <translation>數量</translation>
    </message>
    <message>
        <source>保存引出引入历史</source>
        <translation>保存引出引入歷史</translation>
    </message>
    <message>
        <source>内容在记入后被改动</source>
        <translation>內容在記入後被改動</translation>
    </message>
    <message>
        <source>与前一条记录不衔接（前面的记录被改动、删除或调换）</source>
        <translation>與前一條記錄不銜接（前面的記錄被改動、刪除或調換）</translation>
    </message>
    <message>
        <source>序号不连续（前面缺少记录）</source>
        <translation>序號不連續（前面缺少記錄）</translation>
    </message>
    <message>
        <source>已结束，却没有封记</source>
        <translation>已結束，卻沒有封記</translation>
    </message>
    <message>
        <source>编号为 %1 的记录</source>
        <translation>編號為 %1 的記錄</translation>
    </message>
    <message>
        <source>第 %1 条记录</source>
        <translation>第 %1 條記錄</translation>
    </message>
    <message>
        <source>历史记录不完整：%1（开始于 %2）%3</source>
        <translation>歷史記錄不完整：%1（開始於 %2）%3</translation>
    </message>
    <message>
        <source>是</source>
        <translation>是</translation>
    </message>
    <message>
        <source>否</source>
        <translation>否</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>序號</translation>
    </message>
    <message>
        <source>开始时间（UTC）</source>
        <translation>開始時間（UTC）</translation>
    </message>
    <message>
        <source>结束时间（UTC）</source>
        <translation>結束時間（UTC）</translation>
    </message>
    <message>
        <source>系统用户</source>
        <translation>系統用戶</translation>
    </message>
    <message>
        <source>登录用户</source>
        <translation>登入用戶</translation>
    </message>
    <message>
        <source>程序版本</source>
        <translation>程式版本</translation>
    </message>
    <message>
        <source>主机</source>
        <translation>主機</translation>
    </message>
    <message>
        <source>进程号</source>
        <translation>進程號</translation>
    </message>
    <message>
        <source>文件的 SHA-256</source>
        <translation>檔案的 SHA-256</translation>
    </message>
    <message>
        <source>加密文件</source>
        <translation>加密檔案</translation>
    </message>
    <message>
        <source>数据种类</source>
        <translation>資料種類</translation>
    </message>
    <message>
        <source>部门范围</source>
        <translation>部門範圍</translation>
    </message>
    <message>
        <source>职员范围</source>
        <translation>職員範圍</translation>
    </message>
    <message>
        <source>工资类别</source>
        <translation>工資類別</translation>
    </message>
    <message>
        <source>不允许修改</source>
        <translation>不允許修改</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>被拒绝及有警告的记录</source>
        <translation>被拒絕及有警告的記錄</translation>
    </message>
    <message>
        <source>前一条的 SHA-256</source>
        <translation>前一條的 SHA-256</translation>
    </message>
    <message>
        <source>本条的 SHA-256</source>
        <translation>本條的 SHA-256</translation>
    </message>
    <message>
        <source>引出数据</source>
        <translation>引出資料</translation>
    </message>
    <message>
        <source>引入数据</source>
        <translation>引入資料</translation>
    </message>
    <message>
        <source>%1（试运行）</source>
        <translation>%1（試運行）</translation>
    </message>
    <message>
        <source>进行中</source>
        <translation>進行中</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>完成，有记录被拒绝</source>
        <translation>完成，有記錄被拒絕</translation>
    </message>
    <message>
        <source>被终止</source>
        <translation>被終止</translation>
    </message>
    <message>
        <source>失败</source>
        <translation>失敗</translation>
    </message>
    <message>
        <source>未结束</source>
        <translation>未結束</translation>
    </message>
    <message>
        <source>（拒绝 %1）</source>
        <translation>（拒絕 %1）</translation>
    </message>
    <message>
        <source>（未引入 %1）</source>
        <translation>（未引入 %1）</translation>
    </message>
    <message>
        <source>，</source>
        <translation>，</translation>
    </message>
    <message>
        <source>此次运行未能记入账套的历史：%1</source>
        <translation>此次運行未能記入帳套的歷史：%1</translation>
    </message>
</context>
</TS>
