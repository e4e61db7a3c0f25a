#pragma once

// Passengers and queue files for the form tests on a store synchronised by SyncFixture.
#include "store/AppGlobals.h"
#include "store/DictManager.h"
#include "store/records/PassengerEntity.h"
#include "sync/DataManager.h"
#include "sync/upload/UploadSubmitter.h"
#include "tests/support/SimProcess.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace FormTestData
{
// Makes the passenger of QV1234 today with that ID the selected one; none for an empty ID.
inline void selectPassenger(const QString &id)
{
    AppGlobals::instance().setSelectedPassenger(nullptr);
    if (id.isEmpty())
        return;
    DataManager dm;
    for (const _PassengerEntity &p : dm.GetPassnegerOfAll1(QStringLiteral("QV1234"), 1, QString())) {
        if (p.ID == id) {
            AppGlobals::instance().setSelectedPassenger(std::make_shared<_PassengerEntity>(p));
            return;
        }
    }
    QFAIL(qPrintable("no passenger " + id));
}

// A queue file's records by key; empty when there is none.
inline QVariantMap queued(const char *file)
{
    DictManager m{QString::fromLatin1(file)};
    return m.loadDict().value_or(QVariantMap{});
}
// Submits every queue to the simulator (reset first) and answers the text each upload carried, in order.
inline QStringList uploadAll(SimProcess &sim)
{
    QStringList texts;
    [&] {
        QVERIFY(sim.reset());
        UploadSubmitter submitter;
        submitter.setDelayScale(0);
        QSignalSpy finished(&submitter, &UploadSubmitter::finished);
        QVERIFY(submitter.start());
        QVERIFY(finished.wait(60000));
        for (const QJsonObject &upload : sim.recordedUploads())
            texts << upload.value(QStringLiteral("params"))
                         .toArray()
                         .last()
                         .toObject()
                         .value(QStringLiteral("value"))
                         .toString();
    }();
    return texts;
}
} // namespace FormTestData
