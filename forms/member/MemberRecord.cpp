/*
 * Produces and reads the enrolment record as a variant map. templateRecord loads the first
 * RegGroup entry of a JSON resource. build copies the form's fields and picker codes onto that map
 * as texts, and flightEntry fills a template flight entry from a passenger. documentKey derives a
 * blank enrolment's key from its document numbers, and fillBack reverses build for a stored
 * record. The address is cut into 80-character pieces by arrayBySplitting on build and joined
 * again on fillBack.
 */
#include "forms/member/MemberRecord.h"

#include "forms/common/LeafText.h"
#include "store/records/PassengerEntity.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>
#include <QTextBoundaryFinder>

namespace
{
QString text(const QVariantMap &m, const char *key)
{
    // A missing key reads as an empty text before leafText.
    return leafText(m.value(QString::fromLatin1(key)).toString());
}

std::optional<QString> code(const QVariantMap &m, const char *key)
{
    const QVariant v = m.value(QString::fromLatin1(key));
    // Absent or null values stay nullopt, so a picker that was never chosen keeps no code.
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toString();
}

QString codeText(const std::optional<QString> &code)
{
    return code ? leafText(*code) : QString(QLatin1String(""));
}
} // namespace

namespace MemberRecord
{

std::optional<QVariantMap> templateRecord(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    // The file's own encoding: a byte-order mark says which, UTF-8 otherwise.
    QString json;
    // encodingForData recognises a byte-order mark. The decoded text is turned back into UTF-8
    // because fromJson takes bytes.
    if (auto enc = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decode(*enc);
        json = decode(bytes);
    } else {
        json = QString::fromUtf8(bytes);
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QVariantList group = doc.object().toVariantMap().value(QStringLiteral("RegGroup")).toList();
    // Any other shape, such as an empty group or a first element that is not an object, yields
    // nullopt rather than a partial record.
    if (group.isEmpty() || group.first().typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return group.first().toMap();
}

QString JSONEscape(const QString &text)
{
    return QString(text).remove(u'\\');
}

QStringList arrayBySplitting(const QString &text, int size)
{
    QStringList pieces;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int start = 0;
    int count = 0;
    int pieceStart = 0;
    // start is the previous boundary and count is the number of characters in the current piece. A
    // piece is flushed only when one more character arrives, so no empty trailing piece appears.
    // With size 2, "abcde" gives "ab", "cd", "e"; an empty text gives an empty list.
    while (finder.toNextBoundary() != -1) {
        const int end = finder.position();
        if (end <= start)
            continue;
        if (count == size) {
            pieces << text.mid(pieceStart, start - pieceStart);
            pieceStart = start;
            count = 0;
        }
        ++count;
        start = end;
    }
    // Emits the last, possibly shorter, piece.
    if (count > 0)
        pieces << text.mid(pieceStart, start - pieceStart);
    return pieces;
}

QVariantMap flightEntry(const QVariantMap &templateEntry, const _PassengerEntity &passenger, const QString &departCode,
                        const QString &arrivalCode)
{
    QVariantMap entry = templateEntry;
    entry.insert(QStringLiteral("F"), leafText(passenger.flightId()));
    entry.insert(QStringLiteral("D"), leafText(passenger.flightDate()));
    // Arrival comes first: arrival "PEK" and departure "SHA" give "PEKSHA".
    entry.insert(QStringLiteral("S"), leafText(arrivalCode) + leafText(departCode));
    entry.insert(QStringLiteral("C"), leafText(passenger.cabin()));
    // The cabin is written as both the booked and the original cabin.
    entry.insert(QStringLiteral("OC"), leafText(passenger.cabin()));
    entry.insert(QStringLiteral("TN"), leafText(passenger.tkne()));
    return entry;
}

QVariantMap build(QVariantMap r, const Fields &f, const ORVMembership &codes)
{
    auto set = [&r](const char *key, const QString &value) { r.insert(QString::fromLatin1(key), leafText(value)); };
    set("GN", f.fNameC);
    set("FN", f.lNameC);
    set("PG", f.fName);
    set("PF", f.lName);
    set("MP", f.mobile);
    set("TEL", f.tel.isEmpty() ? f.mobile : f.tel);
    // The address is cut by composed characters, 80 to a piece, and only the first three pieces
    // become A1 to A3. Text past 240 characters is not stored, and slots beyond the pieces keep
    // the template's values.
    const QStringList pieces = arrayBySplitting(f.address, 80);
    for (int k = 0; k < qMin(3, int(pieces.size())); ++k)
        r.insert(QStringLiteral("A%1").arg(k + 1), JSONEscape(pieces.at(k)));
    set("ZC", JSONEscape(f.zip));
    set("EM", JSONEscape(f.email));
    // An empty birthday leaves the template's BD in place.
    if (!f.birthday.isEmpty())
        set("BD", f.birthday);
    // Gender goes in as a number, the only non-text value set here.
    r.insert(QStringLiteral("G"), qint64(f.gender));
    set("ID", JSONEscape(f.id).toUpper());
    set("MIL", JSONEscape(f.mil).toUpper());
    set("ORI", JSONEscape(f.ori).toUpper());
    set("PAS", JSONEscape(f.pas).toUpper());
    set("OTHER", JSONEscape(f.other).toUpper());
    set("TT", codeText(codes.codeTitle));
    set("CL", codeText(codes.codeLang));
    set("NT", codeText(codes.codeNation));
    set("SP", codeText(codes.codeProvince));
    set("CT", JSONEscape(f.city));
    set("CN", JSONEscape(f.cn));
    set("IN", codeText(codes.codeIndustry));
    set("P", codeText(codes.codeOccupation));
    set("PCARDNO", f.pcardNo);
    set("OUSER", f.crewNo);
    // The queue key never travels inside the record.
    r.remove(QStringLiteral("_PKEY"));
    return r;
}

QString documentKey(const QVariantMap &record)
{
    // The order MIL, ORI, PAS, ID, OTHER is fixed; a record holding only passport "E123" gets the
    // key "E123".
    return text(record, "MIL") + text(record, "ORI") + text(record, "PAS") + text(record, "ID") + text(record, "OTHER");
}

FillBack fillBack(const QVariantMap &s)
{
    FillBack b;
    Fields &f = b.fields;
    f.fNameC = text(s, "GN");
    f.lNameC = text(s, "FN");
    f.fName = text(s, "PG");
    f.lName = text(s, "PF");
    // Rejoins the address pieces that build stored.
    f.address = text(s, "A1") + text(s, "A2") + text(s, "A3");
    f.city = text(s, "CT");
    f.cn = text(s, "CN");
    f.id = text(s, "ID");
    f.birthday = text(s, "BD");
    f.mil = text(s, "MIL");
    f.ori = text(s, "ORI");
    f.other = text(s, "OTHER");
    f.pas = text(s, "PAS");
    f.mobile = text(s, "MP");
    f.tel = text(s, "TEL");
    f.zip = text(s, "ZC");
    f.email = text(s, "EM");
    f.pcardNo = text(s, "PCARDNO");
    f.crewNo = text(s, "OUSER");
    // Any nonzero gender reads back as 1.
    f.gender = s.value(QStringLiteral("G")).toLongLong() != 0 ? 1 : 0;
    b.codes.codeTitle = code(s, "TT");
    b.codes.codeLang = code(s, "CL");
    b.codes.codeNation = code(s, "NT");
    b.codes.codeProvince = code(s, "SP");
    b.codes.codeIndustry = code(s, "IN");
    b.codes.codeOccupation = code(s, "P");
    b.lblID = f.id;
    // Pinyin given name and surname with a slash, a space, then the Chinese surname and given
    // name: SAN, ZHANG, 张, 三 give "SAN/ZHANG 张三".
    b.lblName = QStringLiteral("%1/%2 %3%4").arg(f.fName, f.lName, f.lNameC, f.fNameC);
    return b;
}

} // namespace MemberRecord
