<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>QLabel</name>
    <message>
        <source>All</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Analog Output Channel:</source>
        <translation>Analog Output Channel:</translation>
    </message>
    <message>
        <source>Att [dB]</source>
        <translation>Att [dB]</translation>
    </message>
    <message>
        <source>Attck</source>
        <translation>Attck</translation>
    </message>
    <message>
        <source>Atten[dB]</source>
        <translation>Atten[dB]</translation>
    </message>
    <message>
        <source>Band Pass</source>
        <translation>Band Pass</translation>
    </message>
    <message>
        <source>BandStop</source>
        <translation>BandStop</translation>
    </message>
    <message>
        <source>Boost Above</source>
        <translation>Boost Above</translation>
    </message>
    <message>
        <source>Boost Below</source>
        <translation>Boost Below</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>CH</source>
        <translation>CH</translation>
    </message>
    <message>
        <source>CH:</source>
        <translation>CH:</translation>
    </message>
    <message>
        <source>Channle Copy</source>
        <translation>Channle Copy</translation>
    </message>
    <message>
        <source>Comp &amp; Gate</source>
        <translation>Comp &amp; Gate</translation>
    </message>
    <message>
        <source>Comperssor</source>
        <translation>Comperssor</translation>
    </message>
    <message>
        <source>Comperssor mode</source>
        <translation>Comperssor mode</translation>
    </message>
    <message>
        <source>Confirm New Password</source>
        <translation>Confirm New Password</translation>
    </message>
    <message>
        <source>Confirm Password</source>
        <translation>Confirm Password</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Cut Above</source>
        <translation>Cut Above</translation>
    </message>
    <message>
        <source>Cut Below</source>
        <translation>Cut Below</translation>
    </message>
    <message>
        <source>Cutoff Frequency</source>
        <translation>Cutoff Frequency</translation>
    </message>
    <message>
        <source>Data Error!</source>
        <translation>Data Error!</translation>
    </message>
    <message>
        <source>Data Error！</source>
        <translation>Data Error！</translation>
    </message>
    <message>
        <source>Data saved！</source>
        <translation>Data saved！</translation>
    </message>
    <message>
        <source>Delay</source>
        <translation>Delay</translation>
    </message>
    <message>
        <source>DEQ</source>
        <translation>DEQ</translation>
    </message>
    <message>
        <source>Device Busy</source>
        <translation>Device Busy</translation>
    </message>
    <message>
        <source>Device Connect</source>
        <translation>Device Connect</translation>
    </message>
    <message>
        <source>Device Connected</source>
        <translation>Device Connected</translation>
    </message>
    <message>
        <source>Device Disconnect</source>
        <translation>Device Disconnect</translation>
    </message>
    <message>
        <source>Device DisConnected</source>
        <translation>Device DisConnected</translation>
    </message>
    <message>
        <source>Device Id:</source>
        <translation>Device Id:</translation>
    </message>
    <message>
        <source>EQ BYPASS</source>
        <translation>EQ BYPASS</translation>
    </message>
    <message>
        <source>EQ Curve</source>
        <translation>EQ Curve</translation>
    </message>
    <message>
        <source>EQ RESET</source>
        <translation>EQ RESET</translation>
    </message>
    <message>
        <source>Export FIR File</source>
        <translation>Export FIR File</translation>
    </message>
    <message>
        <source>External filter</source>
        <translation>External filter</translation>
    </message>
    <message>
        <source>FIR Bypass</source>
        <translation>FIR Bypass</translation>
    </message>
    <message>
        <source>FIR Filter Type</source>
        <translation>FIR Filter Type</translation>
    </message>
    <message>
        <source>Firmware Update</source>
        <translation>Firmware Update</translation>
    </message>
    <message>
        <source>Freq</source>
        <translation>Freq</translation>
    </message>
    <message>
        <source>Freq(Hz)</source>
        <translation>Freq(Hz)</translation>
    </message>
    <message>
        <source>Frequency(Hz):</source>
        <translation>Frequency(Hz):</translation>
    </message>
    <message>
        <source>Gain</source>
        <translation>Gain</translation>
    </message>
    <message>
        <source>Gain：</source>
        <translation>Gain：</translation>
    </message>
    <message>
        <source>Gate</source>
        <translation>Gate</translation>
    </message>
    <message>
        <source>GEQ</source>
        <translation>GEQ</translation>
    </message>
    <message>
        <source>Groups：</source>
        <translation>Groups：</translation>
    </message>
    <message>
        <source>Hard</source>
        <translation>Hard</translation>
    </message>
    <message>
        <source>High Pass</source>
        <translation>High Pass</translation>
    </message>
    <message>
        <source>Hold</source>
        <translation>Hold</translation>
    </message>
    <message>
        <source>Import FIR File</source>
        <translation>Import FIR File</translation>
    </message>
    <message>
        <source>In</source>
        <translation>In</translation>
    </message>
    <message>
        <source>IN A</source>
        <translation>IN A</translation>
    </message>
    <message>
        <source>IN B</source>
        <translation>IN B</translation>
    </message>
    <message>
        <source>IN C</source>
        <translation>IN C</translation>
    </message>
    <message>
        <source>IN D</source>
        <translation>IN D</translation>
    </message>
    <message>
        <source>InA</source>
        <translation>InA</translation>
    </message>
    <message>
        <source>InB</source>
        <translation>InB</translation>
    </message>
    <message>
        <source>InC</source>
        <translation>InC</translation>
    </message>
    <message>
        <source>InD</source>
        <translation>InD</translation>
    </message>
    <message>
        <source>INPUT A</source>
        <translation>INPUT A</translation>
    </message>
    <message>
        <source>INPUT B</source>
        <translation>INPUT B</translation>
    </message>
    <message>
        <source>INPUT C</source>
        <translation>INPUT C</translation>
    </message>
    <message>
        <source>INPUT D</source>
        <translation>INPUT D</translation>
    </message>
    <message>
        <source>INPUT Garphics EQ</source>
        <translation>INPUT Garphics EQ</translation>
    </message>
    <message>
        <source>Ip Address:</source>
        <translation>Ip Address:</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>Link Selection</source>
        <translation>Link Selection</translation>
    </message>
    <message>
        <source>Low Pass</source>
        <translation>Low Pass</translation>
    </message>
    <message>
        <source>Matrix</source>
        <translation>Matrix</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Network</translation>
    </message>
    <message>
        <source>New Password</source>
        <translation>New Password</translation>
    </message>
    <message>
        <source>Nosie Gate</source>
        <translation>Nosie Gate</translation>
    </message>
    <message>
        <source>Num.Taps</source>
        <translation>Num.Taps</translation>
    </message>
    <message>
        <source>Old Password</source>
        <translation>Old Password</translation>
    </message>
    <message>
        <source>Open Data</source>
        <translation>Open Data</translation>
    </message>
    <message>
        <source>Open Project</source>
        <translation>Open Project</translation>
    </message>
    <message>
        <source>Out</source>
        <translation>Out</translation>
    </message>
    <message>
        <source>OUT 1</source>
        <translation>OUT 1</translation>
    </message>
    <message>
        <source>OUT 2</source>
        <translation>OUT 2</translation>
    </message>
    <message>
        <source>OUT 3</source>
        <translation>OUT 3</translation>
    </message>
    <message>
        <source>OUT 4</source>
        <translation>OUT 4</translation>
    </message>
    <message>
        <source>OUT 5</source>
        <translation>OUT 5</translation>
    </message>
    <message>
        <source>OUT 6</source>
        <translation>OUT 6</translation>
    </message>
    <message>
        <source>OUT 7</source>
        <translation>OUT 7</translation>
    </message>
    <message>
        <source>OUT 8</source>
        <translation>OUT 8</translation>
    </message>
    <message>
        <source>Out1</source>
        <translation>Out1</translation>
    </message>
    <message>
        <source>Out2</source>
        <translation>Out2</translation>
    </message>
    <message>
        <source>Out3</source>
        <translation>Out3</translation>
    </message>
    <message>
        <source>Out4</source>
        <translation>Out4</translation>
    </message>
    <message>
        <source>Out5</source>
        <translation>Out5</translation>
    </message>
    <message>
        <source>Out6</source>
        <translation>Out6</translation>
    </message>
    <message>
        <source>Out7</source>
        <translation>Out7</translation>
    </message>
    <message>
        <source>Out8</source>
        <translation>Out8</translation>
    </message>
    <message>
        <source>OUTPUT 1</source>
        <translation>OUTPUT 1</translation>
    </message>
    <message>
        <source>OUTPUT 2</source>
        <translation>OUTPUT 2</translation>
    </message>
    <message>
        <source>OUTPUT 3</source>
        <translation>OUTPUT 3</translation>
    </message>
    <message>
        <source>OUTPUT 4</source>
        <translation>OUTPUT 4</translation>
    </message>
    <message>
        <source>OUTPUT 5</source>
        <translation>OUTPUT 5</translation>
    </message>
    <message>
        <source>OUTPUT 6</source>
        <translation>OUTPUT 6</translation>
    </message>
    <message>
        <source>OUTPUT 7</source>
        <translation>OUTPUT 7</translation>
    </message>
    <message>
        <source>OUTPUT 8</source>
        <translation>OUTPUT 8</translation>
    </message>
    <message>
        <source>Output 1</source>
        <translation>Output 1</translation>
    </message>
    <message>
        <source>Output 2</source>
        <translation>Output 2</translation>
    </message>
    <message>
        <source>Output 3</source>
        <translation>Output 3</translation>
    </message>
    <message>
        <source>Output 4</source>
        <translation>Output 4</translation>
    </message>
    <message>
        <source>Output 5</source>
        <translation>Output 5</translation>
    </message>
    <message>
        <source>Output 6</source>
        <translation>Output 6</translation>
    </message>
    <message>
        <source>Output 7</source>
        <translation>Output 7</translation>
    </message>
    <message>
        <source>Output 8</source>
        <translation>Output 8</translation>
    </message>
    <message>
        <source>OUTPUT Garphics EQ</source>
        <translation>OUTPUT Garphics EQ</translation>
    </message>
    <message>
        <source>Output Level:</source>
        <translation>Output Level:</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Password Change</source>
        <translation>Password Change</translation>
    </message>
    <message>
        <source>Password On</source>
        <translation>Password On</translation>
    </message>
    <message>
        <source>Password Setting</source>
        <translation>Password Setting</translation>
    </message>
    <message>
        <source>PEQ</source>
        <translation>PEQ</translation>
    </message>
    <message>
        <source>Phase Curve</source>
        <translation>Phase Curve</translation>
    </message>
    <message>
        <source>Preset Name:</source>
        <translation>Preset Name:</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>Q</source>
        <translation>Q</translation>
    </message>
    <message>
        <source>Ratio</source>
        <translation>Ratio</translation>
    </message>
    <message>
        <source>Recall to device</source>
        <translation>Recall to device</translation>
    </message>
    <message>
        <source>Release</source>
        <translation>Release</translation>
    </message>
    <message>
        <source>RESET</source>
        <translation>RESET</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Save Data</source>
        <translation>Save Data</translation>
    </message>
    <message>
        <source>Save Project</source>
        <translation>Save Project</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>Select Freq：</source>
        <translation>Select Freq：</translation>
    </message>
    <message>
        <source>Select Preset</source>
        <translation>Select Preset</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Setting</translation>
    </message>
    <message>
        <source>Signal Generator</source>
        <translation>Signal Generator</translation>
    </message>
    <message>
        <source>Signal Type</source>
        <translation>Signal Type</translation>
    </message>
    <message>
        <source>Soft</source>
        <translation>Soft</translation>
    </message>
    <message>
        <source>Starting Frequency</source>
        <translation>Starting Frequency</translation>
    </message>
    <message>
        <source>Store To Device</source>
        <translation>Store To Device</translation>
    </message>
    <message>
        <source>Store to device</source>
        <translation>Store to device</translation>
    </message>
    <message>
        <source>Sweep Time:</source>
        <translation>Sweep Time:</translation>
    </message>
    <message>
        <source>System Password</source>
        <translation>System Password</translation>
    </message>
    <message>
        <source>The name is too long to be saved, please re-enter.</source>
        <translation>The name is too long to be saved, please re-enter.</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Window Type</source>
        <translation>Window Type</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>Write</translation>
    </message>
    <message>
        <source>Write successful!</source>
        <translation>Write successful!</translation>
    </message>
    <message>
        <source>Write failed!</source>
        <translation>Write failed!</translation>
    </message>
    <message>
        <source>启动</source>
        <translation>Attack</translation>
    </message>
    <message>
        <source>通道复制成功！</source>
        <translation>Channel copied successfully!</translation>
    </message>
    <message>
        <source>通道复制失败！</source>
        <translation>Channel copy failed!</translation>
    </message>
    <message>
        <source>校验和出错</source>
        <translation>checksum error</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>Chinese</translation>
    </message>
    <message>
        <source>正在连接，请稍等。</source>
        <translation>Connecting, please wait.</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>数据出错！</source>
        <translation>Data error!</translation>
    </message>
    <message>
        <source>未保存：%1 的 FIR 系数不是有效数字。请为这些输出重新设计滤波器或导入系数后再保存。</source>
        <translation>Not saved: the FIR coefficients of %1 are not numbers. Give these outputs a new design or import their coefficients, then save again.</translation>
    </message>
    <message>
        <source>数据打开完成！</source>
        <translation>Data open completed!</translation>
    </message>
    <message>
        <source>数据保存完成！</source>
        <translation>Data saving is complete!</translation>
    </message>
    <message>
        <source>数据更新完成！</source>
        <translation>Data update complete!</translation>
    </message>
    <message>
        <source>设备出现错</source>
        <translation>device error</translation>
    </message>
    <message>
        <source>设备没有响应</source>
        <translation>device not responding</translation>
    </message>
    <message>
        <source>英文</source>
        <translation>English</translation>
    </message>
    <message>
        <source>文件选择</source>
        <translation>file selection</translation>
    </message>
    <message>
        <source>文件传输头文件出错</source>
        <translation>file transfer header error</translation>
    </message>
    <message>
        <source>滤波器类型</source>
        <translation>Filter types</translation>
    </message>
    <message>
        <source>帧数出错</source>
        <translation>FPS error</translation>
    </message>
    <message>
        <source>频率</source>
        <translation>Freq</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>最大效果</source>
        <translation>Max Effect</translation>
    </message>
    <message>
        <source>旧密码错误!</source>
        <translation>Old password error!</translation>
    </message>
    <message>
        <source>打开数据</source>
        <translation>Open Data</translation>
    </message>
    <message>
        <source>密码设置成功!</source>
        <translation>Password set successfully!</translation>
    </message>
    <message>
        <source>模式保存成功！</source>
        <translation>Pattern saved successfully!</translation>
    </message>
    <message>
        <source>请先断开设备后再更新!</source>
        <translation>Please disconnect the device before updating</translation>
    </message>
    <message>
        <source>请再输入一次新密码!</source>
        <translation>Please enter a new password again!</translation>
    </message>
    <message>
        <source>请输入新密码!</source>
        <translation>Please enter a new password!</translation>
    </message>
    <message>
        <source>请输入旧密码!</source>
        <translation>Please enter old password!</translation>
    </message>
    <message>
        <source>请输入密码!</source>
        <translation>Please enter password!</translation>
    </message>
    <message>
        <source>请输入正确的密码!</source>
        <translation>Please enter the correct password!</translation>
    </message>
    <message>
        <source>请先选中模式！</source>
        <translation>Please select the mode first!</translation>
    </message>
    <message>
        <source>请先选择更新文件!</source>
        <translation>Please select the update file first!</translation>
    </message>
    <message>
        <source>请设置初始密码，并确认密码!</source>
        <translation>Please set the initial password and confirm the password!</translation>
    </message>
    <message>
        <source>请先解锁,在尝试修改密码!</source>
        <translation>Please unlock before trying to change the password!</translation>
    </message>
    <message>
        <source>请等待固件更新完成!</source>
        <translation>Please wait for the firmware update to complete!</translation>
    </message>
    <message>
        <source>程序锁定!</source>
        <translation>program lock!</translation>
    </message>
    <message>
        <source>Q值</source>
        <translation>Q</translation>
    </message>
    <message>
        <source>比率</source>
        <translation>Ratio</translation>
    </message>
    <message>
        <source>释放</source>
        <translation>Release</translation>
    </message>
    <message>
        <source>更新</source>
        <translation>Renew</translation>
    </message>
    <message>
        <source>保存数据</source>
        <translation>Save Data</translation>
    </message>
    <message>
        <source>启动模式</source>
        <translation>Start Mode</translation>
    </message>
    <message>
        <source>网络异常，请检查相应的接口 !</source>
        <translation>The network is abnormal, please check the corresponding interface!</translation>
    </message>
    <message>
        <source>两次输入的新密码不一致!</source>
        <translation>The new passwords entered twice do not match!</translation>
    </message>
    <message>
        <source>阈值</source>
        <translation>Thresh</translation>
    </message>
    <message>
        <source>固件更新</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>更新已经完成</source>
        <translation>update is complete</translation>
    </message>
    <message>
        <source>是否关闭软件！</source>
        <translation>Whether to close the software!</translation>
    </message>
    <message>
        <source>密码错误!</source>
        <translation>Wrong password!</translation>
    </message>
    <message>
        <source>Groups Groups</source>
        <translation>Groups</translation>
    </message>
    <message>
        <source>Setting Setting</source>
        <translation>Setting</translation>
    </message>
    <message>
        <source>设置保存失败!</source>
        <translation>The setting could not be saved!</translation>
    </message>
    <message>
        <source>The setting could not be saved!</source>
        <translation>The setting could not be saved!</translation>
    </message>
    <message>
        <source>请输入完整的IP地址!</source>
        <translation>Please enter a complete IP address!</translation>
    </message>
    <message>
        <source>Please enter a complete IP address!</source>
        <translation>Please enter a complete IP address!</translation>
    </message>
    <message>
        <source>Connecting, please wait.</source>
        <translation>Connecting, please wait.</translation>
    </message>
    <message>
        <source>Would you really close the software?</source>
        <translation>Would you really close the software?</translation>
    </message>
    <message>
        <source>Compressor/Limiter</source>
        <translation>Compressor/Limiter</translation>
    </message>
    <message>
        <source>Compressor/Limiter mode</source>
        <translation>Compressor/Limiter mode</translation>
    </message>
    <message>
        <source>Taps = %1</source>
        <translation>Taps = %1</translation>
    </message>
    <message>
        <source>固件文件无法读取或为空</source>
        <translation>The firmware file cannot be read or is empty!</translation>
    </message>
    <message>
        <source>固件文件不是普通文件!</source>
        <translation>The firmware file is not a regular file!</translation>
    </message>
    <message>
        <source>固件文件过大!</source>
        <translation>The firmware file is too large!</translation>
    </message>
    <message>
        <source>固件文件在更新时被改动，更新未完成。请等文件复制完成后再更新!</source>
        <translation>The firmware file changed during the update, so the update was not finished. Update again once the file is completely copied!</translation>
    </message>
