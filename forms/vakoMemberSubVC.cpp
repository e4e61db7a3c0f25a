/*
 * Builds and runs the quick-membership enrolment form as three pages in a paging scroll view:
 * personal data; documents and work; card look, crew number and save. loadView makes the scroll
 * view and its MemberPageStack, and viewDidLoad builds the pages and fills them from a stored
 * record in edit mode or from the selected passenger. Picker fields (tags 1 to 7) open a calendar
 * or a code-table list, and each choice writes both the field text and a code into m_memberInfo.
 * Every settled swipe validates the page just left. Saving validates all three pages and queues a
 * record built from a template under a key chosen by mode.
 */
#include "forms/vakoMemberSubVC.h"

#include "forms/common/FormQueue.h"
#include "forms/common/FormWidgets.h"
#include "forms/common/InputBorders.h"
#include "forms/member/MemberPrefill.h"
#include "forms/member/MemberRecord.h"
#include "forms/member/MemberRules.h"
#include "platform/Clock.h"
#include "platform/Logging.h"
#include "platform/frame/MainFrameServices.h"
#include "platform/frame/PagingScrollView.h"
#include "platform/ui/Images.h"
#include "platform/ui/InterfaceOrientation.h"
#include "platform/ui/ListPopover.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UISegmentedControl.h"
#include "platform/ui/UITextView.h"
#include "platform/widgets/UIAlertViewBlock.h"
#include "store/AppGlobals.h"
#include "store/CodeTable.h"
#include "store/DictManager.h"
#include "store/records/FlightEntity.h"
#include "store/records/PassengerEntity.h"
#include "sync/DataManager.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

namespace
{
// One page's size in points; loadView sizes the content for three such pages, and the page stack
// re-divides whatever height the content later gets.
constexpr int kPageWidth = 768;
constexpr int kPageHeight = 837;
// Dynamic property on each QLineEdit holding its tag: 0 for typed text, 1 for the birthday
// calendar, 2 to 7 for code-table pickers.
const char kTagProperty[] = "pickerTag";

// The code-table categories of the picker fields, by tag - 2.
QString categoryOfTag(int tag)
{
    static const QStringList categories{QStringLiteral("称谓"),       QStringLiteral("语言"),
                                        QStringLiteral("国家或地区"), QStringLiteral("省直辖市"),
                                        QStringLiteral("行业性质"),   QStringLiteral("职务")};
    // value() returns an empty string for an index outside the list, so tags 0 and 1, and any tag
    // above 7, map to no category.
    return categories.value(tag - 2);
}

// The entry text of a code in a picker's category; "" for a blank or unknown code.
QString chnOfCode(int tag, const std::optional<QString> &code)
{
    // A missing, empty or all-blank code returns at once, without a code-table lookup.
    if (!code || code->trimmed().isEmpty())
        return QString(QLatin1String(""));
    return CodeTable::chn(categoryOfTag(tag), *code);
}

// Picker fields take touches, never the keyboard.
class PickerTouch : public QObject
{
public:
    // The filter is parented to the field, so it is deleted with the field; the form pointer is
    // held raw.
    PickerTouch(vakoMemberSubVC *form, QLineEdit *field) : QObject(field), m_form(form), m_field(field) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // A quick second press comes as a double click: it is a press too, which opens the picker rather than
        // selecting a word of the read-only text.
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            m_form->textFieldShouldBeginEditing(m_field);
            // Swallowing the press keeps the line edit from taking focus or showing a cursor; all
            // other events pass through.
            return true;
        }
        return false;
    }

private:
    vakoMemberSubVC *m_form;
    QLineEdit *m_field;
};

} // namespace

// Keeps the three pages one view height each as the opener sizes the content.
// The opener sizes the content for three pages; the view may end up shorter than a page (the content area
// above the bottom menu), so pages turn by the page height, not by the view's.
class MemberPageStack : public QObject
{
public:
    // Parented to the scroll view's content widget, which loadView also makes it watch for
    // resizes.
    MemberPageStack(PagingScrollView *scroll, QList<QWidget *> pages)
        : QObject(scroll->widget()), m_scroll(scroll), m_pages(std::move(pages))
    {
    }
    // A control whose centre stays at a fixed depth of the content, whatever the page height.
    void pin(QWidget *control, int centreY)
    {
        // Only one control is pinned; a later pin replaces the earlier one.
        m_pinned = control;
        m_pinnedCentreY = centreY;
        place();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize) {
            auto *content = static_cast<QWidget *>(watched);
            // Integer division: content 2,511 high gives pages of 837, and any remainder of one or
            // two points is left below the last page.
            const int h = content->height() / 3;
            for (int i = 0; i < m_pages.size(); ++i)
                m_pages.at(i)->setGeometry(0, i * h, content->width(), h);
            // The scroll view pages by this height, and scrollViewDidEndDecelerating derives the
            // page index from it rather than from the viewport height.
            m_scroll->setPageHeight(h);
            place();
        }
        // Returning false lets the content widget handle its own resize as usual.
        return false;
    }

private:
    void place()
    {
        // Does nothing before pin is called or after the pinned control has been deleted.
        if (!m_pinned)
            return;
        const QSize size = m_pinned->size();
        // Horizontally centred on the content: a control 360 wide in content 768 wide sits at x
        // 204, and a control 36 high pinned at 1700 sits at y 1682.
        m_pinned->move((m_scroll->widget()->width() - size.width()) / 2, m_pinnedCentreY - size.height() / 2);
        // Raised so it stays above the page widgets it overlaps.
        m_pinned->raise();
    }

    PagingScrollView *m_scroll;
    QList<QWidget *> m_pages;
    QPointer<QWidget> m_pinned;
    int m_pinnedCentreY = 0;
};

