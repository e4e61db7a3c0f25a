/*
 * Widget-free rules of the recycling form. checkNumbers turns the typed sheet and operator numbers
 * into ASCII digits, or gives the first refusal. buildRecord copies the record template and fills
 * it from an optional sheet header, the input and the items whose take-back quantity is above 0.
 * recordKey names the queued record. The remark is percent-escaped on its way into the record and
 * read back with unescapedRemark, while the rest gives the texts and limits of item cells and of
 * the cabin selector, reading quantities through SupplyModel::leadingInteger.
 */
#include "forms/supply/RecycleSheet.h"

#include "forms/supply/SupplyModel.h"

#include <QUrl>

#include <algorithm>

namespace RecycleSheet
{

bool isAsciiDigits(const QString &text)
{
    // all_of over an empty range is true, so only the emptiness test makes "" false.
    return !text.isEmpty() &&
           std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

std::optional<QString> asciiDigits(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    QString ascii;
    ascii.reserve(text.size());
    // By code point: a digit outside the BMP is one character, and a lone half of a pair reads as U+FFFD, no digit.
    for (const char32_t c : text.toUcs4()) {
        if (QChar::category(c) != QChar::Number_DecimalDigit)
            return std::nullopt;
        // digitValue gives 0-9 for any Nd character, so full-width "１２" becomes "12".
        ascii += QLatin1Char(char('0' + QChar::digitValue(c)));
    }
    return ascii;
}

std::variant<Numbers, Refusal> checkNumbers(const QString &sheetNumber, const QString &operatorNumber)
{
    if (sheetNumber.isEmpty())
        return Refusal{QStringLiteral("缺少配备单号"),
                       QStringLiteral("回收单模版必须填写配备单号，是不是忘记填写配备单号了？请填入回收对应的配备单号，谢谢。"),
                       Field::SheetNumber};
    // Counted in characters: the digits' ASCII forms, one unit each.
    const std::optional<QString> sheetDigits = asciiDigits(sheetNumber);
    // A failed conversion and a length below kMinSheetNumberLength share one refusal, which marks
    // no field.
    if (!sheetDigits || sheetDigits->size() < kMinSheetNumberLength)
        return Refusal{QStringLiteral("配备单号格式错误"),
                       QStringLiteral("您输入配备单号有误，配备单号需大于14位，不包含字母，请修改！"), Field::None};
    if (operatorNumber.isEmpty())
        return Refusal{QStringLiteral("缺少操作工号"), QStringLiteral("忘记填写回收人工号了，请输入乘务员工号，谢谢。"),
                       Field::OperatorNumber};
    const std::optional<QString> operatorDigits = asciiDigits(operatorNumber);
    // The operator number gets no length check here, only the digit check.
    if (!operatorDigits)
        return Refusal{QStringLiteral("操作工号格式错误"),
                       QStringLiteral("您输入的不是乘务员工号，工号需小于5位，不包含字母，请修改！"), Field::None};
    return Numbers{*sheetDigits, *operatorDigits};
}

Refusal nothingToRecycle()
{
    return Refusal{QStringLiteral("没有回收物资"),
                   QStringLiteral("没有添加回收物资或所有物资回收数量为0，请检查回收单，谢谢。"), Field::None};
}

QVariantList itemRows(const QVariantMap &recordTemplate, const QList<_AirSupplyItemEntity> &items)
{
    // Only the first row of the template's "Item" list serves as the model. With no such list the
    // model is an empty map, and each row then holds just MatCode and RecNum.
    const QVariantMap rowTemplate = recordTemplate.value(QStringLiteral("Item")).toList().value(0).toMap();
    QVariantList rows;
    for (const _AirSupplyItemEntity &item : items) {
        // leadingInteger reads "3" and "3x" as 3, and "" or "abc" as 0, so empty and non-numeric
        // quantities make no row.
        if (SupplyModel::leadingInteger(item.recNum) <= 0)
            continue;
        QVariantMap row = rowTemplate;
        // A null matCode becomes "", so the row never holds a null string.
        row.insert(QStringLiteral("MatCode"), item.matCode.isNull() ? QStringLiteral("") : item.matCode);
        row.insert(QStringLiteral("RecNum"), item.recNum);
        rows.append(row);
    }
    return rows;
}

std::optional<QVariantMap> buildRecord(const QVariantMap &recordTemplate, const std::optional<_SupplyInvEntity> &header,
                                       const Input &input, const QList<_AirSupplyItemEntity> &items, const QDate &today)
{
    const QVariantList rows = itemRows(recordTemplate, items);
    if (rows.isEmpty())
        return std::nullopt;
    auto orEmpty = [](const QString &s) { return s.isNull() ? QStringLiteral("") : s; };
    QVariantMap record = recordTemplate;
    // Without a header, or when the header's dbid is null, ID is "0".
    record.insert(QStringLiteral("ID"), header && !header->dbid.isNull() ? header->dbid : QStringLiteral("0"));
    record.insert(QStringLiteral("CmpCode"), header ? orEmpty(header->cmpCode) : QStringLiteral(""));
    record.insert(QStringLiteral("CmpName"), header ? orEmpty(header->cmpName) : QStringLiteral(""));
    // The dispatch date falls back to today, written as yyyy-MM-dd.
    record.insert(QStringLiteral("DisDate"), header && !header->disDate.isNull()
                                                 ? header->disDate
                                                 : today.toString(QStringLiteral("yyyy-MM-dd")));
    record.insert(QStringLiteral("Flight"), orEmpty(input.flightNo));
    record.insert(QStringLiteral("ProCode"), orEmpty(input.sheetNumber));
    record.insert(QStringLiteral("Depict"), escapedRemark(input.remark));
    record.insert(QStringLiteral("Cabin"), orEmpty(input.cabin));
    record.insert(QStringLiteral("RecUser"), orEmpty(input.operatorNumber));
    record.insert(QStringLiteral("Item"), rows);
    return record;
}

QString recordKey(const std::optional<_SupplyInvEntity> &header, const QVariantMap &record)
{
    const QString number =
        header && !header->proCode.isNull() ? header->proCode : record.value(QStringLiteral("ProCode")).toString();
    // The cabin comes from the record, so two cabins of one sheet get different keys, such as
    // "<number>-Y" and "<number>-C".
    return number + u'-' + record.value(QStringLiteral("Cabin")).toString();
}

QString escapedRemark(const QString &remark)
{
    // What a URL may hold stays; spaces, "%", other specials and every non-ASCII byte are escaped.
    return QString::fromLatin1(QUrl::toPercentEncoding(remark, QByteArrayLiteral("!*'();/?:@&=+$,#")));
}

QString unescapedRemark(const QString &stored)
{
    // The stored text is read back as UTF-8. A remark stored unescaped comes back unchanged unless
    // it holds "%" followed by two hex digits.
    return QUrl::fromPercentEncoding(stored.toUtf8());
}

QString flightText(const QString &flightNo, const QString &segment)
{
    if (flightNo.isEmpty())
        return QStringLiteral("");
    // For example, "FL1" and "X-Y" give "FL1(X-Y)".
    return QStringLiteral("%1(%2)").arg(flightNo, segment);
}

QString confirmMessage(const QString &flightText, const QString &cabin, const QString &sheetNumber)
{
    return QStringLiteral("您将要提交%1的%2舱回收单%3，请确认回收航班是否准确无误！").arg(flightText, cabin, sheetNumber);
}

QString loadedText(const _AirSupplyItemEntity &item)
{
    // When packNum reads below 1 (empty, "0" or not a number), nothing is shown, even when proNum
    // holds a quantity.
    if (SupplyModel::leadingInteger(item.packNum) < 1)
        return QStringLiteral("");
    // For example, proNum "36", matUnit "u", packNum "3" and packUnit "v" give "36ux3v".
    QString text = item.proNum + item.matUnit;
    if (!item.packNum.isEmpty())
        text += QStringLiteral("x") + item.packNum + item.packUnit;
    return text;
}

qint64 greatestQuantity(const _AirSupplyItemEntity &item)
{
    const qint64 loaded = SupplyModel::leadingInteger(item.proNum);
    const qint64 pack = SupplyModel::leadingInteger(item.packNum);
    // For example, proNum "36" with packNum "3" gives 108, while packNum "0" or "" gives 36.
    return pack >= 1 ? loaded * pack : loaded;
}

std::optional<QString> recNumFromField(const QString &text)
{
    // An empty field is accepted: it stands for no quantity, which itemRows skips as 0.
    if (text.isEmpty())
        return QStringLiteral("");
    // Full-width digits are refused here, unlike in checkNumbers.
    if (!isAsciiDigits(text))
        return std::nullopt;
    return text;
}

QStringList cabinSegments(bool templateMode)
{
    QStringList segments{QStringLiteral("F"), QStringLiteral("C"), QStringLiteral("Y2"), QStringLiteral("Y"),
                         QStringLiteral("Y1")};
    // Removing index 2 takes out "Y2", leaving F, C, Y and Y1.
    if (templateMode)
        segments.removeAt(2);
    return segments;
}

} // namespace RecycleSheet
