#include "store/records/PassengerEntity.h"

#include "store/core/Sql.h"
#include "store/core/SqliteManager.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>
#include <numeric>
#include <string>
#include <vector>

namespace
{
using TextMember = QString _PassengerEntity::*;
using FlagMember = bool _PassengerEntity::*;

// What Query() makes of each column it selects, in the order it selects them.
struct ReadField {
    const char *column;
    TextMember text; // a text field, or
    FlagMember flag; // a flag field ("1" is true); neither for a column selected but not used
};

#define VAKO_PASSENGER_READ_FIELD(A, kind, member, column, source, key, definition)                                    \
    VAKO_PASSENGER_READ_FIELD_##kind(member, column)
#define VAKO_PASSENGER_READ_FIELD_Text(member, column) {column, &_PassengerEntity::member, nullptr},
#define VAKO_PASSENGER_READ_FIELD_Flag(member, column) {column, nullptr, &_PassengerEntity::member},
#define VAKO_PASSENGER_READ_FIELD_Ignored(member, column) {column, nullptr, nullptr},

constexpr ReadField kReadFields[] = {VAKO_PASSENGER_READ_FIELDS(VAKO_PASSENGER_READ_FIELD, )};

constexpr const char *definitionOf(const char *definition, const char *column)
{
    return definition ? definition : column;
}

#define VAKO_PASSENGER_DEFINITION(A, kind, member, column, source, key, definition) definitionOf(definition, column),

// Each column's definition in the create statement, in the table's order.
constexpr const char *kDefinitions[] = {VAKO_PASSENGER_FIELDS(VAKO_PASSENGER_DEFINITION, )};

// Where Query() selects the text member.
constexpr qsizetype columnOf(TextMember member)
{
    for (qsizetype i = 0; i < qsizetype(std::size(kReadFields)); ++i) {
        if (kReadFields[i].text == member)
            return i;
    }
    return -1;
}

constexpr qsizetype kSeatColumn = columnOf(&_PassengerEntity::SeatNbr);
// Code and ID are the same key of the passenger's reply.
constexpr qsizetype kCodeColumn = columnOf(&_PassengerEntity::Code);
constexpr qsizetype kIdColumn = columnOf(&_PassengerEntity::ID);
static_assert(kSeatColumn >= 0 && kCodeColumn >= 0 && kCodeColumn < kIdColumn);

// Copies a text. The copy is made in line, where QString's copy assignment is a library call: a list of a
// wide flight copies some 12,000 texts to its aliases.
inline void copyText(QString &target, const QString &source)
{
    target = QString(source);
}

// One record straight from the columns of its row (a list of a wide flight reads some 56,000 values), the
// derived flags and aliases with it; texts the two records before (if any) have too are shared with them.
void fillRecord(_PassengerEntity &p, const SqlRowView &row, const _PassengerEntity *before,
                const _PassengerEntity *older)
{
    constexpr qsizetype columns = qsizetype(std::size(kReadFields));
    QString *targets[columns];
    const QString *previous[columns];
    const QString *olderTexts[columns];
    for (qsizetype i = 0; i < columns; ++i) {
        const ReadField &field = kReadFields[i];
        targets[i] = field.text ? &(p.*field.text) : nullptr;
        previous[i] = field.text && before ? &(before->*field.text) : nullptr;
        olderTexts[i] = field.text && older ? &(older->*field.text) : nullptr;
    }
    targets[kIdColumn] = nullptr;
    row.setTexts(targets, previous, olderTexts, columns);
    row.setTextAs(kIdColumn, p.ID, previous[kIdColumn], kCodeColumn, p.Code);
    for (qsizetype i = 0; i < columns; ++i) {
        if (kReadFields[i].flag)
            p.*kReadFields[i].flag = row.utf8(i) == QByteArrayView("1");
    }
    p.isCip = p.IsCIP == QLatin1String("1");
    p.isChild = p.IsCHD == QLatin1String("Y");
    // The unaccompanied-minor mark; a stretcher has its own field (alias `stretcher`) and must not raise it.
    p.isSingle = p.IsUM == QLatin1String("1");
    p.isBaby = p.IsINF == QLatin1String("Y");
    p.isBirthday = p.IsBDay == QLatin1String("Y");
    p.hasBaggage = p.BAG_PC != QLatin1String("0");
    p.isDcp = p.IsDCP == QLatin1String("1");
    copyText(p.transit, p.Outbound);
    p.makeAlias();
}

// Puts the records in the given order (order[k] is the position of the record that goes to k), moving
// each once, cycle by cycle. A record is relocatable (its texts do not point back into it), so it is moved
// as its bytes, as the list itself moves records when it grows, rather than text by text.
void placeInOrder(QList<_PassengerEntity> &records, const std::vector<size_t> &order)
{
    static_assert(QTypeInfo<_PassengerEntity>::isRelocatable);
    constexpr size_t size = sizeof(_PassengerEntity);
    _PassengerEntity *data = records.data();
    const auto bytesOf = [data](size_t k) { return static_cast<void *>(data + k); };
    alignas(_PassengerEntity) unsigned char held[size];
    std::vector<bool> placed(order.size(), false);
    for (size_t start = 0; start < order.size(); ++start) {
        if (placed[start])
            continue;
        placed[start] = true;
        if (order[start] == start)
            continue;
        std::memcpy(held, bytesOf(start), size);
        size_t k = start;
        for (; order[k] != start; k = order[k]) {
            std::memcpy(bytesOf(k), bytesOf(order[k]), size);
            placed[order[k]] = true;
        }
        std::memcpy(bytesOf(k), held, size);
    }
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
    QString sql = QStringLiteral("create table passenger_entity(pk INTEGER PRIMARY KEY");
    for (const char *definition : kDefinitions)
        sql += QLatin1Char(',') + QLatin1String(definition);
    return sql + QStringLiteral(");");
}

QString _PassengerEntity::TableName()
{
    return QStringLiteral("passenger_entity");
}

QStringList _PassengerEntity::Columns()
{
    static const QStringList columns = [] {
        QStringList c;
        for (const ReadField &field : kReadFields)
            c << QLatin1String(field.column);
        return c;
    }();
    return columns;
}

QList<_PassengerEntity> _PassengerEntity::Query(const QString &where)
{
    return queryViewsInOrder<_PassengerEntity>(where, fillRecord);
}

QList<_PassengerEntity> _PassengerEntity::QueryBySeat(const QString &where)
{
    // Each record's seat as the store holds it: NULL or the text's UTF-8 bytes.
    struct Seat {
        bool null;
        std::string bytes;
    };
    std::vector<Seat> seats;
    const auto fill = [&seats](_PassengerEntity &p, const SqlRowView &row, const _PassengerEntity *before,
                               const _PassengerEntity *older) {
        fillRecord(p, row, before, older);
        const QByteArrayView seat = row.utf8(kSeatColumn);
        seats.push_back({seat.isNull(), seat.isNull() ? std::string() : std::string(seat.data(), size_t(seat.size()))});
    };
    QList<_PassengerEntity> records = queryUnsorted<_PassengerEntity>(where, fill);
    if (records.size() != qsizetype(seats.size()))
        return records; // the read failed: no records
    // The order of "order by SeatNbr": the column has TEXT affinity, so it holds NULL (first) or texts, and
    // texts compare by their bytes (the BINARY collation); the sort is stable, as SQLite's own sort of the
    // rows in the order it reads them is.
    std::vector<size_t> order(seats.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&seats](size_t a, size_t b) {
        if (seats[a].null || seats[b].null)
            return seats[a].null && !seats[b].null;
        return seats[a].bytes < seats[b].bytes;
    });
    placeInOrder(records, order);
    return records;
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
    // SQLite's max() would compare the texts, where BN9 beats BN10: every number is read and compared here.
    const QString expr = QStringLiteral("BnNbr");
    QStringList numbers;
    for (const SqlRow &row : selectRows(TableName(), {expr}, where))
        numbers << row.value(expr);
    return maxBnOf(numbers);
}