</context>
<context>
    <name>MainBody</name>
    <message>
        <source>DEQ</source>
        <translation>DEQ</translation>
    </message>
    <message>
        <source>FIR</source>
        <translation>FIR</translation>
    </message>
    <message>
        <source>GEQ</source>
        <translation>GEQ</translation>
    </message>
    <message>
        <source>INPUT A</source>
        <translation>INPUT A</translation>
    </message>
    <message>
        <source>INPUT B</source>
        <translation>INPUT B</translation>
    </message>
    <message>
        <source>INPUT C</source>
        <translation>INPUT C</translation>
    </message>
    <message>
        <source>INPUTD</source>
        <translation>INPUT D</translation>
    </message>
    <message>
        <source>OUTPUT 1</source>
        <translation>OUTPUT 1</translation>
    </message>
    <message>
        <source>OUTPUT 2</source>
        <translation>OUTPUT 2</translation>
    </message>
    <message>
        <source>OUTPUT 3</source>
        <translation>OUTPUT 3</translation>
    </message>
    <message>
        <source>OUTPUT 4</source>
        <translation>OUTPUT 4</translation>
    </message>
    <message>
        <source>OUTPUT 5</source>
        <translation>OUTPUT 5</translation>
    </message>
    <message>
        <source>OUTPUT 6</source>
        <translation>OUTPUT 6</translation>
    </message>
    <message>
        <source>OUTPUT 7</source>
        <translation>OUTPUT 7</translation>
    </message>
    <message>
        <source>OUTPUT 8</source>
        <translation>OUTPUT 8</translation>
    </message>
    <message>
        <source>PEQ</source>
        <translation>PEQ</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Device Connected</source>
        <translation>Device Connected</translation>
    </message>
    <message>
        <source>Edit Text</source>
        <translation>Edit Text</translation>
    </message>
    <message>
        <source>Ember Files(*.em)</source>
        <translation>Ember Files(*.em)</translation>
    </message>
    <message>
        <source>Enter new button text:</source>
        <translation>Enter new button text:</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Groups</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Setting</translation>
    </message>
    <message>
        <source>Updata</source>
        <translation>Update</translation>
    </message>
