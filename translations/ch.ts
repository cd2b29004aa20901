<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>QLabel</name>
    <message>
        <source>All</source>
        <translation>全选</translation>
    </message>
    <message>
        <source>Analog Output Channel:</source>
        <translation>模拟输出通道：</translation>
    </message>
    <message>
        <source>Att [dB]</source>
        <translation>最小dB [dB]</translation>
    </message>
    <message>
        <source>Attck</source>
        <translation>启动</translation>
    </message>
    <message>
        <source>Atten[dB]</source>
        <translation>阻带衰减[dB]</translation>
    </message>
    <message>
        <source>Band Pass</source>
        <translation>带通</translation>
    </message>
    <message>
        <source>BandStop</source>
        <translation>带阻</translation>
    </message>
    <message>
        <source>Boost Above</source>
        <translation>阈值之上提升</translation>
    </message>
    <message>
        <source>Boost Below</source>
        <translation>阈值之下提升</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>CH</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>CH:</source>
        <translation>通道：</translation>
    </message>
    <message>
        <source>Channle Copy</source>
        <translation>通道复制</translation>
    </message>
    <message>
        <source>Comp &amp; Gate</source>
        <translation>压限器 &amp; 噪声门</translation>
    </message>
    <message>
        <source>Comperssor</source>
        <translation>压限器</translation>
    </message>
    <message>
        <source>Comperssor mode</source>
        <translation>压限器模式</translation>
    </message>
    <message>
        <source>Confirm New Password</source>
        <translation>确认新密码</translation>
    </message>
    <message>
        <source>Confirm Password</source>
        <translation>确认密码</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Cut Above</source>
        <translation>阈值之上衰减</translation>
    </message>
    <message>
        <source>Cut Below</source>
        <translation>阈值之下衰减</translation>
    </message>
    <message>
        <source>Cutoff Frequency</source>
        <translation>截止频率</translation>
    </message>
    <message>
        <source>Data Error!</source>
        <translation>数据错误!</translation>
    </message>
    <message>
        <source>Data Error！</source>
        <translation>数据错误!</translation>
    </message>
    <message>
        <source>Data saved！</source>
        <translation>数据保存成功!</translation>
    </message>
    <message>
        <source>Delay</source>
        <translation>延时</translation>
    </message>
    <message>
        <source>DEQ</source>
        <translation>动态均衡</translation>
    </message>
    <message>
        <source>Device Busy</source>
        <translation>设备忙</translation>
    </message>
    <message>
        <source>Device Connect</source>
        <translation>设备连接</translation>
    </message>
    <message>
        <source>Device Connected</source>
        <translation>设备已连接</translation>
    </message>
    <message>
        <source>Device Disconnect</source>
        <translation>设备断开</translation>
    </message>
    <message>
        <source>Device DisConnected</source>
        <translation>设备未连接</translation>
    </message>
    <message>
        <source>Device Id:</source>
        <translation>设备ID：</translation>
    </message>
    <message>
        <source>EQ BYPASS</source>
        <translation>均衡器开关</translation>
    </message>
    <message>
        <source>EQ Curve</source>
        <translation>EQ曲线</translation>
    </message>
    <message>
        <source>EQ RESET</source>
        <translation>均衡器重置</translation>
    </message>
    <message>
        <source>Export FIR File</source>
        <translation>导出FIR文件</translation>
    </message>
    <message>
        <source>External filter</source>
        <translation>外部自定义</translation>
    </message>
    <message>
        <source>FIR Bypass</source>
        <translation>FIR直通</translation>
    </message>
    <message>
        <source>FIR Filter Type</source>
        <translation>FIR滤波器类型</translation>
    </message>
    <message>
        <source>Firmware Update</source>
        <translation>固件更新</translation>
    </message>
    <message>
        <source>Freq</source>
        <translation>频率</translation>
    </message>
    <message>
        <source>Freq(Hz)</source>
        <translation>频率(Hz)</translation>
    </message>
    <message>
        <source>Frequency(Hz):</source>
        <translation>频率（Hz）：</translation>
    </message>
    <message>
        <source>Gain</source>
        <translation>增益</translation>
    </message>
    <message>
        <source>Gain：</source>
        <translation>增益：</translation>
    </message>
    <message>
        <source>Gate</source>
        <translation>噪声门</translation>
    </message>
    <message>
        <source>GEQ</source>
        <translation>图示均衡</translation>
    </message>
    <message>
        <source>Groups：</source>
        <translation>组：</translation>
    </message>
    <message>
        <source>Hard</source>
        <translation>硬压</translation>
    </message>
    <message>
        <source>High Pass</source>
        <translation>高通</translation>
    </message>
    <message>
        <source>Hold</source>
        <translation>等待</translation>
    </message>
    <message>
        <source>Import FIR File</source>
        <translation>导入FIR文件</translation>
    </message>
    <message>
        <source>In</source>
        <translation>输入</translation>
    </message>
    <message>
        <source>IN A</source>
        <translation>输入 A</translation>
    </message>
    <message>
        <source>IN B</source>
        <translation>输入 B</translation>
    </message>
    <message>
        <source>IN C</source>
        <translation>输入 C</translation>
    </message>
    <message>
        <source>IN D</source>
        <translation>输入 D</translation>
    </message>
    <message>
        <source>InA</source>
        <translation>输入A</translation>
    </message>
    <message>
        <source>InB</source>
        <translation>输入B</translation>
    </message>
    <message>
        <source>InC</source>
        <translation>输入C</translation>
    </message>
    <message>
        <source>InD</source>
        <translation>输入D</translation>
    </message>
    <message>
        <source>INPUT A</source>
        <translation>输入 A</translation>
    </message>
    <message>
        <source>INPUT B</source>
        <translation>输入 B</translation>
    </message>
    <message>
        <source>INPUT C</source>
        <translation>输入 C</translation>
    </message>
    <message>
        <source>INPUT D</source>
        <translation>输入 D</translation>
    </message>
    <message>
        <source>INPUT Garphics EQ</source>
        <translation>输入图形均衡器</translation>
    </message>
    <message>
        <source>Ip Address:</source>
        <translation>IP地址：</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>阈值</translation>
    </message>
    <message>
        <source>Link Selection</source>
        <translation>联调选中</translation>
    </message>
    <message>
        <source>Low Pass</source>
        <translation>低通</translation>
    </message>
    <message>
        <source>Matrix</source>
        <translation>路由</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>中等</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>网络</translation>
    </message>
    <message>
        <source>New Password</source>
        <translation>新密码</translation>
    </message>
    <message>
        <source>Nosie Gate</source>
        <translation>噪声门</translation>
    </message>
    <message>
        <source>Num.Taps</source>
        <translation>阶数</translation>
    </message>
    <message>
        <source>Old Password</source>
        <translation>旧密码</translation>
    </message>
    <message>
        <source>Open Data</source>
        <translation>打开数据</translation>
    </message>
    <message>
        <source>Open Project</source>
        <translation>打开工程</translation>
    </message>
    <message>
        <source>Out</source>
        <translation>输出</translation>
    </message>
    <message>
        <source>OUT 1</source>
        <translation>输出 1</translation>
    </message>
    <message>
        <source>OUT 2</source>
        <translation>输出 2</translation>
    </message>
    <message>
        <source>OUT 3</source>
        <translation>输出 3</translation>
    </message>
    <message>
        <source>OUT 4</source>
        <translation>输出 4</translation>
    </message>
    <message>
        <source>OUT 5</source>
        <translation>输出 5</translation>
    </message>
    <message>
        <source>OUT 6</source>
        <translation>输出 6</translation>
    </message>
    <message>
        <source>OUT 7</source>
        <translation>输出 7</translation>
    </message>
    <message>
        <source>OUT 8</source>
        <translation>输出 8</translation>
    </message>
    <message>
        <source>Out1</source>
        <translation>输出1</translation>
    </message>
    <message>
        <source>Out2</source>
        <translation>输出2</translation>
    </message>
    <message>
        <source>Out3</source>
        <translation>输出3</translation>
    </message>
    <message>
        <source>Out4</source>
        <translation>输出4</translation>
    </message>
    <message>
        <source>Out5</source>
        <translation>输出5</translation>
    </message>
    <message>
        <source>Out6</source>
        <translation>输出6</translation>
    </message>
    <message>
        <source>Out7</source>
        <translation>输出7</translation>
    </message>
    <message>
        <source>Out8</source>
        <translation>输出8</translation>
    </message>
    <message>
        <source>OUTPUT 1</source>
        <translation>输出 1</translation>
    </message>
    <message>
        <source>OUTPUT 2</source>
        <translation>输出 2</translation>
    </message>
    <message>
        <source>OUTPUT 3</source>
        <translation>输出 3</translation>
    </message>
    <message>
        <source>OUTPUT 4</source>
        <translation>输出 4</translation>
    </message>
    <message>
        <source>OUTPUT 5</source>
        <translation>输出 5</translation>
    </message>
    <message>
        <source>OUTPUT 6</source>
        <translation>输出 6</translation>
    </message>
    <message>
        <source>OUTPUT 7</source>
        <translation>输出 7</translation>
    </message>
    <message>
        <source>OUTPUT 8</source>
        <translation>输出 8</translation>
    </message>
    <message>
        <source>Output 1</source>
        <translation>输出 1</translation>
    </message>
    <message>
        <source>Output 2</source>
        <translation>输出 2</translation>
    </message>
    <message>
        <source>Output 3</source>
        <translation>输出 3</translation>
    </message>
    <message>
        <source>Output 4</source>
        <translation>输出 4</translation>
    </message>
    <message>
        <source>Output 5</source>
        <translation>输出 5</translation>
    </message>
    <message>
        <source>Output 6</source>
        <translation>输出 6</translation>
    </message>
    <message>
        <source>Output 7</source>
        <translation>输出 7</translation>
    </message>
    <message>
        <source>Output 8</source>
        <translation>输出 8</translation>
    </message>
    <message>
        <source>OUTPUT Garphics EQ</source>
        <translation>输出图形均衡器</translation>
    </message>
    <message>
        <source>Output Level:</source>
        <translation>输出增益</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>Password Change</source>
        <translation>修改密码</translation>
    </message>
    <message>
        <source>Password On</source>
        <translation>密码开启</translation>
    </message>
    <message>
        <source>Password Setting</source>
        <translation>设置密码</translation>
    </message>
    <message>
        <source>PEQ</source>
        <translation>参量均衡</translation>
    </message>
    <message>
        <source>Phase Curve</source>
        <translation>相位曲线</translation>
    </message>
    <message>
        <source>Preset Name:</source>
        <translation>预设名称：</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>工程</translation>
    </message>
    <message>
        <source>Q</source>
        <translation>Q值</translation>
    </message>
    <message>
        <source>Ratio</source>
        <translation>比例</translation>
    </message>
    <message>
        <source>Recall to device</source>
        <translation>调取预设</translation>
    </message>
    <message>
        <source>Release</source>
        <translation>释放</translation>
    </message>
    <message>
        <source>RESET</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Save Data</source>
        <translation>保存数据</translation>
    </message>
    <message>
        <source>Save Project</source>
        <translation>保存工程</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>选择</translation>
    </message>
    <message>
        <source>Select Freq：</source>
        <translation>选择频率：</translation>
    </message>
    <message>
        <source>Select Preset</source>
        <translation>选择预设</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Signal Generator</source>
        <translation>信号发生器</translation>
    </message>
    <message>
        <source>Signal Type</source>
        <translation>信号发送器类型</translation>
    </message>
    <message>
        <source>Soft</source>
        <translation>软压</translation>
    </message>
    <message>
        <source>Starting Frequency</source>
        <translation>起始频率</translation>
    </message>
    <message>
        <source>Store To Device</source>
        <translation>存储到设备</translation>
    </message>
    <message>
        <source>Store to device</source>
        <translation>存储到设备</translation>
    </message>
    <message>
        <source>Sweep Time:</source>
        <translation>扫描时间：</translation>
    </message>
    <message>
        <source>System Password</source>
        <translation>系统密码</translation>
    </message>
    <message>
        <source>The name is too long to be saved, please re-enter.</source>
        <translation>名称过长，无法完整保存，请重新输入。</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Window Type</source>
        <translation>窗函数类型</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>写入DSP</translation>
    </message>
    <message>
        <source>Write successful!</source>
        <translation>写入成功！</translation>
    </message>
    <message>
        <source>Write failed!</source>
        <translation>写入失败！</translation>
    </message>
    <message>
        <source>启动</source>
        <translation>启动</translation>
    </message>
    <message>
        <source>通道复制成功！</source>
        <translation>通道复制成功！</translation>
    </message>
    <message>
        <source>通道复制失败！</source>
        <translation>通道复制失败！</translation>
    </message>
    <message>
        <source>校验和出错</source>
        <translation>校验和出错</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>中文</translation>
    </message>
    <message>
        <source>正在连接，请稍等。</source>
        <translation>正在连接，请稍等。</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>数据出错！</source>
        <translation>数据出错！</translation>
    </message>
    <message>
        <source>未保存：%1 的 FIR 系数不是有效数字。请为这些输出重新设计滤波器或导入系数后再保存。</source>
        <translation>未保存：%1 的 FIR 系数不是有效数字。请为这些输出重新设计滤波器或导入系数后再保存。</translation>
    </message>
    <message>
        <source>数据打开完成！</source>
        <translation>数据打开完成！</translation>
    </message>
    <message>
        <source>数据保存完成！</source>
        <translation>数据保存完成！</translation>
    </message>
    <message>
        <source>数据更新完成！</source>
        <translation>数据更新完成！</translation>
    </message>
    <message>
        <source>设备出现错</source>
        <translation>设备出现错误</translation>
    </message>
    <message>
        <source>设备没有响应</source>
        <translation>设备没有响应</translation>
    </message>
    <message>
        <source>英文</source>
        <translation>英文</translation>
    </message>
    <message>
        <source>文件选择</source>
        <translation>文件选择</translation>
    </message>
    <message>
        <source>文件传输头文件出错</source>
        <translation>文件传输头文件出错</translation>
    </message>
    <message>
        <source>滤波器类型</source>
        <translation>滤波器类型</translation>
    </message>
    <message>
        <source>帧数出错</source>
        <translation>帧数出错</translation>
    </message>
    <message>
        <source>频率</source>
        <translation>频率</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>最大效果</source>
        <translation>最大效果</translation>
    </message>
    <message>
        <source>旧密码错误!</source>
        <translation>旧密码错误!</translation>
    </message>
    <message>
        <source>打开数据</source>
        <translation>打开数据</translation>
    </message>
    <message>
        <source>密码设置成功!</source>
        <translation>密码设置成功!</translation>
    </message>
    <message>
        <source>模式保存成功！</source>
        <translation>模式保存成功！</translation>
    </message>
    <message>
        <source>请先断开设备后再更新!</source>
        <translation>请先断开设备后再更新!</translation>
    </message>
    <message>
        <source>请再输入一次新密码!</source>
        <translation>请再输入一次新密码!</translation>
    </message>
    <message>
        <source>请输入新密码!</source>
        <translation>请输入新密码!</translation>
    </message>
    <message>
        <source>请输入旧密码!</source>
        <translation>请输入旧密码!</translation>
    </message>
    <message>
        <source>请输入密码!</source>
        <translation>请输入密码!</translation>
    </message>
    <message>
        <source>请输入正确的密码!</source>
        <translation>请输入正确的密码！</translation>
    </message>
    <message>
        <source>请先选中模式！</source>
        <translation>请先选中模式！</translation>
    </message>
    <message>
        <source>请先选择更新文件!</source>
        <translation>请先选择更新文件!</translation>
    </message>
    <message>
        <source>请设置初始密码，并确认密码!</source>
        <translation>请设置初始密码，并确认密码！</translation>
    </message>
    <message>
        <source>请先解锁,在尝试修改密码!</source>
        <translation>请先解锁,在尝试修改密码!</translation>
    </message>
    <message>
        <source>请等待固件更新完成!</source>
        <translation>请等待固件更新完成!</translation>
    </message>
    <message>
        <source>程序锁定!</source>
        <translation>程序锁定!</translation>
    </message>
    <message>
        <source>Q值</source>
        <translation>Q值</translation>
    </message>
    <message>
        <source>比率</source>
        <translation>比率</translation>
    </message>
    <message>
        <source>释放</source>
        <translation>释放</translation>
    </message>
    <message>
        <source>更新</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>保存数据</source>
        <translation>保存数据</translation>
    </message>
    <message>
        <source>启动模式</source>
        <translation>启动模式</translation>
    </message>
    <message>
        <source>网络异常，请检查相应的接口 !</source>
        <translation>网络异常，请检查相应的接口 !</translation>
    </message>
    <message>
        <source>两次输入的新密码不一致!</source>
        <translation>两次输入的新密码不一致!</translation>
    </message>
    <message>
        <source>阈值</source>
        <translation>阈值</translation>
    </message>
    <message>
        <source>固件更新</source>
        <translation>固件更新</translation>
    </message>
    <message>
        <source>更新已经完成</source>
        <translation>更新已经完成</translation>
    </message>
    <message>
        <source>是否关闭软件！</source>
        <translation>是否关闭软件！</translation>
    </message>
    <message>
        <source>密码错误!</source>
        <translation>密码错误!</translation>
    </message>
    <message>
        <source>Groups Groups</source>
        <translation>联调组</translation>
    </message>
    <message>
        <source>Setting Setting</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>设置保存失败!</source>
        <translation>设置保存失败!</translation>
    </message>
    <message>
        <source>The setting could not be saved!</source>
        <translation>设置保存失败!</translation>
    </message>
    <message>
        <source>请输入完整的IP地址!</source>
        <translation>请输入完整的IP地址!</translation>
    </message>
    <message>
        <source>Please enter a complete IP address!</source>
        <translation>请输入完整的IP地址!</translation>
    </message>
    <message>
        <source>Connecting, please wait.</source>
        <translation>正在连接，请稍等。</translation>
    </message>
    <message>
        <source>Would you really close the software?</source>
        <translation>是否关闭软件？</translation>
    </message>
    <message>
        <source>Compressor/Limiter</source>
        <translation>压限器</translation>
    </message>
    <message>
        <source>Compressor/Limiter mode</source>
        <translation>压限器模式</translation>
    </message>
    <message>
        <source>Taps = %1</source>
        <translation>阶数 = %1</translation>
    </message>
    <message>
        <source>固件文件无法读取或为空</source>
        <translation>固件文件无法读取或为空</translation>
    </message>
    <message>
        <source>固件文件不是普通文件!</source>
        <translation>固件文件不是普通文件!</translation>
    </message>
    <message>
        <source>固件文件过大!</source>
        <translation>固件文件过大!</translation>
    </message>
    <message>
        <source>固件文件在更新时被改动，更新未完成。请等文件复制完成后再更新!</source>
        <translation>固件文件在更新时被改动，更新未完成。请等文件复制完成后再更新!</translation>
    </message>
