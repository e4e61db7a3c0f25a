/*
 * Lists every column of the passenger table once as X-macro entries, so that the table, the
 * record's members and Query()'s select list are all generated from the same source. Each group
 * macro applies its X argument to each of its fields. VAKO_PASSENGER_FIELDS joins the groups in
 * table order, and VAKO_PASSENGER_READ_FIELDS joins them in select order.
 * VAKO_PASSENGER_TEXT_FIELDS runs the table-order list through a kind dispatcher that keeps only
 * the QString members, which VAKO_RECORD_PROPERTIES and VAKO_RECORD_MEMBERS then expand. Adding a
 * field means placing one entry in the right group. That entry then shows up in every expansion
 * that includes its group.
 */
#pragma once

// The passenger record's fields, written once. Each is an entry
//
//   X(A, kind, member, column, source, key, definition)
//
// in the column order of "passenger_entity" (A is passed through for the user of the list):
//   kind        Text: a text member read from its column;
//               Unread: a text member the import writes and Query() does not read (the day);
//               Flag: a column read as a flag ("1" is true) into the bool member named;
//               Ignored: a column Query() selects but does not use (hasBaggage comes from BAG_PC);
//   member      the member of _PassengerEntity (a Flag's bool member is declared with the derived flags);
//   column      the column as the readers and the import spell it (the passenger system's own names);
//   source      where the import takes the value from (a PassengerImport source: Pax is the passenger's
//               reply key, PaxOrN the same with "N" when missing, Seg the segment's key, ...);
//   key         the reply key for Pax, PaxOrN, Seg and Bds; nullptr otherwise;
//   definition  the column's definition in the create statement where it is more than its name.
//
// The table's order and the order Query() selects in differ (Name and Code before the flight, IsMOB before
// IsRFW), so the list is made of groups that both orders are put together from.

// A text the passenger's reply sends under the column's own name.
#define VAKO_PASSENGER_REPLY_TEXT(X, A, name) X(A, Text, name, #name, Pax, #name, nullptr)

// The day column has source Day and no reply key, so the import fills it without reading the
// passenger's reply. It is first in table order. It is the only group in VAKO_PASSENGER_FIELDS
// that VAKO_PASSENGER_READ_FIELDS leaves out, so no select built from the read list names
// create_date. Because its kind is Unread rather than Ignored, it still produces a QString member
// in the record. That member stays at its default in records built by Query().
#define VAKO_PASSENGER_DAY(X, A) X(A, Unread, create_date, "create_date", Day, nullptr, nullptr)

// The flight number and date come from the FltNbr and FltDate sources with a nullptr key, so they
// are not looked up in the passenger's reply. Their members keep the lowercase column spelling.
// The group is kept apart from NAME because the table puts the flight before Name and Code, while
// the read order puts it after them. Merging the two groups would force both orders to agree.
#define VAKO_PASSENGER_FLIGHT(X, A)                                                                                    \
    X(A, Text, flight_id, "flight_id", FltNbr, nullptr, nullptr)                                                       \
    X(A, Text, flight_date, "flight_date", FltDate, nullptr, nullptr)

// Name is filled from the reply key of the same name. Code, by contrast, takes the reply's "ID"
// value. DETAILS also has a plain ID entry fed by that same key, so each imported row stores one
// reply value twice: once under Code and once under ID. UpdateInfo selects rows by Code, so that
// column serves as the row's key. Code is second here in both orders, right after Name.
#define VAKO_PASSENGER_NAME(X, A)                                                                                      \
    VAKO_PASSENGER_REPLY_TEXT(X, A, Name)                                                                              \
    X(A, Text, Code, "Code", Pax, "ID", nullptr)