</context>
<context>
    <name>FirView</name>
    <message>
        <source>Att [dB]</source>
        <translation>Att [dB]</translation>
    </message>
    <message>
        <source>Atten[dB]</source>
        <translation>Atten[dB]</translation>
    </message>
    <message>
        <source>Band Pass</source>
        <translation>Band Pass</translation>
    </message>
    <message>
        <source>BandStop</source>
        <translation>BandStop</translation>
    </message>
    <message>
        <source>Cutoff Frequency</source>
        <translation>Cutoff Frequency</translation>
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
        <translation>Line %1: its comma may be a decimal comma or a column separator.</translation>
    </message>
    <message>
        <source>Line %1 holds no coefficient.</source>
        <translation>Line %1 holds no coefficient.</translation>
    </message>
    <message>
        <source>Line %1: its comma may be a decimal comma or a thousands mark.</source>
        <translation>Line %1: its comma may be a decimal comma or a thousands mark.</translation>
    </message>
    <message>
        <source>Line %1: its point may be a decimal point or a thousands mark.</source>
        <translation>Line %1: its point may be a decimal point or a thousands mark.</translation>
    </message>
    <message>
        <source>Line %1: its space may be a thousands mark.</source>
        <translation>Line %1: its space may be a thousands mark.</translation>
    </message>
    <message>
        <source>Line %1: its apostrophe may be a thousands mark.</source>
        <translation>Line %1: its apostrophe may be a thousands mark.</translation>
    </message>
    <message>
        <source>The first column counts the lines: it holds no coefficients.</source>
        <translation>The first column counts the lines: it holds no coefficients.</translation>
    </message>
    <message>
        <source>Export FIR File</source>
        <translation>Export FIR File</translation>
    </message>
    <message>
        <source>External FIR Loaded</source>
        <translation>External FIR Loaded</translation>
    </message>
    <message>
        <source>External filter</source>
        <translation>External filter</translation>
    </message>
    <message>
        <source>FIR Bypass</source>
        <translation>FIR Bypass</translation>
    </message>
    <message>
        <source>FIR Filter Type</source>
        <translation>FIR Filter Type</translation>
    </message>
    <message>
        <source>Freq(Hz)</source>
        <translation>Freq(Hz)</translation>
    </message>
    <message>
        <source>High Pass</source>
        <translation>High Pass</translation>
    </message>
    <message>
        <source>Import FIR File</source>
        <translation>Import FIR File</translation>
    </message>
    <message>
        <source>Low Pass</source>
        <translation>Low Pass</translation>
    </message>
    <message>
        <source>Num.Taps</source>
        <translation>Num.Taps</translation>
    </message>
    <message>
        <source>Starting Frequency</source>
        <translation>Starting Frequency</translation>
    </message>
    <message>
        <source>Window Type</source>
        <translation>Window Type</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>Write</translation>
    </message>
