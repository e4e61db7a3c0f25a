#include "store/records/PassengerEntity.h"

#include "store/core/Sql.h"
#include "store/core/SqliteManager.h"

#include <climits>

namespace
{
using TextMember = QString _PassengerEntity::*;

// Column -> stored field for the text columns Query() reads.
const QList<QPair<QString, TextMember>> &storedFields()
{
    static const QList<QPair<QString, TextMember>> fields = {
        {QStringLiteral("Name"), &_PassengerEntity::Name},
        {QStringLiteral("Code"), &_PassengerEntity::Code},
        {QStringLiteral("flight_id"), &_PassengerEntity::flight_id},
        {QStringLiteral("flight_date"), &_PassengerEntity::flight_date},
        {QStringLiteral("CNIN"), &_PassengerEntity::CNIN},
        {QStringLiteral("PartyNbr"), &_PassengerEntity::PartyNbr},
        {QStringLiteral("BnNbr"), &_PassengerEntity::BnNbr},
        {QStringLiteral("CkiApt"), &_PassengerEntity::CkiApt},
        {QStringLiteral("PNR"), &_PassengerEntity::PNR},
        {QStringLiteral("PNR_CRS"), &_PassengerEntity::PNR_CRS},
        {QStringLiteral("Gender"), &_PassengerEntity::Gender},
        {QStringLiteral("FOID"), &_PassengerEntity::FOID},
        {QStringLiteral("FOID_Type"), &_PassengerEntity::FOID_Type},
        {QStringLiteral("TKNE"), &_PassengerEntity::TKNE},
        {QStringLiteral("PSPT"), &_PassengerEntity::PSPT},
        {QStringLiteral("PSPT_Nation"), &_PassengerEntity::PSPT_Nation},
        {QStringLiteral("PSPT_Birth"), &_PassengerEntity::PSPT_Birth},
        {QStringLiteral("IsFF"), &_PassengerEntity::IsFF},
        {QStringLiteral("FFNo"), &_PassengerEntity::FFNo},
        {QStringLiteral("FFAirline"), &_PassengerEntity::FFAirline},
        {QStringLiteral("FFPoint"), &_PassengerEntity::FFPoint},
        {QStringLiteral("FFType"), &_PassengerEntity::FFType},
        {QStringLiteral("FFFlag"), &_PassengerEntity::FFFlag},
        {QStringLiteral("IsFR"), &_PassengerEntity::IsFR},
        {QStringLiteral("FRNo"), &_PassengerEntity::FRNo},
        {QStringLiteral("FRAirline"), &_PassengerEntity::FRAirline},
        {QStringLiteral("FRType"), &_PassengerEntity::FRType},
        {QStringLiteral("FRFlag"), &_PassengerEntity::FRFlag},
        {QStringLiteral("BAG_PC"), &_PassengerEntity::BAG_PC},
        {QStringLiteral("BAG_WT"), &_PassengerEntity::BAG_WT},
        {QStringLiteral("AVIH_PC"), &_PassengerEntity::AVIH_PC},
        {QStringLiteral("AVIH_WT"), &_PassengerEntity::AVIH_WT},
        {QStringLiteral("FBA"), &_PassengerEntity::FBA},
        {QStringLiteral("FBAUnit"), &_PassengerEntity::FBAUnit},
        {QStringLiteral("BAGTAG"), &_PassengerEntity::BAGTAG},
        {QStringLiteral("IsCUSS"), &_PassengerEntity::IsCUSS},
        {QStringLiteral("IsSTSP"), &_PassengerEntity::IsSTSP},
        {QStringLiteral("IsCIP"), &_PassengerEntity::IsCIP},
        {QStringLiteral("IsVIP"), &_PassengerEntity::IsVIP},
        {QStringLiteral("IsVIPAcp"), &_PassengerEntity::IsVIPAcp},
        {QStringLiteral("IsWithINF"), &_PassengerEntity::IsWithINF},
        {QStringLiteral("IsINF"), &_PassengerEntity::IsINF},
        {QStringLiteral("IsINFS"), &_PassengerEntity::IsINFS},
        {QStringLiteral("INFName"), &_PassengerEntity::INFName},
        {QStringLiteral("INFTKNE"), &_PassengerEntity::INFTKNE},
        {QStringLiteral("INFAge"), &_PassengerEntity::INFAge},
        {QStringLiteral("INFNbr"), &_PassengerEntity::INFNbr},
        {QStringLiteral("IsCHD"), &_PassengerEntity::IsCHD},
        {QStringLiteral("IsUM"), &_PassengerEntity::IsUM},
        {QStringLiteral("IsSTCR"), &_PassengerEntity::IsSTCR},
        {QStringLiteral("IsACS"), &_PassengerEntity::IsACS},
        {QStringLiteral("IsADSR"), &_PassengerEntity::IsADSR},
        {QStringLiteral("IsAPI"), &_PassengerEntity::IsAPI},
        {QStringLiteral("IsASR"), &_PassengerEntity::IsASR},
        {QStringLiteral("IsBLND"), &_PassengerEntity::IsBLND},
        {QStringLiteral("IsBSCT"), &_PassengerEntity::IsBSCT},
        {QStringLiteral("IsCBBG"), &_PassengerEntity::IsCBBG},
        {QStringLiteral("IsDEAF"), &_PassengerEntity::IsDEAF},
        {QStringLiteral("IsDEPA"), &_PassengerEntity::IsDEPA},
        {QStringLiteral("IsDEPU"), &_PassengerEntity::IsDEPU},
        {QStringLiteral("IsWEAP"), &_PassengerEntity::IsWEAP},
        {QStringLiteral("IsFIM"), &_PassengerEntity::IsFIM},
        {QStringLiteral("IsEDI"), &_PassengerEntity::IsEDI},
        {QStringLiteral("EXST"), &_PassengerEntity::EXST},
        {QStringLiteral("IsNREC"), &_PassengerEntity::IsNREC},
        {QStringLiteral("IsNRS"), &_PassengerEntity::IsNRS},
        {QStringLiteral("PAD"), &_PassengerEntity::PAD},
        {QStringLiteral("IsURES"), &_PassengerEntity::IsURES},
        {QStringLiteral("IsIDOCS"), &_PassengerEntity::IsIDOCS},
        {QStringLiteral("R"), &_PassengerEntity::R},
        {QStringLiteral("OSR"), &_PassengerEntity::OSR},
        {QStringLiteral("SNR"), &_PassengerEntity::SNR},
        {QStringLiteral("UPG"), &_PassengerEntity::UPG},
        {QStringLiteral("PUPG"), &_PassengerEntity::PUPG},
        {QStringLiteral("DNG"), &_PassengerEntity::DNG},
        {QStringLiteral("PDNG"), &_PassengerEntity::PDNG},
        {QStringLiteral("MCO"), &_PassengerEntity::MCO},
        {QStringLiteral("WCH"), &_PassengerEntity::WCH},
        {QStringLiteral("IsSA"), &_PassengerEntity::IsSA},
        {QStringLiteral("SIP"), &_PassengerEntity::SIP},
        {QStringLiteral("PETC_PC"), &_PassengerEntity::PETC_PC},
        {QStringLiteral("PETC_WT"), &_PassengerEntity::PETC_WT},
        {QStringLiteral("SP"), &_PassengerEntity::SP},
        {QStringLiteral("SP_Airline"), &_PassengerEntity::SP_Airline},
        {QStringLiteral("SPML"), &_PassengerEntity::SPML},
        {QStringLiteral("SPML_RES"), &_PassengerEntity::SPML_RES},
        {QStringLiteral("SPML_CNT"), &_PassengerEntity::SPML_CNT},
        {QStringLiteral("MFltNbr"), &_PassengerEntity::MFltNbr},
        {QStringLiteral("MClass"), &_PassengerEntity::MClass},
        {QStringLiteral("CTC"), &_PassengerEntity::CTC},
        {QStringLiteral("PSM"), &_PassengerEntity::PSM},
        {QStringLiteral("MSG"), &_PassengerEntity::MSG},
        {QStringLiteral("PIL"), &_PassengerEntity::PIL},
        {QStringLiteral("PCTC"), &_PassengerEntity::PCTC},
        {QStringLiteral("Inbound"), &_PassengerEntity::Inbound},
        {QStringLiteral("XInbound"), &_PassengerEntity::XInbound},
        {QStringLiteral("Outbound"), &_PassengerEntity::Outbound},
        {QStringLiteral("XOutbound"), &_PassengerEntity::XOutbound},
        {QStringLiteral("AcceptAgent"), &_PassengerEntity::AcceptAgent},
        {QStringLiteral("AcceptPID"), &_PassengerEntity::AcceptPID},
        {QStringLiteral("AcceptTime"), &_PassengerEntity::AcceptTime},
        {QStringLiteral("UpdateTime"), &_PassengerEntity::UpdateTime},
        {QStringLiteral("Remark"), &_PassengerEntity::Remark},
        {QStringLiteral("DCP"), &_PassengerEntity::DCP},
        {QStringLiteral("DepApt"), &_PassengerEntity::DepApt},
        {QStringLiteral("ArrApt"), &_PassengerEntity::ArrApt},
        {QStringLiteral("SeatNbr"), &_PassengerEntity::SeatNbr},
        {QStringLiteral("Class"), &_PassengerEntity::Class},
        {QStringLiteral("BDS"), &_PassengerEntity::BDS},
        {QStringLiteral("IsBDay"), &_PassengerEntity::IsBDay},
        {QStringLiteral("WithECIF"), &_PassengerEntity::WithECIF},
        {QStringLiteral("DepCity"), &_PassengerEntity::DepCity},
        {QStringLiteral("ArrCity"), &_PassengerEntity::ArrCity},
        {QStringLiteral("PsgCTC"), &_PassengerEntity::PsgCTC},
        {QStringLiteral("IsDCP"), &_PassengerEntity::IsDCP},
        {QStringLiteral("email"), &_PassengerEntity::email},
        {QStringLiteral("STSP"), &_PassengerEntity::STSP},
        {QStringLiteral("STSPOwner"), &_PassengerEntity::STSPOwner},
        {QStringLiteral("queryFltNbr"), &_PassengerEntity::queryFltNbr},
        {QStringLiteral("ID"), &_PassengerEntity::ID},
        {QStringLiteral("TS"), &_PassengerEntity::TS},
        {QStringLiteral("IsWEB"), &_PassengerEntity::IsWEB},
        {QStringLiteral("IsMOB"), &_PassengerEntity::IsMOB},
        {QStringLiteral("IsRFW"), &_PassengerEntity::IsRFW},
        {QStringLiteral("IsMAAS"), &_PassengerEntity::IsMAAS},
        {QStringLiteral("PA"), &_PassengerEntity::pa},
    };
    return fields;
}

// Where each field of Query()'s fill finds its column in Columns(), worked out once.
struct PassengerBindings {
    QList<QPair<qsizetype, TextMember>> text;
    qsizetype hasPrefer = -1;
    qsizetype hasComplain = -1;
    qsizetype hasEvent = -1;
    qsizetype isRecommended = -1;
};

const PassengerBindings &passengerBindings()
{
    static const PassengerBindings bindings = [] {
        const QStringList columns = _PassengerEntity::Columns();
        PassengerBindings b;
        b.text.reserve(storedFields().size());
        for (const auto &field : storedFields())
            b.text.append({EntityObject::columnPosition(columns, field.first), field.second});
        b.hasPrefer = EntityObject::columnPosition(columns, QStringLiteral("has_prefer"));
        b.hasComplain = EntityObject::columnPosition(columns, QStringLiteral("has_complain"));
        b.hasEvent = EntityObject::columnPosition(columns, QStringLiteral("has_event"));
        b.isRecommended = EntityObject::columnPosition(columns, QStringLiteral("is_recommended"));
        return b;
    }();
    return bindings;
}

bool isOne(const QString &text)
{
    return text == QLatin1String("1");
}

// Integer value read from the start of a text: blanks, an optional sign, then decimal digits.
int leadingInt(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        negative = text.at(i++) == QLatin1Char('-');
    qint64 value = 0;
    for (; i < text.size() && text.at(i).isDigit() && text.at(i).unicode() < 128; ++i) {
        value = value * 10 + (text.at(i).unicode() - '0');
        if (value > INT_MAX)
            return negative ? INT_MIN : INT_MAX;
    }
    return int(negative ? -value : value);
}
} // namespace