int _PassengerEntity::maxBnOf(const QString &bnNbr)
{
    QString value = bnNbr;
    value.remove(QStringLiteral("BN"));
    return leadingInt(value);
}

int _PassengerEntity::maxBnOf(const QStringList &bnNbrs)
{
    if (bnNbrs.isEmpty())
        return 0;
    int highest = INT_MIN;
    for (const QString &bn : bnNbrs)
        highest = std::max(highest, maxBnOf(bn));
    return highest;
}

void _PassengerEntity::makeAlias()
{
    copyText(m_code, FOID);
    copyText(m_flightId, flight_id);
    copyText(m_flightDate, flight_date);
    copyText(m_departCity, DepCity);
    copyText(m_arrivalCity, ArrCity);
    copyText(m_chineseName, CNIN);
    copyText(m_passengerName, Name);
    copyText(m_gender, Gender);
    copyText(m_passengerId, ID);
    copyText(m_passengerTel, PsgCTC);
    copyText(m_seatNo, SeatNbr);
    copyText(m_cabin, Class);
    copyText(m_boardingNo, BnNbr);
    copyText(m_specialMealCode, SPML);
    copyText(m_ffNo, FFNo);
    copyText(m_ffPoint, FFPoint);
    copyText(m_ffType, FFType);
    copyText(m_ffAirline, FFAirline);
    copyText(m_wheelchair, WCH);
    copyText(m_stretcher, IsSTCR);
    copyText(m_dtime, AcceptTime);
    copyText(m_tkne, TKNE);
    copyText(m_stsp, STSP);
    copyText(m_stspOwner, STSPOwner);
    copyText(m_departCityCode, DepApt);
    copyText(m_arrivalCityCode, ArrApt);
    copyText(m_vip, IsVIP);
    copyText(m_createDate, create_date);
}

bool _PassengerEntity::UpdateInfo(const QMap<QString, QString> &keyAndValues, const QString &pKey) const
{
    SqliteManager db;
    db.setDbPath(DataBasePath());
    return db.Update(TableName(), QStringLiteral("where code=") + Sql::quote(pKey), keyAndValues);
}