</context>
<context>
    <name>MainBody</name>
    <message>
        <source>DEQ</source>
        <translation>动态均衡</translation>
    </message>
    <message>
        <source>FIR</source>
        <translation>FIR</translation>
    </message>
    <message>
        <source>GEQ</source>
        <translation>图示均衡</translation>
    </message>
    <message>
        <source>INPUT A</source>
        <translation>输入 A</translation>
    </message>
    <message>
        <source>INPUT B</source>
        <translation>输入 B</translation>
    </message>
    <message>
        <source>INPUT C</source>
        <translation>输入 C</translation>
    </message>
    <message>
        <source>INPUTD</source>
        <translation>输入 D</translation>
    </message>
    <message>
        <source>OUTPUT 1</source>
        <translation>输出 1</translation>
    </message>
    <message>
        <source>OUTPUT 2</source>
        <translation>输出 2</translation>
    </message>
    <message>
        <source>OUTPUT 3</source>
        <translation>输出 3</translation>
    </message>
    <message>
        <source>OUTPUT 4</source>
        <translation>输出 4</translation>
    </message>
    <message>
        <source>OUTPUT 5</source>
        <translation>输出 5</translation>
    </message>
    <message>
        <source>OUTPUT 6</source>
        <translation>输出 6</translation>
    </message>
    <message>
        <source>OUTPUT 7</source>
        <translation>输出 7</translation>
    </message>
    <message>
        <source>OUTPUT 8</source>
        <translation>输出 8</translation>
    </message>
    <message>
        <source>PEQ</source>
        <translation>参量均衡</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Device Connected</source>
        <translation>设备已连接</translation>
    </message>
    <message>
        <source>Edit Text</source>
        <translation>编辑文本</translation>
    </message>
    <message>
        <source>Ember Files(*.em)</source>
        <translation>Ember Files(*.em)</translation>
    </message>
    <message>
        <source>Enter new button text:</source>
        <translation>输入新的按钮文字：</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>联调组</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>工程</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Updata</source>
        <translation>固件更新</translation>
    </message>
