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

// A kind whose import reads its fields from more than one object of a reply (a leg and its segment; a
// leg, a cabin pair and a price) writes a pair (source, key) where the others write the service key:
//
//   #define VAKO_PRICE_FIELDS(F) F(QString, flightId, (Context, nullptr)) F(QString, amount, (Price, "amount")) ...
//
// source is an enumerator of the write-side struct's own `enum Source` (which object of the reply, and
// any rule the import applies to every field read from it), key the service's key there; a nullptr key
// marks a field the import sets itself. VAKO_RECORD_SOURCED_KEYS(ROW, LIST), in ROW after its members and
// its Source, is the import's column map ROW::ServiceSources. The property and member macros above take
// such a list as it is.
template <class Row, class Source> struct SourcedRecordField {
    Source source;
    const char *serviceKey;
    const char *name; // the property's name
    QString Row::*member;
};

#define VAKO_FIELD_UNPACK(...) __VA_ARGS__
#define VAKO_FIELD_SOURCED_ENTRY(type, name, source) {VAKO_FIELD_UNPACK source, #name, &VakoRecordRow::name},
#define VAKO_RECORD_SOURCED_KEYS(ROW, LIST)                                                                        \
    using VakoRecordRow = ROW;                                                                                     \
    static constexpr SourcedRecordField<ROW, Source> ServiceSources[] = {LIST(VAKO_FIELD_SOURCED_ENTRY)};
