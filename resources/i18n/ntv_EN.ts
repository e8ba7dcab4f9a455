<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>HistoryDialog</name>
    <message>
        <source>引出引入历史</source>
        <translation>Export and Import History</translation>
    </message>
    <message>
        <source>所选运行中被拒绝及有警告的记录：</source>
        <translation>Records refused or warned of in the run selected:</translation>
    </message>
    <message>
        <source>保存为 CSV 文件(&amp;S)...</source>
        <translation>&amp;Save as CSV...</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>HostWindow</name>
    <message>
        <source>工资基础数据引入引出</source>
        <translation>Payroll Basic Data Import and Export</translation>
    </message>
    <message>
        <source>登录账套</source>
        <translation>Log In to an Account</translation>
    </message>
    <message>
        <source>账套文件</source>
        <translation>Account file</translation>
    </message>
    <message>
        <source>浏览...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>创建演示账套...</source>
        <translation>Create Demo Account...</translation>
    </message>
    <message>
        <source>用户名</source>
        <translation>User name</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>产品版本</source>
        <translation>Product edition</translation>
    </message>
    <message>
        <source>登录</source>
        <translation>Log In</translation>
    </message>
    <message>
        <source>工资基础数据</source>
        <translation>Payroll Basic Data</translation>
    </message>
    <message>
        <source>工资类别</source>
        <translation>Payroll category</translation>
    </message>
    <message>
        <source>引出工资基础数据...</source>
        <translation>Export Payroll Basic Data...</translation>
    </message>
    <message>
        <source>引入工资基础数据...</source>
        <translation>Import Payroll Basic Data...</translation>
    </message>
    <message>
        <source>未登录</source>
        <translation>Not logged in</translation>
    </message>
    <message>
        <source>引出引入历史...</source>
        <translation>Export and Import History...</translation>
    </message>
</context>
<context>
    <name>PassphraseDialog</name>
    <message>
        <source>文件密码</source>
        <translation>File Passphrase</translation>
    </message>
    <message>
        <source>密码：</source>
        <translation>Passphrase:</translation>
    </message>
    <message>
        <source>再次输入密码：</source>
        <translation>Passphrase again:</translation>
    </message>
</context>
<context>
    <name>ReportDialog</name>
    <message>
        <source>未引入的记录</source>
        <translation>Records not imported</translation>
    </message>
    <message>
        <source>保存为 CSV 文件(&amp;S)...</source>
        <translation>&amp;Save as CSV...</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>frmExpWizard</name>
    <message>
        <source>引出工资基础数据</source>
        <translation>Export Payroll Basic Data</translation>
    </message>
    <message>
        <source>欢迎！</source>
        <translation>Welcome!</translation>
    </message>
    <message>
        <source>欢迎您使用R/5 系统的工资基础数据引出功能，主要引出工资基础设置的数据，包括：职员、部门、银行、工资项目、计算公式、所得税设置、扣零设置等信息。</source>
        <translation>Welcome to the payroll basic data export of the R/5 system. It exports the data of the payroll basic settings: Employees, Departments, Banks, Wage Items, Formulas, Income Tax settings, Zero-Rounding settings and related information.</translation>
    </message>
    <message>
        <source>请选择“下一步”开始工资基础数据引出的过程。</source>
        <translation>Click &quot;Next&quot; to start exporting the payroll basic data.</translation>
    </message>
    <message>
        <source>第一步：</source>
        <translation>Step 1:</translation>
    </message>
    <message>
        <source>请指定将要被引出的基础数据库。</source>
        <translation>Specify the database to export the basic data to.</translation>
    </message>
    <message>
        <source>请指定将要被引出的基础数据库名称。</source>
        <translation>Specify the name of the database to export the basic data to.</translation>
    </message>
    <message>
        <source>指定要生成的交换数据库文件</source>
        <translation>Name the exchange database file to write</translation>
    </message>
    <message>
        <source>第二步：</source>
        <translation>Step 2:</translation>
    </message>
    <message>
        <source>请选择引出工资基础数据的范围，以及引出选项。 选中“不允许修改引出数据”则在在引入后该基础资料不允许修改，当前“扣零设置”、“所得税设置”、“辅助属性”不受控制。</source>
        <translation>Choose the range of payroll basic data to export and the export options. With &quot;Exported data cannot be modified&quot; ticked, the basic data cannot be modified after it has been imported; &quot;Zero-Rounding&quot;, &quot;Income Tax&quot; and &quot;Auxiliary Data&quot; are not covered at present.</translation>
    </message>
    <message>
        <source>引出基础数据的范围</source>
        <translation>Range of data to export</translation>
    </message>
    <message>
        <source>部门从</source>
        <translation>Departments from</translation>
    </message>
    <message>
        <source>从列表中选择代码</source>
        <translation>Pick the code from a list</translation>
    </message>
    <message>
        <source>到</source>
        <translation>to</translation>
    </message>
    <message>
        <source>职员从</source>
        <translation>Employees from</translation>
    </message>
    <message>
        <source>基础数据选项</source>
        <translation>Basic data options</translation>
    </message>
    <message>
        <source>部门</source>
        <translation>Departments</translation>
    </message>
    <message>
        <source>扣零设置</source>
        <translation>Zero-Rounding</translation>
    </message>
    <message>
        <source>工资项目</source>
        <translation>Wage Items</translation>
    </message>
    <message>
        <source>计算公式</source>
        <translation>Formulas</translation>
    </message>
    <message>
        <source>职员</source>
        <translation>Employees</translation>
    </message>
    <message>
        <source>所得税设置</source>
        <translation>Income Tax</translation>
    </message>
    <message>
        <source>辅助属性</source>
        <translation>Auxiliary Data</translation>
    </message>
    <message>
        <source>银行</source>
        <translation>Banks</translation>
    </message>
    <message>
        <source>不允许修改引出数据</source>
        <translation>Exported data cannot be modified</translation>
    </message>
    <message>
        <source>加密文件（需要密码）</source>
        <translation>Encrypt the file (needs a passphrase)</translation>
    </message>
    <message>
        <source>开始引出</source>
        <translation>Start Export</translation>
    </message>
    <message>
        <source>正在引出</source>
        <translation>Exporting</translation>
    </message>
    <message>
        <source>引出完毕!</source>
        <translation>Export finished!</translation>
    </message>
    <message>
        <source>以下是详细的引出纪录。</source>
        <translation>The detailed export log follows.</translation>
    </message>
    <message>
        <source>打印引出记录</source>
        <translation>Print the export log</translation>
    </message>
    <message>
        <source>上一步(&amp;B)</source>
        <translation>&lt; &amp;Back</translation>
    </message>
    <message>
        <source>下一步(&amp;N) </source>
        <translation>&amp;Next &gt; </translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
</context>
<context>
    <name>frmImpWizard</name>
    <message>
        <source>引入工资基础数据</source>
        <translation>Import Payroll Basic Data</translation>
    </message>
    <message>
        <source>欢迎！</source>
        <translation>Welcome!</translation>
    </message>
    <message>
        <source>欢迎您使用R/5 系统的工资基础数据引入功能，主要引入工资基础设置的数据，包括：职员、部门、银行、工资项目、计算公式、所得税设置、扣零设置等信息。</source>
        <translation>Welcome to the payroll basic data import of the R/5 system. It imports the data of the payroll basic settings: Employees, Departments, Banks, Wage Items, Formulas, Income Tax settings, Zero-Rounding settings and related information.</translation>
    </message>
    <message>
        <source>请选择“下一步”开始工资基础数据引入的过程。</source>
        <translation>Click &quot;Next&quot; to start importing the payroll basic data.</translation>
    </message>
    <message>
        <source>第一步：</source>
        <translation>Step 1:</translation>
    </message>
    <message>
        <source>请指定将要被引入的基础数据库。</source>
        <translation>Specify the database to import the basic data from.</translation>
    </message>
    <message>
        <source>请选择引入的基础数据库</source>
        <translation>Choose the database to import from</translation>
    </message>
    <message>
        <source>选择要引入的交换数据库文件</source>
        <translation>Choose the exchange database file to import</translation>
    </message>
    <message>
        <source>第二步：</source>
        <translation>Step 2:</translation>
    </message>
    <message>
        <source>请选择引入工资基础数据的范围，以及引入选项。如果引入数据已经存在，不作数据覆盖。</source>
        <translation>Choose the range of payroll basic data to import and the import options. Data that already exists is not overwritten.</translation>
    </message>
    <message>
        <source>引入基础数据的范围</source>
        <translation>Range of data to import</translation>
    </message>
    <message>
        <source>部门从</source>
        <translation>Departments from</translation>
    </message>
    <message>
        <source>到</source>
        <translation>to</translation>
    </message>
    <message>
        <source>职员从</source>
        <translation>Employees from</translation>
    </message>
    <message>
        <source>基础数据选项</source>
        <translation>Basic data options</translation>
    </message>
    <message>
        <source>部门</source>
        <translation>Departments</translation>
    </message>
    <message>
        <source>扣零设置</source>
        <translation>Zero-Rounding</translation>
    </message>
    <message>
        <source>工资项目</source>
        <translation>Wage Items</translation>
    </message>
    <message>
        <source>计算公式</source>
        <translation>Formulas</translation>
    </message>
    <message>
        <source>职员</source>
        <translation>Employees</translation>
    </message>
    <message>
        <source>所得税设置</source>
        <translation>Income Tax</translation>
    </message>
    <message>
        <source>辅助属性</source>
        <translation>Auxiliary Data</translation>
    </message>
    <message>
        <source>银行</source>
        <translation>Banks</translation>
    </message>
    <message>
        <source>试运行（不保存）</source>
        <translation>Preview (do not save)</translation>
    </message>
    <message>
        <source>开始引入</source>
        <translation>Start Import</translation>
    </message>
    <message>
        <source>正在引入</source>
        <translation>Importing</translation>
    </message>
    <message>
        <source>引入完毕!</source>
        <translation>Import finished!</translation>
    </message>
    <message>
        <source>以下是详细的引入纪录。</source>
        <translation>The detailed import log follows.</translation>
    </message>
    <message>
        <source>显示未引入的记录</source>
        <translation>Show the records not imported</translation>
    </message>
    <message>
        <source>未引入的记录(&amp;R)...</source>
        <translation>&amp;Refused records...</translation>
    </message>
    <message>
        <source>打印引入记录</source>
        <translation>Print the import log</translation>
    </message>
    <message>
        <source>上一步(&amp;B)</source>
        <translation>&lt; &amp;Back</translation>
    </message>
    <message>
        <source>下一步(&amp;N)</source>
        <translation>&amp;Next &gt;</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Jet 3 文件的代码页：</source>
        <translation>Code page of Jet 3 files:</translation>
    </message>
    <message>
        <source>Jet 3 文件的文字按哪个代码页读取；文件头所记的代码页不对时另选</source>
        <translation>The code page the text of a Jet 3 file is read in; choose another when the one its header names is wrong</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