</context>
<context>
    <name>FirView</name>
    <message>
        <source>Att [dB]</source>
        <translation>最小dB [dB]</translation>
    </message>
    <message>
        <source>Atten[dB]</source>
        <translation>阻带衰减[dB]</translation>
    </message>
    <message>
        <source>Band Pass</source>
        <translation>带通</translation>
    </message>
    <message>
        <source>BandStop</source>
        <translation>带阻</translation>
    </message>
    <message>
        <source>Cutoff Frequency</source>
        <translation>截止频率</translation>
    </message>
    <message>
        <source>Ember Files(*.fir)</source>
        <translation>Ember Files(*.fir)</translation>
    </message>
    <message>
        <source>Ember Files(*.txt *.csv)</source>
        <translation>Ember Files(*.txt *.csv)</translation>
    </message>
    <message>
        <source>Line %1: its comma may be a decimal comma or a column separator.</source>
        <translation>第 %1 行：其中的逗号可能是小数点，也可能是列分隔符。</translation>
    </message>
    <message>
        <source>Line %1 holds no coefficient.</source>
        <translation>第 %1 行没有可读取的系数。</translation>
    </message>
    <message>
        <source>Line %1: its comma may be a decimal comma or a thousands mark.</source>
        <translation>第 %1 行：其中的逗号可能是小数点，也可能是千位分隔符。</translation>
    </message>
    <message>
        <source>Line %1: its point may be a decimal point or a thousands mark.</source>
        <translation>第 %1 行：其中的句点可能是小数点，也可能是千位分隔符。</translation>
    </message>
    <message>
        <source>Line %1: its space may be a thousands mark.</source>
        <translation>第 %1 行：其中的空格可能是千位分隔符。</translation>
    </message>
    <message>
        <source>Line %1: its apostrophe may be a thousands mark.</source>
        <translation>第 %1 行：其中的撇号可能是千位分隔符。</translation>
    </message>
    <message>
        <source>The first column counts the lines: it holds no coefficients.</source>
        <translation>第一列是行号，其中没有系数。</translation>
    </message>
    <message>
        <source>Export FIR File</source>
        <translation>导出FIR文件</translation>
    </message>
    <message>
        <source>External FIR Loaded</source>
        <translation>已加载外部FIR</translation>
    </message>
    <message>
        <source>External filter</source>
        <translation>外部自定义</translation>
    </message>
    <message>
        <source>FIR Bypass</source>
        <translation>FIR直通</translation>
    </message>
    <message>
        <source>FIR Filter Type</source>
        <translation>FIR滤波器类型</translation>
    </message>
    <message>
        <source>Freq(Hz)</source>
        <translation>频率(Hz)</translation>
    </message>
    <message>
        <source>High Pass</source>
        <translation>高通</translation>
    </message>
    <message>
        <source>Import FIR File</source>
        <translation>导入FIR文件</translation>
    </message>
    <message>
        <source>Low Pass</source>
        <translation>低通</translation>
    </message>
    <message>
        <source>Num.Taps</source>
        <translation>阶数</translation>
    </message>
    <message>
        <source>Starting Frequency</source>
        <translation>起始频率</translation>
    </message>
    <message>
        <source>Window Type</source>
        <translation>窗函数类型</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>写入DSP</translation>
    </message>