vakoMemberSubVC::vakoMemberSubVC(const QString &nibName, QObject *parent) : ViewController(nibName, parent)
{
    setTitle(QStringLiteral("快速入会"));
}

vakoMemberSubVC::~vakoMemberSubVC() = default;

void vakoMemberSubVC::loadView()
{
    auto *scroll = new PagingScrollView;
    scroll->setObjectName(nibName());
    scroll->setStyleSheet(QStringLiteral("QScrollArea#%1 { background: transparent; }").arg(nibName()));
    scroll->viewport()->setAutoFillBackground(false);
    // Paging makes a swipe settle on whole pages; the view starts one page in size until the
    // opener resizes it.
    scroll->setPagingEnabled(true);
    scroll->setShowsIndicators(false);
    scroll->resize(kPageWidth, kPageHeight);
    QList<QWidget *> pages;
    for (int i = 0; i < 3; ++i) {
        auto *page = new QWidget(scroll->widget());
        page->setObjectName(QStringLiteral("page%1").arg(i));
        page->setAttribute(Qt::WA_StyledBackground);
        page->setStyleSheet(QStringLiteral("QWidget#page%1 { background: rgb(20, 28, 40); }"
                                           "QLabel { color: white; }")
                                .arg(i));
        pages << page;
    }
    m_pageStack = new MemberPageStack(scroll, pages);
    // The filter is installed before the content is sized, so no content resize escapes the page
    // stack.
    scroll->widget()->installEventFilter(m_pageStack);
    scroll->setContentSize(QSize(kPageWidth, 3 * kPageHeight));
    m_scroll = scroll;
    setView(scroll);
    // Each settled swipe triggers validation of the page that was left.
    connect(scroll, &PagingScrollView::didEndDecelerating, this, &vakoMemberSubVC::scrollViewDidEndDecelerating);
}

PagingScrollView *vakoMemberSubVC::scrollView()
{
    view();
    return m_scroll;
}

QWidget *vakoMemberSubVC::content() const
{
    return m_scroll ? m_scroll->widget() : nullptr;
}

QLineEdit *vakoMemberSubVC::field(const QString &outlet) const
{
    // findChild searches the whole content, so outlet names must be unique across the three pages;
    // the result is null before loading or for an unknown name.
    return content() ? content()->findChild<QLineEdit *>(outlet) : nullptr;
}

QString vakoMemberSubVC::text(const char *outlet) const
{
    const QLineEdit *f = field(QString::fromLatin1(outlet));
    // A missing field reads as an empty string, which the validation rules then see as blank.
    return f ? f->text() : QString();
}

QLabel *vakoMemberSubVC::label(const QString &outlet) const
{
    return content() ? content()->findChild<QLabel *>(outlet) : nullptr;
}

void vakoMemberSubVC::viewDidLoad()
{
    // All pages are built before resetTextFields and before any fill, since both find the fields
    // by name.
    buildPage0();
    buildPage1();
    buildPage2();
    resetTextFields();
    // Starts from an empty code set; a record fill replaces it.
    m_memberInfo = ORVMembership();
    if (auto passenger = AppGlobals::instance().selectedPassenger())
        m_passengerEntity = passenger;
    // In loadKnown, edit mode takes precedence over a selected passenger.
    if (isEdit() || m_passengerEntity)
        loadKnown();
}

QWidget *vakoMemberSubVC::pageView(int page) const
{
    // Direct children only, so a nested widget with the same name cannot be returned.
    return content() ? content()->findChild<QWidget *>(QStringLiteral("page%1").arg(page), Qt::FindDirectChildrenOnly)
                     : nullptr;
}

QLineEdit *vakoMemberSubVC::addField(int page, const QString &outlet, int tag, const QString &caption,
                                     const QRect &frame)
{
    QWidget *host = pageView(page);
    // The caption sits 100 points left of the field, 6 points lower and 96 wide: a field at x 130
    // gets its caption at x 30.
    FormWidgets::label(host, caption, QRect(frame.x() - 100, frame.y() + 6, 96, 26));
    auto *f = new QLineEdit(host);
    f->setObjectName(outlet);
    f->setGeometry(frame);
    f->setProperty(kTagProperty, tag);
    QFont font = f->font();
    font.setPixelSize(17);
    f->setFont(font);
    // Tags 1 to 7 become read-only pickers driven by PickerTouch; tag 0 stays a plain keyboard
    // field.
    if (tag >= 1 && tag <= 7) {
        f->setReadOnly(true);
        f->setPlaceholderText(QStringLiteral("请选择"));
        f->installEventFilter(new PickerTouch(this, f));
    }
    return f;
}