</context>
<context>
    <name>SignalGenView</name>
    <message>
        <source>All</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Analog Output Channel:</source>
        <translation>Analog Output Channel:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Frequency(Hz):</source>
        <translation>Frequency(Hz):</translation>
    </message>
    <message>
        <source>Output 1</source>
        <translation>Output 1</translation>
    </message>
    <message>
        <source>Output 2</source>
        <translation>Output 2</translation>
    </message>
    <message>
        <source>Output 3</source>
        <translation>Output 3</translation>
    </message>
    <message>
        <source>Output 4</source>
        <translation>Output 4</translation>
    </message>
    <message>
        <source>Output 5</source>
        <translation>Output 5</translation>
    </message>
    <message>
        <source>Output 6</source>
        <translation>Output 6</translation>
    </message>
    <message>
        <source>Output 7</source>
        <translation>Output 7</translation>
    </message>
    <message>
        <source>Output 8</source>
        <translation>Output 8</translation>
    </message>
    <message>
        <source>Output Level:</source>
        <translation>Output Level:</translation>
    </message>
    <message>
        <source>Signal Generator</source>
        <translation>Signal Generator</translation>
    </message>
    <message>
        <source>Signal Type</source>
        <translation>Signal Type</translation>
    </message>
    <message>
        <source>Sweep Time:</source>
        <translation>Sweep Time:</translation>
    </message>