</context>
<context>
    <name>SignalGenView</name>
    <message>
        <source>All</source>
        <translation>全选</translation>
    </message>
    <message>
        <source>Analog Output Channel:</source>
        <translation>模拟输出通道：</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Frequency(Hz):</source>
        <translation>频率（Hz）：</translation>
    </message>
    <message>
        <source>Output 1</source>
        <translation>输出 1</translation>
    </message>
    <message>
        <source>Output 2</source>
        <translation>输出 2</translation>
    </message>
    <message>
        <source>Output 3</source>
        <translation>输出 3</translation>
    </message>
    <message>
        <source>Output 4</source>
        <translation>输出 4</translation>
    </message>
    <message>
        <source>Output 5</source>
        <translation>输出 5</translation>
    </message>
    <message>
        <source>Output 6</source>
        <translation>输出 6</translation>
    </message>
    <message>
        <source>Output 7</source>
        <translation>输出 7</translation>
    </message>
    <message>
        <source>Output 8</source>
        <translation>输出 8</translation>
    </message>
    <message>
        <source>Output Level:</source>
        <translation>输出增益</translation>
    </message>
    <message>
        <source>Signal Generator</source>
        <translation>信号发生器</translation>
    </message>
    <message>
        <source>Signal Type</source>
        <translation>信号发送器类型</translation>
    </message>
    <message>
        <source>Sweep Time:</source>
        <translation>扫描时间：</translation>
    </message>
