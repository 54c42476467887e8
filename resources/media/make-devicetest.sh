#!/bin/sh
# Draws the microphone check guide shown by the device test page (deviceTest.png): three steps
# for Windows and three for a Mac, each with a sketch of the window the step talks about.
# Needs ImageMagick and the WenQuanYi Micro Hei font. Run from any folder; writes beside itself.
set -e
here=$(cd "$(dirname "$0")" && pwd)
font=${FONT:-/usr/share/fonts/truetype/wqy/wqy-microhei.ttc}
out="$here/deviceTest.png"

W=1920
H=5712

# text X Y SIZE COLOUR TEXT
text() { printf '%s\n' "-fill \"$4\" -pointsize $3 -annotate +$1+$2 \"$5\"" >> "$cmds"; }
rect() { printf '%s\n' "-fill \"$5\" -stroke \"$6\" -strokewidth 3 -draw \"roundrectangle $1,$2 $3,$4 16,16\"" "-stroke none" >> "$cmds"; }
box() { printf '%s\n' "-fill \"$5\" -stroke none -draw \"rectangle $1,$2 $3,$4\"" >> "$cmds"; }

cmds=$(mktemp)
trap 'rm -f "$cmds"' EXIT

# Title
box 0 0 $W 360 "#3a8ee6"
text 120 200 96 white "麦克风设备检测"
text 120 300 44 white "跟读和口语练习需要麦克风。请按照下面的步骤检查并调整麦克风。"

# step N Y TITLE LINE1 LINE2
step() {
  rect 80 "$2" 1840 $(($2 + 800)) "#ffffff" "#d0d7e2"
  printf '%s\n' "-fill \"#3a8ee6\" -draw \"circle 170,$(($2 + 90)) 220,$(($2 + 90))\"" >> "$cmds"
  text 152 $(($2 + 112)) 60 white "$1"
  text 260 $(($2 + 110)) 56 "#333333" "$3"
  text 260 $(($2 + 190)) 40 "#666666" "$4"
  text 260 $(($2 + 250)) 40 "#666666" "$5"
}

# window X Y W H TITLE: a sketched dialog
window() {
  rect "$1" "$2" $(($1 + $3)) $(($2 + $4)) "#f7f9fc" "#9aa7b8"
  box $(($1 + 3)) $(($2 + 3)) $(($1 + $3 - 3)) $(($2 + 60)) "#e4e9f0"
  text $(($1 + 30)) $(($2 + 45)) 34 "#333333" "$5"
}

# level X Y N: N of 12 green bars
level() {
  i=0
  while [ $i -lt 12 ]; do
    c="#d9dee5"; [ $i -lt "$3" ] && c="#3cb371"
    box $(($1 + i * 34)) "$2" $(($1 + i * 34 + 24)) $(($2 + 60)) "$c"
    i=$((i + 1))
  done
}

# slider X Y WIDTH PERCENT
slider() {
  box "$1" $(($2 - 5)) $(($1 + $3)) $(($2 + 5)) "#9aa7b8"
  box "$1" $(($2 - 5)) $(($1 + $3 * $4 / 100)) $(($2 + 5)) "#3a8ee6"
  printf '%s\n' "-fill \"#3a8ee6\" -draw \"circle $(($1 + $3 * $4 / 100)),$2 $(($1 + $3 * $4 / 100 + 22)),$2\"" >> "$cmds"
}

y=390
text 100 $((y + 60)) 64 "#3a8ee6" "一、Windows 电脑"
y=$((y + 110))

step 1 $y "打开声音设置" "在屏幕右下角任务栏的扬声器图标上单击右键，" "在弹出的菜单中选择“声音”或“录音设备”。"
box 330 $((y + 700)) 1590 $((y + 780)) "#2b2f36"
printf '%s\n' "-fill white -draw \"polygon 1400,$((y + 728)) 1414,$((y + 728)) 1432,$((y + 712)) 1432,$((y + 768)) 1414,$((y + 752)) 1400,$((y + 752))\"" >> "$cmds"
text 1470 $((y + 755)) 40 white "10:30"
window 900 $((y + 330)) 560 330 "菜单"
text 940 $((y + 450)) 36 "#333333" "打开音量合成器"
box 906 $((y + 480)) 1454 $((y + 550)) "#cfe3fb"
text 940 $((y + 530)) 36 "#1a5fb4" "声音(S)"
text 940 $((y + 610)) 36 "#333333" "声音问题疑难解答"