void vakoMemberSubVC::buildPage0()
{
    QWidget *p = pageView(0);
    FormWidgets::label(p, QStringLiteral("快速入会 · 个人资料"), QRect(30, 12, 400, 34), 24, true);
    auto *name = FormWidgets::label(p, QString(), QRect(30, 50, 420, 28), 19);
    name->setObjectName(QStringLiteral("lblName"));
    auto *date = FormWidgets::label(p, QString(), QRect(460, 50, 130, 28));
    date->setObjectName(QStringLiteral("lblDate"));
    auto *seat = FormWidgets::label(p, QString(), QRect(600, 50, 100, 28), 19, true);
    seat->setObjectName(QStringLiteral("lblSeatNo"));
    m_seatPic = new UIImageView(p);
    m_seatPic->setObjectName(QStringLiteral("seatPic"));
    m_seatPic->setGeometry(700, 8, 50, 64);
    auto *back = FormWidgets::actionButton(p, QStringLiteral("btnBack"), QStringLiteral("返回"), QRect(600, 12, 90, 34),
                                           QColor(90, 90, 100));
    connect(back, &QAbstractButton::clicked, this, [this, back] { btnBackTouched(back); });

    // Rows of 46 points, so the personal data fits the content area above the bottom menu.
    const int l = 130;
    const int r = 500;
    const int w = 240;
    const int h = 36;
    // Row n starts at 90 + 46n: row 9 (the address) starts at 504, its box 76 high ends at 580,
    // and the swipe hint sits at 584.
    auto row = [](int n) { return 90 + 46 * n; };
    addField(0, QStringLiteral("txtLName"), 0, QStringLiteral("姓(拼音)"), QRect(l, row(0), w, h));
    addField(0, QStringLiteral("txtFName"), 0, QStringLiteral("名(拼音)"), QRect(r, row(0), w, h));
    addField(0, QStringLiteral("txtLNameC"), 0, QStringLiteral("姓(中文)"), QRect(l, row(1), w, h));
    addField(0, QStringLiteral("txtFNameC"), 0, QStringLiteral("名(中文)"), QRect(r, row(1), w, h));
    // Tag 2 is the first code-table category.
    addField(0, QStringLiteral("txtTT"), 2, QStringLiteral("称谓"), QRect(l, row(2), w, h));
    auto *swap = FormWidgets::actionButton(p, QStringLiteral("btnReverseName"), QStringLiteral("姓名互换"),
                                           QRect(r, row(2), 115, h), QColor(70, 80, 95));
    connect(swap, &QAbstractButton::clicked, this, [this] { reverseName(); });
    auto *rebuild = FormWidgets::actionButton(p, QStringLiteral("btnRebuildName"), QStringLiteral("去除姓氏"),
                                              QRect(r + 125, row(2), 115, h), QColor(70, 80, 95));
    connect(rebuild, &QAbstractButton::clicked, this, [this] { rebuildMemberName(); });
    FormWidgets::label(p, QStringLiteral("性别"), QRect(l - 100, row(3) + 6, 96, 26));
    m_segSex = new UISegmentedControl({QStringLiteral("男"), QStringLiteral("女")}, p);
    m_segSex->setObjectName(QStringLiteral("segSex"));
    m_segSex->setGeometry(l, row(3), w, h);
    // Starts on the first segment. The passenger fill, the record fill and the title picker can
    // change it, and saving stores index 1 as 1 and any other index as 0.
    m_segSex->setSelectedSegmentIndex(0);
    // Tag 1 opens the calendar, not a code table.
    addField(0, QStringLiteral("txtLBirthday"), 1, QStringLiteral("出生日期"), QRect(r, row(3), w, h));
    addField(0, QStringLiteral("txtPCARDNO"), 0, QStringLiteral("关联卡号"), QRect(l, row(4), w, h));
    addField(0, QStringLiteral("txtCL"), 3, QStringLiteral("联络语言"), QRect(r, row(4), w, h));
    addField(0, QStringLiteral("txtNT"), 4, QStringLiteral("国籍"), QRect(l, row(5), w, h));
    addField(0, QStringLiteral("txtSP"), 5, QStringLiteral("省份"), QRect(r, row(5), w, h));
    addField(0, QStringLiteral("txtCT"), 0, QStringLiteral("城市"), QRect(l, row(6), w, h));
    addField(0, QStringLiteral("txtZC"), 0, QStringLiteral("邮政编码"), QRect(r, row(6), w, h));
    addField(0, QStringLiteral("txtMobile"), 0, QStringLiteral("手机"), QRect(l, row(7), w, h));
    addField(0, QStringLiteral("txtTEL"), 0, QStringLiteral("固定电话"), QRect(r, row(7), w, h));
    addField(0, QStringLiteral("txtEMail"), 0, QStringLiteral("电子邮件"), QRect(l, row(8), 610, h));
    FormWidgets::label(p, QStringLiteral("联络地址"), QRect(l - 100, row(9) + 6, 96, 26));
    m_txtAddress = new UITextView(p);
    m_txtAddress->setObjectName(QStringLiteral("txtAddress"));
    m_txtAddress->setGeometry(l, row(9), 610, 76);
    QFont addressFont = m_txtAddress->font();
    addressFont.setPixelSize(17);
    m_txtAddress->setFont(addressFont);
    FormWidgets::label(p, QStringLiteral("向上滑动填写证件信息 ›"), QRect(l, row(9) + 80, 610, 24), 15);
}