</context>
<context>
    <name>Comp_Gate_View</name>
    <message>
        <source>Attck</source>
        <translation>启动</translation>
    </message>
    <message>
        <source>CH:</source>
        <translation>通道：</translation>
    </message>
    <message>
        <source>Comperssor</source>
        <translation>压限器</translation>
    </message>
    <message>
        <source>Comperssor mode</source>
        <translation>压限器模式</translation>
    </message>
    <message>
        <source>Gate</source>
        <translation>噪声门</translation>
    </message>
    <message>
        <source>Hard</source>
        <translation>硬压</translation>
    </message>
    <message>
        <source>Hold</source>
        <translation>等待</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>阈值</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>中等</translation>
    </message>
    <message>
        <source>Nosie Gate</source>
        <translation>噪声门</translation>
    </message>
    <message>
        <source>Ratio</source>
        <translation>比例</translation>
    </message>
    <message>
        <source>Release</source>
        <translation>释放</translation>
    </message>
    <message>
        <source>Soft</source>
        <translation>软压</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>阈值</translation>
    </message>
</context>
<context>
    <name>LinkView</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>InA</source>
        <translation>输入A</translation>
    </message>
    <message>
        <source>InB</source>
        <translation>输入B</translation>
    </message>
    <message>
        <source>InC</source>
        <translation>输入C</translation>
    </message>
    <message>
        <source>InD</source>
        <translation>输入D</translation>
    </message>
    <message>
        <source>Link Selection</source>
        <translation>联调选中</translation>
    </message>
    <message>
        <source>Out1</source>
        <translation>输出1</translation>
    </message>
    <message>
        <source>Out2</source>
        <translation>输出2</translation>
    </message>
    <message>
        <source>Out3</source>
        <translation>输出3</translation>
    </message>
    <message>
        <source>Out4</source>
        <translation>输出4</translation>
    </message>
    <message>
        <source>Out5</source>
        <translation>输出5</translation>
    </message>
    <message>
        <source>Out6</source>
        <translation>输出6</translation>
    </message>
    <message>
        <source>Out7</source>
        <translation>输出7</translation>
    </message>
    <message>
        <source>Out8</source>
        <translation>输出8</translation>
    </message>
