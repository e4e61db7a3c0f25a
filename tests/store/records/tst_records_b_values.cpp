/*
 * Checks the record value types through Qt's meta-object system as well as through their fields:
 * the preference record's summary map and labels, the cabin counters' starting values, and sorting
 * row records by a property read by name. Properties are read and written by their registered
 * names, so a renamed or dropped property fails here even when the field itself still works. The
 * data-driven preference pair sets one property per row, always adds the entertainment field, and
 * compares the whole summary map.
 */
#include "store/records/CabinStatistic.h"
#include "store/records/ColumnInfo.h"
#include "store/records/PsgPreference.h"
#include "store/records/SeatInfo.h"

#include <QMetaProperty>
#include <QtTest>

#include <algorithm>

namespace
{
// Looks the property up by name on the gadget's static meta-object and reads it from obj, so a
// lookup works only for names declared as properties, not for plain members.
template <class T> QVariant byName(const T &obj, const char *name)
{
    return T::staticMetaObject.property(T::staticMetaObject.indexOfProperty(name)).readOnGadget(&obj);
}
} // namespace

class TestRecordsBValues : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row names one property, the value written to it, the label keyMapping must return and
    // whether the value appears in the summary. The preferredTitle, mealType and topic rows pin a
    // length rule: "1234567000" (ten characters ending "000") is hidden, while "123456000" (nine),
    // "12345678000" (eleven) and "1234567001" (ten, not ending "000") are shown. Length counts
    // characters, not bytes, so seven Chinese characters followed by "000" are also ten and
    // hidden.
    void preferenceSummary_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("label"); // null: the property has none
        QTest::addColumn<bool>("shown");

        QTest::newRow("seat") << "seatLocation"
                              << "靠窗"
                              << "座位偏好" << true;
        // The leading underscore is part of the label, both as the summary key and as keyMapping's
        // result.
        QTest::newRow("free text keeps its mark") << "taboo"
                                                  << "无"
                                                  << "_禁忌" << true;
        QTest::newRow("other requests") << "specialRequests"
                                        << "安静"
                                        << "_其他偏好" << true;
        QTest::newRow("ten chars ending 000") << "preferredTitle"
                                              << "1234567000"
                                              << "尊称" << false;
        QTest::newRow("nine chars ending 000") << "preferredTitle"
                                               << "123456000"
                                               << "尊称" << true;
        QTest::newRow("eleven chars ending 000") << "preferredTitle"
                                                 << "12345678000"
                                                 << "尊称" << true;
        QTest::newRow("ten chars not ending 000") << "mealType"
                                                  << "1234567001"
                                                  << "餐食偏好" << true;
        QTest::newRow("ten Chinese chars ending 000") << "topic"
                                                      << "体育新闻财经娱000"
                                                      << "沟通话题" << false;
        // The text "(null)" is an ordinary value and is shown like any other.
        QTest::newRow("missing-key text is shown") << "faith"
                                                   << "(null)"
                                                   << "宗教信仰" << true;
        // An empty value is left out of the summary, but the property keeps its label.
        QTest::newRow("empty") << "beverage"
                               << ""
                               << "饮料偏好" << false;
        // The identifying fields have no label: keyMapping gives a null string and they never
        // enter the summary.
        QTest::newRow("passenger code") << "psgId"
                                        << "C1" << QString() << false;
        QTest::newRow("flight day") << "createDate"
                                    << "20240501" << QString() << false;
        QTest::newRow("flight") << "flightId"
                                << "QV5101" << QString() << false;
    }
    void preferenceSummary()
    {
        QFETCH(QString, property);
        QFETCH(QString, value);
        QFETCH(QString, label);
        QFETCH(bool, shown);
        _PsgPreference pref;
        const QMetaObject &mo = _PsgPreference::staticMetaObject;
        // Writing through the meta-property makes each row's property name count: QVERIFY fails if
        // the name is not a property or the text cannot be stored in it.
        QVERIFY(mo.property(mo.indexOfProperty(property.toLatin1())).writeOnGadget(&pref, value));
        // Set in every row, so the expected map always starts with this one entry, and a row whose
        // value is hidden must leave exactly that entry and nothing else.
        pref.mediaEntertainment = QStringLiteral("电影");

        const QVariantMap summary = pref.printAvailablePreference();
        QVariantMap expected{{QStringLiteral("娱乐偏好"), QStringLiteral("电影")}};
        if (shown)
            expected.insert(label, value);
        // Comparing whole maps also catches entries from properties that were never set.
        QCOMPARE(summary, expected);
        // Checked whether or not the value is shown, so hidden values still keep their label.
        QCOMPARE(pref.keyMapping(property), label);
    }

    void emptyPreferenceHasEmptySummary()
    {
        // A fresh record has nothing to summarise, and an unknown key maps to a null string.
        QVERIFY(_PsgPreference().printAvailablePreference().isEmpty());
        QVERIFY(_PsgPreference().keyMapping(QStringLiteral("nothing")).isNull());
    }

    void cabinStatisticStartsAtZero()
    {
        // Each counter is read by its exact property name, including the capital in
        // "PassengerCount", so renaming one breaks this loop. cabinType starts null, not empty.
        CabinStatistic s;
        QVERIFY(s.cabinType.isNull());
        for (const char *count : {"PassengerCount", "silverGoldCount", "transitCount", "specialMealCount",
                                  "specialCount", "birthdayCount", "babyCount"})
            QCOMPARE(byName(s, count).toUInt(), 0u);
    }

    // The seat map sorts rows and seats by property name; keys compare as text.
    void seatMapSortsByNamedProperties()
    {
        QList<ColumnInfo> rows(3);
        rows[0].columnIndex = QStringLiteral("10A");
        rows[1].columnIndex = QStringLiteral("09C");
        rows[2].columnIndex = QStringLiteral("100K");
        // Keys compare as text, character by character: "09C" comes first because '0' < '1', and
        // "100K" comes before "10A" because their third characters are '0' and 'A', and '0' sorts
        // lower.
        std::sort(rows.begin(), rows.end(), [](const ColumnInfo &a, const ColumnInfo &b) {
            return byName(a, "columnIndex").toString() < byName(b, "columnIndex").toString();
        });
        QCOMPARE(rows.at(0).columnIndex, QStringLiteral("09C"));
        QCOMPARE(rows.at(1).columnIndex, QStringLiteral("100K"));
        QCOMPARE(rows.at(2).columnIndex, QStringLiteral("10A"));

        SeatInfo seat;
        seat.seatNo = QStringLiteral("12C_");
        rows[0].columnData.append(seat);
        // If columnData could not be read back as a QList<SeatInfo>, value() would give an empty
        // list, value(0) a default seat with a null seatNo, and the comparison would fail. The
        // trailing underscore in "12C_" is kept as written.
        QCOMPARE(byName(rows.at(0), "columnData").value<QList<SeatInfo>>().value(0).seatNo, QStringLiteral("12C_"));
        QCOMPARE(byName(seat, "seatNo").toString(), QStringLiteral("12C_"));
        // Fields never written stay null.
        QVERIFY(seat.seatType.isNull());
    }
};

QTEST_GUILESS_MAIN(TestRecordsBValues)
#include "tst_records_b_values.moc"
