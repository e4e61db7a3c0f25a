#!/usr/bin/env python3
"""Makes the PDF manuals in resources/documents/ and the airport maps in resources/maps/.

The files are drawn by a small Qt program (QPdfWriter, QTextDocument, QPainter) that this script writes
into a temporary folder, builds against the installed Qt 6 with CMake and runs on the offscreen platform.
Everything it draws is made up here: text, layouts and maps are schematic, not survey data.

Usage: python3 resources/documents/make_documents.py [--documents-only | --maps-only]
Needs: cmake, ninja or make, a C++ compiler, Qt 6 (Gui) and the Noto Sans CJK fonts.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
DOCUMENTS_DIR = HERE
MAPS_DIR = os.path.join(os.path.dirname(HERE), "maps")

MAP_NAMES = [
    "BKK曼谷", "CDG巴黎", "CAN广州", "CCU加尔各答", "CTS札幌", "DXB_T1迪拜", "FRA法兰克福", "FSZ静冈",
    "GMP金浦2F", "GMP金浦3F", "GOQ格尔木", "HKG香港", "HND羽田", "HNL夏威夷", "ICN仁川", "KIJ新泻",
    "LAX洛杉矶", "LHR伦敦", "MFM澳门", "MOW_SVO莫斯科", "MWX光州务安", "NGO名古屋", "NRT东京", "OKJ冈山",
    "PEK_北京出发", "PEK_北京到达", "PNH_Airside金边登机区", "PNH_Landside金边办票区", "PVG_T1浦东",
    "PVG_T2浦东", "REP暹粒", "SGN胡志明", "SHA_T1虹桥", "SHA_T2虹桥", "SYD_T1悉尼", "SZX深圳", "TAE大邱",
    "TPE台北桃园", "TSA台北松山", "YVR温哥华",
]

MANUALS = {
    "Vako使用指南": [
        ("Vako 使用指南", None),
        ("1. 启动与连接模式", [
            "每次启动时选择「联网模式」或「离线模式」，所选模式在本次运行中保持不变。",
            "飞行中请使用离线模式：离线模式下不进行同步、上传、服务器检测和版本更新。",
            "模式界面可用图案锁遮盖，只有正确的解锁图案可以解除。",
        ]),
        ("2. 同步航班", [
            "在航班选择界面输入航班号（以数字开头时自动补全承运人代码 QV）并选择日期：昨天、今天或明天。",
            "系统先检测服务器，再分十步下载航班、旅客、座位图、供应品、天气和航站联系人等资料。",
            "同步进行中不能开始第二次同步；同步完成后会安排起飞前和到达后的提醒。",
        ]),
        ("3. 旅客信息", [
            "旅客列表可按舱位、会员、特殊服务等条件筛选，并可按姓名搜索。",
            "座位图显示各舱位的座位状态，点击座位查看旅客详情及历史服务记录。",
        ]),
        ("4. 记录与上传", [
            "会员申请、旅客喜好、服务事件、乘务反馈、升舱和机上购物记录先保存在本机队列中。",
            "航班到港后，在联网状态下进入「上传队列」逐项提交；服务器接受的记录会自动移出队列。",
        ]),
        ("5. 系统设置", [
            "可选择主界面背景图片，保存乘务门户账户（密码加密保存），测试服务器连接，重置数据库。",
            "重置数据库将删除所有航班历史数据，离线记录队列不受影响。",
            "新版本只在联网模式并连接 WiFi 时提供安装链接。",
        ]),
        ("6. 文档资料库", [
            "文档资料库列出「文档」文件夹中的 PDF、其他应用传入的文件和随应用提供的手册。",
            "在乘务门户的任务书页面可将页面保存为 PDF，保存后在下一次打开资料库时可见。",
        ]),
    ],
    "客舱服务手册": [
        ("客舱服务手册", None),
        ("一、航前准备", [
            "按规定时间参加航前准备会，国内航班起飞前 90 分钟，国际航班起飞前 120 分钟。",
            "确认航班信息、机型、旅客人数、特殊旅客名单及特殊餐食数量。",
            "检查个人证件、服务用品和应急设备，确认客舱卫生状况。",
        ]),
        ("二、登机服务", [
            "在登机口迎候旅客，主动问候，协助旅客安放行李。",
            "重点关注老人、儿童、孕妇、行动不便旅客及无成人陪伴儿童，做好交接记录。",
            "核对应急出口座位旅客是否符合就座条件，并进行出口座位介绍。",
        ]),
        ("三、餐饮服务", [
            "按航段时长和舱位标准提供餐饮，优先发放特殊餐食并核对座位号。",
            "热饮服务时提醒旅客小心烫伤，颠簸时暂停热饮服务。",
            "落地前 30 分钟完成收餐，整理客舱并检查洗手间。",
        ]),
        ("四、特殊旅客服务", [
            "轮椅旅客：与地面服务人员确认轮椅类型，安排就近座位，落地后最后下机协助。",
            "无成人陪伴儿童：核对交接单，全程照看，到达后与接机人员完成交接签字。",
            "婴儿旅客：提供婴儿安全带，指导正确的抱持姿势，必要时提供温水。",
        ]),
        ("五、落地与航后", [
            "落地后提醒旅客保持安全带系好，待飞机完全停稳后再解开。",
            "旅客下机后检查客舱有无遗留物品，填写客舱记录本。",
            "航后讲评：记录服务事件与旅客意见，并在到港后通过 Vako 提交。",
        ]),
    ],
    "客舱应急设备手册": [
        ("客舱应急设备手册", None),
        ("一、设备检查", [
            "每次航前检查：手提氧气瓶压力在绿区，灭火瓶铅封完好，急救箱和应急医疗箱在位并铅封。",
            "检查应急手电筒指示灯闪烁正常，救生衣数量与座位数相符。",
            "检查结果须向乘务长报告，发现问题立即通知机组和机务人员。",
        ]),
        ("二、氧气设备", [
            "客舱释压时氧气面罩自动脱落：用力拉下面罩，罩住口鼻，正常呼吸。",
            "先为自己戴好面罩，再协助他人；手提氧气瓶用于急救及客舱巡视。",
        ]),
        ("三、灭火设备", [
            "发现烟雾或火情：立即报告机长，确定火源，使用适当的灭火瓶灭火。",
            "卫生间烟雾探测器报警时，先用手背触摸门的温度，再决定开门处置。",
            "灭火后持续监控火源区域，防止复燃。",
        ]),
        ("四、应急出口与撤离", [
            "熟悉本机型各应急出口位置、开启方法和滑梯预位状态。",
            "撤离口令：「解开安全带！」「不要带行李！」「到这边来！」「跳！滑！」",
            "撤离前评估出口外部情况，出口不可用时指挥旅客前往其他出口。",
        ]),
    ],
}

TOOL_SOURCE = r'''
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QTextDocument>
#include <QtMath>
#include <cstdio>

static const char *kFont = "Noto Sans CJK SC";

// A fixed pseudo-random sequence per name, so every run draws the same maps.
struct Seq {
    quint32 s;
    explicit Seq(const QString &name) : s(2166136261u) { for (QChar c : name) { s ^= c.unicode(); s *= 16777619u; } }
    quint32 next() { s ^= s << 13; s ^= s >> 17; s ^= s << 5; return s; }
    int range(int lo, int hi) { return lo + int(next() % quint32(hi - lo + 1)); }
};

static QString esc(const QString &t) { return t.toHtmlEscaped(); }

static bool writeManual(const QString &path, const QJsonArray &sections)
{
    QPdfWriter writer(path);
    writer.setCreator(QStringLiteral("Vako"));
    writer.setTitle(QFileInfo(path).completeBaseName());
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 20, 18, 20),
                                     QPageLayout::Millimeter));
    writer.setResolution(300);
    QString html = QStringLiteral("<html><body style='font-family: \"%1\";'>").arg(QLatin1String(kFont));
    int section = 0;
    for (const QJsonValue &v : sections) {
        const QJsonArray s = v.toArray();
        const QString head = s.at(0).toString();
        if (s.at(1).isNull()) {
            html += QStringLiteral("<h1 style='color:#1a4f8b; font-size:26pt;'>%1</h1>"
                                   "<p style='color:#666; font-size:10pt;'>Vako 客舱乘务平板 · 随应用提供的资料</p><hr/>").arg(esc(head));
            continue;
        }
        // Two sections to a page.
        const QString brk = (section > 0 && section % 2 == 0) ? QStringLiteral(" page-break-before: always;") : QString();
        ++section;
        html += QStringLiteral("<h2 style='color:#1a4f8b; font-size:16pt; margin-top:18px;%2'>%1</h2><ul>").arg(esc(head), brk);
        for (const QJsonValue &line : s.at(1).toArray())
            html += QStringLiteral("<li style='font-size:12pt; margin-bottom:8px;'>%1</li>").arg(esc(line.toString()));
        html += QStringLiteral("</ul>");
    }
    html += QStringLiteral("</body></html>");
    QTextDocument doc;
    doc.setDefaultFont(QFont(QLatin1String(kFont), 12));
    doc.setHtml(html);
    doc.print(&writer);
    return QFileInfo(path).size() > 0;
}

// A schematic airport: runways, taxiways, terminal piers with gates, a title block and a north arrow.
static void drawAirport(QPainter &p, const QRectF &area, const QString &code, const QString &city, Seq &seq)
{
    p.fillRect(area, QColor(236, 238, 230));
    const qreal w = area.width(), h = area.height();
    p.save();
    p.translate(area.topLeft());
    // grass fields
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(214, 226, 200));
    p.drawRoundedRect(QRectF(w * 0.04, h * 0.16, w * 0.92, h * 0.78), 18, 18);
    // runways
    const int runways = seq.range(1, 3);
    for (int i = 0; i < runways; ++i) {
        const qreal y = h * (0.2 + 0.09 * i);
        const QRectF rw(w * 0.08, y, w * 0.84, h * 0.045);
        p.setBrush(QColor(70, 74, 80));
        p.drawRect(rw);
        QPen dash(Qt::white, qMax<qreal>(1.5, h * 0.004), Qt::DashLine);
        p.setPen(dash);
        p.drawLine(QPointF(rw.left() + 20, rw.center().y()), QPointF(rw.right() - 20, rw.center().y()));
        p.setPen(Qt::NoPen);
        QFont f{QString::fromLatin1(kFont)}; f.setPixelSize(int(h * 0.028)); f.setBold(true);
        p.setFont(f); p.setPen(QColor(40, 40, 40));
        const int heading = seq.range(1, 18);
        p.drawText(QRectF(rw.left() - w * 0.07, rw.top() - h * 0.01, w * 0.065, rw.height() + h * 0.02), Qt::AlignCenter,
                   QStringLiteral("%1").arg(heading, 2, 10, QLatin1Char('0')));
        p.drawText(QRectF(rw.right() + w * 0.005, rw.top() - h * 0.01, w * 0.065, rw.height() + h * 0.02), Qt::AlignCenter,
                   QStringLiteral("%1").arg(heading + 18, 2, 10, QLatin1Char('0')));
        p.setPen(Qt::NoPen);
    }
    // taxiway and apron
    const qreal apronTop = h * 0.52;
    p.setBrush(QColor(160, 164, 168));
    p.drawRect(QRectF(w * 0.1, apronTop - h * 0.035, w * 0.8, h * 0.018));
    const qreal apronH = h * 0.4;
    p.setBrush(QColor(196, 198, 200));
    p.drawRect(QRectF(w * 0.12, apronTop, w * 0.76, apronH));
    // terminal and piers with gates
    const int piers = seq.range(2, 4);
    const qreal termH = apronH * 0.28;
    const QRectF terminal(w * 0.2, apronTop + apronH - termH - h * 0.01, w * 0.6, termH);
    p.setBrush(QColor(58, 110, 170));
    p.drawRoundedRect(terminal, 8, 8);
    QFont tf{QString::fromLatin1(kFont)}; tf.setPixelSize(int(h * 0.032)); tf.setBold(true);
    p.setFont(tf); p.setPen(Qt::white);
    p.drawText(terminal, Qt::AlignCenter, QStringLiteral("航站楼 Terminal"));
    QFont gf{QString::fromLatin1(kFont)}; gf.setPixelSize(int(h * 0.022));
    int gate = seq.range(1, 20);
    for (int i = 0; i < piers; ++i) {
        const qreal px = terminal.left() + terminal.width() * (i + 0.5) / piers - w * 0.025;
        const QRectF pier(px, apronTop + h * 0.01, w * 0.05, terminal.top() - apronTop - h * 0.01);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(90, 140, 195));
        p.drawRect(pier);
        p.setFont(gf);
        p.setPen(QColor(20, 40, 70));
        const int gates = qMax(2, int(pier.height() / (h * 0.05)));
        for (int g = 0; g < gates; ++g) {
            const qreal gy = pier.top() + pier.height() * (g + 0.5) / gates;
            p.drawText(QRectF(pier.left() - w * 0.05, gy - h * 0.015, w * 0.048, h * 0.03), Qt::AlignRight | Qt::AlignVCenter,
                       QStringLiteral("%1").arg(gate++));
            p.drawText(QRectF(pier.right() + w * 0.002, gy - h * 0.015, w * 0.048, h * 0.03), Qt::AlignLeft | Qt::AlignVCenter,
                       QStringLiteral("%1").arg(gate++));
        }
    }
    // title block
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(26, 79, 139));
    p.drawRect(QRectF(0, 0, w, h * 0.12));
    QFont title{QString::fromLatin1(kFont)}; title.setPixelSize(int(h * 0.05)); title.setBold(true);
    p.setFont(title); p.setPen(Qt::white);
    p.drawText(QRectF(w * 0.03, 0, w * 0.7, h * 0.12), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("%1  %2").arg(code, city));
    QFont sub{QString::fromLatin1(kFont)}; sub.setPixelSize(int(h * 0.024));
    p.setFont(sub);
    p.drawText(QRectF(w * 0.55, 0, w * 0.42, h * 0.12), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("航站示意图 · 仅供参考"));
    // north arrow
    const QPointF n(w * 0.955, h * 0.83);
    QPainterPath arrow;
    arrow.moveTo(n + QPointF(0, -h * 0.035));
    arrow.lineTo(n + QPointF(h * 0.015, h * 0.02));
    arrow.lineTo(n + QPointF(-h * 0.015, h * 0.02));
    arrow.closeSubpath();
    p.setPen(Qt::NoPen); p.setBrush(QColor(26, 79, 139)); p.drawPath(arrow);
    p.setFont(sub); p.setPen(QColor(26, 79, 139));
    p.drawText(QRectF(n.x() - 20, n.y() + h * 0.02, 40, h * 0.04), Qt::AlignCenter, QStringLiteral("N"));
    p.restore();
}

static void splitName(const QString &name, QString *code, QString *city)
{
    int i = 0;
    while (i < name.size() && name.at(i).unicode() < 128) ++i;
    *code = name.left(i);
    while (code->endsWith(QLatin1Char('_'))) code->chop(1);
    code->replace(QLatin1Char('_'), QLatin1Char(' '));
    *city = name.mid(i);
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 3) { std::fprintf(stderr, "usage: tool plan.json what\n"); return 2; }
    QFile f(QString::fromLocal8Bit(argv[1]));
    if (!f.open(QIODevice::ReadOnly)) return 2;
    const QJsonObject plan = QJsonDocument::fromJson(f.readAll()).object();
    const QString what = QString::fromLocal8Bit(argv[2]);
    int made = 0;
    if (what == QLatin1String("documents")) {
        const QJsonObject manuals = plan.value(QStringLiteral("manuals")).toObject();
        const QString dir = plan.value(QStringLiteral("documentsDir")).toString();
        for (auto it = manuals.begin(); it != manuals.end(); ++it) {
            const QString path = QDir(dir).filePath(it.key() + QStringLiteral(".pdf"));
            if (!writeManual(path, it.value().toArray())) return 1;
            ++made;
        }
    } else {
        const QString dir = plan.value(QStringLiteral("mapsDir")).toString();
        for (const QJsonValue &v : plan.value(QStringLiteral("maps")).toArray()) {
            const QString name = v.toString();
            QString code, city;
            splitName(name, &code, &city);
            Seq seq(name);
            QImage image(1024, 768, QImage::Format_RGB32);
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::TextAntialiasing);
            drawAirport(p, QRectF(0, 0, 1024, 768), code, city, seq);
            p.end();
            if (!image.save(QDir(dir).filePath(name + QStringLiteral(".jpg")), "JPG", 72)) return 1;
            ++made;
        }
        // The one map kept as a PDF document.
        QPdfWriter writer(QDir(dir).filePath(QStringLiteral("hk_airport.pdf")));
        writer.setCreator(QStringLiteral("Vako"));
        writer.setTitle(QStringLiteral("hk_airport"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
        writer.setResolution(150);
        QPainter p(&writer);
        p.setRenderHint(QPainter::Antialiasing);
        Seq seq(QStringLiteral("hk_airport"));
        drawAirport(p, QRectF(QPointF(0, 0), writer.pageLayout().paintRectPixels(150).size()), QStringLiteral("HKG"),
                    QStringLiteral("香港国际机场"), seq);
        p.end();
        ++made;
    }
    std::printf("%d files\n", made);
    return 0;
}
'''

CMAKE = r'''
cmake_minimum_required(VERSION 3.16)
project(vako_docgen CXX)
set(CMAKE_CXX_STANDARD 17)
find_package(Qt6 REQUIRED COMPONENTS Gui)
add_executable(docgen main.cpp)
target_link_libraries(docgen Qt6::Gui)
'''


def main():
    args = set(sys.argv[1:])
    jobs = []
    if "--maps-only" not in args:
        jobs.append("documents")
    if "--documents-only" not in args:
        jobs.append("maps")
    work = tempfile.mkdtemp(prefix="vako-docgen-")
    try:
        with open(os.path.join(work, "main.cpp"), "w", encoding="utf-8") as f:
            f.write(TOOL_SOURCE)
        with open(os.path.join(work, "CMakeLists.txt"), "w", encoding="utf-8") as f:
            f.write(CMAKE)
        plan = {
            "documentsDir": DOCUMENTS_DIR,
            "mapsDir": MAPS_DIR,
            "maps": MAP_NAMES,
            "manuals": {name: [[head, lines] for head, lines in sections] for name, sections in MANUALS.items()},
        }
        plan_path = os.path.join(work, "plan.json")
        with open(plan_path, "w", encoding="utf-8") as f:
            json.dump(plan, f, ensure_ascii=False)
        build = os.path.join(work, "build")
        subprocess.run(["cmake", "-S", work, "-B", build, "-DCMAKE_BUILD_TYPE=Release"], check=True,
                       stdout=subprocess.DEVNULL)
        subprocess.run(["cmake", "--build", build], check=True)
        os.makedirs(MAPS_DIR, exist_ok=True)
        for job in jobs:
            subprocess.run([os.path.join(build, "docgen"), plan_path, job], check=True)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