</context>
<context>
    <name>Matrix_View</name>
    <message>
        <source>CH</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>IN A</source>
        <translation>输入 A</translation>
    </message>
    <message>
        <source>IN B</source>
        <translation>输入 B</translation>
    </message>
    <message>
        <source>IN C</source>
        <translation>输入 C</translation>
    </message>
    <message>
        <source>IN D</source>
        <translation>输入 D</translation>
    </message>
    <message>
        <source>OUT 1</source>
        <translation>输出 1</translation>
    </message>
    <message>
        <source>OUT 2</source>
        <translation>输出 2</translation>
    </message>
    <message>
        <source>OUT 3</source>
        <translation>输出 3</translation>
    </message>
    <message>
        <source>OUT 4</source>
        <translation>输出 4</translation>
    </message>
    <message>
        <source>OUT 5</source>
        <translation>输出 5</translation>
    </message>
    <message>
        <source>OUT 6</source>
        <translation>输出 6</translation>
    </message>
    <message>
        <source>OUT 7</source>
        <translation>输出 7</translation>
    </message>
    <message>
        <source>OUT 8</source>
        <translation>输出 8</translation>
    </message>
    <message>
        <source>RESET</source>
        <translation>重置</translation>
    </message>
</context>
<context>
    <name>SettingView</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Confirm New Password</source>
        <translation>确认新密码</translation>
    </message>
    <message>
        <source>Confirm Password</source>
        <translation>确认密码</translation>
    </message>
    <message>
        <source>Device Id:</source>
        <translation>设备ID：</translation>
    </message>
    <message>
        <source>Ip Address:</source>
        <translation>IP地址：</translation>
    </message>
    <message>
        <source>New Password</source>
        <translation>新密码</translation>
    </message>
    <message>
        <source>Old Password</source>
        <translation>旧密码</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>Password Change</source>
        <translation>修改密码</translation>
    </message>
    <message>
        <source>Password On</source>
        <translation>密码开启</translation>
    </message>
    <message>
        <source>Password Setting</source>
        <translation>设置密码</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>设置</translation>
    </message>