QString _PassengerEntity::CreateTableSql()
{
    return QStringLiteral(
        "create table passenger_entity(pk INTEGER PRIMARY "
        "KEY,create_date,flight_id,flight_date,Name,Code,CNIN,PartyNbr,BnNbr,CkiApt,PNR,PNR_CRS,Gender,FOID,FOID_Type,"
        "TKNE,PSPT,PSPT_Nation,PSPT_Birth,IsFF,FFNo,FFAirline,FFPoint,FFType,FFFlag,IsFR,FRNo,FRAirline,FRType,FRFlag,"
        "BAG_PC,BAG_WT,AVIH_PC,AVIH_WT,FBA,FBAUnit,BAGTAG,IsCUSS,IsSTSP,IsCIP,IsVIP,IsVIPAcp,IsWithINF,IsINF,IsINFS,"
        "INFName,INFTKNE,INFAge,INFNbr,IsCHD,IsUM,IsSTCR,IsACS,IsADSR,IsAPI,IsASR,IsBLND,IsBSCT,IsCBBG,IsDEAF,IsDEPA,"
        "IsDEPU,IsWEAP,IsFIM,IsEDI,EXST,IsNREC,IsNRS,PAD,IsURES,IsIDOCS,R,OSR,SNR,UPG,PUPG,DNG,PDNG,MCO,WCH,IsSA,SIP,"
        "PETC_PC,PETC_WT,SP,SP_Airline,SPML,SPML_RES,SPML_CNT,MFltNbr,MClass,CTC,PSM,MSG,PIL,PCTC,Inbound,XInbound,"
        "Outbound,XOutbound,AcceptAgent,AcceptPID,AcceptTime,UpdateTime,Remark,DCP,DepApt,ArrApt,SeatNbr "
        "TEXT,Class,BDS,IsBDay,WithECIF,DepCity,ArrCity,has_prefer TEXT,has_baggage TEXT,has_complain TEXT,has_event "
        "TEXT,is_Recommended TEXT,PsgCTC,IsDCP,email,STSP,STSPOwner,queryFltNbr,ID,TS,IsWEB,IsRFW,IsMOB,IsMAAS,PA);");
}

