#pragma once

#include <QString>

// Class and property names become table and column names by one rule, shared by the write side
// (PersistenceLayer) and the read side (EntityObject::Mapping) so both meet in the same columns:
// every character is lower-cased, and every character after the first that equals its own
// upper-case form (capitals, digits, '_', characters without case) gets a '_' in front.
//   FlightEntity -> flight_entity, code3 -> code_3, a_b -> a__b
class NamingRule
{
public:
    static QString apply(const QString &name);
};