// Most entries here use VAKO_PASSENGER_REPLY_TEXT, so member, column and reply key share one
// spelling. For example, PNR becomes X(A, Text, PNR, "PNR", Pax, "PNR", nullptr). The exceptions
// break that symmetry. IsVIP reads key "VIP" and email reads "EMail". DepApt, ArrApt, SeatNbr,
// Class, DepCity and ArrCity come from the segment, and BDS has its own source. queryFltNbr comes
// from the Query source, and IsWEB is stored as "N" when missing. The five has_/is_ columns have
// their own sources and no reply key. Only SeatNbr and those five columns carry a definition for
// the create statement.
#define VAKO_PASSENGER_DETAILS(X, A)                                                                                   \
    VAKO_PASSENGER_REPLY_TEXT(X, A, CNIN)                                                                              \
    VAKO_PASSENGER_REPLY_TEXT(X, A, PartyNbr)                                                                          \
    VAKO_PASSENGER_REPLY_TEXT(X, A, BnNbr)                                                                             \
    VAKO_PASSENGER_REPLY_TEXT(X, A, CkiApt)                                                                            \
    VAKO_PASSENGER_REPLY_TEXT(X, A, PNR)                                                                               \
    VAKO_PASSENGER_REPLY_TEXT(X, A, PNR_CRS)                                                                           \
    VAKO_PASSENGER_REPLY_TEXT(X, A, Gender)                                                                            \
    VAKO_PASSENGER_REPLY_TEXT(X, A, FOID)                                                                              \
    VAKO_PASSENGER_REPLY_TEXT(X, A, FOID_Type)                                                                         \
    VAKO_PASSENGER_REPLY_TEXT(X, A, TKNE)                                                                              \
    VAKO_PASSENGER_REPLY_TEXT(X, A, PSPT)                                                                              \
    VAKO_PASSENGER_REPLY_TEXT(X, A, PSPT_Nation)                                                                       \
    VAKO_PASSENGER_REPLY_TEXT(X, A, PSPT_Birth)                                                                        \
    VAKO_PASSENGER_REPLY_TEXT(X, A, IsFF)                                                                              \
    VAKO_PASSENGER_REPLY_TEXT(X, A, FFNo)                                                                              \
    VAKO_PASSENGER_REPLY_TEXT(X, A, FFAirline)                                                                         \
    VAKO_PASSENGER_REPLY_TEXT(X, A, FFPoint)                                                                           \
    VAKO_PASSENGER_REPLY_TEXT(X, A, FFType)                                                                            \
    VAKO_PASSENGER_REPLY_TEXT(X, A, FFFlag)                                                                            \
    VAKO_PASSENGER_REPLY_TEXT(X, A, IsFR)                                                                              \
    VAKO_PASSENGER_REPLY_TEXT(X, A, FRNo)                                                                              \
    VAKO_PASSENGER_REPLY_TEXT(X, A, FRAirline)                                                                         \
    VAKO_PASSENGER_REPLY_TEXT(X, A, FRType)                                                                            \
    VAKO_PASSENGER_REPLY_TEXT(X, A, FRFlag)                                                                            \
    VAKO_PASSENGER_REPLY_TEXT(X, A, BAG_PC)                                                                            \
    VAKO_PASSENGER_REPLY_TEXT(X, A, BAG_WT)                                                                            \
    VAKO_PASSENGER_REPLY_TEXT(X, A, AVIH_PC)                                                                           \
    VAKO_PASSENGER_REPLY_TEXT(X, A, AVIH_WT)                                                                           \
    VAKO_PASSENGER_REPLY_TEXT(X, A, FBA)                                                                               \
    VAKO_PASSENGER_REPLY_TEXT(X, A, FBAUnit)                                                                           \
    VAKO_PASSENGER_REPLY_TEXT(X, A, BAGTAG)                                                                            \
    VAKO_PASSENGER_REPLY_TEXT(X, A, IsCUSS)                                                                            \
    VAKO_PASSENGER_REPLY_TEXT(X, A, IsSTSP)                                                                            \
    VAKO_PASSENGER_REPLY_TEXT(X, A, IsCIP)                                                                             \
    X(A, Text, IsVIP, "IsVIP", Pax, "VIP", nullptr)                                                                    \
    VAKO_PASSENGER_REPLY_TEXT(X, A, IsVIPAcp)                                                                          \
    VAKO_PASSENGER_REPLY_TEXT(X, A, IsWithINF)                                                                         \
    VAKO_PASSENGER_REPLY_TEXT(X, A, IsINF)                                                                             \
    VAKO_PASSENGER_REPLY_TEXT(X, A, IsINFS)                                                                            \
    VAKO_PASSENGER_REPLY_TEXT(X, A, INFName)                                                                           \
    VAKO_PASSENGER_REPLY_TEXT(X, A, INFTKNE)                                                                           \
    VAKO_PASSENGER_REPLY_TEXT(X, A, INFAge)                                                                            \
    VAKO_PASSENGER_REPLY_TEXT(X, A, INFNbr)                                                                            \
    VAKO_PASSENGER_REPLY_TEXT(X, A, IsCHD)                                                                             \
    VAKO_PASSENGER_REPLY_TEXT(X, A, IsUM)                                                                              \
    VAKO_PASSENGER_REPLY_TEXT(X, A, IsSTCR)                                                                            \
    VAKO_PASSENGER_REPLY_TEXT(X, A, IsACS)                                                                             \
    VAKO_PASSENGER_REPLY_TEXT(X, A, IsADSR)                                                                            \
    VAKO_PASSENGER_REPLY_TEXT(X, A, IsAPI)                                                                             \
    VAKO_PASSENGER_REPLY_TEXT(X, A, IsASR)                                                                             \
    VAKO_PASSENGER_REPLY_TEXT(X, A, IsBLND)                                                                            \
    VAKO_PASSENGER_REPLY_TEXT(X, A, IsBSCT)                                                                            \
    VAKO_PASSENGER_REPLY_TEXT(X, A, IsCBBG)                                                                            \
    VAKO_PASSENGER_REPLY_TEXT(X, A, IsDEAF)                                                                            \
    VAKO_PASSENGER_REPLY_TEXT(X, A, IsDEPA)                                                                            \
    VAKO_PASSENGER_REPLY_TEXT(X, A, IsDEPU)                                                                            \
    VAKO_PASSENGER_REPLY_TEXT(X, A, IsWEAP)                                                                            \
    VAKO_PASSENGER_REPLY_TEXT(X, A, IsFIM)                                                                             \
    VAKO_PASSENGER_REPLY_TEXT(X, A, IsEDI)                                                                             \
    VAKO_PASSENGER_REPLY_TEXT(X, A, EXST)                                                                              \
    VAKO_PASSENGER_REPLY_TEXT(X, A, IsNREC)                                                                            \
    VAKO_PASSENGER_REPLY_TEXT(X, A, IsNRS)                                                                             \
    VAKO_PASSENGER_REPLY_TEXT(X, A, PAD)                                                                               \
    VAKO_PASSENGER_REPLY_TEXT(X, A, IsURES)                                                                            \
    VAKO_PASSENGER_REPLY_TEXT(X, A, IsIDOCS)                                                                           \
    VAKO_PASSENGER_REPLY_TEXT(X, A, R)                                                                                 \
    VAKO_PASSENGER_REPLY_TEXT(X, A, OSR)                                                                               \
    VAKO_PASSENGER_REPLY_TEXT(X, A, SNR)                                                                               \
    VAKO_PASSENGER_REPLY_TEXT(X, A, UPG)                                                                               \
    VAKO_PASSENGER_REPLY_TEXT(X, A, PUPG)                                                                              \
    VAKO_PASSENGER_REPLY_TEXT(X, A, DNG)                                                                               \
    VAKO_PASSENGER_REPLY_TEXT(X, A, PDNG)                                                                              \
    VAKO_PASSENGER_REPLY_TEXT(X, A, MCO)                                                                               \
    VAKO_PASSENGER_REPLY_TEXT(X, A, WCH)                                                                               \
    VAKO_PASSENGER_REPLY_TEXT(X, A, IsSA)                                                                              \
    VAKO_PASSENGER_REPLY_TEXT(X, A, SIP)                                                                               \
    VAKO_PASSENGER_REPLY_TEXT(X, A, PETC_PC)                                                                           \
    VAKO_PASSENGER_REPLY_TEXT(X, A, PETC_WT)                                                                           \
    VAKO_PASSENGER_REPLY_TEXT(X, A, SP)                                                                                \
    VAKO_PASSENGER_REPLY_TEXT(X, A, SP_Airline)                                                                        \
    VAKO_PASSENGER_REPLY_TEXT(X, A, SPML)                                                                              \
    VAKO_PASSENGER_REPLY_TEXT(X, A, SPML_RES)                                                                          \
    VAKO_PASSENGER_REPLY_TEXT(X, A, SPML_CNT)                                                                          \
    VAKO_PASSENGER_REPLY_TEXT(X, A, MFltNbr)                                                                           \
    VAKO_PASSENGER_REPLY_TEXT(X, A, MClass)                                                                            \
    VAKO_PASSENGER_REPLY_TEXT(X, A, CTC)                                                                               \
    VAKO_PASSENGER_REPLY_TEXT(X, A, PSM)                                                                               \
    VAKO_PASSENGER_REPLY_TEXT(X, A, MSG)                                                                               \
    VAKO_PASSENGER_REPLY_TEXT(X, A, PIL)                                                                               \
    VAKO_PASSENGER_REPLY_TEXT(X, A, PCTC)                                                                              \
    VAKO_PASSENGER_REPLY_TEXT(X, A, Inbound)                                                                           \
    VAKO_PASSENGER_REPLY_TEXT(X, A, XInbound)                                                                          \
    VAKO_PASSENGER_REPLY_TEXT(X, A, Outbound)                                                                          \
    VAKO_PASSENGER_REPLY_TEXT(X, A, XOutbound)                                                                         \
    VAKO_PASSENGER_REPLY_TEXT(X, A, AcceptAgent)                                                                       \
    VAKO_PASSENGER_REPLY_TEXT(X, A, AcceptPID)                                                                         \
    VAKO_PASSENGER_REPLY_TEXT(X, A, AcceptTime)                                                                        \
    VAKO_PASSENGER_REPLY_TEXT(X, A, UpdateTime)                                                                        \
    VAKO_PASSENGER_REPLY_TEXT(X, A, Remark)                                                                            \
    VAKO_PASSENGER_REPLY_TEXT(X, A, DCP)                                                                               \
    X(A, Text, DepApt, "DepApt", Seg, "DepApt", nullptr)                                                               \
    X(A, Text, ArrApt, "ArrApt", Seg, "ArrApt", nullptr)                                                               \
    X(A, Text, SeatNbr, "SeatNbr", Seg, "SeatNbr", "SeatNbr TEXT")                                                     \
    X(A, Text, Class, "Class", Seg, "Class", nullptr)                                                                  \
    X(A, Text, BDS, "BDS", Bds, "BDS", nullptr)                                                                        \
    VAKO_PASSENGER_REPLY_TEXT(X, A, IsBDay)                                                                            \
    VAKO_PASSENGER_REPLY_TEXT(X, A, WithECIF)                                                                          \
    X(A, Text, DepCity, "DepCity", Seg, "DepCity", nullptr)                                                            \
    X(A, Text, ArrCity, "ArrCity", Seg, "ArrCity", nullptr)                                                            \
    X(A, Flag, hasPrefer, "has_prefer", Prefer, nullptr, "has_prefer TEXT")                                            \
    X(A, Ignored, hasBaggage, "has_baggage", Baggage, nullptr, "has_baggage TEXT")                                     \
    X(A, Flag, hasComplain, "has_complain", Complain, nullptr, "has_complain TEXT")                                    \
    X(A, Flag, hasEvent, "has_event", Event, nullptr, "has_event TEXT")                                                \
    X(A, Flag, isRecommended, "is_recommended", Recommended, nullptr, "is_Recommended TEXT")                           \
    VAKO_PASSENGER_REPLY_TEXT(X, A, PsgCTC)                                                                            \
    VAKO_PASSENGER_REPLY_TEXT(X, A, IsDCP)                                                                             \
    X(A, Text, email, "email", Pax, "EMail", nullptr)                                                                  \
    VAKO_PASSENGER_REPLY_TEXT(X, A, STSP)                                                                              \
    VAKO_PASSENGER_REPLY_TEXT(X, A, STSPOwner)                                                                         \
    X(A, Text, queryFltNbr, "queryFltNbr", Query, nullptr, nullptr)                                                    \
    VAKO_PASSENGER_REPLY_TEXT(X, A, ID)                                                                                \
    VAKO_PASSENGER_REPLY_TEXT(X, A, TS)                                                                                \
    X(A, Text, IsWEB, "IsWEB", PaxOrN, "IsWEB", nullptr)

