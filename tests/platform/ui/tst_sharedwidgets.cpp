/*
 * Tests the shared widget helpers: status-panel layout, sprite-sheet slicing, the application's
 * icon sheets, the image cache, segmented controls, the regex wrapper, label padding, buttons and
 * text-field lookups. Sheet tests use numberedSheet so that each cut tile can be traced back to
 * its position by the red value of its top-left pixel. The table-driven tests pair a _data slot,
 * which adds the rows, with a slot of the same name that fetches them. The segmented control's
 * confirm alert is shown and answered through AlertHook, so no user input is needed.
 */
#include "platform/ui/AlertHook.h"
#include "platform/widgets/ACSegmentedControl.h"
#include "platform/widgets/ASTextField.h"
#include "platform/ui/UIButton.h"
#include "platform/widgets/AYUIButton.h"
#include "platform/widgets/ImageCache.h"
#include "platform/widgets/ImageResources.h"
#include "platform/widgets/PDRegex.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/StatusBulletList.h"
#include "platform/widgets/VerticalAlign.h"
#include "platform/ui/Transition.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {
// A sheet whose pixel at each tile's top left holds the tile's number in its red channel.
QImage numberedSheet(const QSize &size, const QSize &tile)
{
    // Numbers tiles row by row, partial edge tiles included. For example, 250x170 cut into 100x80
    // tiles has columns at x 0, 100, 200 and rows at y 0, 80, 160, giving tiles 0 to 8.
    QImage sheet(size, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    int n = 0;
    for (int y = 0; y < size.height(); y += tile.height())
        for (int x = 0; x < size.width(); x += tile.width())
            sheet.setPixel(x, y, qRgb(n++, 0, 0));
    return sheet;
}
} // namespace