void vakoMemberSubVC::buildPage1()
{
    QWidget *p = pageView(1);
    FormWidgets::label(p, QStringLiteral("证件信息（至少填写一项）"), QRect(30, 12, 500, 34), 24, true);
    // checkPage1 receives these five fields in the order txtID, txtPAS, txtMIL, txtORI, txtOTHER.
    addField(1, QStringLiteral("txtID"), 0, QStringLiteral("身份证号"), QRect(150, 70, 420, 38));
    addField(1, QStringLiteral("txtPAS"), 0, QStringLiteral("护照号"), QRect(150, 120, 420, 38));
    addField(1, QStringLiteral("txtMIL"), 0, QStringLiteral("军官证号"), QRect(150, 170, 420, 38));
    addField(1, QStringLiteral("txtORI"), 0, QStringLiteral("回乡证号"), QRect(150, 220, 420, 38));
    addField(1, QStringLiteral("txtOTHER"), 0, QStringLiteral("其他证件"), QRect(150, 270, 420, 38));
    // Fills one of the first four fields above from the passenger's check-in document, chosen in
    // an alert.
    auto *paste = FormWidgets::actionButton(p, QStringLiteral("btnPasteID"), QStringLiteral("读取乘机证件"),
                                            QRect(150, 320, 200, 40), QColor(70, 80, 95));
    connect(paste, &QAbstractButton::clicked, this, [this] { pastePassengerID(); });
    FormWidgets::label(p, QStringLiteral("工作信息（选填）"), QRect(30, 390, 500, 30), 20, true);
    // Tags 6 and 7 are the last two code-table categories.
    addField(1, QStringLiteral("txtIN"), 6, QStringLiteral("行业"), QRect(150, 440, 200, 38));
    addField(1, QStringLiteral("txtP"), 7, QStringLiteral("职务"), QRect(470, 440, 200, 38));
    addField(1, QStringLiteral("txtCN"), 0, QStringLiteral("工作单位"), QRect(150, 490, 520, 38));
}

void vakoMemberSubVC::buildPage2()
{
    QWidget *p = pageView(2);
    // Centred, its centre 1,700 points below the top of the content, whatever height the opener gives the
    // pages: the top of page 2 (1,674 or 1,632 down) and the card below leave it room either way.
    m_cardLook = new UISegmentedControl(
        {QStringLiteral("普通卡效果"), QStringLiteral("银卡效果"), QStringLiteral("金卡效果")}, content());
    // Parented to the content rather than to page 2, because its place comes from the pin and not
    // from page 2's top.
    m_cardLook->setObjectName(QStringLiteral("cardLook"));
    m_cardLook->resize(360, 36);
    // Needs m_pageStack from loadView; pinning places the control at once and again after every
    // content resize.
    m_pageStack->pin(m_cardLook, 1700);
    connect(m_cardLook, &UISegmentedControl::valueChanged, this,
            [this] { showCardLook(m_cardLook->selectedSegmentIndex()); });
    m_cardPic = new UIImageView(p);
    m_cardPic->setObjectName(QStringLiteral("cardPic"));
    // (768 - 340) / 2 = 214, so the card and the labels below it are centred on the page width.
    m_cardPic->setGeometry((kPageWidth - 340) / 2, 100, 340, 214);
    auto *onCard = FormWidgets::label(p, QString(), QRect((kPageWidth - 340) / 2, 322, 340, 26), 17, true);
    onCard->setObjectName(QStringLiteral("lblNameWithTitle"));
    auto *id = FormWidgets::label(p, QString(), QRect((kPageWidth - 340) / 2, 350, 340, 26), 15);
    id->setObjectName(QStringLiteral("lblID"));
    m_cardLook->setSelectedSegmentIndex(0);
    // The first look is also shown directly, so the card has an image before any choice is made.
    showCardLook(0);
    // The crew number is what checkPage2 checks.
    addField(2, QStringLiteral("txtCrewNo"), 0, QStringLiteral("乘务员工号"), QRect(250, 400, 270, 40));
    auto *back = FormWidgets::actionButton(p, QStringLiteral("btnBack2"), QStringLiteral("返回"),
                                           QRect(150, 480, 180, 50), QColor(90, 90, 100));
    connect(back, &QAbstractButton::clicked, this, [this, back] { btnBackTouched(back); });
    auto *save = FormWidgets::actionButton(p, QStringLiteral("btnSave"), QStringLiteral("提交申请"),
                                           QRect(440, 480, 180, 50), QColor(0, 122, 255));
    connect(save, &QAbstractButton::clicked, this, [this, save] { btnSaveClicked(save); });
}

void vakoMemberSubVC::showCardLook(int index)
{
    // Segment 0 loads card1.png, segment 1 card2.png and segment 2 card3.png; an index of -1 or a
    // missing picture view is ignored.
    if (m_cardPic && index >= 0)
        m_cardPic->setImage(Images::imageNamed(QStringLiteral("card%1.png").arg(index + 1)));
}

void vakoMemberSubVC::resetTextFields()
{
    // InputBorders resets each of the three pages in turn.
    for (int i = 0; i < 3; ++i)
        InputBorders::resetTextFields(pageView(i));
}

void vakoMemberSubVC::loadKnown()
{
    // There is nothing to fill before the view is loaded.
    if (!content())
        return;
    if (isEdit()) {
        // A stored record must be a map; anything else, an empty QVariant included, raises an
        // alert whose button sends the main frame, if there is one, to view 22.
        if (m_rawData.typeId() != QMetaType::QVariantMap) {
            auto *alert = new UIAlertViewBlock(
                QStringLiteral("发生错误"), QStringLiteral("没有找到数据或数据错误!"),
                [frame = m_delegate](int) {
                    if (frame)
                        frame->switchView(22);
                },
                QStringLiteral("明白了"));
            alert->show();
            return;
        }
        loadFromRecord(m_rawData.toMap());
    } else if (m_passengerEntity) {
        loadFromPassenger();
    }
}