</context>
<context>
    <name>ntv</name>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>指定输出工资基础数据库</source>
        <translation>Specify the Payroll Basic Data Database to Export To</translation>
    </message>
    <message>
        <source>选择工资基础数据库</source>
        <translation>Choose a Payroll Basic Data Database</translation>
    </message>
    <message>
        <source>部门</source>
        <translation>Departments</translation>
    </message>
    <message>
        <source>组织机构</source>
        <translation>Organizations</translation>
    </message>
    <message>
        <source>职员</source>
        <translation>Employees</translation>
    </message>
    <message>
        <source>银行</source>
        <translation>Banks</translation>
    </message>
    <message>
        <source>工资项目</source>
        <translation>Wage Items</translation>
    </message>
    <message>
        <source>计算公式</source>
        <translation>Formulas</translation>
    </message>
    <message>
        <source>扣零设置</source>
        <translation>Zero-Rounding</translation>
    </message>
    <message>
        <source>所得税设置</source>
        <translation>Income Tax</translation>
    </message>
    <message>
        <source>开始引出</source>
        <translation>Start Export</translation>
    </message>
    <message>
        <source>停止引出</source>
        <translation>Stop Export</translation>
    </message>
    <message>
        <source>开始引入</source>
        <translation>Start Import</translation>
    </message>
    <message>
        <source>停止引入</source>
        <translation>Stop Import</translation>
    </message>
    <message>
        <source>正在引出</source>
        <translation>Exporting</translation>
    </message>
    <message>
        <source>正在引入</source>
        <translation>Importing</translation>
    </message>
    <message>
        <source>工资基础数据引出结果</source>
        <translation>Payroll Basic Data Export Result</translation>
    </message>
    <message>
        <source>工资基础数据引入结果</source>
        <translation>Payroll Basic Data Import Result</translation>
    </message>
    <message>
        <source>Velmora提示</source>
        <translation>Velmora Notice</translation>
    </message>
    <message>
        <source>没有找到引出工资基础数据所需要的模板文件，不能引出工资基础数据。</source>
        <translation>The template file needed to export payroll basic data was not found. Payroll basic data cannot be exported.</translation>
    </message>
    <message>
        <source>引出数据库不存在，请重新选择。</source>
        <translation>The export database does not exist. Please choose again.</translation>
    </message>
    <message>
        <source>引入数据库不存在，请重新选择。</source>
        <translation>The import database does not exist. Please choose again.</translation>
    </message>
    <message>
        <source>至少要选择一个引出基础数据选项，请重新选择。</source>
        <translation>Select at least one kind of basic data to export.</translation>
    </message>
    <message>
        <source>至少要选择一个引入基础数据选项，请重新选择。</source>
        <translation>Select at least one kind of basic data to import.</translation>
    </message>
    <message>
        <source>引出职员时，建议同时引出</source>
        <translation>When exporting Employees, it is recommended to also export </translation>
    </message>
    <message>
        <source>引入职员时，建议同时引入</source>
        <translation>When importing Employees, it is recommended to also import </translation>
    </message>
    <message>
        <source>, 需要重新选择吗？</source>
        <translation>. Do you want to change your selection?</translation>
    </message>
    <message>
        <source>引出职员时，建议同时引出银行, 需要重新选择吗？</source>
        <translation>When exporting Employees, it is recommended to also export Banks. Do you want to change your selection?</translation>
    </message>
    <message>
        <source>引出计算公式时，建议同时引出工资项目, 需要重新选择吗？</source>
        <translation>When exporting Formulas, it is recommended to also export Wage Items. Do you want to change your selection?</translation>
    </message>
    <message>
        <source>引出扣零设置时，建议同时引出工资项目, 需要重新选择吗？</source>
        <translation>When exporting Zero-Rounding settings, it is recommended to also export Wage Items. Do you want to change your selection?</translation>
    </message>
    <message>
        <source>引出所得税设置时，建议同时引出工资项目, 需要重新选择吗？</source>
        <translation>When exporting Income Tax settings, it is recommended to also export Wage Items. Do you want to change your selection?</translation>
    </message>
    <message>
        <source>引入职员时，建议同时引入银行, 需要重新选择吗？</source>
        <translation>When importing Employees, it is recommended to also import Banks. Do you want to change your selection?</translation>
    </message>
    <message>
        <source>引入计算公式时，建议同时引入工资项目, 需要重新选择吗？</source>
        <translation>When importing Formulas, it is recommended to also import Wage Items. Do you want to change your selection?</translation>
    </message>
    <message>
        <source>引入扣零设置时，建议同时引入工资项目, 需要重新选择吗？</source>
        <translation>When importing Zero-Rounding settings, it is recommended to also import Wage Items. Do you want to change your selection?</translation>
    </message>
    <message>
        <source>引入所得税设置时，建议同时引入工资项目, 需要重新选择吗？</source>
        <translation>When importing Income Tax settings, it is recommended to also import Wage Items. Do you want to change your selection?</translation>
    </message>
    <message>
        <source>创建数据库时发生错误。</source>
        <translation>An error occurred while creating the database.</translation>
    </message>
    <message>
        <source>此数据库的结构不符合标准。请重新选择。</source>
        <translation>The structure of this database does not meet the standard. Please choose again.</translation>
    </message>
    <message>
        <source>开始时间为：</source>
        <translation>Start time: </translation>
    </message>
    <message>
        <source>结束时间为：</source>
        <translation>End time: </translation>
    </message>
    <message>
        <source>所用时间为：</source>
        <translation>Elapsed time: </translation>
    </message>
    <message>
        <source>秒</source>
        <translation>s</translation>
    </message>
    <message>
        <source>分钟</source>
        <translation>min</translation>
    </message>
    <message>
        <source>小时</source>
        <translation>h</translation>
    </message>
    <message>
        <source>准备创建数据库：</source>
        <translation>Preparing to create the database:</translation>
    </message>
    <message>
        <source>创建数据库成功</source>
        <translation>Database created</translation>
    </message>
    <message>
        <source>准备引出数据：</source>
        <translation>Preparing to export data:</translation>
    </message>
    <message>
        <source>准备引入数据：</source>
        <translation>Preparing to import data:</translation>
    </message>
    <message>
        <source>所有数据引出完成</source>
        <translation>Export completed</translation>
    </message>
    <message>
        <source>所有数据引入完成</source>
        <translation>Import completed</translation>
    </message>
    <message>
        <source>引数据数据库为：</source>
        <translation>Export database:</translation>
    </message>
    <message>
        <source>引出工资基础被用户终止！引出数据不成功。</source>
        <translation>Export of payroll basic data stopped by the user! The export did not complete.</translation>
    </message>
    <message>
        <source>引入工资基础被用户终止！余下数据引入不能完成。</source>
        <translation>Import of payroll basic data stopped by the user! The remaining data could not be imported.</translation>
    </message>
    <message>
        <source>没有要引出</source>
        <translation>Export: </translation>
    </message>
    <message>
        <source>没有要引入</source>
        <translation>Import: </translation>
    </message>
    <message>
        <source>的数据</source>
        <translation>, no data</translation>
    </message>
    <message>
        <source>引出</source>
        <translation>Export: </translation>
    </message>
    <message>
        <source>引入</source>
        <translation>Import: </translation>
    </message>
    <message>
        <source>总数为：</source>
        <translation>, total: </translation>
    </message>
    <message>
        <source>成功数为：</source>
        <translation>, succeeded: </translation>
    </message>
    <message>
        <source>错误数为：</source>
        <translation>, failed: </translation>
    </message>
    <message>
        <source>没有要引出的基础属性项目数据</source>
        <translation>Export: Property Items, no data</translation>
    </message>
    <message>
        <source>引出的基础属性项目总数为：</source>
        <translation>Export: Property Items, total: </translation>
    </message>
    <message>
        <source>引出的基础属性项目成功数为：</source>
        <translation>Export: Property Items, succeeded: </translation>
    </message>
    <message>
        <source>没有要引出职员的数据</source>
        <translation>Export: Employees, no data</translation>
    </message>
    <message>
        <source>引出职员总数为：</source>
        <translation>Export: Employees, total: </translation>
    </message>
    <message>
        <source>引出职员成功数为：</source>
        <translation>Export: Employees, succeeded: </translation>
    </message>
    <message>
        <source>没有要引出银行的数据</source>
        <translation>Export: Banks, no data</translation>
    </message>
    <message>
        <source>引出银行总数为：</source>
        <translation>Export: Banks, total: </translation>
    </message>
    <message>
        <source>引出银行成功数为：</source>
        <translation>Export: Banks, succeeded: </translation>
    </message>
    <message>
        <source>没有要引出工资项目的数据</source>
        <translation>Export: Wage Items, no data</translation>
    </message>
    <message>
        <source>引出工资项目总数为：</source>
        <translation>Export: Wage Items, total: </translation>
    </message>
    <message>
        <source>引出工资项目成功数为：</source>
        <translation>Export: Wage Items, succeeded: </translation>
    </message>
    <message>
        <source>没有要引出计算公式的数据</source>
        <translation>Export: Formulas, no data</translation>
    </message>
    <message>
        <source>引出计算公式总数为：</source>
        <translation>Export: Formulas, total: </translation>
    </message>
    <message>
        <source>引出计算公式成功数为：</source>
        <translation>Export: Formulas, succeeded: </translation>
    </message>
    <message>
        <source>没有要引出扣零设置的数据</source>
        <translation>Export: Zero-Rounding, no data</translation>
    </message>
    <message>
        <source>引出扣零设置总数为：</source>
        <translation>Export: Zero-Rounding, total: </translation>
    </message>
    <message>
        <source>引出扣零设置成功数为：</source>
        <translation>Export: Zero-Rounding, succeeded: </translation>
    </message>
    <message>
        <source>没有要引出所得税设置的数据</source>
        <translation>Export: Income Tax, no data</translation>
    </message>
    <message>
        <source>引出所得税设置总数为：</source>
        <translation>Export: Income Tax, total: </translation>
    </message>
    <message>
        <source>引出所得税设置成功数为：</source>
        <translation>Export: Income Tax, succeeded: </translation>
    </message>
    <message>
        <source>没有要引出辅助资料的数据</source>
        <translation>Export: Auxiliary Data, no data</translation>
    </message>
    <message>
        <source>引出辅助资料总数为：</source>
        <translation>Export: Auxiliary Data, total: </translation>
    </message>
    <message>
        <source>引出辅助资料成功数为：</source>
        <translation>Export: Auxiliary Data, succeeded: </translation>
    </message>
    <message>
        <source>没有要引出辅助资料类别的数据</source>
        <translation>Export: Auxiliary Data Types, no data</translation>
    </message>
    <message>
        <source>引出辅助资料类别总数为：</source>
        <translation>Export: Auxiliary Data Types, total: </translation>
    </message>
    <message>
        <source>引出辅助资料类别成功数为：</source>
        <translation>Export: Auxiliary Data Types, succeeded: </translation>
    </message>
    <message>
        <source>没有要引入职员的数据</source>
        <translation>Import: Employees, no data</translation>
    </message>
    <message>
        <source>引入职员总数为：</source>
        <translation>Import: Employees, total: </translation>
    </message>
    <message>
        <source>引入职员成功数为：</source>
        <translation>Import: Employees, succeeded: </translation>
    </message>
    <message>
        <source>引入职员错误数为：</source>
        <translation>Import: Employees, failed: </translation>
    </message>
    <message>
        <source>没有要引入银行的数据</source>
        <translation>Import: Banks, no data</translation>
    </message>
    <message>
        <source>引入银行总数为：</source>
        <translation>Import: Banks, total: </translation>
    </message>
    <message>
        <source>引入银行成功数为：</source>
        <translation>Import: Banks, succeeded: </translation>
    </message>
    <message>
        <source>引入银行错误数为：</source>
        <translation>Import: Banks, failed: </translation>
    </message>
    <message>
        <source>没有要引入工资项目的数据</source>
        <translation>Import: Wage Items, no data</translation>
    </message>
    <message>
        <source>引入工资项目总数为：</source>
        <translation>Import: Wage Items, total: </translation>
    </message>
    <message>
        <source>引入工资项目成功数为：</source>
        <translation>Import: Wage Items, succeeded: </translation>
    </message>
    <message>
        <source>引入工资项目错误数为：</source>
        <translation>Import: Wage Items, failed: </translation>
    </message>
    <message>
        <source>没有要引入计算公式的数据</source>
        <translation>Import: Formulas, no data</translation>
    </message>
    <message>
        <source>引入计算公式总数为：</source>
        <translation>Import: Formulas, total: </translation>
    </message>
    <message>
        <source>引入计算公式成功数为：</source>
        <translation>Import: Formulas, succeeded: </translation>
    </message>
    <message>
        <source>引入计算公式错误数为：</source>
        <translation>Import: Formulas, failed: </translation>
    </message>
    <message>
        <source>没有要引入扣零设置的数据</source>
        <translation>Import: Zero-Rounding, no data</translation>
    </message>
    <message>
        <source>引入扣零设置总数为：</source>
        <translation>Import: Zero-Rounding, total: </translation>
    </message>
    <message>
        <source>引入扣零设置成功数为：</source>
        <translation>Import: Zero-Rounding, succeeded: </translation>
    </message>
    <message>
        <source>引入扣零设置错误数为：</source>
        <translation>Import: Zero-Rounding, failed: </translation>
    </message>
    <message>
        <source>没有要引入所得税设置的数据</source>
        <translation>Import: Income Tax, no data</translation>
    </message>
    <message>
        <source>引入所得税设置总数为：</source>
        <translation>Import: Income Tax, total: </translation>
    </message>
    <message>
        <source>引入所得税设置成功数为：</source>
        <translation>Import: Income Tax, succeeded: </translation>
    </message>
    <message>
        <source>引入所得税设置错误数为：</source>
        <translation>Import: Income Tax, failed: </translation>
    </message>
    <message>
        <source>没有要引入辅助资料的数据</source>
        <translation>Import: Auxiliary Data, no data</translation>
    </message>
    <message>
        <source>引入辅助资料总数为：</source>
        <translation>Import: Auxiliary Data, total: </translation>
    </message>
    <message>
        <source>引入辅助资料成功数为：</source>
        <translation>Import: Auxiliary Data, succeeded: </translation>
    </message>
    <message>
        <source>引入辅助资料错误数为：</source>
        <translation>Import: Auxiliary Data, failed: </translation>
    </message>
    <message>
        <source>没有要引入辅助资料类别的数据</source>
        <translation>Import: Auxiliary Data Types, no data</translation>
    </message>
    <message>
        <source>引入辅助资料类别总数为：</source>
        <translation>Import: Auxiliary Data Types, total: </translation>
    </message>
    <message>
        <source>引入辅助资料类别成功数为：</source>
        <translation>Import: Auxiliary Data Types, succeeded: </translation>
    </message>
    <message>
        <source>引入辅助资料类别错误数为：</source>
        <translation>Import: Auxiliary Data Types, failed: </translation>
    </message>
    <message>
        <source>创建演示账套</source>
        <translation>Create Demo Account</translation>
    </message>
    <message>
        <source>选择账套文件</source>
        <translation>Choose Account File</translation>
    </message>
    <message>
        <source>无</source>
        <translation>None</translation>
    </message>
    <message>
        <source>已登录：</source>
        <translation>Logged in: </translation>
    </message>
    <message>
        <source>账套文件不存在，请重新选择。</source>
        <translation>The account file does not exist. Please choose again.</translation>
    </message>
    <message>
        <source>账套文件名和用户名中不能含有分号。</source>
        <translation>The account file name and the user name must not contain a semicolon.</translation>
    </message>
    <message>
        <source>没有找到帮助主题：</source>
        <translation>Help topic not found: </translation>
    </message>
    <message>
        <source>错误号：</source>
        <translation>Error number: </translation>
    </message>
    <message>
        <source>来源：</source>
        <translation>Source: </translation>
    </message>
    <message>
        <source>自定义字段名称不合法：</source>
        <translation>Invalid user-defined field name: </translation>
    </message>
    <message>
        <source>选择部门</source>
        <translation>Choose a Department</translation>
    </message>
    <message>
        <source>选择职员</source>
        <translation>Choose an Employee</translation>
    </message>
    <message>
        <source>查找</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>代码</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>“%1”来自一次没有完成的引出，只含部分数据。</source>
        <translation>&quot;%1&quot; comes from an export that did not complete and holds only part of the data.</translation>
    </message>
    <message>
        <source>引出数据库的连接字符串无效：%1。</source>
        <translation>The connection string of the exchange database is not valid: %1.</translation>
    </message>
    <message>
        <source>找不到引出数据库的提供程序：连接字符串没有指定 %1。</source>
        <translation>The provider of the exchange database cannot be found: the connection string does not name %1.</translation>
    </message>
    <message>
        <source>磁盘空间不足</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>磁盘读写错误</source>
        <translation>a disk read or write error</translation>
    </message>
    <message>
        <source>数据库是只读的</source>
        <translation>the database is read-only</translation>
    </message>
    <message>
        <source>数据库正被另一个程序使用</source>
        <translation>another program is using the database</translation>
    </message>
    <message>
        <source>数据库已损坏</source>
        <translation>the database is damaged</translation>
    </message>
    <message>
        <source>内存不足</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>不能写入引出的数据库“%1”：%2。</source>
        <translation>Cannot write the exchange database &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>不能读取模板文件“%1”：%2。请重新安装本程序。</source>
        <translation>Cannot read the template &quot;%1&quot;: %2. Please reinstall the program.</translation>
    </message>
    <message>
        <source>没有指定引出的数据库。请选择一个文件。</source>
        <translation>No exchange database is given. Please choose a file.</translation>
    </message>
    <message>
        <source>不能在文件夹“%1”中创建引出的数据库：%2。</source>
        <translation>Cannot create the exchange database in the folder &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>不能用新引出的数据替换“%1”：%2。</source>
        <translation>Cannot replace &quot;%1&quot; with the newly exported data: %2.</translation>
    </message>
    <message>
        <source>“%1”正被另一个程序写入，现在不能读取。请等它写完后再选择。</source>
        <translation>Another program is writing &quot;%1&quot;, so it cannot be read now. Please choose it again once that program has finished.</translation>
    </message>
    <message>
        <source>“%1”的一次写入被中断，旁边留有未完成的日志文件，数据可能不完整。请重新引出这个文件。</source>
        <translation>A write to &quot;%1&quot; was interrupted and left an unfinished journal beside it, so its data may be incomplete. Please export the file again.</translation>
    </message>
    <message>
        <source>“%1”不是工资基础数据库，或已损坏。</source>
        <translation>&quot;%1&quot; is not a payroll basic data database, or it is damaged.</translation>
    </message>
    <message>
        <source>不能读取文件“%1”：%2。</source>
        <translation>Cannot read the file &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>不能打开引出数据库“%1”：%2。</source>
        <translation>Cannot open the exchange database &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>“%1”是其他程序的数据库，不是工资基础数据库。请重新选择。</source>
        <translation>&quot;%1&quot; is the database of another program, not a payroll basic data database. Please choose again.</translation>
    </message>
    <message>
        <source>找不到文件“%1”。请检查文件名和路径。</source>
        <translation>The file &quot;%1&quot; cannot be found. Please check its name and folder.</translation>
    </message>
    <message>
        <source>“%1”是引出所用的模板文件，不能作为引出的数据库。请另选一个文件。</source>
        <translation>&quot;%1&quot; is the template the export starts from and cannot be its target. Please choose another file.</translation>
    </message>
    <message>
        <source>“%1”是当前账套的数据库文件，不能作为引出的数据库。请另选一个文件。</source>
        <translation>&quot;%1&quot; is the database of the account you are logged into and cannot be the export&apos;s target. Please choose another file.</translation>
    </message>
    <message>
        <source>“%1”是当前账套数据库的附属文件，不能作为引出的数据库。请另选一个文件。</source>
        <translation>&quot;%1&quot; belongs to the database of the account you are logged into and cannot be the export&apos;s target. Please choose another file.</translation>
    </message>
    <message>
        <source>工作组信息文件“%1”缺失或不能读取。请重新安装本程序。</source>
        <translation>The workgroup information file &quot;%1&quot; is missing or cannot be read. Please reinstall the program.</translation>
    </message>
    <message>
        <source>“%1”不是有效的工作组信息文件。请重新安装本程序。</source>
        <translation>&quot;%1&quot; is not a valid workgroup information file. Please reinstall the program.</translation>
    </message>
    <message>
        <source>工作组账户“%1”没有打开引出数据库所需的权限。请重新安装本程序。</source>
        <translation>The workgroup account &quot;%1&quot; lacks the rights needed to open the exchange database. Please reinstall the program.</translation>
    </message>
    <message>
        <source>工作组信息文件“%1”中没有这个账户，或密码不对。请检查设置中的工作组密码。</source>
        <translation>The workgroup information file &quot;%1&quot; does not hold this account, or the password is wrong. Please check the workgroup password in the settings.</translation>
    </message>
    <message>
        <source>字段 %1 的值为空（Null），不能引出。</source>
        <translation>The field %1 is empty (Null) and cannot be exported.</translation>
    </message>
    <message>
        <source>字段 %1 的值“%2”不能转换为数字，不能引出。</source>
        <translation>The value &quot;%2&quot; of the field %1 cannot be converted to a number and cannot be exported.</translation>
    </message>
    <message>
        <source>字段 %1 的值超出了允许的范围，不能引出。</source>
        <translation>The value of the field %1 is out of range and cannot be exported.</translation>
    </message>
    <message>
        <source>字段 %1 的值“%2”不是数字，不能引出。</source>
        <translation>The value &quot;%2&quot; of the field %1 is not a number and cannot be exported.</translation>
    </message>
    <message>
        <source>自定义字段名称“%1”不合法，不能引出：名称须以 F_ 开头，其后只能是字母、数字或下划线，最多 %2 个字符。请在账套中改正这个名称。</source>
        <translation>The user-defined column name &quot;%1&quot; is not valid and cannot be exported: a name begins with F_ followed only by letters, digits or underscores, at most %2 characters. Please correct the name in the account.</translation>
    </message>
    <message>
        <source>（%1，第 %2 条记录）</source>
        <translation> (%1, record %2)</translation>
    </message>
    <message>
        <source>基础属性项目</source>
        <translation>Property Items</translation>
    </message>
    <message>
        <source>明细</source>
        <translation> Details</translation>
    </message>
    <message>
        <source>职员明细</source>
        <translation>Employee Details</translation>
    </message>
    <message>
        <source>银行明细</source>
        <translation>Bank Details</translation>
    </message>
    <message>
        <source>税率表</source>
        <translation>Tax Rate Tables</translation>
    </message>
    <message>
        <source>税率表级次</source>
        <translation>Tax Rate Grades</translation>
    </message>
    <message>
        <source>所得税项目</source>
        <translation>Income Tax Items</translation>
    </message>
    <message>
        <source>所得税项目构成</source>
        <translation>Income Tax Item Composition</translation>
    </message>
    <message>
        <source>辅助资料</source>
        <translation>Auxiliary Data</translation>
    </message>
    <message>
        <source>辅助资料类别</source>
        <translation>Auxiliary Data Types</translation>
    </message>
    <message>
        <source>停止前已引出%1：%2</source>
        <translation>Exported before the stop, %1: %2</translation>
    </message>
    <message>
        <source>超出了磁盘配额</source>
        <translation>the disk quota is exceeded</translation>
    </message>
    <message>
        <source>没有访问权限</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>文件系统是只读的</source>
        <translation>the file system is read-only</translation>
    </message>
    <message>
        <source>文件或文件夹不存在</source>
        <translation>no such file or folder</translation>
    </message>
    <message>
        <source>值为空（Null），不能使用。</source>
        <translation>The value is empty (Null) and cannot be used.</translation>
    </message>
    <message>
        <source>值“%1”不能转换为是或否（类型不匹配）。</source>
        <translation>The value &quot;%1&quot; cannot be read as yes or no (type mismatch).</translation>
    </message>
    <message>
        <source>值的类型不对（类型不匹配）。</source>
        <translation>The value has the wrong type (type mismatch).</translation>
    </message>
    <message>
        <source>值超出了允许的范围（溢出）。</source>
        <translation>The value is out of range (overflow).</translation>
    </message>
    <message>
        <source>表 %1 第 %2 条记录（%3）：%4</source>
        <translation>Table %1, record %2 (%3): %4</translation>
    </message>
    <message>
        <source>停止前已引入%1：%2</source>
        <translation>Imported before the stop, %1: %2</translation>
    </message>
    <message>
        <source>列 %1 的值为空（Null），不能引入。</source>
        <translation>The column %1 is empty (Null) and cannot be imported.</translation>
    </message>
    <message>
        <source>引出已被停止!</source>
        <translation>The export was stopped!</translation>
    </message>
    <message>
        <source>引出没有完成!</source>
        <translation>The export did not complete!</translation>
    </message>
    <message>
        <source>仍要引入其中的数据吗？</source>
        <translation>Import the data it holds anyway?</translation>
    </message>
    <message>
        <source>引入已被停止!</source>
        <translation>The import was stopped!</translation>
    </message>
    <message>
        <source>引入没有完成!</source>
        <translation>The import did not complete!</translation>
    </message>
    <message>
        <source>数据库文件不能打开</source>
        <translation>the database file cannot be opened</translation>
    </message>
    <message>
        <source>与数据库服务器的连接已中断</source>
        <translation>the connection to the database server was lost</translation>
    </message>
    <message>
        <source>账套“%1”不能读写：%2（%3）</source>
        <translation>The account &quot;%1&quot; cannot be read or written: %2 (%3)</translation>
    </message>
    <message>
        <source>“%1”含有工资基础数据库中不应有的对象（%2），不能引入。</source>
        <translation>&quot;%1&quot; holds what a payroll basic data database does not have (%2) and cannot be imported.</translation>
    </message>
    <message>
        <source>“%1”为一类数据定义了 %2 个自定义字段，多于允许的 %3 个，不能引入。</source>
        <translation>&quot;%1&quot; describes %2 user-defined columns for one kind of data, more than the %3 allowed, and cannot be imported.</translation>
    </message>
    <message>
        <source>返回修改</source>
        <translation>Go Back</translation>
    </message>
    <message>
        <source>继续引出</source>
        <translation>Continue Export</translation>
    </message>
    <message>
        <source>继续引入</source>
        <translation>Continue Import</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>是(&amp;Y)</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>否(&amp;N)</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>%1：%2/%3，已用 %4</source>
        <translation>%1: %2 of %3, %4 elapsed</translation>
    </message>
    <message>
        <source>，本项约剩 %1</source>
        <translation>, about %1 left for this kind</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>未知的命令“%1”</source>
        <translation>unknown command &apos;%1&apos;</translation>
    </message>
    <message>
        <source>缺少 --%1</source>
        <translation>--%1 is required</translation>
    </message>
    <message>
        <source>多余的参数“%1”</source>
        <translation>unexpected argument &apos;%1&apos;</translation>
    </message>
    <message>
        <source>缺少参数</source>
        <translation>missing argument</translation>
    </message>
    <message>
        <source>没有文件 %1</source>
        <translation>no file %1</translation>
    </message>
    <message>
        <source>%1 是文件夹，不是文件</source>
        <translation>%1 is a folder, not a file</translation>
    </message>
    <message>
        <source>用法见“paview %1 --help”。</source>
        <translation>Try &apos;paview %1 --help&apos;.</translation>
    </message>
    <message>
        <source>--category 须是整数，不能是“%1”</source>
        <translation>--category takes a whole number, not &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--kinds 中有未知的数据种类“%1”（可用 %2 或 all）</source>
        <translation>unknown kind &apos;%1&apos; in --kinds (use %2 or all)</translation>
    </message>
    <message>
        <source>不能读取账套 %1：%2</source>
        <translation>cannot read the account %1: %2</translation>
    </message>
    <message>
        <source>账套地址中不能含有分号（;）</source>
        <translation>the account URI cannot contain &apos;;&apos;</translation>
    </message>
    <message>
        <source>没有账套 %1</source>
        <translation>no account at %1</translation>
    </message>
    <message>
        <source>%1 是文件夹，不是账套文件</source>
        <translation>%1 is a folder, not an account file</translation>
    </message>
    <message>
        <source>账套路径中不能含有分号（;）：%1</source>
        <translation>an account path cannot contain &apos;;&apos;: %1</translation>
    </message>
    <message>
        <source>不能写入语句记录 %1：%2</source>
        <translation>cannot write the statement log %1: %2</translation>
    </message>
    <message>
        <source>没有文件夹 %1，不能写入交换文件</source>
        <translation>no folder %1 to write the exchange file into</translation>
    </message>
    <message>
        <source>--sql-log 与 --to 指定了同一个文件；请另选语句记录文件</source>
        <translation>--sql-log and --to name the same file; choose another statement log</translation>
    </message>
    <message>
        <source>加上 --accept-incomplete 可引入其中已有的部分。</source>
        <translation>Add --accept-incomplete to import the part it holds.</translation>
    </message>
    <message>
        <source>--%1 须是 0 到 %2 之间的整数，不能是“%3”</source>
        <translation>--%1 takes a whole number from 0 to %2, not &apos;%3&apos;</translation>
    </message>
    <message>
        <source>--%1 用于演示账套；请加上 --demo</source>
        <translation>--%1 sizes a demo account; add --demo</translation>
    </message>
    <message>
        <source>缺少操作（create）</source>
        <translation>missing action (create)</translation>
    </message>
    <message>
        <source>未知的操作“%1”（create）</source>
        <translation>unknown action &apos;%1&apos; (create)</translation>
    </message>
    <message>
        <source>语句记录不完整</source>
        <translation>the statement log is incomplete</translation>
    </message>
    <message>
        <source>%1：交换数据库通过了结构检查</source>
        <translation>%1: the exchange database passes the structure check</translation>
    </message>
    <message>
        <source>“%1”不是可用的语言（CHS、CHT、EN）</source>
        <translation>&apos;%1&apos; is not a language (CHS, CHT, EN)</translation>
    </message>
    <message>
        <source>正在创建账套</source>
        <translation>Creating the account</translation>
    </message>
    <message>
        <source>已停止，没有创建账套</source>
        <translation>stopped; no account was created</translation>
    </message>
    <message>
        <source>已创建演示账套：%1</source>
        <translation>Demo account created: %1</translation>
    </message>
    <message>
        <source>已创建账套：%1</source>
        <translation>Account created: %1</translation>
    </message>
    <message>
        <source>--passphrase-file 须与 --encrypt 一起使用</source>
        <translation>--passphrase-file needs --encrypt</translation>
    </message>
    <message>
        <source>--to 与要读取的文件是同一个文件；请另选一个文件</source>
        <translation>--to names the file being read; choose another file</translation>
    </message>
    <message>
        <source>%1 已经是加密的交换文件</source>
        <translation>%1 is already an encrypted exchange file</translation>
    </message>
    <message>
        <source>%1：已加密写入 %2</source>
        <translation>%1: encrypted into %2</translation>
    </message>
    <message>
        <source>%1 不是加密的交换文件</source>
        <translation>%1 is not an encrypted exchange file</translation>
    </message>
    <message>
        <source>%1：已解密写入 %2</source>
        <translation>%1: decrypted into %2</translation>
    </message>
    <message>
        <source>密码不能为空</source>
        <translation>the passphrase is empty</translation>
    </message>
    <message>
        <source>不能读取密码文件 %1：%2</source>
        <translation>cannot read the passphrase file %1: %2</translation>
    </message>
    <message>
        <source>密码文件 %1 超过 %2 字节</source>
        <translation>the passphrase file %1 holds more than %2 bytes</translation>
    </message>
    <message>
        <source>需要密码：加上 --passphrase-file FILE，或设置环境变量 PAVIEW_PASSPHRASE</source>
        <translation>a passphrase is needed: add --passphrase-file FILE or set the environment variable PAVIEW_PASSPHRASE</translation>
    </message>
    <message>
        <source>密码不能打开加密的交换文件“%1”：密码不对，或文件头已被改动。</source>
        <translation>The passphrase does not open the encrypted exchange file &quot;%1&quot;: the passphrase is wrong, or the file&apos;s header was changed.</translation>
    </message>
    <message>
        <source>加密的交换文件“%1”不完整：文件被截断了。</source>
        <translation>The encrypted exchange file &quot;%1&quot; is incomplete: the file was cut short.</translation>
    </message>
    <message>
        <source>加密的交换文件“%1”已被改动或已损坏，不能打开。</source>
        <translation>The encrypted exchange file &quot;%1&quot; was changed or is damaged and cannot be opened.</translation>
    </message>
    <message>
        <source>“%1”是本程序不认识的加密交换文件格式（版本 %2），不能打开。</source>
        <translation>&quot;%1&quot; is an encrypted exchange file of a format this program does not know (version %2) and cannot be opened.</translation>
    </message>
    <message>
        <source>不能启动加密程序库。</source>
        <translation>Cannot start the encryption library.</translation>
    </message>
    <message>
        <source>请为加密的交换文件设置密码。没有这个密码，谁也不能打开它。</source>
        <translation>Choose a passphrase for the encrypted exchange file. Without this passphrase nobody can open it.</translation>
    </message>
    <message>
        <source>“%1”是加密的交换文件。请输入它的密码。</source>
        <translation>&quot;%1&quot; is an encrypted exchange file. Please enter its passphrase.</translation>
    </message>
    <message>
        <source>两次输入的密码不一致。</source>
        <translation>The two passphrases differ.</translation>
    </message>
    <message>
        <source>工资数据服务不能试运行引入。</source>
        <translation>The payroll data service cannot preview an import.</translation>
    </message>
    <message>
        <source>账套中已有此记录</source>
        <translation>already in the account</translation>
    </message>
    <message>
        <source>账套不能保存字段 %1 的值“%2”</source>
        <translation>the account cannot hold the value &quot;%2&quot; of column %1</translation>
    </message>
    <message>
        <source>另一个引入同时写入了此记录</source>
        <translation>written by another import at the same time</translation>
    </message>
    <message>
        <source>其他原因</source>
        <translation>other reason</translation>
    </message>
    <message>
        <source>其他原因：%1</source>
        <translation>other reason: %1</translation>
    </message>
    <message>
        <source>类别</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>原因</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>不能写入报告文件“%1”：%2</source>
        <translation>Cannot write the report file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>试运行（不保存）：引入的数据不会留在账套中</source>
        <translation>Preview (nothing saved): the imported data does not stay in the account</translation>
    </message>
    <message>
        <source>试运行结束：账套没有任何改动</source>
        <translation>Preview finished: the account is unchanged</translation>
    </message>
    <message>
        <source>没有被拒绝的记录。</source>
        <translation>No record was refused.</translation>
    </message>
    <message>
        <source>保存未引入的记录</source>
        <translation>Save the records not imported</translation>
    </message>
    <message>
        <source>账套中没有它引用的部门“%1”</source>
        <translation>the department &quot;%1&quot; it refers to is not in the account</translation>
    </message>
    <message>
        <source>已引入，但账套中没有它引用的部门“%1”，引入时未带此引用</source>
        <translation>stored without the department &quot;%1&quot; it refers to, which is not in the account</translation>
    </message>
    <message>
        <source>账套中没有它引用的银行“%1”</source>
        <translation>the bank &quot;%1&quot; it refers to is not in the account</translation>
    </message>
    <message>
        <source>已引入，但账套中没有它引用的银行“%1”，引入时未带此引用</source>
        <translation>stored without the bank &quot;%1&quot; it refers to, which is not in the account</translation>
    </message>
    <message>
        <source>账套中没有它引用的辅助资料类别“%1”</source>
        <translation>the auxiliary data type &quot;%1&quot; it refers to is not in the account</translation>
    </message>
    <message>
        <source>已引入，但账套中没有它引用的辅助资料类别“%1”，引入时未带此引用</source>
        <translation>stored without the auxiliary data type &quot;%1&quot; it refers to, which is not in the account</translation>
    </message>
    <message>
        <source>账套中没有它引用的辅助资料“%1”</source>
        <translation>the auxiliary data item &quot;%1&quot; it refers to is not in the account</translation>
    </message>
    <message>
        <source>已引入，但账套中没有它引用的辅助资料“%1”，引入时未带此引用</source>
        <translation>stored without the auxiliary data item &quot;%1&quot; it refers to, which is not in the account</translation>
    </message>
    <message>
        <source>账套中没有它引用的工资项目“%1”</source>
        <translation>the wage item &quot;%1&quot; it refers to is not in the account</translation>
    </message>
    <message>
        <source>已引入，但账套中没有它引用的工资项目“%1”，引入时未带此引用</source>
        <translation>stored without the wage item &quot;%1&quot; it refers to, which is not in the account</translation>
    </message>
    <message>
        <source>账套中没有它引用的所得税项目“%1”</source>
        <translation>the income tax item &quot;%1&quot; it refers to is not in the account</translation>
    </message>
    <message>
        <source>已引入，但账套中没有它引用的所得税项目“%1”，引入时未带此引用</source>
        <translation>stored without the income tax item &quot;%1&quot; it refers to, which is not in the account</translation>
    </message>
    <message>
        <source>账套中没有它引用的税率表“%1”</source>
        <translation>the tax rate table &quot;%1&quot; it refers to is not in the account</translation>
    </message>
    <message>
        <source>已引入，但账套中没有它引用的税率表“%1”，引入时未带此引用</source>
        <translation>stored without the tax rate table &quot;%1&quot; it refers to, which is not in the account</translation>
    </message>
    <message>
        <source>没有文件夹 %1，不能写入报告文件</source>
        <translation>There is no folder %1; the report file cannot be written</translation>
    </message>
    <message>
        <source>--report 与 --from 指定了同一个文件；请另选报告文件</source>
        <translation>--report and --from name the same file; choose another report file</translation>
    </message>
    <message>
        <source>账套“%1”不能打开：%2</source>
        <translation>The account &quot;%1&quot; cannot be opened: %2</translation>
    </message>
    <message>
        <source>账套“%1”不能写入：%2。</source>
        <translation>The account &quot;%1&quot; cannot be written: %2.</translation>
    </message>
    <message>
        <source>“%1”不能用作账套：%2</source>
        <translation>&quot;%1&quot; cannot be used as a payroll account: %2</translation>
    </message>
    <message>
        <source>这个文件夹不能存放文件</source>
        <translation>this folder cannot hold files</translation>
    </message>
    <message>
        <source>“%1”是文件夹，不是普通文件。</source>
        <translation>&quot;%1&quot; is a folder, not a regular file.</translation>
    </message>
    <message>
        <source>“%1”是设备文件，不是普通文件。</source>
        <translation>&quot;%1&quot; is a device, not a regular file.</translation>
    </message>
    <message>
        <source>“%1”是管道（FIFO），不是普通文件。</source>
        <translation>&quot;%1&quot; is a pipe (FIFO), not a regular file.</translation>
    </message>
    <message>
        <source>“%1”不是普通文件。</source>
        <translation>&quot;%1&quot; is not a regular file.</translation>
    </message>
    <message>
        <source>“%1”已存在，但不能读取（%2），不能替换它。请另选一个文件。</source>
        <translation>&quot;%1&quot; exists but cannot be read (%2), so it is not replaced. Please choose another file.</translation>
    </message>
    <message>
        <source>“%1”已存在，但不是工资基础数据库文件，不能替换它。请另选一个文件。</source>
        <translation>&quot;%1&quot; exists and is not a payroll basic data file, so it is not replaced. Please choose another file.</translation>
    </message>
    <message>
        <source>“%1”已存在，但不是文本文件，不能替换它。请另选一个文件。</source>
        <translation>&quot;%1&quot; exists and is not a text file, so it is not replaced. Please choose another file.</translation>
    </message>
    <message>
        <source>%1请另选一个文件。</source>
        <translation>%1 Please choose another file.</translation>
    </message>
    <message>
        <source>已引出的部分数据另存为：</source>
        <translation>The part exported was kept as: </translation>
    </message>
    <message>
        <source>引出已被停止，已引出的数据不完整。