</context>
<context>
    <name>Comp_Gate_View</name>
    <message>
        <source>Attck</source>
        <translation>Attck</translation>
    </message>
    <message>
        <source>CH:</source>
        <translation>CH:</translation>
    </message>
    <message>
        <source>Comperssor</source>
        <translation>Comperssor</translation>
    </message>
    <message>
        <source>Comperssor mode</source>
        <translation>Comperssor mode</translation>
    </message>
    <message>
        <source>Gate</source>
        <translation>Gate</translation>
    </message>
    <message>
        <source>Hard</source>
        <translation>Hard</translation>
    </message>
    <message>
        <source>Hold</source>
        <translation>Hold</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>Nosie Gate</source>
        <translation>Nosie Gate</translation>
    </message>
    <message>
        <source>Ratio</source>
        <translation>Ratio</translation>
    </message>
    <message>
        <source>Release</source>
        <translation>Release</translation>
    </message>
    <message>
        <source>Soft</source>
        <translation>Soft</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>Threshold</translation>
    </message>
</context>
<context>
    <name>LinkView</name>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>InA</source>
        <translation>InA</translation>
    </message>
    <message>
        <source>InB</source>
        <translation>InB</translation>
    </message>
    <message>
        <source>InC</source>
        <translation>InC</translation>
    </message>
    <message>
        <source>InD</source>
        <translation>InD</translation>
    </message>
    <message>
        <source>Link Selection</source>
        <translation>Link Selection</translation>
    </message>
    <message>
        <source>Out1</source>
        <translation>Out1</translation>
    </message>
    <message>
        <source>Out2</source>
        <translation>Out2</translation>
    </message>
    <message>
        <source>Out3</source>
        <translation>Out3</translation>
    </message>
    <message>
        <source>Out4</source>
        <translation>Out4</translation>
    </message>
    <message>
        <source>Out5</source>
        <translation>Out5</translation>
    </message>
    <message>
        <source>Out6</source>
        <translation>Out6</translation>
    </message>
    <message>
        <source>Out7</source>
        <translation>Out7</translation>
    </message>
    <message>
        <source>Out8</source>
        <translation>Out8</translation>
    </message>