void vakoMemberSubVC::loadFromPassenger()
{
    // Dereferenced without a check: loadKnown calls this only when m_passengerEntity is set.
    const _PassengerEntity &p = *m_passengerEntity;
    label(QStringLiteral("lblID"))->setText(p.FOID);
    // Both labels show the two names joined with no separator.
    const QString name = p.Name + p.chineseName();
    label(QStringLiteral("lblName"))->setText(name);
    label(QStringLiteral("lblNameWithTitle"))->setText(name);
    label(QStringLiteral("lblDate"))->setText(Clock::currentDateTime().date().toString(QStringLiteral("yyyy-MM-dd")));
    // Spaces are removed from a copy of the seat number.
    label(QStringLiteral("lblSeatNo"))->setText(QString(p.seatNo()).remove(u' '));
    const MemberPrefill::NameParts chinese = MemberPrefill::splitChineseName(p.chineseName());
    field(QStringLiteral("txtLNameC"))->setText(chinese.surname);
    field(QStringLiteral("txtFNameC"))->setText(chinese.given);
    const MemberPrefill::Pinyin pinyin = MemberPrefill::splitPinyin(p.Name);
    field(QStringLiteral("txtLName"))->setText(pinyin.parts.surname);
    field(QStringLiteral("txtFName"))->setText(pinyin.parts.given);
    // The string the pinyin split keeps becomes the source that rebuildMemberName later derives
    // the given name from.
    m_psgPYName = pinyin.kept;
    m_segSex->setSelectedSegmentIndex(p.GetGenderText() == QStringLiteral("女") ? 1 : 0);
    field(QStringLiteral("txtEMail"))->setText(p.GetEmail().toLower());
    // The birthday is cleared rather than filled from the passenger.
    field(QStringLiteral("txtLBirthday"))->clear();
}

void vakoMemberSubVC::loadFromRecord(const QVariantMap &record)
{
    // fillBack turns the stored record into label texts, field texts and codes in one pass.
    const MemberRecord::FillBack b = MemberRecord::fillBack(record);
    label(QStringLiteral("lblID"))->setText(b.lblID);
    label(QStringLiteral("lblName"))->setText(b.lblName);
    // In edit mode the seat label and picture mark the form as editing instead of showing a seat.
    label(QStringLiteral("lblSeatNo"))->setText(QStringLiteral("编辑模式"));
    m_seatPic->setImage(Images::imageNamed(QStringLiteral("editing.png")));
    const MemberRecord::Fields &f = b.fields;
    const QList<QPair<const char *, QString>> texts{
        {"txtFNameC", f.fNameC},   {"txtLNameC", f.lNameC}, {"txtFName", f.fName}, {"txtLName", f.lName},
        {"txtCT", f.city},         {"txtCN", f.cn},         {"txtID", f.id},       {"txtLBirthday", f.birthday},
        {"txtMIL", f.mil},         {"txtORI", f.ori},       {"txtOTHER", f.other}, {"txtPAS", f.pas},
        {"txtMobile", f.mobile},   {"txtTEL", f.tel},       {"txtZC", f.zip},      {"txtEMail", f.email},
        {"txtPCARDNO", f.pcardNo}, {"txtCrewNo", f.crewNo}};
    // Each name here must match a built field, because field() returns null for an unknown name.
    for (const auto &t : texts)
        field(QString::fromLatin1(t.first))->setText(t.second);
    m_txtAddress->setPlainText(f.address);
    m_segSex->setSelectedSegmentIndex(f.gender);
    // The stored codes replace m_memberInfo, and each picker field shows its code's entry; a blank
    // code leaves that field empty.
    m_memberInfo = b.codes;
    field(QStringLiteral("txtTT"))->setText(chnOfCode(2, m_memberInfo.codeTitle));
    field(QStringLiteral("txtCL"))->setText(chnOfCode(3, m_memberInfo.codeLang));
    field(QStringLiteral("txtNT"))->setText(chnOfCode(4, m_memberInfo.codeNation));
    field(QStringLiteral("txtSP"))->setText(chnOfCode(5, m_memberInfo.codeProvince));
    field(QStringLiteral("txtIN"))->setText(chnOfCode(6, m_memberInfo.codeIndustry));
    field(QStringLiteral("txtP"))->setText(chnOfCode(7, m_memberInfo.codeOccupation));
    // Built after txtTT is filled, so the title text is current.
    label(QStringLiteral("lblNameWithTitle"))
        ->setText(b.lblName + QLatin1Char(' ') + field(QStringLiteral("txtTT"))->text());
}

bool vakoMemberSubVC::checkValidation(int page)
{
    view();
    FormCheck check;
    // One time source for the page checks, so date rules compare against Clock's current time.
    const QDateTime now = Clock::currentDateTime();
    if (page == 0) {
        MemberRules::PersonalData d;
        d.lName = text("txtLName");
        d.fName = text("txtFName");
        d.title = text("txtTT");
        d.birthday = text("txtLBirthday");
        d.pcardNo = text("txtPCARDNO");
        d.nationText = text("txtNT");
        d.city = text("txtCT");
        d.mobile = text("txtMobile");
        d.tel = text("txtTEL");
        d.email = text("txtEMail");
        d.zip = text("txtZC");
        d.address = m_txtAddress->toPlainText();
        // Language, nation and province count as chosen only when a code is set, whatever their
        // fields show.
        d.hasLang = m_memberInfo.codeLang.has_value();
        d.hasNation = m_memberInfo.codeNation.has_value();
        d.hasProvince = m_memberInfo.codeProvince.has_value();
        check = MemberRules::checkPage0(d, now);
    } else if (page == 1) {
        check =
            MemberRules::checkPage1({text("txtID"), text("txtPAS"), text("txtMIL"), text("txtORI"), text("txtOTHER")});
    } else if (page == 2) {
        check = MemberRules::checkPage2(text("txtCrewNo"));
    }
    // showCheck marks faulty fields across all three pages, and its result replaces m_inValidList
    // on every call.
    m_inValidList = InputBorders::showCheck(check, {pageView(0), pageView(1), pageView(2)});
    if (check.passed())
        return true;
    // The message is kept for the caller to show; a passing check leaves the previous m_errorMsg
    // in place.
    m_errorMsg = check.errorMsg();
    return false;
}

