/*
 * Turns a passenger into the identity fields of queued records and the two header texts.
 */
#include "forms/common/PassengerIndividual.h"

#include "forms/common/LeafText.h"
#include "store/records/PassengerEntity.h"

namespace PassengerIndividual
{

void addRegistration(QVariantMap &individual, const _PassengerEntity &passenger)
{
    // The check-in document wins even when a passport is also on file; its type goes through
    // leafText, so a null type is stored as "".
    if (!passenger.FOID.isEmpty()) {
        individual.insert(QStringLiteral("REGISTRATIONTYPE"), leafText(passenger.FOID_Type));
        individual.insert(QStringLiteral("REGISTRATIONNUMBER"), passenger.FOID);
    } else if (!passenger.PSPT.isEmpty()) {
        individual.insert(QStringLiteral("REGISTRATIONTYPE"), QStringLiteral("PP"));
        individual.insert(QStringLiteral("REGISTRATIONNUMBER"), passenger.PSPT);
    }
}

QString headerName(const _PassengerEntity &passenger)
{
    return passenger.passengerName() + passenger.chineseName();
}

QString headerSeat(const _PassengerEntity &passenger)
{
    return passenger.seatNo().trimmed();
}

} // namespace PassengerIndividual
