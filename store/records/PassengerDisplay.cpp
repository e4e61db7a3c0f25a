// Texts the screens show for a passenger record; none touches the store.
#include "store/records/PassengerEntity.h"

#include "platform/TextCharacters.h"
#include "store/Common.h"

#include <QRegularExpression>

namespace
{

// Separates the entries stored in email; entries that start with kHandleMark are handles, not
// addresses.
const QString kEmailSeparator = QStringLiteral(";;");
const QString kHandleMark = QStringLiteral("@_@");

// Unanchored, so the pattern may match anywhere in the text. The expression is compiled anew on
// each call.
bool matchesAnywhere(const QString &pattern, const QString &text)
{
    const QRegularExpression re(pattern);
    return re.match(text).hasMatch();
}

} // namespace

QString _PassengerEntity::GetGenderText() const
{
    // Only a text with a slash goes to the slash-splitting helper; any other text, empty included,
    // reads as 未知.
    if (Gender.contains(QLatin1Char('/')))
        return Common::getValueFromSlashSeperateString(Gender, false);
    return QStringLiteral("未知");
}

QString _PassengerEntity::GetGenderSymbol() const
{
    const QString text = GetGenderText();
    if (text == QStringLiteral("男"))
        return QStringLiteral("♂");
    if (text == QStringLiteral("女"))
        return QStringLiteral("♀");
    if (text == QStringLiteral("未知"))
        return QStringLiteral("");
    // Null, not empty, for any other text, so callers can tell an unexpected value from an unknown
    // gender.
    return QString();
}

QString _PassengerEntity::GetChineseLastName() const
{
    if (CNIN.isEmpty())
        return QStringLiteral("");
    // An alternation of compound surnames, matched anywhere in the name: e.g. 司马光 gives 司马 and 王五
    // gives 王.
    static const QString compound =
        QStringLiteral("欧阳|诸葛|司马|司徒|上官|慕容|宇文|闾丘|东方|东门|西门|公孙|轩辕|皇甫|令狐");
    // Counted in characters as a reader sees them, so a surname outside the Basic Multilingual Plane stays whole.
    if (TextCharacters::count(CNIN) >= 2 && matchesAnywhere(compound, CNIN))
        return TextCharacters::left(CNIN, 2);
    return TextCharacters::left(CNIN, 1);
}

QString _PassengerEntity::GetSpecailMealName() const
{
    static const QList<QPair<QString, QString>> meals = {
        {QStringLiteral("SPML"), QStringLiteral("特殊餐食")},
        {QStringLiteral("AVML"), QStringLiteral("亚洲素食")},
        {QStringLiteral("CHML"), QStringLiteral("儿童餐")},
        {QStringLiteral("BLML"), QStringLiteral("流食")},
        {QStringLiteral("DBML"), QStringLiteral("糖尿病患者餐")},
        {QStringLiteral("FPML"), QStringLiteral("水果拼盘")},
        {QStringLiteral("GFML"), QStringLiteral("无面筋餐食")},
        {QStringLiteral("HFML"), QStringLiteral("高纤维餐")},
        {QStringLiteral("HNML"), QStringLiteral("印度餐")},
        {QStringLiteral("BBML"), QStringLiteral("婴儿餐")},
        {QStringLiteral("KSML"), QStringLiteral("犹太教餐")},
        {QStringLiteral("LCML"), QStringLiteral("低卡路里餐")},
        {QStringLiteral("LFML"), QStringLiteral("低胆固醇、低脂肪餐")},
        {QStringLiteral("LPML"), QStringLiteral("低蛋白质餐")},
        {QStringLiteral("PRML"), QStringLiteral("低咖喱碱餐")},
        {QStringLiteral("LSML"), QStringLiteral("无盐餐")},
        {QStringLiteral("MOML"), QStringLiteral("穆斯林餐")},
        {QStringLiteral("NLML"), QStringLiteral("无乳糖餐")},
        {QStringLiteral("ORML"), QStringLiteral("东方餐")},
        {QStringLiteral("RVML"), QStringLiteral("生菜餐")},
        {QStringLiteral("SFML"), QStringLiteral("海洋餐")},
        {QStringLiteral("VLML"), QStringLiteral("素食（含糖、鸡蛋）")},
        {QStringLiteral("VGML"), QStringLiteral("素食（无糖）")},
        {QStringLiteral("VJML"), QStringLiteral("严格印度素食餐")},
        {QStringLiteral("VOML"), QStringLiteral("东方素食餐")},
    };
    // Exact, case-sensitive match on the code; an unknown or empty code gives an empty text.
    for (const auto &meal : meals) {
        if (SPML == meal.first)
            return meal.second;
    }
    return QStringLiteral("");
}

QString _PassengerEntity::GetCabinClass() const
{
    const QString booking = cabin();
    // Each test matches anywhere in the booking, so F, P or A give F, checked first, then J, C, I,
    // O or D give J; e.g. Y stays Y.
    if (matchesAnywhere(QStringLiteral("F|P|A"), booking))
        return QStringLiteral("F");
    if (matchesAnywhere(QStringLiteral("J|C|I|O|D"), booking))
        return QStringLiteral("J");
    return booking;
}

QString _PassengerEntity::GetEmail() const
{
    // A null email stays null, while an empty one gives an empty text.
    if (email.isNull())
        return QString();
    if (email.isEmpty())
        return QStringLiteral("");
    QStringList kept;
    for (const QString &part : email.split(kEmailSeparator)) {
        if (!part.startsWith(kHandleMark) && !part.trimmed().isEmpty())
            kept << part;
    }
    return kept.join(QStringLiteral(", "));
}

QString _PassengerEntity::weibo() const
{
    if (email.isEmpty())
        return QStringLiteral("");
    // The first handle entry wins. No handle, or an empty or null email, gives an empty text.
    for (const QString &part : email.split(kEmailSeparator)) {
        if (part.startsWith(kHandleMark))
            return part.mid(2);
    }
    return QStringLiteral("");
}
