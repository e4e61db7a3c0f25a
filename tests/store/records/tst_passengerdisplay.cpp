/*
 * Checks the display helpers of _PassengerEntity, each derived from one raw field: gender text and
 * symbol from Gender, the surname from CNIN, the meal name from SPML, the cabin class from Class
 * after makeAlias, and addresses plus a handle split from email. Every slot sets the field on a
 * fresh entity and then reads the getter, so rows never share state. Where a getter may answer
 * null rather than empty, the data column holds the marker "<nil>" and the body checks isNull
 * instead of comparing, because QCOMPARE counts a null and an empty QString as equal.
 */
#include "store/records/PassengerEntity.h"

#include <QtTest>

class TestPassengerDisplay : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void gender_data()
    {
        QTest::addColumn<QString>("gender");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("symbol"); // "<nil>" for a null answer
        // The text is the part after the slash, trimmed; the row name tells which symbol is
        // expected.
        QTest::newRow("male") << "M/男"
                              << "男"
                              << "♂";
        // Blanks and the newline around the part after the slash are trimmed before it is matched.
        QTest::newRow("female with blanks") << "F/ 女 \n"
                                            << "女"
                                            << "♀";
        // Without a slash, or with no value at all, the text is the fixed unknown word and the
        // symbol is empty.
        QTest::newRow("no slash") << "男"
                                  << "未知"
                                  << "";
        QTest::newRow("empty") << ""
                               << "未知"
                               << "";
        QTest::newRow("null") << QString() << "未知"
                              << "";
        // Once a slash is present, whatever follows is the text, even when empty, and an unmatched
        // value gives a null symbol, unlike the empty symbol of the rows without a slash.
        QTest::newRow("ends at slash") << "M/"
                                       << ""
                                       << "<nil>";
        QTest::newRow("other text") << "X/other"
                                    << "other"
                                    << "<nil>";
    }
    void gender()
    {
        QFETCH(QString, gender);
        QFETCH(QString, text);
        QFETCH(QString, symbol);
        _PassengerEntity p;
        p.Gender = gender;
        QCOMPARE(p.GetGenderText(), text);
        if (symbol == "<nil>")
            QVERIFY(p.GetGenderSymbol().isNull());
        else
            QCOMPARE(p.GetGenderSymbol(), symbol);
    }

    void lastName_data()
    {
        QTest::addColumn<QString>("cnin");
        QTest::addColumn<QString>("last");
        // A known two-character surname at the start is kept whole; a plain name gives its first
        // character.
        QTest::newRow("compound") << "欧阳修"
                                  << "欧阳";
        QTest::newRow("compound only") << "令狐"
                                       << "令狐";
        QTest::newRow("plain two") << "张三"
                                   << "张";
        QTest::newRow("plain three") << "王小明"
                                     << "王";
        QTest::newRow("one") << "李"
                             << "李";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("null") << QString() << "";
        // A compound found after the first character still makes the answer two characters long,
        // counted from the start of the name, so the compound itself is not returned.
        QTest::newRow("compound later in the name") << "李东方"
                                                    << "李东";
        // Characters are counted as whole characters, not UTF-16 units: this one takes two units
        // but still counts as one.
        QTest::newRow("beyond the BMP") << QStringLiteral("𠮷明") << QStringLiteral("𠮷");
        QTest::newRow("beyond the BMP alone") << QStringLiteral("𠮷") << QStringLiteral("𠮷");
        QTest::newRow("beyond the BMP before a compound") << QStringLiteral("𠮷欧阳") << QStringLiteral("𠮷欧");
        // A variation selector stays attached to the character before it and is returned with it.
        QTest::newRow("with a variation selector")
            << QStringLiteral("葛\U000E0100明") << QStringLiteral("葛\U000E0100");
    }
    void lastName()
    {
        QFETCH(QString, cnin);
        QFETCH(QString, last);
        _PassengerEntity p;
        p.CNIN = cnin;
        QCOMPARE(p.GetChineseLastName(), last);
    }

    void mealName_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        // The row names mark the first and last codes the lookup knows.
        QTest::newRow("first") << "SPML"
                               << "特殊餐食";
        QTest::newRow("vegetarian") << "VGML"
                                    << "素食（无糖）";
        QTest::newRow("last") << "VOML"
                              << "东方素食餐";
        QTest::newRow("moslem") << "MOML"
                                << "穆斯林餐";
        // The lookup is case-sensitive: lower-case, unknown and empty codes all give an empty
        // name.
        QTest::newRow("lower case") << "vgml"
                                    << "";
        QTest::newRow("unknown") << "XXML"
                                 << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void mealName()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        _PassengerEntity p;
        p.SPML = code;
        QCOMPARE(p.GetSpecailMealName(), name);
        // The name must be non-null even for an unknown code, which the QCOMPARE above cannot
        // tell.
        QVERIFY(!p.GetSpecailMealName().isNull());
    }

    void cabinClass_data()
    {
        QTest::addColumn<QString>("booking");
        QTest::addColumn<QString>("cabin");
        for (const char *c : {"F", "P", "A"})
            QTest::newRow(c) << c << "F";
        for (const char *c : {"J", "C", "I", "O", "D"})
            QTest::newRow(c) << c << "J";
        QTest::newRow("Y") << "Y"
                           << "Y";
        QTest::newRow("W") << "W"
                           << "W";
        // A lower-case letter or a letter outside both groups comes back unchanged.
        QTest::newRow("lower case f") << "f"
                                      << "f";
        // A first-class letter anywhere in the code wins: the two-letter code YF gives F.
        QTest::newRow("match anywhere") << "YF"
                                        << "F";
        QTest::newRow("empty") << ""
                               << "";
    }
    void cabinClass()
    {
        QFETCH(QString, booking);
        QFETCH(QString, cabin);
        _PassengerEntity p;
        p.Class = booking;
        // The cabin is read only after makeAlias, so the expected values cover what that call
        // derives from Class.
        p.makeAlias();
        QCOMPARE(p.GetCabinClass(), cabin);
    }

    void emailAndHandle_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("emails"); // "<nil>" for a null answer
        QTest::addColumn<QString>("weibo");
        // Parts are split on ";;"; a part starting with "@_@" is the handle, returned without that
        // prefix, and the other parts are addresses joined with ", ".
        QTest::newRow("two addresses and a handle") << "a@x.cn;;@_@zhang;;b@y.cn"
                                                    << "a@x.cn, b@y.cn"
                                                    << "@zhang";
        QTest::newRow("handle only") << "@_@zhang"
                                     << ""
                                     << "@zhang";
        // A part of only blanks is dropped, but blanks around kept addresses stay, so the first
        // address keeps its spaces.
        QTest::newRow("blank part dropped, blanks kept") << " a@x.cn ;;   ;;b@y.cn"
                                                         << " a@x.cn , b@y.cn"
                                                         << "";
        // Only the first handle is returned; later ones are ignored.
        QTest::newRow("first handle wins") << "@_@one;;@_@two"
                                           << ""
                                           << "@one";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
        // A null email gives a null address list, while an empty email gives an empty one.
        QTest::newRow("null") << QString() << "<nil>"
                              << "";
    }
    void emailAndHandle()
    {
        QFETCH(QString, email);
        QFETCH(QString, emails);
        QFETCH(QString, weibo);
        _PassengerEntity p;
        p.email = email;
        if (emails == "<nil>")
            QVERIFY(p.GetEmail().isNull());
        else
            QCOMPARE(p.GetEmail(), emails);
        QCOMPARE(p.weibo(), weibo);
        // weibo is read again through the meta-object, so the property must be registered and give
        // the same text as the method.
        const int idx = _PassengerEntity::staticMetaObject.indexOfProperty("weibo");
        QCOMPARE(_PassengerEntity::staticMetaObject.property(idx).readOnGadget(&p).toString(), weibo);
    }
};

QTEST_GUILESS_MAIN(TestPassengerDisplay)
#include "tst_passengerdisplay.moc"