</context>
<context>
    <name>Matrix_View</name>
    <message>
        <source>CH</source>
        <translation>CH</translation>
    </message>
    <message>
        <source>IN A</source>
        <translation>IN A</translation>
    </message>
    <message>
        <source>IN B</source>
        <translation>IN B</translation>
    </message>
    <message>
        <source>IN C</source>
        <translation>IN C</translation>
    </message>
    <message>
        <source>IN D</source>
        <translation>IN D</translation>
    </message>
    <message>
        <source>OUT 1</source>
        <translation>OUT 1</translation>
    </message>
    <message>
        <source>OUT 2</source>
        <translation>OUT 2</translation>
    </message>
    <message>
        <source>OUT 3</source>
        <translation>OUT 3</translation>
    </message>
    <message>
        <source>OUT 4</source>
        <translation>OUT 4</translation>
    </message>
    <message>
        <source>OUT 5</source>
        <translation>OUT 5</translation>
    </message>
    <message>
        <source>OUT 6</source>
        <translation>OUT 6</translation>
    </message>
    <message>
        <source>OUT 7</source>
        <translation>OUT 7</translation>
    </message>
    <message>
        <source>OUT 8</source>
        <translation>OUT 8</translation>
    </message>
    <message>
        <source>RESET</source>
        <translation>RESET</translation>
    </message>