QString _PassengerEntity::TableName()
{
    return QStringLiteral("passenger_entity");
}

QStringList _PassengerEntity::Columns()
{
    return {
        QStringLiteral("Name"),        QStringLiteral("Code"),
        QStringLiteral("flight_id"),   QStringLiteral("flight_date"),
        QStringLiteral("CNIN"),        QStringLiteral("PartyNbr"),
        QStringLiteral("BnNbr"),       QStringLiteral("CkiApt"),
        QStringLiteral("PNR"),         QStringLiteral("PNR_CRS"),
        QStringLiteral("Gender"),      QStringLiteral("FOID"),
        QStringLiteral("FOID_Type"),   QStringLiteral("TKNE"),
        QStringLiteral("PSPT"),        QStringLiteral("PSPT_Nation"),
        QStringLiteral("PSPT_Birth"),  QStringLiteral("IsFF"),
        QStringLiteral("FFNo"),        QStringLiteral("FFAirline"),
        QStringLiteral("FFPoint"),     QStringLiteral("FFType"),
        QStringLiteral("FFFlag"),      QStringLiteral("IsFR"),
        QStringLiteral("FRNo"),        QStringLiteral("FRAirline"),
        QStringLiteral("FRType"),      QStringLiteral("FRFlag"),
        QStringLiteral("BAG_PC"),      QStringLiteral("BAG_WT"),
        QStringLiteral("AVIH_PC"),     QStringLiteral("AVIH_WT"),
        QStringLiteral("FBA"),         QStringLiteral("FBAUnit"),
        QStringLiteral("BAGTAG"),      QStringLiteral("IsCUSS"),
        QStringLiteral("IsSTSP"),      QStringLiteral("IsCIP"),
        QStringLiteral("IsVIP"),       QStringLiteral("IsVIPAcp"),
        QStringLiteral("IsWithINF"),   QStringLiteral("IsINF"),
        QStringLiteral("IsINFS"),      QStringLiteral("INFName"),
        QStringLiteral("INFTKNE"),     QStringLiteral("INFAge"),
        QStringLiteral("INFNbr"),      QStringLiteral("IsCHD"),
        QStringLiteral("IsUM"),        QStringLiteral("IsSTCR"),
        QStringLiteral("IsACS"),       QStringLiteral("IsADSR"),
        QStringLiteral("IsAPI"),       QStringLiteral("IsASR"),
        QStringLiteral("IsBLND"),      QStringLiteral("IsBSCT"),
        QStringLiteral("IsCBBG"),      QStringLiteral("IsDEAF"),
        QStringLiteral("IsDEPA"),      QStringLiteral("IsDEPU"),
        QStringLiteral("IsWEAP"),      QStringLiteral("IsFIM"),
        QStringLiteral("IsEDI"),       QStringLiteral("EXST"),
        QStringLiteral("IsNREC"),      QStringLiteral("IsNRS"),
        QStringLiteral("PAD"),         QStringLiteral("IsURES"),
        QStringLiteral("IsIDOCS"),     QStringLiteral("R"),
        QStringLiteral("OSR"),         QStringLiteral("SNR"),
        QStringLiteral("UPG"),         QStringLiteral("PUPG"),
        QStringLiteral("DNG"),         QStringLiteral("PDNG"),
        QStringLiteral("MCO"),         QStringLiteral("WCH"),
        QStringLiteral("IsSA"),        QStringLiteral("SIP"),
        QStringLiteral("PETC_PC"),     QStringLiteral("PETC_WT"),
        QStringLiteral("SP"),          QStringLiteral("SP_Airline"),
        QStringLiteral("SPML"),        QStringLiteral("SPML_RES"),
        QStringLiteral("SPML_CNT"),    QStringLiteral("MFltNbr"),
        QStringLiteral("MClass"),      QStringLiteral("CTC"),
        QStringLiteral("PSM"),         QStringLiteral("MSG"),
        QStringLiteral("PIL"),         QStringLiteral("PCTC"),
        QStringLiteral("Inbound"),     QStringLiteral("XInbound"),
        QStringLiteral("Outbound"),    QStringLiteral("XOutbound"),
        QStringLiteral("AcceptAgent"), QStringLiteral("AcceptPID"),
        QStringLiteral("AcceptTime"),  QStringLiteral("UpdateTime"),
        QStringLiteral("Remark"),      QStringLiteral("DCP"),
        QStringLiteral("DepApt"),      QStringLiteral("ArrApt"),
        QStringLiteral("SeatNbr"),     QStringLiteral("Class"),
        QStringLiteral("BDS"),         QStringLiteral("IsBDay"),
        QStringLiteral("WithECIF"),    QStringLiteral("DepCity"),
        QStringLiteral("ArrCity"),     QStringLiteral("has_prefer"),
        QStringLiteral("has_baggage"), QStringLiteral("has_complain"),
        QStringLiteral("has_event"),   QStringLiteral("is_recommended"),
        QStringLiteral("PsgCTC"),      QStringLiteral("IsDCP"),
        QStringLiteral("email"),       QStringLiteral("STSP"),
        QStringLiteral("STSPOwner"),   QStringLiteral("queryFltNbr"),
        QStringLiteral("ID"),          QStringLiteral("TS"),
        QStringLiteral("IsWEB"),       QStringLiteral("IsMOB"),
        QStringLiteral("IsRFW"),       QStringLiteral("IsMAAS"),
        QStringLiteral("PA"),
    };
}