</context>
<context>
    <name>DeqView</name>
    <message>
        <source> Q 值 </source>
        <translation> Q 值 </translation>
    </message>
    <message>
        <source>Boost Above</source>
        <translation>阈值之上提升</translation>
    </message>
    <message>
        <source>Boost Below</source>
        <translation>阈值之下提升</translation>
    </message>
    <message>
        <source>Cut Above</source>
        <translation>阈值之上衰减</translation>
    </message>
    <message>
        <source>Cut Below</source>
        <translation>阈值之下衰减</translation>
    </message>
    <message>
        <source>threshold</source>
        <translation>阈值</translation>
    </message>
    <message>
        <source>启动</source>
        <translation>启动</translation>
    </message>
    <message>
        <source>启动模式</source>
        <translation>启动模式</translation>
    </message>
    <message>
        <source>最大效果</source>
        <translation>最大效果</translation>
    </message>
    <message>
        <source>比率</source>
        <translation>比率</translation>
    </message>
    <message>
        <source>滤波器类型</source>
        <translation>滤波器类型</translation>
    </message>
    <message>
        <source>释放</source>
        <translation>释放</translation>
    </message>
    <message>
        <source>频率</source>
        <translation>频率</translation>
    </message>
</context>
<context>
    <name>ChCopyView</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>In</source>
        <translation>输入</translation>
    </message>
    <message>
        <source>Out</source>
        <translation>输出</translation>
    </message>
    <message>
        <source>Signal Generator</source>
        <translation>信号发生器</translation>
    </message>
