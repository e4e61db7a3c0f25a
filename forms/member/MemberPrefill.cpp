/*
 * Pure helpers the enrolment form uses to split Chinese and pinyin names, derive language and
 * province codes from a nationality, map titles and provinces to follow-up choices, and pick the
 * document text that a paste inserts.
 */
#include "forms/member/MemberPrefill.h"

#include "platform/TextCharacters.h"
#include "store/records/PassengerEntity.h"

#include <QRegularExpression>

namespace MemberPrefill
{

NameParts splitChineseName(const QString &chineseName)
{
    // Characters as a reader sees them: a surname such as 𠮷 (two UTF-16 units) is never cut in half.
    if (TextCharacters::count(chineseName) < 2)
        return {QString(QLatin1String("")), QString(QLatin1String(""))};
    static const QRegularExpression compound(
        QStringLiteral("^(欧阳|诸葛|司马|司徒|上官|慕容|宇文|闾丘|东方|东门|西门|公孙|轩辕|皇甫|令狐)"));
    // A compound surname takes two characters: "欧阳修" gives surname "欧阳" and given name "修".
    const int length = compound.match(chineseName).hasMatch() ? 2 : 1;
    const QString surname = TextCharacters::left(chineseName, length);
    // mid counts UTF-16 units, so the given name starts right after the surname's real length,
    // even when the surname is a surrogate pair.
    return {surname, chineseName.mid(surname.size())};
}

Pinyin splitPinyin(const QString &name)
{
    Pinyin p;
    const int slash = name.indexOf(u'/');
    if (slash < 0) {
        p.parts = {QString(QLatin1String("")), name};
        p.kept = name;
    } else {
        p.parts.surname = name.left(slash);
        const QString after = name.mid(slash + 1);
        // "ZHANG/SAN" gives surname ZHANG and given name SAN. "ZHANG/" leaves the given name
        // empty, and the swap below turns it into given name ZHANG with an empty surname.
        p.parts.given = after.isEmpty() ? QString(QLatin1String("")) : after;
        // With a slash only the surname part is kept; without one the whole text is kept.
        p.kept = p.parts.surname;
    }
    if (p.parts.given.isEmpty()) {
        p.parts.given = p.parts.surname;
        p.parts.surname = QString(QLatin1String(""));
    }
    return p;
}

NationFollowUp nationFollowUp(const QString &nationText)
{
    NationFollowUp f;
    // For "中国" the province code stays absent and the province text empty. Every other text,
    // including unknown ones, sets a province code.
    if (nationText == QStringLiteral("中国")) {
        f.setsLanguage = true;
        f.langCode = QStringLiteral("1035000185");
        f.langText = QStringLiteral("汉语");
        f.provinceText = QString(QLatin1String(""));
    } else if (nationText == QStringLiteral("台湾")) {
        f.provinceCode = QStringLiteral("1014710000");
        f.provinceText = QStringLiteral("台湾省");
    } else if (nationText == QStringLiteral("香港")) {
        f.provinceCode = QStringLiteral("1014810000");
        f.provinceText = QStringLiteral("香港特别行政区");
    } else if (nationText == QStringLiteral("澳门")) {
        f.provinceCode = QStringLiteral("1014820000");
        f.provinceText = QStringLiteral("澳门特别行政区");
    } else {
        f.provinceCode = QStringLiteral("1014990000");
        f.provinceText = QStringLiteral("外国");
    }
    return f;
}

void apply(const NationFollowUp &followUp, ORVMembership &codes)
{
    if (followUp.setsLanguage)
        codes.codeLang = followUp.langCode;
    // Written unconditionally, so choosing "中国" clears any province code chosen before. Other
    // nations leave the language code as it was.
    codes.codeProvince = followUp.provinceCode;
}

bool titleMeansFemale(const QString &title)
{
    return title == QStringLiteral("太太") || title == QStringLiteral("小姐/女士") || title == QStringLiteral("女士");
}

bool provinceIsCity(const QString &province)
{
    return province == QStringLiteral("北京市") || province == QStringLiteral("天津市") ||
           province == QStringLiteral("上海市") || province == QStringLiteral("重庆市");
}

QString checkInDocument(const _PassengerEntity *passenger)
{
    if (!passenger)
        return QString(QLatin1String(""));
    return passenger->FOID.isEmpty() ? passenger->PSPT : passenger->FOID;
}

QString pastedText(int button, const QString &document)
{
    // Button 1 removes every "NI" occurrence from the document; the other buttons paste it
    // unchanged.
    return button == 1 ? QString(document).remove(QStringLiteral("NI")) : document;
}

} // namespace MemberPrefill