要把这部分数据另存为“%1”吗？原来的文件不会改变。</source>
        <translation>The export was stopped; the data exported so far is incomplete.
Do you want to keep it as &quot;%1&quot;? The earlier file stays as it was.</translation>
    </message>
    <message>
        <source>不保留</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>另存部分数据</source>
        <translation>Keep the Part</translation>
    </message>
    <message>
        <source>--jet-codepage 须是 1 至 65535 的代码页编号</source>
        <translation>--jet-codepage must be a code page number from 1 to 65535</translation>
    </message>
    <message>
        <source>%1：读作 %2</source>
        <translation>%1: read as a %2</translation>
    </message>
    <message>
        <source>%1 不是 Jet 3 或 Jet 4 文件</source>
        <translation>%1 is not a Jet 3 or Jet 4 file</translation>
    </message>
    <message>
        <source>%1：已转换写入 %2</source>
        <translation>%1: converted and written to %2</translation>
    </message>
    <message>
        <source>“%1”不是 Jet 3 或 Jet 4 数据库。</source>
        <translation>&quot;%1&quot; is not a Jet 3 or Jet 4 database.</translation>
    </message>
    <message>
        <source>“%1”超过 Jet 数据库可有的大小，不能读取。</source>
        <translation>&quot;%1&quot; is larger than a Jet database can be and cannot be read.</translation>
    </message>
    <message>
        <source>“%1”的长度（%2 字节）不是整页（每页 %3 字节）：文件不完整，可能被截断。</source>
        <translation>The length of &quot;%1&quot; (%2 bytes) is not a whole number of pages (%3 bytes each): the file is incomplete, it may have been cut short.</translation>
    </message>
    <message>
        <source>“%1”引用了第 %2 页，但文件只有 %3 页：文件不完整，可能被截断。</source>
        <translation>&quot;%1&quot; refers to page %2 but has only %3 pages: the file is incomplete, it may have been cut short.</translation>
    </message>
    <message>
        <source>不能按代码页 %2 读取“%1”中的文字。</source>
        <translation>The text in &quot;%1&quot; cannot be read in code page %2.</translation>
    </message>
    <message>
        <source>“%1”的表目录已损坏。</source>
        <translation>The list of tables of &quot;%1&quot; is damaged.</translation>
    </message>
    <message>
        <source>“%1”中没有表 %2，不是完整的工资基础数据库。</source>
        <translation>&quot;%1&quot; has no table %2; it is not a complete payroll basic-data database.</translation>
    </message>
    <message>
        <source>“%1”中有多个名为 %2 的表（不分大小写）。</source>
        <translation>&quot;%1&quot; has more than one table named %2 (letter case ignored).</translation>
    </message>
    <message>
        <source>“%1”中表 %2 的定义已损坏。</source>
        <translation>The definition of table %2 in &quot;%1&quot; is damaged.</translation>
    </message>
    <message>
        <source>“%1”中表 %2 的页面分配表缺失或已损坏。</source>
        <translation>The page usage map of table %2 in &quot;%1&quot; is missing or damaged.</translation>
    </message>
    <message>
        <source>“%1”中表 %2 的页面分配表所列第 %3 页不是该表的数据页：文件已损坏。</source>
        <translation>Page %3, listed by the page usage map of table %2 in &quot;%1&quot;, is not a data page of that table: the file is damaged.</translation>
    </message>
    <message>
        <source>“%1”中表 %2 第 %3 页上的记录已损坏。</source>
        <translation>A record of table %2 on page %3 of &quot;%1&quot; is damaged.</translation>
    </message>
    <message>
        <source>“%1”中表 %2 应有 %3 条记录，实际读到 %4 条：文件已损坏或不完整。</source>
        <translation>Table %2 in &quot;%1&quot; should hold %3 records, %4 were read: the file is damaged or incomplete.</translation>
    </message>
    <message>
        <source>“%1”中表 %2 有多个名为 %3 的字段（不分大小写）。</source>
        <translation>Table %2 in &quot;%1&quot; has more than one column named %3 (letter case ignored).</translation>
    </message>
    <message>
        <source>“%1”中表 %2 的字段 %3 是 %4 类型，工资基础数据库没有这种字段。</source>
        <translation>Column %3 of table %2 in &quot;%1&quot; is of type %4, which no payroll basic-data database has.</translation>
    </message>
    <message>
        <source>“%1”中表 %2 字段 %3 的长文本已损坏（页面链断开、循环或与记录的长度不符）。</source>
        <translation>A long text of column %3 of table %2 in &quot;%1&quot; is damaged (its chain of pages is broken, loops, or differs from its recorded length).</translation>
    </message>
    <message>
        <source>“%1”中表 %2 字段 %3 的长文本超过允许的长度。</source>
        <translation>A long text of column %3 of table %2 in &quot;%1&quot; is longer than allowed.</translation>
    </message>
    <message>
        <source>“%1”中表 %2 字段 %3 的文字不能按代码页 %4 读取；文件头所记的代码页可能不对，可另选代码页再读。</source>
        <translation>Text of column %3 of table %2 in &quot;%1&quot; cannot be read in code page %4; the code page the file&apos;s header names may be wrong: choose another and read it again.</translation>
    </message>
    <message>
        <source>“%1”中表 %2 字段 %3 的文字不是有效的 Unicode 文字。</source>
        <translation>Text of column %3 of table %2 in &quot;%1&quot; is not valid Unicode text.</translation>
    </message>
    <message>
        <source>“%1”中表 %2 字段 %3 有一个不是数的数值。</source>
        <translation>Column %3 of table %2 in &quot;%1&quot; holds a number that is not a number.</translation>
    </message>
    <message>
        <source>“%1”中表 %2 字段 %3 有一个不在 100 至 9999 年间的日期。</source>
        <translation>Column %3 of table %2 in &quot;%1&quot; holds a date outside the years 100 to 9999.</translation>
    </message>
    <message>
        <source>不能由“%1”生成交换数据库：%2。</source>
        <translation>No exchange database could be made of &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>读取 Jet 文件“%1”的程序给出了无法识别的结果。</source>
        <translation>The program reading the Jet file &quot;%1&quot; gave a result that cannot be understood.</translation>
    </message>
    <message>
        <source>读取 Jet 文件“%1”的程序输出不完整，文件没有读入。</source>
        <translation>The output of the program reading the Jet file &quot;%1&quot; is incomplete; the file was not read.</translation>
    </message>
    <message>
        <source>读取 Jet 文件“%1”的程序不能读取它：%2。</source>
        <translation>The program reading the Jet file &quot;%1&quot; cannot read it: %2.</translation>
    </message>
    <message>
        <source>Jet 4 文件</source>
        <translation>Jet 4 file</translation>
    </message>
    <message>
        <source>Jet 3 文件（代码页 %1）</source>
        <translation>Jet 3 file (code page %1)</translation>
    </message>
    <message>
        <source>不能启动读取 Jet 文件的程序“%1”：%2。</source>
        <translation>The program that reads Jet files, &quot;%1&quot;, cannot be started: %2.</translation>
    </message>
    <message>
        <source>读取 Jet 文件“%1”得到的数据超过 %2 MB，已中止读取，文件没有读入。</source>
        <translation>Reading the Jet file &quot;%1&quot; gave more than %2 MB of data; the reading was stopped and the file was not read.</translation>
    </message>
    <message>
        <source>读取 Jet 文件“%1”所需内存超过 %2 MB，已中止读取，文件没有读入。</source>
        <translation>Reading the Jet file &quot;%1&quot; needed more than %2 MB of memory; the reading was stopped and the file was not read.</translation>
    </message>
    <message>
        <source>读取 Jet 文件“%1”超过 %2 秒仍未完成，已中止读取，文件没有读入。</source>
        <translation>Reading the Jet file &quot;%1&quot; had not finished after %2 seconds; the reading was stopped and the file was not read.</translation>
    </message>
    <message>
        <source>已停止读取 Jet 文件“%1”。</source>
        <translation>Reading the Jet file &quot;%1&quot; was stopped.</translation>
    </message>
    <message>
        <source>读取 Jet 文件“%1”的程序异常终止，文件没有读入；文件可能已损坏。</source>
        <translation>The program reading the Jet file &quot;%1&quot; ended abnormally; the file was not read. It may be damaged.</translation>
    </message>
    <message>
        <source>按文件头</source>
        <translation>As the file&apos;s header says</translation>
    </message>
    <message>
        <source>936 简体中文（GBK）</source>
        <translation>936 Simplified Chinese (GBK)</translation>
    </message>
    <message>
        <source>950 繁体中文（Big5）</source>
        <translation>950 Traditional Chinese (Big5)</translation>
    </message>
    <message>
        <source>1252 西欧</source>
        <translation>1252 Western European</translation>
    </message>
    <message>
        <source>932 日文</source>
        <translation>932 Japanese</translation>
    </message>
    <message>
        <source>949 韩文</source>
        <translation>949 Korean</translation>
    </message>
    <message>
        <source>读作 %1</source>
        <translation>Read as a %1</translation>
    </message>
    <message>
        <source>“%1”不是工资账套（可能是交换文件或其他程序的数据库），不能登录。</source>
        <translation>&quot;%1&quot; is not a payroll account (it may be an exchange file or another program&apos;s database) and cannot be logged into.</translation>
    </message>
    <message>
        <source>不能登录账套“%1”：%2</source>
        <translation>Cannot log in to the account &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>账套文件 (*.db)</source>
        <translation>Account files (*.db)</translation>
    </message>
    <message>
        <source>全部类别（未选择工资类别）</source>
        <translation>All categories (no payroll category chosen)</translation>
    </message>
    <message>
        <source>本账套没有这个工资类别</source>
        <translation>not a payroll category of this account</translation>
    </message>
    <message>
        <source>账套：</source>
        <translation>Account: </translation>
    </message>
    <message>
        <source>基础数据库：</source>
        <translation>Exchange file: </translation>
    </message>
    <message>
        <source>打印时间：</source>
        <translation>Printed: </translation>
    </message>
    <message>
        <source>CSV 文件 (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>数据库文件 (*.mdb)</source>
        <translation>Database files (*.mdb)</translation>
    </message>
    <message>
        <source>所有文件 (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>预览完毕，未保存任何数据。</source>
        <translation>Preview finished: no data was saved.</translation>
    </message>
    <message>
        <source>--sql-log 不能与 --encrypt 一起使用：语句记录会以明文写出加密文件的每一行数据</source>
        <translation>--sql-log cannot be used with --encrypt: the statement log would write every row of the encrypted file in the clear</translation>
    </message>
    <message>
        <source>“%1”有 %2 MB，超过了加密的交换文件能容纳的 %3 MB，不能加密。</source>
        <translation>&quot;%1&quot; holds %2 MB, more than the %3 MB an encrypted exchange file can hold, and cannot be encrypted.</translation>
    </message>
    <message>
        <source>加密的交换文件“%1”解密后有 %2 MB，超过了能在内存中打开的 %3 MB，不能打开。</source>
        <translation>The encrypted exchange file &quot;%1&quot; holds %2 MB once decrypted, more than the %3 MB that can be opened in memory, and cannot be opened.</translation>
    </message>
    <message>
        <source>设置了环境变量 PAVIEW_PASSPHRASE，却没有 --encrypt：要加密请加上 --encrypt</source>
        <translation>PAVIEW_PASSPHRASE is set but --encrypt is not given: add --encrypt to seal the file</translation>
    </message>
    <message>
        <source>加密的交换文件 %1 的密码：</source>
        <translation>Passphrase of the encrypted exchange file %1:</translation>
    </message>
    <message>
        <source>请为加密的交换文件 %1 设置密码：</source>
        <translation>Choose a passphrase for the encrypted exchange file %1:</translation>
    </message>
    <message>
        <source>再次输入密码：</source>
        <translation>Passphrase again:</translation>
    </message>
    <message>
        <source>警告：这个密码强度弱，别人很容易猜出；文件照样加密。请考虑改用更长、不常见的词组。</source>
        <translation>Warning: this passphrase is weak and easy for others to guess; the file is encrypted all the same. Consider a longer, uncommon phrase.</translation>
    </message>
    <message>
        <source>不能在终端上读取密码：%1</source>
        <translation>Cannot read the passphrase on the terminal: %1</translation>
    </message>
    <message>
        <source>没有输入密码，已停止</source>
        <translation>No passphrase was typed; stopped</translation>
    </message>
    <message>
        <source>密码超过 %1 字节</source>
        <translation>The passphrase is longer than %1 bytes</translation>
    </message>
    <message>
        <source>密码强度：弱。别人很容易猜出这个密码；请用更长、不常见的词组。</source>
        <translation>Passphrase strength: weak. Others can easily guess it; please use a longer, uncommon phrase.</translation>
    </message>
    <message>
        <source>密码强度：中。</source>
        <translation>Passphrase strength: fair.</translation>
    </message>
    <message>
        <source>密码强度：强。</source>
        <translation>Passphrase strength: strong.</translation>
    </message>
    <message>
        <source>“%1”不是加密的交换文件，也不是交换文件。</source>
        <translation>&quot;%1&quot; is neither an encrypted exchange file nor an exchange file.</translation>
    </message>
    <message>
        <source>它引用的所得税项目“%1”在本次引入中被拒绝</source>
        <translation>the income tax item &quot;%1&quot; it refers to was refused in this import</translation>
    </message>
    <message>
        <source>它引用的税率表“%1”在本次引入中被拒绝</source>
        <translation>the tax rate table &quot;%1&quot; it refers to was refused in this import</translation>
    </message>
    <message>
        <source>文件中没有它的明细记录（%1）</source>
        <translation>its detail row (%1), which is not in the file</translation>
    </message>
    <message>
        <source>文件中没有它引用的部门（%1）</source>
        <translation>the department it refers to (%1), which is not in the file</translation>
    </message>
    <message>
        <source>文件中没有它引用的银行（%1）</source>
        <translation>the bank it refers to (%1), which is not in the file</translation>
    </message>
    <message>
        <source>文件中没有它引用的辅助资料类别（%1）</source>
        <translation>the auxiliary data type it refers to (%1), which is not in the file</translation>
    </message>
    <message>
        <source>文件中没有它引用的辅助资料（%1）</source>
        <translation>the auxiliary data item it refers to (%1), which is not in the file</translation>
    </message>
    <message>
        <source>文件中没有它引用的工资项目（%1）</source>
        <translation>the wage item it refers to (%1), which is not in the file</translation>
    </message>
    <message>
        <source>文件中没有它引用的所得税项目（%1）</source>
        <translation>the income tax item it refers to (%1), which is not in the file</translation>
    </message>
    <message>
        <source>文件中没有它引用的税率表（%1）</source>
        <translation>the tax rate table it refers to (%1), which is not in the file</translation>
    </message>
    <message>
        <source>已引入，但%1，引入时未带上</source>
        <translation>stored without %1</translation>
    </message>
    <message>
        <source>未引入：%1</source>
        <translation>not imported: %1</translation>
    </message>
    <message>
        <source>；</source>
        <translation>; </translation>
    </message>
    <message>
        <source>未选择工资类别：计算公式、扣零设置和所得税设置保留文件中各自的工资类别。</source>
        <translation>No payroll category chosen: formulas, zero-rounding and income tax settings keep the category each has in the file.</translation>
    </message>
    <message>
        <source>工资类别 %1：计算公式、扣零设置和所得税设置都引入到这个类别。</source>
        <translation>Payroll category %1: formulas, zero-rounding and income tax settings are all imported into this category.</translation>
    </message>
    <message>
        <source>账套拒绝了 %1 条记录</source>
        <translation>Refused by the account: %1</translation>
    </message>
    <message>
        <source>%1 条记录因文件中缺少其引用未引入</source>
        <translation>Not imported, their file lacks what they refer to: %1</translation>
    </message>
    <message>
        <source>%1 条记录引入时缺少引用</source>
        <translation>Stored without a reference they give: %1</translation>
    </message>
    <message>
        <source>。</source>
        <translation>.</translation>
    </message>
    <message>
        <source>“%1”已存在。要替换它吗？</source>
        <translation>&quot;%1&quot; already exists. Do you want to replace it?</translation>
    </message>
    <message>
        <source>不替换</source>
        <translation>Keep It</translation>
    </message>
    <message>
        <source>替换</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>不引入</source>
        <translation>Do Not Import</translation>
    </message>
    <message>
        <source>引入其中的数据</source>
        <translation>Import Its Data</translation>
    </message>
    <message>
        <source>--since 须是日期（如 2026-01-31），不能是“%1”</source>
        <translation>--since must be a date (such as 2026-01-31), not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--verify 检查全部历史记录，不能与 --since 或 --csv 同用</source>
        <translation>--verify checks the whole history and cannot be used with --since or --csv</translation>
    </message>
    <message>
        <source>历史记录完整：%1 条记录环环相扣</source>
        <translation>The history is intact: %1 entries, each following the one before it</translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation>Started</translation>
    </message>
    <message>
        <source>用户</source>
        <translation>User</translation>
    </message>
    <message>
        <source>方向</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>File</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Outcome</translation>
    </message>
    <message>
        <source>数量</source>
        <translation>Counts</translation>
    </message>
    <message>
        <source>保存引出引入历史</source>
        <translation>Save the Export and Import History</translation>
    </message>
    <message>
        <source>内容在记入后被改动</source>
        <translation>its content was changed after it was recorded</translation>
    </message>
    <message>
        <source>与前一条记录不衔接（前面的记录被改动、删除或调换）</source>
        <translation>it does not follow the entry before it (an earlier entry was changed, removed or swapped)</translation>
    </message>
    <message>
        <source>序号不连续（前面缺少记录）</source>
        <translation>its number does not follow the one before it (an earlier entry is missing)</translation>
    </message>
    <message>
        <source>已结束，却没有封记</source>
        <translation>it has ended but carries no seal</translation>
    </message>
    <message>
        <source>编号为 %1 的记录</source>
        <translation>the entry with identifier %1</translation>
    </message>
    <message>
        <source>第 %1 条记录</source>
        <translation>entry %1</translation>
    </message>
    <message>
        <source>历史记录不完整：%1（开始于 %2）%3</source>
        <translation>The history is not intact: %1 (started %2): %3</translation>
    </message>
    <message>
        <source>是</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>否</source>
        <translation>no</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>开始时间（UTC）</source>
        <translation>Started (UTC)</translation>
    </message>
    <message>
        <source>结束时间（UTC）</source>
        <translation>Ended (UTC)</translation>
    </message>
    <message>
        <source>系统用户</source>
        <translation>System user</translation>
    </message>
    <message>
        <source>登录用户</source>
        <translation>Login user</translation>
    </message>
    <message>
        <source>程序版本</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>主机</source>
        <translation>Host</translation>
    </message>
    <message>
        <source>进程号</source>
        <translation>Process</translation>
    </message>
    <message>
        <source>文件的 SHA-256</source>
        <translation>SHA-256 of the file</translation>
    </message>
    <message>
        <source>加密文件</source>
        <translation>Encrypted file</translation>
    </message>
    <message>
        <source>数据种类</source>
        <translation>Kinds</translation>
    </message>
    <message>
        <source>部门范围</source>
        <translation>Department range</translation>
    </message>
    <message>
        <source>职员范围</source>
        <translation>Employee range</translation>
    </message>
    <message>
        <source>工资类别</source>
        <translation>Payroll category</translation>
    </message>
    <message>
        <source>不允许修改</source>
        <translation>Not to be modified</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>被拒绝及有警告的记录</source>
        <translation>Records refused or warned of</translation>
    </message>
    <message>
        <source>前一条的 SHA-256</source>
        <translation>SHA-256 of the entry before</translation>
    </message>
    <message>
        <source>本条的 SHA-256</source>
        <translation>SHA-256 of this entry</translation>
    </message>
    <message>
        <source>引出数据</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>引入数据</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>%1（试运行）</source>
        <translation>%1 (preview)</translation>
    </message>
    <message>
        <source>进行中</source>
        <translation>Running</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Completed</translation>
    </message>
    <message>
        <source>完成，有记录被拒绝</source>
        <translation>Completed with refusals</translation>
    </message>
    <message>
        <source>被终止</source>
        <translation>Stopped</translation>
    </message>
    <message>
        <source>失败</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>未结束</source>
        <translation>Did not finish</translation>
    </message>
    <message>
        <source>（拒绝 %1）</source>
        <translation> (%1 refused)</translation>
    </message>
    <message>
        <source>（未引入 %1）</source>
        <translation> (%1 not imported)</translation>
    </message>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
    <message>
        <source>此次运行未能记入账套的历史：%1</source>
        <translation>This run could not be recorded in the account&apos;s history: %1</translation>
    </message>
</context>
</TS>