void vakoMemberSubVC::scrollViewDidEndDecelerating()
{
    // qMax avoids a division by zero while the page height is still 0, before the first content
    // resize.
    const int height = qMax(1, m_scroll->pageHeight());
    // The page index comes from rounding: with pages 837 high, an offset of 1,674 gives page 2 and
    // an offset of 1,200 gives page 1.
    m_page = qRound(double(m_scroll->contentOffset().y()) / height);
    // The page just left is the one checked. It becomes the new previous page only if it passes,
    // so after a failure the next swipe checks it again.
    if (checkValidation(m_previousPage)) {
        m_previousPage = m_page;
        return;
    }
    ProgressHUD::showErrorWithStatus(m_errorMsg, 3.0);
    // In portrait the form goes back to the page at fault; in landscape it stays where the crew went.
    if (InterfaceOrientation::isPortrait(m_scroll))
        m_scroll->setContentOffset(QPoint(0, m_previousPage * height), true);
}

void vakoMemberSubVC::closePopUp(bool animated)
{
    Q_UNUSED(animated);
    if (m_optionPopUp)
        m_optionPopUp->dismiss();
    // Clearing the pointer even when no popup is open lets the deferred presentation see that its
    // popover is no longer current.
    m_optionPopUp = nullptr;
}

void vakoMemberSubVC::textFieldShouldBeginEditing(QLineEdit *f)
{
    // A null field, or one without the tag property (read as 0), is ignored.
    const int tag = f ? f->property(kTagProperty).toInt() : 0;
    if (tag < 1 || tag > 7)
        return;
    m_currentField = f;
    // Any open picker is closed first, so m_optionPopUp holds at most one.
    closePopUp(false);
    // Over the visible page, not the whole three-page content.
    QWidget *host = m_scroll->viewport();
    // The anchor is the field's rectangle in viewport coordinates, taken now.
    const QRect anchor(f->mapTo(host, QPoint(0, 0)), f->size());
    Popover *popover = nullptr;
    if (tag == 1) {
        auto *picker = new QCalendarWidget;
        picker->setObjectName(QStringLiteral("datePicker"));
        // The form's text size, legible at arm's length.
        QFont pickerFont = picker->font();
        pickerFont.setPixelSize(17);
        picker->setFont(pickerFont);
        picker->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        const QDateTime now = Clock::currentDateTime();
        // No birthday later than today can be chosen.
        picker->setMaximumDate(now.date());
        {
            // Opening positions change nothing in the field; only the crew's choice does.
            const QSignalBlocker quiet(picker);
            const QDate current = QDate::fromString(f->text(), QStringLiteral("yyyy-MM-dd"));
            if (current.isValid())
                picker->setSelectedDate(current);
            picker->setSelectedDate(now.addSecs(-378432000).date());
        }
        // Connected after the blocker is released, so only the crew's selections write the field.
        connect(picker, &QCalendarWidget::selectionChanged, this,
                [this, picker] { dateUpdatedWith(picker->selectedDate()); });
        popover = new Popover(picker, QSize(320, 220), host);
    } else {
        // The options are kept so chooseOption can map a row back to its entry; rows and entries
        // share one order.
        m_keyOptions = CodeTable::entries(categoryOfTag(tag));
        QStringList titles;
        for (const QVariant &e : std::as_const(m_keyOptions)) {
            const QVariantMap m = e.toMap();
            const QString chn = m.value(QStringLiteral("chn")).toString();
            // Tag 4 rows show the English name, a dash and the Chinese entry; rows of other tags
            // show the Chinese entry only.
            titles << (tag == 4 ? m.value(QStringLiteral("eng")).toString() + QLatin1Char('-') + chn : chn);
        }
        auto *list = new ListPopover(titles, QSize(300, 400), host);
        QListWidget *rows = list->listView();
        rows->setObjectName(QStringLiteral("keyCodeTblview"));
        // Rows as on every crew list: alternating greys, white text of the form's size, a selected row white
        // 0.3 at alpha 0.5.
        rows->setStyleSheet(QStringLiteral("QListWidget { background: transparent; border: none; color: white; "
                                           "font-size: 17px; }"
                                           "QListWidget::item { height: 44px; }"
                                           "QListWidget::item:selected { background: rgba(77, 77, 77, 128); }"));
        for (int i = 0; i < rows->count(); ++i)
            rows->item(i)->setBackground(i % 2 ? QColor(67, 67, 67, 204) : QColor(42, 42, 42, 204));
        connect(list, &ListPopover::chosen, this, &vakoMemberSubVC::chooseOption);
        popover = list;
    }
    m_optionPopUp = popover;
    // Presented on the next event-loop turn, and only if no newer picker or closePopUp has
    // replaced or dismissed this one by then.
    QTimer::singleShot(0, popover, [this, popover, anchor] {
        if (m_optionPopUp == popover && !popover->isDismissed())
            popover->presentFromRect(anchor, Popover::Side::Below);
    });
}

