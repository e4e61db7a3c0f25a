#pragma once

#include "store/records/FlightEntity.h"
#include "tests/support/SyncFixture.h"

// A downloaded flight's first leg row (leg 0, first segment) as a synchronisation stores it; callers set
// the fields a test needs before saving it.
inline FlightEntity storedLeg(const QString &flightId, int flightType = 1)
{
    FlightEntity f;
    f.qv = QStringLiteral("QV");
    f.flightId = flightId;
    f.queryFltNbr = QStringLiteral("QV") + flightId;
    f.legid = QStringLiteral("0/0");
    f.segid = QStringLiteral("1");
    f.createDate = SyncFixture::dayKey(flightType);
    f.departCode = QStringLiteral("PEK");
    f.arrivalCode = QStringLiteral("SHA");
    return f;
}