</context>
<context>
    <name>SettingView</name>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Confirm New Password</source>
        <translation>Confirm New Password</translation>
    </message>
    <message>
        <source>Confirm Password</source>
        <translation>Confirm Password</translation>
    </message>
    <message>
        <source>Device Id:</source>
        <translation>Device Id:</translation>
    </message>
    <message>
        <source>Ip Address:</source>
        <translation>Ip Address:</translation>
    </message>
    <message>
        <source>New Password</source>
        <translation>New Password</translation>
    </message>
    <message>
        <source>Old Password</source>
        <translation>Old Password</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Password Change</source>
        <translation>Password Change</translation>
    </message>
    <message>
        <source>Password On</source>
        <translation>Password On</translation>
    </message>
    <message>
        <source>Password Setting</source>
        <translation>Password Setting</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Setting</translation>
    </message>
</context>
<context>
    <name>DeqView</name>
    <message>
        <source> Q 值 </source>
        <translation> Q </translation>
    </message>
    <message>
        <source>Boost Above</source>
        <translation>Boost Above</translation>
    </message>
    <message>
        <source>Boost Below</source>
        <translation>Boost Below</translation>
    </message>
    <message>
        <source>Cut Above</source>
        <translation>Cut Above</translation>
    </message>
    <message>
        <source>Cut Below</source>
        <translation>Cut Below</translation>
    </message>
    <message>
        <source>threshold</source>
        <translation>threshold</translation>
    </message>
    <message>
        <source>启动</source>
        <translation>Attack</translation>
    </message>
    <message>
        <source>启动模式</source>
        <translation>Start Mode</translation>
    </message>
    <message>
        <source>最大效果</source>
        <translation>Max Effect</translation>
    </message>
    <message>
        <source>比率</source>
        <translation>Ratio</translation>
    </message>
    <message>
        <source>滤波器类型</source>
        <translation>Filter types</translation>
    </message>
    <message>
        <source>释放</source>
        <translation>Release</translation>
    </message>
    <message>
        <source>频率</source>
        <translation>Freq</translation>
    </message>