</context>
<context>
    <name>EqualizerView</name>
    <message>
        <source>EQ BYPASS</source>
        <translation>均衡器开关</translation>
    </message>
    <message>
        <source>EQ RESET</source>
        <translation>均衡器重置</translation>
    </message>
    <message>
        <source>HP</source>
        <translation>高通</translation>
    </message>
    <message>
        <source>INPUT Garphics EQ</source>
        <translation>输入图形均衡器</translation>
    </message>
    <message>
        <source>LP</source>
        <translation>低通</translation>
    </message>
    <message>
        <source>PEQ</source>
        <translation>参量均衡</translation>
    </message>
    <message>
        <source>相位曲线</source>
        <translation>相位曲线</translation>
    </message>
</context>
<context>
    <name>StoreView</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Preset Name:</source>
        <translation>预设名称：</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Store To Device</source>
        <translation>存储到设备</translation>
    </message>
</context>
<context>
    <name>UserPresetView</name>
    <message>
        <source>Preset Name:</source>
        <translation>预设名称：</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>选择</translation>
    </message>
    <message>
        <source>Select Preset</source>
        <translation>选择预设</translation>
    </message>
</context>
<context>
    <name>GeqView</name>
    <message>
        <source>Gain:</source>
        <translation>增益：</translation>
    </message>
    <message>
        <source>Groups：</source>
        <translation>组：</translation>
    </message>
    <message>
        <source>Select Freq：</source>
        <translation>选择频率：</translation>
    </message>
</context>
<context>
    <name>PeqView</name>
    <message>
        <source> Q  </source>
        <translation>Q值</translation>
    </message>
    <message>
        <source>Freq</source>
        <translation>频率</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
</context>
<context>
    <name>SwitchButton</name>
    <message>
        <source>OFF</source>
        <translation>关</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>开</translation>
    </message>
</context>
<context>
    <name>UpdateDialog</name>
    <message>
        <source>Ember Files(*.bin)</source>
        <translation>Ember Files(*.bin)</translation>
    </message>
    <message>
        <source>文件选择</source>
        <translation>文件选择</translation>
    </message>
    <message>
        <source>更新</source>
        <translation>更新</translation>
    </message>
</context>
<context>
    <name>LoginView</name>
    <message>
        <source>Login</source>
        <translation>登录</translation>
    </message>
    <message>
        <source>Login In</source>
        <translation>登录界面</translation>
    </message>
</context>
</TS>
