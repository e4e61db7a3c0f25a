#pragma once

// One field list per stored record kind. A kind's fields are written once, as a list macro of
// F(type, name, serviceKey) entries in column order:
//
//   #define VAKO_CREW_FIELDS(F) F(QString, flightId, nullptr) F(QString, crewId, "crewId") ...
//
// and the write-side struct, the read-side class and the import are made from it:
//   - VAKO_RECORD_PROPERTIES(LIST) declares one Q_PROPERTY per field (the read side's column mapping and
//     the write side's columns go through the meta-object, so declared order is column order);
//   - VAKO_RECORD_MEMBERS(LIST) declares the members, value-initialised (texts null, flags false);
//   - VAKO_RECORD_SERVICE_KEYS(ROW, LIST), in the write-side struct ROW of a kind whose fields are all
//     texts, is the import's column map ROW::ServiceKeys: per field, the key the web service sends it
//     under (nullptr where the import fills the field itself: flight, day, ...) and the member it fills.
// The column of a field is its name under NamingRule (crewId -> crew_id).

#include <QString>

template <class Row> struct RecordField {
    // The web service's key for the field; nullptr when the import sets it from its context.
    const char *serviceKey;
    QString Row::*member;
};

#define VAKO_FIELD_PROPERTY(type, name, key) Q_PROPERTY(type name MEMBER name)
#define VAKO_FIELD_MEMBER(type, name, key) type name{};
#define VAKO_FIELD_ENTRY(type, name, key) {key, &VakoRecordRow::name},

#define VAKO_RECORD_PROPERTIES(LIST) LIST(VAKO_FIELD_PROPERTY)
#define VAKO_RECORD_MEMBERS(LIST) LIST(VAKO_FIELD_MEMBER)
#define VAKO_RECORD_SERVICE_KEYS(ROW, LIST)                                                                 \
    using VakoRecordRow = ROW;                                                                                     \
    static constexpr RecordField<ROW> ServiceKeys[] = {LIST(VAKO_FIELD_ENTRY)};