// IsRFW is a one-entry group, separate from MOB, because the table stores IsRFW before IsMOB while
// Query() selects IsMOB first. The two full lists swap these groups to get each order. Its PaxOrN
// source means an import row whose reply lacks IsRFW gets "N" rather than an empty value.
#define VAKO_PASSENGER_RFW(X, A) X(A, Text, IsRFW, "IsRFW", PaxOrN, "IsRFW", nullptr)
// IsMOB, like IsRFW, is its own group only so the table order and the select order can place it
// differently. It also uses the PaxOrN source, so a reply without the key still stores "N".
#define VAKO_PASSENGER_MOB(X, A) X(A, Text, IsMOB, "IsMOB", PaxOrN, "IsMOB", nullptr)

// This group ends both the table order and the select order, so entries appended here keep the two
// lists aligned at their tail. IsMAAS defaults to "N" through PaxOrN. PA keeps its uppercase
// column and reply key, while its member is the lowercase pa.
#define VAKO_PASSENGER_LAST(X, A)                                                                                      \
    X(A, Text, IsMAAS, "IsMAAS", PaxOrN, "IsMAAS", nullptr)                                                            \
    X(A, Text, pa, "PA", Pax, "PA", nullptr)

// Every field in the table's column order.
#define VAKO_PASSENGER_FIELDS(X, A)                                                                                    \
    VAKO_PASSENGER_DAY(X, A)                                                                                           \
    VAKO_PASSENGER_FLIGHT(X, A)                                                                                        \
    VAKO_PASSENGER_NAME(X, A)                                                                                          \
    VAKO_PASSENGER_DETAILS(X, A)                                                                                       \
    VAKO_PASSENGER_RFW(X, A)                                                                                           \
    VAKO_PASSENGER_MOB(X, A)                                                                                           \
    VAKO_PASSENGER_LAST(X, A)