void vakoMemberSubVC::dateUpdatedWith(const QDate &date)
{
    if (QLineEdit *birthday = field(QStringLiteral("txtLBirthday")))
        birthday->setText(date.toString(QStringLiteral("yyyy-MM-dd")));
}

void vakoMemberSubVC::chooseOption(int row)
{
    // A row is ignored when no picker field is current or when it lies outside the options kept
    // when the list opened.
    if (!m_currentField || row < 0 || row >= m_keyOptions.size())
        return;
    const QVariantMap entry = m_keyOptions.at(row).toMap();
    const QString code = entry.value(QStringLiteral("code")).toString();
    // The field shows the Chinese entry even for the nation picker, whose list rows also carry the
    // English name.
    m_currentField->setText(entry.value(QStringLiteral("chn")).toString());
    switch (m_currentField->property(kTagProperty).toInt()) {
    case 2:
        m_memberInfo.codeTitle = code;
        // The name-with-title label is rebuilt from the name label and the chosen title.
        label(QStringLiteral("lblNameWithTitle"))
            ->setText(label(QStringLiteral("lblName"))->text() + m_currentField->text());
        // After that, a title that means female selects the second sex segment.
        titleAutoComplete();
        break;
    case 3:
        m_memberInfo.codeLang = code;
        break;
    case 4:
        m_memberInfo.codeNation = code;
        // The nation choice can also set the language and province fields and their codes.
        nationAutoComplete();
        break;
    case 5:
        m_memberInfo.codeProvince = code;
        // A province that is also a city copies itself into the city field.
        SPAutoComplete();
        break;
    case 6:
        m_memberInfo.codeIndustry = code;
        break;
    case 7:
        m_memberInfo.codeOccupation = code;
        break;
    default:
        break;
    }
    // Only a popup that is still presented is closed; otherwise m_optionPopUp is left as it is.
    if (m_optionPopUp && m_optionPopUp->isPresented())
        closePopUp(true);
}

void vakoMemberSubVC::nationAutoComplete()
{
    const MemberPrefill::NationFollowUp f = MemberPrefill::nationFollowUp(field(QStringLiteral("txtNT"))->text());
    MemberPrefill::apply(f, m_memberInfo);
    // apply updates the codes in m_memberInfo. The language field changes only when setsLanguage
    // is true, but the province field always takes provinceText, which may clear it.
    if (f.setsLanguage)
        field(QStringLiteral("txtCL"))->setText(f.langText);
    field(QStringLiteral("txtSP"))->setText(f.provinceText);
}

void vakoMemberSubVC::titleAutoComplete()
{
    // This only ever selects female; any other title leaves the sex choice as it was.
    if (MemberPrefill::titleMeansFemale(field(QStringLiteral("txtTT"))->text()))
        m_segSex->setSelectedSegmentIndex(1);
}

void vakoMemberSubVC::SPAutoComplete()
{
    const QString province = field(QStringLiteral("txtSP"))->text();
    if (MemberPrefill::provinceIsCity(province))
        field(QStringLiteral("txtCT"))->setText(province);
}

void vakoMemberSubVC::touchesBegan(const QList<QPointF> &)
{
    // A touch clears keyboard focus and closes any open picker.
    if (QWidget *focus = content() ? content()->focusWidget() : nullptr)
        focus->clearFocus();
    closePopUp(false);
}

void vakoMemberSubVC::pastePassengerID(QObject *)
{
    // get() passes the passenger to checkInDocument, which gets null when no passenger is held.
    const QString document = MemberPrefill::checkInDocument(m_passengerEntity.get());
    // The QPointer makes the callback do nothing if the form has been deleted before the alert is
    // answered.
    QPointer<vakoMemberSubVC> self(this);
    auto *alert = new UIAlertViewBlock(
        QStringLiteral("读取旅客乘机登记的证件"), document,
        [self, document](int button) {
            // Button 0 is the cancel button; buttons 1 to 4 pick the four document fields in the
            // order of the alert's other buttons.
            static const char *targets[] = {nullptr, "txtID", "txtPAS", "txtMIL", "txtORI"};
            if (!self || button < 1 || button > 4)
                return;
            self->field(QString::fromLatin1(targets[button]))->setText(MemberPrefill::pastedText(button, document));
        },
        QStringLiteral("取消"),
        {QStringLiteral("身份证号"), QStringLiteral("护照号"), QStringLiteral("军官证号"), QStringLiteral("回乡证号")});
    alert->show();
}

void vakoMemberSubVC::reverseName(QObject *)
{
    QLineEdit *surname = field(QStringLiteral("txtLName"));
    QLineEdit *given = field(QStringLiteral("txtFName"));
    const QString former = surname->text();
    surname->setText(given->text());
    given->setText(former);
    // The former surname replaces the kept pinyin, so a later rebuildMemberName works from it.
    m_psgPYName = former;
}

void vakoMemberSubVC::rebuildMemberName(QObject *)
{
    const QString surname = field(QStringLiteral("txtLName"))->text();
    QString given = m_psgPYName;
    // Every occurrence of the surname is removed: a kept ABCDEF with surname ABC gives DEF. An
    // empty surname is skipped, and the kept string is used whole.
    if (!surname.isEmpty())
        given.remove(surname);
    field(QStringLiteral("txtFName"))->setText(given);
}