QList<_PassengerEntity> _PassengerEntity::Query(const QString &where)
{
    const PassengerBindings &b = passengerBindings();
    return queryInOrder<_PassengerEntity>(where, [&b](_PassengerEntity &p, const SqlTextRow &row) {
        for (const auto &field : b.text)
            p.*field.second = textAt(row, field.first);
        p.hasPrefer = isOne(textAt(row, b.hasPrefer));
        p.hasComplain = isOne(textAt(row, b.hasComplain));
        p.hasEvent = isOne(textAt(row, b.hasEvent));
        p.isRecommended = isOne(textAt(row, b.isRecommended));
        p.isCip = p.IsCIP == QLatin1String("1");
        p.isChild = p.IsCHD == QLatin1String("Y");
        p.isSingle = p.IsSTCR == QLatin1String("1");
        p.isBaby = p.IsINF == QLatin1String("Y");
        p.isBirthday = p.IsBDay == QLatin1String("Y");
        p.hasBaggage = p.BAG_PC != QLatin1String("0");
        p.isDcp = p.IsDCP == QLatin1String("1");
        p.transit = p.Outbound;
        p.makeAlias();
    });
}

QStringList _PassengerEntity::QuerySeats(const QString &where)
{
    const QString expr = QStringLiteral("trim(SeatNbr)");
    QStringList seats;
    for (const SqlRow &row : selectRows(TableName(), {expr}, where))
        seats << row.value(expr);
    return seats;
}