// The fields Query() reads, in the order it selects them (the day is not read).
#define VAKO_PASSENGER_READ_FIELDS(X, A)                                                                               \
    VAKO_PASSENGER_NAME(X, A)                                                                                          \
    VAKO_PASSENGER_FLIGHT(X, A)                                                                                        \
    VAKO_PASSENGER_DETAILS(X, A)                                                                                       \
    VAKO_PASSENGER_MOB(X, A)                                                                                           \
    VAKO_PASSENGER_RFW(X, A)                                                                                           \
    VAKO_PASSENGER_LAST(X, A)

// The text members as a record field list of RecordFields.h (F(type, name, serviceKey)), for
// VAKO_RECORD_PROPERTIES and VAKO_RECORD_MEMBERS.
#define VAKO_PASSENGER_TEXT_FIELD(F, kind, member, column, source, key, definition)                                    \
    VAKO_PASSENGER_TEXT_FIELD_##kind(F, member, key)
// A Text entry becomes one F(QString, member, key) call, so RecordFields.h receives the member
// name and the entry's reply key. For a REPLY_TEXT field the key is the stringized name, and for
// the flight fields or queryFltNbr it is nullptr. Worked trace: BnNbr expands to X(A, Text, BnNbr,
// "BnNbr", Pax, "BnNbr", nullptr), then to VAKO_PASSENGER_TEXT_FIELD_Text(F, BnNbr, "BnNbr"), and
// finally to F(QString, BnNbr, "BnNbr").
#define VAKO_PASSENGER_TEXT_FIELD_Text(F, member, key) F(QString, member, key)
// Unread entries expand the same way as Text entries, so create_date gets a QString member and a
// property even though Query() never selects it. The difference between the two kinds only matters
// to code that builds the select list.
#define VAKO_PASSENGER_TEXT_FIELD_Unread(F, member, key) F(QString, member, key)
// A Flag produces no text member, because its column is read into one of the bool members declared
// by hand in the record. The four Flag entries are has_prefer, has_complain, has_event and
// is_recommended. Renaming one here also requires renaming the matching bool and its Q_PROPERTY in
// PassengerEntity.h, since this expansion never mentions them.
#define VAKO_PASSENGER_TEXT_FIELD_Flag(F, member, key)
// An Ignored entry produces nothing in the record either. has_baggage is the only one: the column
// stays in both orders, so the table and the select list keep their positions. Its selected value,
// however, is not copied into any member.
#define VAKO_PASSENGER_TEXT_FIELD_Ignored(F, member, key)
// Passes VAKO_PASSENGER_TEXT_FIELD as X and the caller's F as A. Each entry therefore becomes
// VAKO_PASSENGER_TEXT_FIELD(F, kind, member, column, source, key, definition), which pastes the
// kind onto a _Text, _Unread, _Flag or _Ignored suffix. It walks the table order, not the read
// order, so the record declares its text members starting with create_date and flight_id. Any new
// kind needs its own suffix macro here; otherwise the pasted name is left unexpanded.
#define VAKO_PASSENGER_TEXT_FIELDS(F) VAKO_PASSENGER_FIELDS(VAKO_PASSENGER_TEXT_FIELD, F)
