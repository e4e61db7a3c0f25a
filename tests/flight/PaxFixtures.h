#pragma once

// Passengers made from a few fields, a small hand-made store (a temporary home with flight legs and
// passengers of one flight), and a main frame that has a passenger stack, a tab controller and a bottom menu.
#include "tests/support/FakeMainFrame.h"

#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "store/AppGlobals.h"
#include "store/core/EntityObject.h"
#include "store/core/PersistenceLayer.h"
#include "store/core/Sql.h"
#include "store/records/FlightEntity.h"
#include "store/records/PassengerEntity.h"

#include <QMetaProperty>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace PaxFixtures
{

// A passenger record with the given stored fields (column names) and flags, aliases made as a read does.
inline _PassengerEntity pax(const QVariantMap &fields)
{
    _PassengerEntity p;
    const QMetaObject &mo = _PassengerEntity::staticMetaObject;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        const int index = mo.indexOfProperty(it.key().toLatin1().constData());
        if (index < 0)
            qFatal("no passenger field %s", qPrintable(it.key()));
        mo.property(index).writeOnGadget(&p, it.value());
    }
    p.makeAlias();
    return p;
}

inline QStringList ids(const QList<_PassengerEntity> &list)
{
    QStringList out;
    for (const _PassengerEntity &p : list)
        out << p.ID;
    return out;
}

// A temporary home whose store holds legs and passengers of one day (2024-05-01, "today").
class Store
{
public:
    static QDateTime now() { return QDateTime(QDate(2024, 5, 1), QTime(10, 0)); }

    void open()
    {
        PersistenceLayer::shared().close();
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        AppPaths::setHome(m_dir->path());
        UserDefaults::standardUserDefaults().reload();
        AppGlobals::instance().reset();
        m_clock.set(now());
        Clock::setInstance(&m_clock);
        PersistenceLayer::shared().setDatabaseFile(EntityObject::DataBasePath());
        QVERIFY(PersistenceLayer::shared().openDatabase());
        // Durability is not under test.
        QVERIFY(PersistenceLayer::shared().executeSql(QStringLiteral("PRAGMA synchronous=OFF")));
        QVERIFY(PersistenceLayer::shared().executeSql(_PassengerEntity::CreateTableSql()));
    }
    void close()
    {
        PersistenceLayer::shared().close();
        Clock::setInstance(nullptr);
        m_dir.reset();
    }

    // One leg row (first segment) of flight QV<number>, today unless another day ("yyyyMMdd") is given.
    static void leg(const QString &number, int legIndex, const QString &from, const QString &to,
                    const QString &day = QStringLiteral("20240501"))
    {
        FlightEntity row;
        row.qv = QStringLiteral("QV");
        row.flightId = number;
        row.queryFltNbr = number;
        row.legid = QStringLiteral("%1/0").arg(legIndex);
        row.segid = QStringLiteral("1");
        row.departCode = from;
        row.arrivalCode = to;
        row.createDate = day;
        PersistenceLayer::shared().save(row);
    }

    // One passenger of flight QV<number>, today unless the fields give a create_date; fields are column names.
    static void passenger(const QString &number, QVariantMap fields)
    {
        if (!fields.contains(QStringLiteral("create_date")))
            fields.insert(QStringLiteral("create_date"), QStringLiteral("20240501"));
        fields.insert(QStringLiteral("flight_id"), QStringLiteral("QV") + number);
        fields.insert(QStringLiteral("queryFltNbr"), QStringLiteral("QV") + number);
        for (const char *flag : {"has_prefer", "has_event", "has_complain", "has_baggage"}) {
            if (!fields.contains(QLatin1String(flag)))
                fields.insert(QLatin1String(flag), QStringLiteral("0"));
        }
        QStringList columns, values;
        for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
            columns << it.key();
            values << Sql::quote(it.value().toString());
        }
        QVERIFY(PersistenceLayer::shared().executeSql(QStringLiteral("insert into passenger_entity (%1) values (%2)")
                                                          .arg(columns.join(u','), values.join(u','))));
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    FixedClock m_clock;
};

// The bottom menu as a recorder of the groups asked for.
class MenuRecorder : public BottomMenuServices
{
public:
    void changeMenu(int group) override { groups.append(group); }
    int currentMenuId() const override { return groups.isEmpty() ? 0 : groups.last(); }
    QList<int> groups;
};

// The main frame with a passenger stack rooted at the given screen, a tab controller holding the stack and
// a content view 1024 x 618 (the frame's content area between its bars).
class PaxFrame : public FakeMainFrame
{
public:
    explicit PaxFrame(ViewController *root)
    {
        content->resize(1024, 618);
        stack = new NavigationController(root);
        tabs = std::make_unique<TabBarController>();
        tabs->setViewControllers({stack});
        tabs->view()->setParent(content.get());
        tabs->view()->setGeometry(0, 0, 1024, 618);
    }
    // The frame on screen: the stack's screens get their appearance calls from here on.
    void appear()
    {
        tabs->beginAppearanceTransition(true, false);
        tabs->endAppearanceTransition();
    }
    NavigationController *subNavCntlr() const override { return stack; }
    TabBarController *subMenuTabCntlr() const override { return tabs.get(); }
    BottomMenuServices *bottomNavView() const override { return const_cast<MenuRecorder *>(&menu); }

    NavigationController *stack = nullptr;
    std::unique_ptr<TabBarController> tabs;
    MenuRecorder menu;
};

} // namespace PaxFixtures
