#pragma once

#include "platform/ui/AlertHook.h"
#include "platform/ui/UIAlertView.h"
#include "store/records/PassengerEntity.h"

#include <QtTest>

namespace SalesTestSupport
{
// Answers the alert of that title once it is on screen; false when none came within 3 s.
inline bool answerTop(const QString &title, int button)
{
    if (!QTest::qWaitFor([&] { return AlertHook::topAlert() && AlertHook::topAlert()->title() == title; }, 3000))
        return false;
    return AlertHook::answer(button);
}

// An economy passenger of QV1234 on 2024-05-01 in seat 31C with every field an order record reads.
inline _PassengerEntity handMadePassenger()
{
    _PassengerEntity p;
    p.Name = QStringLiteral("ZHANG/SAN");
    p.CNIN = QStringLiteral("张三");
    p.BnNbr = QStringLiteral("BN012");
    p.SeatNbr = QStringLiteral("31C");
    p.Class = QStringLiteral("Y");
    p.queryFltNbr = QStringLiteral("QV1234");
    p.flight_id = QStringLiteral("QV1234");
    p.flight_date = QStringLiteral("2024-05-01");
    p.DepApt = QStringLiteral("PEK");
    p.ArrApt = QStringLiteral("SHA");
    p.FFNo = QStringLiteral("QV880012");
    p.FFPoint = QStringLiteral("30000");
    p.email = QStringLiteral("zs@example.com;zs@example.org");
    p.FOID = QStringLiteral("NI110101198001010011");
    p.FOID_Type = QStringLiteral("NI");
    p.IsSTSP = QStringLiteral("1");
    p.TKNE = QStringLiteral("7812345678901");
    p.PNR = QStringLiteral("HX3K9P");
    p.makeAlias();
    return p;
}
} // namespace SalesTestSupport
