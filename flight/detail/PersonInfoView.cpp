/*
 * Lays out the personal-details tab as a fixed 912 by 500 widget: titled rows in two columns, a
 * read-only box for onward flights, a holder for the flag icons and a closing note. Its labels are
 * filled in from outside, and the two yes/no rows start at "否", the texts the flag rules begin
 * from.
 */
#include "flight/detail/PersonInfoView.h"

#include "flight/detail/DetailStyle.h"
#include "platform/ui/SelectionDragEnds.h"

namespace
{
// Each row: a title at the left, its value beside it.
constexpr int kRowHeight = 44;
constexpr int kTitleWidth = 90;
} // namespace

PersonInfoView::PersonInfoView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("personInfoView"));
    resize(912, 500);
    // Places a grey title and an empty value label for one row: column 0 starts at x 24 and column
    // 1 at 470, and each row index steps down by kRowHeight from y 60. For example, column 1,
    // index 2 gives a title at (470, 148) and its value at (560, 148). Returns the value label.
    const auto row = [this](int column, int index, const QString &title, const QString &name, int width) {
        const int x = column == 0 ? 24 : 470;
        const int y = 60 + kRowHeight * index;
        DetailStyle::label(this, name + QStringLiteral("Title"), QRect(x, y, kTitleWidth, 36), 20, title)
            ->setStyleSheet(QStringLiteral("color: rgb(190, 200, 215); background: transparent;"));
        return DetailStyle::label(this, name, QRect(x + kTitleWidth, y, width, 36), 20);
    };
    lblSection =
        DetailStyle::label(this, QStringLiteral("lblSection"), QRect(24, 10, 420, 40), 24, QStringLiteral("旅客信息"));
    lblCabin = row(0, 0, QStringLiteral("舱位"), QStringLiteral("lblCabin"), 330);
    lblGender = row(0, 1, QStringLiteral("性别"), QStringLiteral("lblGender"), 330);
    lblFood = row(0, 2, QStringLiteral("特殊餐食"), QStringLiteral("lblFood"), 330);
    lblPhone = row(0, 3, QStringLiteral("联系电话"), QStringLiteral("lblPhone"), 330);
    lblEMail = row(0, 4, QStringLiteral("电子邮件"), QStringLiteral("lblEMail"), 330);
    lblSpecial = row(1, 0, QStringLiteral("特殊服务"), QStringLiteral("lblSpecial"), 330);
    lblHasBaby = row(1, 1, QStringLiteral("携带婴儿"), QStringLiteral("lblHasBaby"), 330);
    lblisChild = row(1, 2, QStringLiteral("儿童"), QStringLiteral("lblisChild"), 330);
    lblHasBaby->setText(QStringLiteral("否"));
    lblisChild->setText(QStringLiteral("否"));
    lblEMail->setWordWrap(true);

    // The onward-flight box takes the fourth row of the right column and is 80 high, so it runs
    // past the row height into the free space beneath.
    DetailStyle::label(this, QStringLiteral("txtChangeTitle"), QRect(470, 60 + kRowHeight * 3, kTitleWidth, 36), 20,
                       QStringLiteral("后续航班"))
        ->setStyleSheet(QStringLiteral("color: rgb(190, 200, 215); background: transparent;"));
    txtChange = new SelectionDragEnds<QTextEdit>(this);
    txtChange->setObjectName(QStringLiteral("txtChange"));
    txtChange->setReadOnly(true);
    txtChange->setFont(DetailStyle::font(20));
    txtChange->setFrameShape(QFrame::NoFrame);
    txtChange->setStyleSheet(QStringLiteral("QTextEdit { color: white; background: transparent; }"));
    txtChange->setGeometry(470 + kTitleWidth, 60 + kRowHeight * 3, 330, 80);

    DetailStyle::label(this, QStringLiteral("imgIconViewTitle"), QRect(24, 300, kTitleWidth, 36), 20,
                       QStringLiteral("旅客标识"))
        ->setStyleSheet(QStringLiteral("color: rgb(190, 200, 215); background: transparent;"));
    imgIconView = new QWidget(this);
    imgIconView->setObjectName(QStringLiteral("imgIconView"));
    // Sits just right of the icon title, two pixels above it.
    imgIconView->move(24 + kTitleWidth, 298);
    setIconFrameWidth(720);

    lblConsign = DetailStyle::label(this, QStringLiteral("lblConsign"), QRect(24, 440, 860, 30), 16,
                                    QStringLiteral("托运行李、偏好、事件和投诉请见上方各页"));
    lblConsign->setStyleSheet(QStringLiteral("color: rgb(160, 170, 185); background: transparent;"));
}

void PersonInfoView::setIconFrameWidth(int width)
{
    // A negative width is clamped to 0; the holder is 40 wider, the size of one icon, so the first
    // icon placed at the frame width still fits.
    m_iconFrameWidth = qMax(0, width);
    // Icons start at the frame width and stack two rows deep.
    imgIconView->resize(m_iconFrameWidth + 40, 90);
}