int _PassengerEntity::getMaxBn(const QString &where)
{
    const QString expr = QStringLiteral("max(BnNbr)");
    const SqlRows rows = selectRows(TableName(), {expr}, where);
    if (rows.isEmpty())
        return 0;
    return maxBnOf(rows.first().value(expr));
}

int _PassengerEntity::maxBnOf(const QString &bnNbr)
{
    QString value = bnNbr;
    value.remove(QStringLiteral("BN"));
    return leadingInt(value);
}

void _PassengerEntity::makeAlias()
{
    m_code = FOID;
    m_flightId = flight_id;
    m_flightDate = flight_date;
    m_departCity = DepCity;
    m_arrivalCity = ArrCity;
    m_chineseName = CNIN;
    m_passengerName = Name;
    m_gender = Gender;
    m_passengerId = ID;
    m_passengerTel = PsgCTC;
    m_seatNo = SeatNbr;
    m_cabin = Class;
    m_boardingNo = BnNbr;
    m_specialMealCode = SPML;
    m_ffNo = FFNo;
    m_ffPoint = FFPoint;
    m_ffType = FFType;
    m_ffAirline = FFAirline;
    m_wheelchair = WCH;
    m_stretcher = IsSTCR;
    m_dtime = AcceptTime;
    m_tkne = TKNE;
    m_stsp = STSP;
    m_stspOwner = STSPOwner;
    m_departCityCode = DepApt;
    m_arrivalCityCode = ArrApt;
    m_vip = IsVIP;
    m_createDate = create_date;
}

bool _PassengerEntity::UpdateInfo(const QMap<QString, QString> &keyAndValues, const QString &pKey) const
{
    SqliteManager db;
    db.setDbPath(DataBasePath());
    return db.Update(TableName(), QStringLiteral("where code=") + Sql::quote(pKey), keyAndValues);
}