class TestSharedWidgets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A duration scale of zero makes transitions finish immediately, so widget state can be
    // checked right after each action.
    void initTestCase() { Transition::setDurationScale(0); }

    void bulletText_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("left");
        // Only a status that starts with <ul> and ends with </ul> becomes a left-aligned list with
        // "- " before each line; any other text is returned unchanged and is not left-aligned.
        QTest::newRow("two lines") << "<ul>请输入姓名\n请输入电话</ul>" << "- 请输入姓名\n- 请输入电话" << true;
        QTest::newRow("one line") << "<ul>a</ul>" << "- a" << true;
        QTest::newRow("no closing tag") << "<ul>a\nb" << "<ul>a\nb" << false;
        QTest::newRow("no opening tag") << "a\nb</ul>" << "a\nb</ul>" << false;
        QTest::newRow("tag inside") << "x<ul>a</ul>" << "x<ul>a</ul>" << false;
        QTest::newRow("plain") << "图案错误,解锁失败!" << "图案错误,解锁失败!" << false;
        // An empty list still yields a single bullet.
        QTest::newRow("empty list") << "<ul></ul>" << "- " << true;
    }

    void bulletText()
    {
        QFETCH(QString, status);
        QFETCH(QString, shown);
        QFETCH(bool, left);
        const StatusBulletLayout layout = statusBulletList(status);
        QCOMPARE(layout.text, shown);
        QCOMPARE(layout.leftAligned, left);
    }

    void bulletPanelGeometry()
    {
        QFont font;
        font.setPixelSize(14);
        const StatusBulletLayout one = statusBulletList(QStringLiteral("short"), font);
        // A plain status uses the full panel width of 234. The panel is the label height plus 80,
        // and the label starts at y 66. The image centre is half the width at (117, 36), and the
        // spinner sits half a pixel right and down at (117.5, 40.5).
        QCOMPARE(one.panelSize.width(), 234);
        QCOMPARE(one.panelSize.height(), one.labelFrame.height() + 80);
        QVERIFY(one.panelSize.height() <= 100);
        QCOMPARE(one.labelFrame.topLeft(), QPoint(0, 66));
        QCOMPARE(one.labelFrame.width(), 234);
        QCOMPARE(one.imageCentre, QPointF(117, 36));
        QCOMPARE(one.spinnerCentre, QPointF(117.5, 40.5));

        const StatusBulletLayout two = statusBulletList(QStringLiteral("<ul>first\nsecond</ul>"), font);
        QVERIFY(two.panelSize.height() > 100);
        // A list label is inset 12 on each side, so 12 + 210 + 12 is the 234 panel width.
        QCOMPARE(two.labelFrame, QRect(12, 66, 210, two.panelSize.height() - 80));

        const StatusBulletLayout none = statusBulletList(QString(), font);
        // A null status gives a fixed 210x200 panel with an empty label, and the spinner sits at
        // the panel centre plus half a pixel.
        QCOMPARE(none.panelSize, QSize(210, 200));
        QVERIFY(none.labelFrame.isEmpty());
        QCOMPARE(none.spinnerCentre, QPointF(105.5, 100.5));
    }

    void spritesRowByRowWithNarrowEdges()
    {
        const QImage sheet = numberedSheet(QSize(250, 170), QSize(100, 80));
        const QList<QImage> tiles = Sprite::spritesWithSpriteSheetImage(sheet, QSize(100, 80));
        // A 250x170 sheet gives a 3x3 grid, and the edge tiles are cut short rather than dropped:
        // 250 - 200 = 50 wide, 170 - 160 = 10 tall.
        QCOMPARE(tiles.size(), 9);
        for (int i = 0; i < tiles.size(); ++i)
            QCOMPARE(qRed(tiles.at(i).pixel(0, 0)), i);
        QCOMPARE(tiles.at(0).size(), QSize(100, 80));
        QCOMPARE(tiles.at(2).size(), QSize(50, 80));
        QCOMPARE(tiles.at(6).size(), QSize(100, 10));
        QCOMPARE(tiles.at(8).size(), QSize(50, 10));

        // Range{2, 3} is a start and a length, so the tiles returned are 2, 3 and 4.
        const QList<QImage> part = Sprite::spritesWithSpriteSheetImage(sheet, Sprite::Range{2, 3}, QSize(100, 80));
        QCOMPARE(part.size(), 3);
        QCOMPARE(qRed(part.first().pixel(0, 0)), 2);
        QCOMPARE(qRed(part.last().pixel(0, 0)), 4);
    }

    void spritesRefused_data()
    {
        QTest::addColumn<QImage>("sheet");
        QTest::addColumn<QSize>("tile");
        QTest::addColumn<qint64>("length");
        const QImage sheet = numberedSheet(QSize(200, 80), QSize(100, 80));
        // A null sheet, a tile with any zero side or a zero-length range each yield an empty list.
        QTest::newRow("no sheet") << QImage() << QSize(10, 10) << qint64(5);
        QTest::newRow("zero tile") << sheet << QSize(0, 0) << qint64(5);
        QTest::newRow("zero width") << sheet << QSize(0, 80) << qint64(5);
        QTest::newRow("zero length") << sheet << QSize(100, 80) << qint64(0);
    }

    void spritesRefused()
    {
        QFETCH(QImage, sheet);
        QFETCH(QSize, tile);
        QFETCH(qint64, length);
        QVERIFY(Sprite::spritesWithSpriteSheetImage(sheet, Sprite::Range{0, length}, tile).isEmpty());
    }

    void iconSheetsOfTheApplication()
    {
        TagIcons tags;
        QCOMPARE(tags.iconSetName(), QStringLiteral("tagicon.png"));
        QCOMPARE(tags.iconSize(), QSizeF(80, 80));
        // The tag sheet is read as 15 columns of 80x80 icons. An index below zero or equal to the
        // icon count gives a null image.
        QCOMPARE(tags.numberOfColumns(), 15u);
        // Every tag icon the screens use exists, the lock included.
        for (int i : {0, 2, 3, 18, 27, 33, 35})
            QCOMPARE(tags.getIcon(i).size(), QSize(80, 80));
        QVERIFY(tags.getIcon(-1).isNull());
        QVERIFY(tags.getIcon(tags.iconSets().size()).isNull());
        // When a size is given, an index out of range yields a fully transparent image of that
        // size instead of a null one, and a valid icon is scaled to it.
        const QImage none = tags.getIcon(999, QSizeF(38, 38));
        QCOMPARE(none.size(), QSize(38, 38));
        QCOMPARE(qAlpha(none.pixel(19, 19)), 0);
        QCOMPARE(tags.getIcon(8, QSizeF(38, 38)).size(), QSize(38, 38));

        TopBarIcons top;
        QCOMPARE(top.iconSets().size(), 12);
        QCOMPARE(top.getIcon(11).size(), QSize(71, 56));
        MenuIcons menu;
        QCOMPARE(menu.iconSets().size(), 30);
        QCOMPARE(menu.getIcon(20).size(), QSize(64, 64));
    }

    void tagSheetOfFifteenByTwo()
    {
        TagIcons tags;
        // A 15x2 sheet of 80 px tiles holds 30 icons, indices 0 to 29. Index 16 is row 1, column
        // 1, and its red value is 16.
        tags.loadFromImage(numberedSheet(QSize(15 * 80, 2 * 80), QSize(80, 80)));
        QVERIFY(!tags.getIcon(29).isNull());
        QCOMPARE(qRed(tags.getIcon(16).pixel(0, 0)), 16);
        QVERIFY(tags.getIcon(30).isNull());
        QVERIFY(tags.getIcon(-1).isNull());
    }

    void imageCache()
    {
        ImageCache cache;
        QImage a(4, 4, QImage::Format_ARGB32);
        a.fill(Qt::red);
        QImage b(4, 4, QImage::Format_ARGB32);
        b.fill(Qt::blue);
        // Without a fallback image, a missing key returns null and nothing is stored. With a
        // fallback, a missing key stores and returns it, while a present key returns the cached
        // image, so b yields a.
        QVERIFY(cache.getImageFrom(QVariant(qint64(42))).isNull());
        QCOMPARE(cache.getImageFrom(QVariant(qint64(42)), a), a);
        QCOMPARE(cache.getImageFrom(QVariant(qint64(42)), b), a);
        // A null key returns the fallback without caching it, so the count stays at 1.
        QCOMPARE(cache.getImageFrom(QVariant(), b), b);
        QCOMPARE(cache.count(), 1);
        QCOMPARE(cache.getImageFrom(QVariant(QStringLiteral("key")), b), b);
        QCOMPARE(cache.count(), 2);
        cache.clearCache();
        QCOMPARE(cache.count(), 0);
        // After clearCache, key 42 is missing again and takes the new fallback.
        QCOMPARE(cache.getImageFrom(QVariant(qint64(42)), b), b);
    }

    // Segments read at the size of the labels beside them, and follow a font the screen sets, also for
    // segments made later.
    void segmentTitlesTakeTheControlsFont()
    {
        UISegmentedControl control(QStringList{QStringLiteral("男"), QStringLiteral("女")});
        for (QPushButton *b : control.findChildren<QPushButton *>())
            QCOMPARE(QFontInfo(b->font()).pixelSize(), 15);
        QFont f = control.font();
        f.setPixelSize(20);
        control.setFont(f);
        control.insertSegmentWithTitle(QStringLiteral("其他"), 2);
        const QList<QPushButton *> segments = control.findChildren<QPushButton *>();
        QCOMPARE(segments.size(), 3);
        for (QPushButton *b : segments)
            QCOMPARE(QFontInfo(b->font()).pixelSize(), 20);
    }

    void segmentedControlAsksOnce()
    {
        // With an empty auto answer the confirm alert stays open, and the test answers it itself
        // through AlertHook::answer.
        AlertHook::setAutoAnswer({});
        ACSegmentedControl control(QStringList{QStringLiteral("国内线"), QStringLiteral("地区、国际线")});
        control.setSelectedSegmentIndex(0);
        control.setLastSegIndex(0);
        control.setConfirmAlert(new UIAlertView(QStringLiteral("请确认航线类型"), QStringLiteral("m"), nullptr,
                                                QStringLiteral("哦，我错了！"), {QStringLiteral("确认修改")}));
        control.show();
        QVERIFY(QTest::qWaitForWindowExposed(&control));
        QSignalSpy changed(&control, &UISegmentedControl::valueChanged);
        auto *segment1 = control.findChild<QPushButton *>(QStringLiteral("segment1"));
        QVERIFY(segment1);

        // Clicking another segment does not switch at once: the segment stays unchecked and the
        // confirm alert is shown.
        QTest::mouseClick(segment1, Qt::LeftButton);
        QCOMPARE(control.selectedSegmentIndex(), 0);
        QVERIFY(!segment1->isChecked());
        QCOMPARE(AlertHook::topAlert(), control.confirmAlert());
        // Answering with button 0 keeps the old segment, and the last index stays 0.
        QVERIFY(AlertHook::answer(0));
        QCOMPARE(control.selectedSegmentIndex(), 0);
        QCOMPARE(control.lastSegIndex(), 0u);

        // Setting the index in code raises the same alert, and answering with button 1 applies the
        // change and emits valueChanged once.
        control.setSelectedSegmentIndex(1);
        QCOMPARE(AlertHook::topAlert(), control.confirmAlert());
        QVERIFY(AlertHook::answer(1));
        QCOMPARE(control.selectedSegmentIndex(), 1);
        QCOMPARE(changed.count(), 1);

        // Once a change has been confirmed, a later change goes through with no alert and emits
        // valueChanged again.
        control.setSelectedSegmentIndex(0);
        QVERIFY(AlertHook::visibleAlerts().isEmpty());
        QCOMPARE(control.selectedSegmentIndex(), 0);
        QCOMPARE(changed.count(), 2);
    }

    void regexReplace_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<bool>("caseInsensitive");
        QTest::addColumn<bool>("oneLine");
        QTest::addColumn<QString>("result");
        // $n in the replacement inserts group n.
        QTest::newRow("groups swapped") << "12-34 and 5-6" << "(\\d+)-(\\d+)" << "$2-$1" << false << false
                                        << "34-12 and 6-5";
        // A backslash before $ gives a literal dollar sign.
        QTest::newRow("escaped dollar") << "ab" << "a" << "\\$1" << false << false << "$1b";
        // With a single group, "$12" reads as group 1 followed by the digit 2.
        QTest::newRow("group then digit") << "a" << "(a)" << "$12" << false << false << "a2";
        QTest::newRow("case sensitive") << "ABC abc" << "abc" << "x" << false << false << "ABC x";
        QTest::newRow("case insensitive") << "ABC abc" << "abc" << "x" << true << false << "x x";
        // A dot does not match a line break unless oneLine is set.
        QTest::newRow("dot stops at line break") << "a\nb" << "a.b" << "x" << false << false << "a\nb";
        QTest::newRow("one line") << "a\nb" << "a.b" << "x" << false << true << "x";
        QTest::newRow("strip signs") << "> 30 <5" << "[<>=]" << "" << false << false << " 30 5";
    }

    void regexReplace()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(QString, replacement);
        QFETCH(bool, caseInsensitive);
        QFETCH(bool, oneLine);
        QFETCH(QString, result);
        QCOMPARE(PDRegex::stringByReplacingRegexPattern(text, pattern, replacement, caseInsensitive, oneLine), result);
    }

    void regexMatchAndGroups()
    {
        const QString mobile = QStringLiteral("(13|14|15|18)\\d{9}");
        QVERIFY(PDRegex::matchesPatternRegexPattern(QStringLiteral("电话 13912345678 转"), mobile));
        QVERIFY(!PDRegex::matchesPatternRegexPattern(QStringLiteral("1391234567"), mobile));
        // Groups of all matches come back in one flat list, in order. A pattern without groups
        // yields an empty list rather than null.
        QCOMPARE(*PDRegex::stringsByExtractingGroupsUsingRegexPattern(QStringLiteral("a1 b2"), QStringLiteral("(\\w)(\\d)")),
                 QStringList({"a", "1", "b", "2"}));
        QVERIFY(PDRegex::stringsByExtractingGroupsUsingRegexPattern(QStringLiteral("a1"), QStringLiteral("\\d"))->isEmpty());
        // Character classes cover every script: a full-width or Arabic-Indic digit, Chinese letters, an
        // ideographic space.
        QVERIFY(PDRegex::matchesPatternRegexPattern(QStringLiteral("\uFF13"), QStringLiteral("^\\d$")));
        QVERIFY(PDRegex::matchesPatternRegexPattern(QStringLiteral("\u0663"), QStringLiteral("^\\d$")));
        QVERIFY(PDRegex::matchesPatternRegexPattern(QStringLiteral("王小明"), QStringLiteral("^\\w+$")));
        QVERIFY(PDRegex::matchesPatternRegexPattern(QStringLiteral("\u3000"), QStringLiteral("^\\s$")));
        QCOMPARE(PDRegex::stringByReplacingRegexPattern(QStringLiteral("张\u3000三"), QStringLiteral("\\s"), QString()),
                 QStringLiteral("张三"));
        QVERIFY(!PDRegex::matchesPatternRegexPattern(QStringLiteral("王"), QStringLiteral("\\d")));

        // An invalid pattern logs a warning beginning "Error creating Regex: ", and then the
        // replace returns a null string, the extraction returns null and the match returns false.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Error creating Regex: ")));
        QVERIFY(PDRegex::stringByReplacingRegexPattern(QStringLiteral("a"), QStringLiteral("("), QStringLiteral("x")).isNull());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Error creating Regex: ")));
        QVERIFY(!PDRegex::stringsByExtractingGroupsUsingRegexPattern(QStringLiteral("a"), QStringLiteral("(")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Error creating Regex: ")));
        QVERIFY(!PDRegex::matchesPatternRegexPattern(QStringLiteral("a"), QStringLiteral("(")));
    }

    void verticalAlign()
    {
        QLabel label(QStringLiteral("one line"));
        label.resize(300, 60);
        // alignTop pads the text to the given number of lines by adding lines that hold a single
        // space after it. One line padded to 3 gets two padding lines.
        VerticalAlign::alignTop(&label, 3);
        QCOMPARE(label.text(), QStringLiteral("one line\n \n "));
        QLabel bottom(QStringLiteral("x"));
        bottom.resize(300, 60);
        // alignBottom puts the padding lines before the text, and a count of 0 leaves the text
        // unchanged.
        VerticalAlign::alignBottom(&bottom, 2);
        QCOMPARE(bottom.text(), QStringLiteral(" \nx"));
        QLabel unlimited(QStringLiteral("x"));
        VerticalAlign::alignTop(&unlimited, 0);
        QCOMPARE(unlimited.text(), QStringLiteral("x"));
    }

    void buttonBackgroundFollowsTheTouch()
    {
        AYUIButton button;
        button.resize(236, 50);
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        // The background switches to the Highlighted colour while the button is pressed and goes
        // back on release. A state with no colour set returns an invalid QColor.
        const QColor normal(0, 0, 0, 115), pressed(0, 0, 0, 171);
        button.setBackgroundColor(normal, UIButton::Normal);
        button.setBackgroundColor(pressed, UIButton::Highlighted);
        QCOMPARE(button.backgroundColor(), normal);
        QVERIFY(!button.backgroundColorForState(UIButton::Selected).isValid());
        QTest::mousePress(&button, Qt::LeftButton);
        QCOMPARE(button.backgroundColor(), pressed);
        QTest::mouseRelease(&button, Qt::LeftButton);
        QCOMPARE(button.backgroundColor(), normal);
    }

    void buttonTitleStaysInsideWhenInsetPushesIt()
    {
        UIButton button;
        button.resize(200, 65);
        QFont font = button.font();
        font.setPixelSize(24);
        button.setTitleFont(font);
        QImage icon(38, 38, QImage::Format_ARGB32);
        icon.fill(Qt::red);
        button.setImage(icon);
        button.setTitle(QStringLiteral("偏好收集"));
        // The centred title starts right of the 38 px image and ends inside the 200 px button.
        const QRect centred = button.titleRect();
        QVERIFY(centred.left() >= 38 && centred.right() < 200);
        button.setTitleEdgeInsets(QMargins(35, 0, 0, 0));
        // A 35 px left inset moves the long title right but keeps it inside the button at its full
        // width, so it may move less than 35.
        const QRect moved = button.titleRect();
        QVERIFY2(moved.right() < 200, "title drawn past the right edge");
        QCOMPARE(moved.width(), centred.width());
        QVERIFY(moved.left() > centred.left());
        // A short title is simply moved by the inset.
        button.setTitle(QStringLiteral("Go"));
        const int before = button.titleRect().left();
        button.setTitleEdgeInsets(QMargins());
        // A short title has room to spare, so removing the inset moves it back by exactly 35.
        QCOMPARE(button.titleRect().left(), before - 35);
    }

    void textFieldLookups()
    {
        // For a 300x44 field the text rect starts at x 46 and y 12 and is 252x20.
        QCOMPARE(ASTextField::textRectForBounds(QRect(0, 0, 300, 44)), QRect(46, 12, 252, 20));
        // Type 1 gets 13 px insets on every side and the "round_textfield" image; the other types
        // checked here, 0 and 7, get 15/10 insets and "text_field".
        QCOMPARE(ASTextField::edgeInsetsForType(1), QMargins(13, 13, 13, 13));
        QCOMPARE(ASTextField::edgeInsetsForType(0), QMargins(15, 10, 15, 10));
        QCOMPARE(ASTextField::backgroundImageNameForType(1), QStringLiteral("round_textfield"));
        QCOMPARE(ASTextField::backgroundImageNameForType(7), QStringLiteral("text_field"));
    }
};

QTEST_MAIN(TestSharedWidgets)
#include "tst_sharedwidgets.moc"