y=$((y + 830))
step 2 $y "选择麦克风" "在“录制”选项卡中选中正在使用的麦克风，设为“默认设备”。" "对着麦克风说话，右侧的绿色音量条应随声音跳动。"
window 330 $((y + 300)) 1260 480 "声音"
text 380 $((y + 420)) 34 "#666666" "播放"
text 520 $((y + 420)) 34 "#1a5fb4" "录制"
text 660 $((y + 420)) 34 "#666666" "声音"
text 800 $((y + 420)) 34 "#666666" "通信"
box 360 $((y + 460)) 1560 $((y + 620)) "#cfe3fb"
text 400 $((y + 530)) 40 "#333333" "麦克风"
text 400 $((y + 590)) 32 "#3cb371" "默认设备 · 已就绪"
level 1100 $((y + 500)) 7
text 1170 $((y + 740)) 34 "#333333" "设为默认值"
text 1400 $((y + 740)) 34 "#333333" "属性(P)"

y=$((y + 830))
step 3 $y "调整音量" "双击麦克风打开“属性”，在“级别”选项卡中把音量调到 80 以上，" "然后点击“确定”保存。"
window 330 $((y + 300)) 1260 480 "麦克风 属性"
text 380 $((y + 420)) 34 "#666666" "常规"
text 500 $((y + 420)) 34 "#666666" "侦听"
text 640 $((y + 420)) 34 "#1a5fb4" "级别"
text 760 $((y + 420)) 34 "#666666" "高级"
text 380 $((y + 540)) 38 "#333333" "麦克风"
slider 560 $((y + 528)) 800 85
text 1400 $((y + 545)) 38 "#333333" "85"
rect 1300 $((y + 660)) 1540 $((y + 740)) "#e4e9f0" "#9aa7b8"
text 1375 $((y + 715)) 36 "#333333" "确定"

y=$((y + 880))
text 100 $((y + 60)) 64 "#3a8ee6" "二、Mac 电脑"
y=$((y + 110))

step 1 $y "打开系统偏好设置" "点击屏幕左上角的苹果菜单，" "选择“系统偏好设置…”。"
box 330 $((y + 300)) 1590 $((y + 370)) "#e4e9f0"
text 400 $((y + 350)) 40 "#333333" "文件"
text 540 $((y + 350)) 40 "#333333" "编辑"
text 680 $((y + 350)) 40 "#333333" "显示"
window 330 $((y + 370)) 600 360 "菜单"
text 370 $((y + 490)) 36 "#333333" "关于本机"
box 336 $((y + 520)) 924 $((y + 590)) "#cfe3fb"
text 370 $((y + 570)) 36 "#1a5fb4" "系统偏好设置…"
text 370 $((y + 650)) 36 "#333333" "App Store…"

y=$((y + 830))
step 2 $y "选择输入设备" "点击“声音”，再选择“输入”选项卡，" "在列表中选中正在使用的麦克风。"
window 330 $((y + 300)) 1260 480 "声音"
text 700 $((y + 420)) 34 "#666666" "声音效果"
text 900 $((y + 420)) 34 "#666666" "输出"
text 1040 $((y + 420)) 34 "#1a5fb4" "输入"
box 360 $((y + 460)) 1560 $((y + 540)) "#cfe3fb"
text 400 $((y + 515)) 38 "#333333" "内建麦克风"
text 1200 $((y + 515)) 38 "#333333" "内建"
text 400 $((y + 600)) 38 "#666666" "外接麦克风"
text 1200 $((y + 600)) 38 "#666666" "USB"

y=$((y + 830))
step 3 $y "调整输入音量" "对着麦克风说话，观察“输入电平”是否跳动；" "把“输入音量”滑块调到偏右的位置。"
window 330 $((y + 300)) 1260 480 "声音"
text 380 $((y + 480)) 38 "#333333" "输入电平："
level 620 $((y + 435)) 8
text 380 $((y + 620)) 38 "#333333" "输入音量："
slider 620 $((y + 608)) 800 75

# The bottom note
text 120 $((H - 40)) 40 "#999999" "检查完毕后，点击左上角的“< 返回”回到设置页面。"

eval convert -size ${W}x${H} xc:"#f2f5f9" -font "$font" $(tr '\n' ' ' < "$cmds") \
  -strip -colors 32 -define png:compression-level=9 "PNG8:$out"
echo "wrote $out"