</context>
<context>
    <name>ChCopyView</name>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>In</source>
        <translation>In</translation>
    </message>
    <message>
        <source>Out</source>
        <translation>Out</translation>
    </message>
    <message>
        <source>Signal Generator</source>
        <translation>Signal Generator</translation>
    </message>
</context>
<context>
    <name>EqualizerView</name>
    <message>
        <source>EQ BYPASS</source>
        <translation>EQ BYPASS</translation>
    </message>
    <message>
        <source>EQ RESET</source>
        <translation>EQ RESET</translation>
    </message>
    <message>
        <source>HP</source>
        <translation>HP</translation>
    </message>
    <message>
        <source>INPUT Garphics EQ</source>
        <translation>INPUT Garphics EQ</translation>
    </message>
    <message>
        <source>LP</source>
        <translation>LP</translation>
    </message>
    <message>
        <source>PEQ</source>
        <translation>PEQ</translation>
    </message>
    <message>
        <source>相位曲线</source>
        <translation>Phase Curve</translation>
    </message>
</context>
<context>
    <name>StoreView</name>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Preset Name:</source>
        <translation>Preset Name:</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Setting</translation>
    </message>
    <message>
        <source>Store To Device</source>
        <translation>Store To Device</translation>
    </message>
</context>
<context>
    <name>UserPresetView</name>
    <message>
        <source>Preset Name:</source>
        <translation>Preset Name:</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>Select Preset</source>
        <translation>Select Preset</translation>
    </message>
</context>
<context>
    <name>GeqView</name>
    <message>
        <source>Gain:</source>
        <translation>Gain:</translation>
    </message>
    <message>
        <source>Groups：</source>
        <translation>Groups：</translation>
    </message>
    <message>
        <source>Select Freq：</source>
        <translation>Select Freq：</translation>
    </message>
</context>
<context>
    <name>PeqView</name>
    <message>
        <source> Q  </source>
        <translation> Q  </translation>
    </message>
    <message>
        <source>Freq</source>
        <translation>Freq</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
</context>
<context>
    <name>SwitchButton</name>
    <message>
        <source>OFF</source>
        <translation>OFF</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>ON</translation>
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
        <translation>file selection</translation>
    </message>
    <message>
        <source>更新</source>
        <translation>Renew</translation>
    </message>
</context>
<context>
    <name>LoginView</name>
    <message>
        <source>Login</source>
        <translation>Login</translation>
    </message>
    <message>
        <source>Login In</source>
        <translation>Login In</translation>
    </message>
</context>
</TS>
