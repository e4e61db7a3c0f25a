#!/usr/bin/env python3
"""Writes resources/code.plist, the code table the forms, the passenger pane and the upload screen read.

The table maps a category name to its entries {"code", "chn", "eng"} in the order the pickers show them.
Every code is ten characters: a four-digit category prefix and a six-digit number, so codes never repeat
across categories (the upload screen merges all categories into one map). The pickers hide codes ending in
"000000", "999998" or "999999", so no real choice may end that way. Run it again after editing a list:

    scripts/make-code-table.py            # rewrites resources/code.plist
    scripts/make-code-table.py --check    # fails when the file differs from the lists
"""
import os
import plistlib
import sys

HIDDEN_ENDINGS = ("000000", "999998", "999999")

# (category, prefix, [(number, chn, eng), ...])
TITLES = [
    (101, "先生", "Mr."), (102, "太太", "Mrs."), (103, "小姐/女士", "Ms."), (104, "女士", "Madam"),
    (105, "小姐", "Miss"), (106, "博士", "Dr."), (107, "教授", "Prof."), (108, "老师", "Teacher"),
]

LANGUAGES = [
    (185, "汉语", "Chinese"), (186, "粤语", "Cantonese"), (201, "英语", "English"), (202, "日语", "Japanese"),
    (203, "韩语", "Korean"), (204, "法语", "French"), (205, "德语", "German"), (206, "俄语", "Russian"),
    (207, "西班牙语", "Spanish"), (208, "葡萄牙语", "Portuguese"), (209, "意大利语", "Italian"),
    (210, "阿拉伯语", "Arabic"), (211, "泰语", "Thai"), (299, "其他语言", "Other"),
]

# ISO 3166 numeric codes; 900 is a user-assigned number for "other".
COUNTRIES = [
    (156, "中国", "China"), (158, "台湾", "Taiwan"), (344, "香港", "Hong Kong"), (446, "澳门", "Macao"),
    (840, "美国", "United States"), (826, "英国", "United Kingdom"), (392, "日本", "Japan"),
    (410, "韩国", "Korea"), (702, "新加坡", "Singapore"), (458, "马来西亚", "Malaysia"), (764, "泰国", "Thailand"),
    (704, "越南", "Viet Nam"), (608, "菲律宾", "Philippines"), (360, "印度尼西亚", "Indonesia"),
    (356, "印度", "India"), (36, "澳大利亚", "Australia"), (554, "新西兰", "New Zealand"),
    (124, "加拿大", "Canada"), (250, "法国", "France"), (276, "德国", "Germany"), (380, "意大利", "Italy"),
    (724, "西班牙", "Spain"), (528, "荷兰", "Netherlands"), (756, "瑞士", "Switzerland"),
    (372, "爱尔兰", "Ireland"), (643, "俄罗斯", "Russia"), (784, "阿联酋", "United Arab Emirates"),
    (76, "巴西", "Brazil"), (900, "其他国家或地区", "Other"),
]

# Administrative division numbers; 990000 stands for any place outside China.
PROVINCES = [
    (110000, "北京市", "Beijing"), (120000, "天津市", "Tianjin"), (310000, "上海市", "Shanghai"),
    (500000, "重庆市", "Chongqing"), (130000, "河北省", "Hebei"), (140000, "山西省", "Shanxi"),
    (150000, "内蒙古自治区", "Inner Mongolia"), (210000, "辽宁省", "Liaoning"), (220000, "吉林省", "Jilin"),
    (230000, "黑龙江省", "Heilongjiang"), (320000, "江苏省", "Jiangsu"), (330000, "浙江省", "Zhejiang"),
    (340000, "安徽省", "Anhui"), (350000, "福建省", "Fujian"), (360000, "江西省", "Jiangxi"),
    (370000, "山东省", "Shandong"), (410000, "河南省", "Henan"), (420000, "湖北省", "Hubei"),
    (430000, "湖南省", "Hunan"), (440000, "广东省", "Guangdong"), (450000, "广西壮族自治区", "Guangxi"),
    (460000, "海南省", "Hainan"), (510000, "四川省", "Sichuan"), (520000, "贵州省", "Guizhou"),
    (530000, "云南省", "Yunnan"), (540000, "西藏自治区", "Tibet"), (610000, "陕西省", "Shaanxi"),
    (620000, "甘肃省", "Gansu"), (630000, "青海省", "Qinghai"), (640000, "宁夏回族自治区", "Ningxia"),
    (650000, "新疆维吾尔自治区", "Xinjiang"), (710000, "台湾省", "Taiwan"),
    (810000, "香港特别行政区", "Hong Kong"), (820000, "澳门特别行政区", "Macao"), (990000, "外国", "Abroad"),
]

INDUSTRIES = [
    (101, "政府机关", "Government"), (102, "金融保险", "Finance and insurance"), (103, "信息技术", "IT"),
    (104, "制造业", "Manufacturing"), (105, "教育科研", "Education and research"),
    (106, "医疗卫生", "Health care"), (107, "商贸零售", "Trade and retail"), (108, "交通物流", "Transport"),
    (109, "建筑房产", "Construction and real estate"), (110, "文化传媒", "Media"),
    (111, "能源化工", "Energy and chemicals"), (112, "自由职业", "Self-employed"), (199, "其他行业", "Other"),
]

POSITIONS = [
    (101, "董事长/总裁", "Chairman/President"), (102, "总经理", "General manager"),
    (103, "部门经理", "Department manager"), (104, "主管", "Supervisor"), (105, "专业人员", "Professional"),
    (106, "公务员", "Civil servant"), (107, "教师", "Teacher"), (108, "医生", "Doctor"), (109, "律师", "Lawyer"),
    (110, "学生", "Student"), (111, "退休", "Retired"), (199, "其他职务", "Other"),
]