void vakoMemberSubVC::refuse(const QString &message)
{
    UIAlertView::showAlert(QStringLiteral("无法保存"), message, QStringLiteral("知道了"));
}

void vakoMemberSubVC::btnSaveClicked(QObject *)
{
    view();
    // Pages are checked in order, and the first failure stops the save and shows its message.
    for (int page = 0; page < 3; ++page) {
        if (!checkValidation(page)) {
            ProgressHUD::showErrorWithStatus(m_errorMsg, 3.0);
            return;
        }
    }
    // Nothing is saved without a readable template.
    const std::optional<QVariantMap> templ = MemberRecord::templateRecord();
    if (!templ) {
        qCWarning(lcForms) << "enrolment template unreadable";
        refuse(QStringLiteral("入会申请模板无法读取，会员信息未保存。"));
        return;
    }
    MemberRecord::Fields f;
    f.fNameC = text("txtFNameC");
    f.lNameC = text("txtLNameC");
    f.fName = text("txtFName");
    f.lName = text("txtLName");
    f.mobile = text("txtMobile");
    f.tel = text("txtTEL");
    f.address = m_txtAddress->toPlainText();
    f.zip = text("txtZC");
    f.email = text("txtEMail");
    f.birthday = text("txtLBirthday");
    // Any index other than 1, none selected included, is saved as 0.
    f.gender = m_segSex->selectedSegmentIndex() == 1 ? 1 : 0;
    f.id = text("txtID");
    f.mil = text("txtMIL");
    f.ori = text("txtORI");
    f.pas = text("txtPAS");
    f.other = text("txtOTHER");
    f.city = text("txtCT");
    f.cn = text("txtCN");
    f.pcardNo = text("txtPCARDNO");
    f.crewNo = text("txtCrewNo");
    QVariantMap record = MemberRecord::build(*templ, f, m_memberInfo);

    // The queue key depends on the mode: the stored record's primary key when editing, the
    // passenger's ID with a passenger, and otherwise a key derived from the documents.
    QString key;
    if (isEdit()) {
        const QVariantMap stored = m_rawData.toMap();
        key = stored.value(QString::fromLatin1(DictManager::PKeyField)).toString();
        if (key.isEmpty()) {
            refuse(QStringLiteral("这条入会记录没有编号，无法替换，会员信息未保存。"));
            return;
        }
        // Edit mode carries the stored flight group over unchanged.
        if (stored.contains(QStringLiteral("FLTGROUP")))
            record.insert(QStringLiteral("FLTGROUP"), stored.value(QStringLiteral("FLTGROUP")));
    } else if (m_passengerEntity) {
        key = m_passengerEntity->ID;
        if (key.isEmpty()) {
            refuse(QStringLiteral("旅客没有编号，会员信息未保存。"));
            return;
        }
        const AppGlobals &g = AppGlobals::instance();
        DataManager dm;
        // The legs only: the flight's full row list also holds its through segments and its transfer and
        // total rows, so an index into it names the wrong route from the second leg on.
        const QList<_FlightEntity> legs = dm.GetFlight1_queryOnly(g.currentFlightNo(), g.currentFlightType(), false);
        // The current leg index must fall inside the leg list: index 2 with two legs refuses the
        // save.
        const int leg = g.currentLegIndex();
        if (leg < 0 || leg >= legs.size()) {
            refuse(QStringLiteral("没有找到当前航段，会员信息未保存。"));
            return;
        }
        const QVariantList group = templ->value(QStringLiteral("FLTGROUP")).toList();
        // The template's first flight-group entry is the base of the new entry; an empty group
        // gives an empty map.
        const QVariantMap entry = group.isEmpty() ? QVariantMap() : group.first().toMap();
        record.insert(QStringLiteral("FLTGROUP"),
                      QVariantList{MemberRecord::flightEntry(entry, *m_passengerEntity, legs.at(leg).departCode,
                                                             legs.at(leg).arrivalCode)});
    } else {
        key = MemberRecord::documentKey(record);
        if (key.isEmpty()) {
            refuse(QStringLiteral("证件号码为空，会员信息未保存。"));
            return;
        }
    }
    // Nulls are replaced with strings before the record is queued under the key.
    FormQueue::saveAndConfirm(QString::fromLatin1(QueueFiles::MembershipApplication),
                              DictManager::dictionaryByReplacingNullsWithStrings(record), key,
                              QStringLiteral("会员信息己记录！"));
}

void vakoMemberSubVC::btnBackTouched(QObject *)
{
    QPointer<vakoMemberSubVC> self(this);
    auto *alert =
        new UIAlertViewBlock(QStringLiteral("取消入会？"), QStringLiteral("会员信息将被清除！\n是否真的要退出？"),
                             [self](int index) {
                                 // Only button 1, the single other button, goes on; the cancel
                                 // button and a deleted form or missing main frame do nothing.
                                 if (!self || index != 1 || !self->m_delegate)
                                     return;
                                 // Edit mode leaves for view 22; otherwise the main frame switches
                                 // back from this form.
                                 if (self->isEdit())
                                     self->m_delegate->switchView(22);
                                 else
                                     self->m_delegate->switchBack(self);
                             },
                             QStringLiteral("点错了"), {QStringLiteral("立即退出")});
    alert->show();
}
