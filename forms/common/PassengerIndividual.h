#pragma once

#include <QString>
#include <QVariantMap>

class _PassengerEntity;

// What the preference and service-event records and headers take from the passenger.
namespace PassengerIndividual
{
// "REGISTRATIONTYPE" and "REGISTRATIONNUMBER": the check-in identity document when there is one, else the
// passport as "PP"; neither key when the passenger has neither.
void addRegistration(QVariantMap &individual, const _PassengerEntity &passenger);
// The header: the Latin name directly followed by the Chinese name, and the seat without surrounding blanks.
QString headerName(const _PassengerEntity &passenger);
QString headerSeat(const _PassengerEntity &passenger);
} // namespace PassengerIndividual