FAITHS = [
    (101, "无", "None"), (102, "佛教", "Buddhism"), (103, "道教", "Taoism"), (104, "基督教", "Christianity"),
    (105, "天主教", "Catholicism"), (106, "伊斯兰教", "Islam"), (199, "其他信仰", "Other"),
]

PERSONALITIES = [(101, "红色", "Red"), (102, "黄色", "Yellow"), (103, "蓝色", "Blue"), (104, "绿色", "Green")]

TOPICS = [
    (101, "时事", "Current affairs"), (102, "财经", "Finance"), (103, "体育", "Sports"), (104, "历史", "History"),
    (105, "美食", "Food"), (106, "旅游", "Travel"), (107, "摄影", "Photography"), (108, "高尔夫", "Golf"),
    (109, "科技", "Technology"), (110, "家庭", "Family"), (111, "艺术", "Arts"),
]

SEATS = [
    (101, "靠窗", "Window"), (102, "靠过道", "Aisle"), (103, "前排", "Front rows"), (104, "安全出口", "Exit row"),
    (105, "中间座位", "Middle"), (106, "远离洗手间", "Away from lavatories"),
]

ENTERTAINMENT = [
    (101, "电影", "Films"), (102, "音乐", "Music"), (103, "纪录片", "Documentaries"), (104, "游戏", "Games"),
    (105, "阅读", "Reading"), (106, "休息", "Rest"),
]

MEALS = [
    (101, "中餐", "Chinese"), (102, "西餐", "Western"), (103, "清淡", "Light"), (104, "素食", "Vegetarian"),
    (105, "清真", "Halal"), (106, "儿童餐", "Child meal"), (107, "低糖", "Low sugar"), (108, "低脂", "Low fat"),
]

BEVERAGES = [
    (101, "矿泉水", "Mineral water"), (102, "橙汁", "Orange juice"), (103, "咖啡", "Coffee"),
    (104, "红茶", "Black tea"), (105, "绿茶", "Green tea"), (106, "红酒", "Red wine"), (107, "啤酒", "Beer"),
    (108, "可乐", "Cola"), (109, "热水", "Hot water"),
]

READING = [
    (101, "新闻", "News"), (102, "财经", "Finance"), (103, "体育", "Sports"), (104, "时尚", "Fashion"),
    (105, "旅游", "Travel"), (106, "文学", "Literature"), (107, "科技", "Technology"), (108, "杂志", "Magazines"),
]

EVENT_TYPES = [
    (101, "客舱服务", "Cabin service"), (102, "餐饮服务", "Catering"), (103, "行李", "Baggage"),
    (104, "特殊服务", "Special service"), (105, "设备故障", "Equipment fault"), (106, "医疗协助", "Medical help"),
    (199, "其他事件", "Other"),
]

EVENT_SEVERITIES = [(101, "轻微", "Minor"), (102, "一般", "Moderate"), (103, "严重", "Serious"),
                    (104, "重大", "Major")]

EVENT_STATES = [(101, "已处理", "Handled"), (102, "处理中", "In progress"), (103, "待处理", "Open"),
                (104, "已回访旅客", "Followed up")]

CATEGORIES = [
    ("称谓", "1011", TITLES),
    ("国家或地区", "1012", COUNTRIES),
    ("省直辖市", "1014", PROVINCES),
    ("行业性质", "1016", INDUSTRIES),
    ("职务", "1017", POSITIONS),
    ("宗教信仰", "1021", FAITHS),
    ("性格色彩", "1022", PERSONALITIES),
    ("沟通话题", "1023", TOPICS),
    ("座位位置", "1024", SEATS),
    ("娱乐方式", "1025", ENTERTAINMENT),
    ("餐食类型", "1026", MEALS),
    ("饮料类型", "1027", BEVERAGES),
    ("阅读类型", "1028", READING),
    ("语言", "1035", LANGUAGES),
    ("服务事件类型", "1041", EVENT_TYPES),
    ("事件严重级别", "1042", EVENT_SEVERITIES),
    ("一般服务事件状态", "1043", EVENT_STATES),
]

# High-value passenger tags as the manifests carry them (the last three digits are the grade).
PASSENGER_TAGS = [("PA001", "高价值旅客一级", "High value 1"), ("PA002", "高价值旅客二级", "High value 2"),
                  ("PA003", "高价值旅客三级", "High value 3")]


def build():
    table = {}
    seen = set()
    for name, prefix, items in CATEGORIES:
        entries = []
        for number, chn, eng in items:
            code = "%s%06d" % (prefix, number)
            entries.append({"code": code, "chn": chn, "eng": eng})
        table[name] = entries
    table["旅客标签"] = [{"code": c, "chn": chn, "eng": eng} for c, chn, eng in PASSENGER_TAGS]
    for entries in table.values():
        for e in entries:
            if e["code"] in seen:
                sys.exit("duplicate code " + e["code"])
            if e["code"].endswith(HIDDEN_ENDINGS):
                sys.exit("code would be hidden by the pickers: " + e["code"])
            seen.add(e["code"])
    return table


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    path = os.path.join(root, "resources", "code.plist")
    data = plistlib.dumps(build(), fmt=plistlib.FMT_XML, sort_keys=False)
    if "--check" in sys.argv[1:]:
        with open(path, "rb") as f:
            if f.read() != data:
                sys.exit(path + " differs from the lists in " + __file__)
        return
    with open(path, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
