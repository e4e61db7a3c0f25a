/*
 * Validates the three pages of the enrolment form from plain data. checkPage0 gathers every
 * failure on the personal page, each with the outlet names to mark, and uses ageInYears and
 * linkedCardMessage for the linked card. checkPage1 stops at the first document problem, and
 * checkPage2 checks the crew number. All lengths are measured in UTF-16 units.
 */
#include "forms/member/MemberRules.h"

#include "platform/widgets/PDRegex.h"

#include <QRegularExpression>

namespace MemberRules
{

int ageInYears(const QString &birthday, const QDateTime &now)
{
    const QDate date = QDate::fromString(birthday, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return 0;
    // secsTo is negative for a past birthday, hence the absolute value. 4,400 days divide by 365
    // to 12 years, with leap days ignored.
    const qint64 seconds = now.secsTo(date.startOfDay());
    const qint64 days = seconds / 86400;
    return int(qAbs(days / 365));
}

bool linkedCardDigitPasses(const QString &card)
{
    if (card.size() < 2)
        return false;
    QString zeroed = card;
    // The check-digit position is zeroed before the number is read.
    zeroed[1] = u'0';
    // The leading digits as a signed 64-bit number; reading stops at the first other character.
    qint64 number = 0;
    for (const QChar c : zeroed) {
        if (c < u'0' || c > u'9')
            break;
        const int digit = c.unicode() - u'0';
        // Stops before the number would overflow; a 12-digit card never comes near the limit.
        if (number > (std::numeric_limits<qint64>::max() - digit) / 10)
            break;
        number = number * 10 + digit;
    }
    const QChar second = card.at(1);
    // A non-digit second character counts as check 0. "70" passes because 70 % 7 is 0; "71" fails
    // because 70 % 7 is 0, not 1.
    const int check = (second >= u'0' && second <= u'9') ? second.unicode() - u'0' : 0;
    return number % 7 == check;
}

QString linkedCardMessage(int years, const QString &card)
{
    // From 12 years on, a card is rejected only when one is given. Under 12 it is required, must
    // be 12 characters long and must pass the check digit.
    if (years >= 12)
        return card.isEmpty() ? QString() : QStringLiteral("年龄大于12岁,无需关联卡号");
    if (card.isEmpty())
        return QStringLiteral("年龄小于12岁，必须输入关联卡号");
    if (card.size() != 12)
        return QStringLiteral("关联卡号长度错误");
    if (!linkedCardDigitPasses(card))
        return QStringLiteral("关联卡号未通过校验检测");
    return QString();
}

bool isEmailForm(const QString &text)
{
    // Anchored at both ends: a local part of word characters and the listed symbols, then domain
    // labels of letters, digits and hyphens joined by dots. So "a@b" passes and "a@b." does not.
    static const QRegularExpression re(
        QStringLiteral("\\A[\\w.!#$%&'*+\\-/=?^{|}~`]+@[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)*\\z"),
        QRegularExpression::UseUnicodePropertiesOption);
    return re.match(text).hasMatch();
}

FormCheck checkPage0(const PersonalData &d, const QDateTime &now)
{
    FormCheck r;
    if (d.lName.isEmpty())
        r.fail(QStringLiteral("姓氏拼音未填写"), {QStringLiteral("txtLName")});
    if (d.fName.isEmpty())
        r.fail(QStringLiteral("名字拼音未填写"), {QStringLiteral("txtFName")});
    if (d.title.isEmpty())
        r.fail(QStringLiteral("称谓未填写"), {QStringLiteral("txtTT")});
    if (d.birthday.isEmpty()) {
        r.fail(QStringLiteral("出生日期未填写"), {QStringLiteral("txtLBirthday")});
    } else {
        const QString card = linkedCardMessage(ageInYears(d.birthday, now), d.pcardNo);
        if (!card.isEmpty())
            r.fail(card, {QStringLiteral("txtPCARDNO")});
    }
    if (!d.hasLang)
        r.fail(QStringLiteral("联络语言未填写"), {QStringLiteral("txtCL")});
    if (!d.hasNation)
        r.fail(QStringLiteral("国籍未填写"), {QStringLiteral("txtNT")});
    if (!d.hasProvince)
        r.fail(QStringLiteral("省份为空"), {QStringLiteral("txtSP")});
    if (d.city.isEmpty())
        r.fail(QStringLiteral("城市为空"), {QStringLiteral("txtCT")});
    else if (d.city.size() > 20)
        r.fail(QStringLiteral("城市名称太长了"), {QStringLiteral("txtCT")});
    // The mobile pattern is applied only for "中国" and only once some phone is given. A Chinese
    // passenger with just a landline still has the mobile field matched against it.
    if (d.mobile.isEmpty() && d.tel.isEmpty())
        r.fail(QStringLiteral("联系电话至少填一种"), {QStringLiteral("txtMobile"), QStringLiteral("txtTEL")});
    else if (d.nationText == QStringLiteral("中国") &&
             !PDRegex::matchesPatternRegexPattern(d.mobile, QStringLiteral("(13|14|15|18)\\d{9}")))
        r.fail(QStringLiteral("手机号检验有错"), {QStringLiteral("txtMobile")});
    if (d.email.isEmpty())
        r.fail(QStringLiteral("电子邮件未填写"), {QStringLiteral("txtEMail")});
    else if (!isEmailForm(d.email))
        r.fail(QStringLiteral("电子邮件验证错误"), {QStringLiteral("txtEMail")});
    // Postal codes of up to 8 characters pass.
    if (d.zip.isEmpty())
        r.fail(QStringLiteral("邮政编码未填写"), {QStringLiteral("txtZC")});
    else if (d.zip.size() >= 9)
        r.fail(QStringLiteral("邮政编码太长了"), {QStringLiteral("txtZC")});
    if (d.address.isEmpty())
        r.fail(QStringLiteral("联络地址未填写"), {QStringLiteral("txtAddress")});
    else if (d.address.size() > 240)
        r.fail(QStringLiteral("联络地址太长了"), {QStringLiteral("txtAddress")});
    return r;
}

FormCheck checkPage1(const Documents &d)
{
    FormCheck r;
    // The branches exclude each other, so only the first document problem is reported.
    if (d.id.isEmpty() && d.pas.isEmpty() && d.mil.isEmpty() && d.ori.isEmpty() && d.other.isEmpty()) {
        r.fail(QStringLiteral("证件请至少填写一项"));
    } else if (!d.id.isEmpty() &&
               !PDRegex::matchesPatternRegexPattern(d.id, QStringLiteral("^(\\d{15}$|^\\d{18}$|^\\d{17}(\\d|X|x))$"))) {
        // The ID must be 15 or 18 digits, or 17 digits followed by X or x.
        r.fail(QStringLiteral("身份证号长度错误"), {QStringLiteral("txtID")});
    } else {
        // One message covers all four other documents; the loop stops at the first one over 30
        // characters.
        for (const QString *doc : {&d.pas, &d.mil, &d.ori, &d.other}) {
            if (doc->size() > 30) {
                r.fail(QStringLiteral("证件号太长了，不能超过30字符"));
                break;
            }
        }
    }
    return r;
}

FormCheck checkPage2(const QString &crewNo)
{
    FormCheck r;
    // Crew numbers of 1 to 8 characters pass.
    if (crewNo.isEmpty())
        r.fail(QStringLiteral("请录入填表人工号"));
    else if (crewNo.size() >= 9)
        r.fail(QStringLiteral("乘务员工号太长了，不能超过8个字符"));
    return r;
}

} // namespace MemberRules
