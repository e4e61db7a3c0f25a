/*
 * Builds the passenger preference form on OptionGridForm: eleven category buttons backed by
 * PrefRules, phone and e-mail fields, and taboo and special-request text views. On load it takes
 * the selected passenger from AppGlobals, fills the two text views from that passenger's first
 * stored preference and starts with no picks. Each pick is kept by tag. Saving checks the inputs
 * with PrefRules, then either shows the failure or queues the record from PrefRules::record under
 * the passenger's ID.
 */
#include "forms/preference/vakoPrefCollector.h"

#include "forms/common/FormQueue.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UITextView.h"
#include "store/AppGlobals.h"
#include "store/DictManager.h"
#include "store/records/PassengerEntity.h"
#include "store/records/PsgPreference.h"
#include "sync/DataManager.h"

#include <QLabel>
#include <QLineEdit>

namespace
{
struct CategoryButton {
    const char *outlet;
    const char *caption;
};

// Index = tag; eight of them are the interface's named outlets.
constexpr CategoryButton kButtons[PrefRules::kCategoryCount] = {
    {"btnSpecTitle", "称谓"},         {"btnReligion", "宗教信仰"},    {"btnCharColor", "性格色彩"},
    {"btnTopic", "沟通话题"},         {"btnComLangPref", "沟通语言"}, {"btnSeatPref", "座位偏好"},
    {"btnEntertainment", "娱乐方式"}, {"btnMeal", "餐食偏好"},        {"btnReadLangPref", "阅读语言"},
    {"btnBeverage", "饮料偏好"},      {"btnReadMatPref", "阅读类型"},
};
} // namespace

vakoPrefCollector::vakoPrefCollector(const QString &nibName, QObject *parent) : OptionGridForm(nibName, parent)
{
    setTitle(QStringLiteral("旅客偏好"));
}

void vakoPrefCollector::viewDidLoad()
{
    // Read once per load; every later lookup and the saved record use this passenger.
    m_passengerEntity = AppGlobals::instance().selectedPassenger();
    setContentHeight(816);

    addLabel(QStringLiteral("旅客偏好信息采集"), QRect(40, 20, 400, 36), 26, true);
    m_lblPassengerName = addLabel(QString(), QRect(40, 64, 520, 30), 20);
    m_lblPassengerName->setObjectName(QStringLiteral("lblPassengerName"));
    m_lblSeatNo = addLabel(QString(), QRect(580, 64, 150, 30), 20, true);
    m_lblSeatNo->setObjectName(QStringLiteral("lblSeatNo"));

    // Three columns of caption and button.
    for (int tag = 0; tag < PrefRules::kCategoryCount; ++tag) {
        // Tag 4 sits in column 1, row 1, at x 360, y 176.
        const int col = tag % 3;
        const int row = tag / 3;
        const int x = 40 + col * 320;
        const int y = 112 + row * 64;
        addLabel(QString::fromUtf8(kButtons[tag].caption), QRect(x, y + 12, 90, 26));
        // Buttons are appended in tag order, so the list index equals the tag that categoryButton
        // looks up.
        m_categoryButtons << addCategoryButton(QString::fromLatin1(kButtons[tag].outlet), tag, QStringLiteral("请选择"),
                                               QRect(x + 95, y, 190, 50));
    }

    addLabel(QStringLiteral("手机号码"), QRect(40, 384, 90, 26));
    m_txtPhoneNo = addTextField(QStringLiteral("txtPhoneNo"), QRect(135, 378, 250, 38));
    m_txtPhoneNo->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    addLabel(QStringLiteral("电子邮件"), QRect(420, 384, 90, 26));
    m_txtEmail = addTextField(QStringLiteral("txtEmail"), QRect(515, 378, 430, 38));
    m_txtEmail->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    addLabel(QStringLiteral("禁忌"), QRect(40, 440, 90, 26));
    m_txtTaboo = addTextView(QStringLiteral("txtTaboo"), QRect(135, 436, 810, 110));
    addLabel(QStringLiteral("其他偏好"), QRect(40, 566, 90, 26));
    m_txtSpecRequest = addTextView(QStringLiteral("txtSpecRequest"), QRect(135, 562, 810, 130));

    auto *back = addActionButton(QStringLiteral("btnBack"), QStringLiteral("返回"), QRect(620, 20, 140, 44),
                                 QColor(90, 90, 100));
    connect(back, &QAbstractButton::clicked, this, [this, back] { btnBack(back); });
    auto *save = addActionButton(QStringLiteral("btnBackSave"), QStringLiteral("保存"), QRect(785, 20, 160, 44),
                                 QColor(0, 122, 255));
    connect(save, &QAbstractButton::clicked, this, [this, save] { btnBackSave(save); });

    // The reset comes before loading so the stored texts are not wiped, and picks start empty each
    // time the view loads.
    resetTextFields();
    loadPassengerInfo();
    m_passengerPref.clear();
}

void vakoPrefCollector::loadPassengerInfo()
{
    // The header is drawn even when no passenger is selected.
    loadHeader();
    if (!m_passengerEntity)
        return;
    DataManager dm;
    const AppGlobals &g = AppGlobals::instance();
    const QList<_PsgPreference> history =
        dm.GetPassnegerPreference(g.currentFlightNo(), g.currentFlightType(), m_passengerEntity->ID);
    // Only the first stored entry is used, and only for the two text views; phone, e-mail and
    // picks are not prefilled.
    if (!history.isEmpty()) {
        m_txtSpecRequest->setPlainText(history.first().specialRequests);
        m_txtTaboo->setPlainText(history.first().taboo);
    }
}

UIButton *vakoPrefCollector::categoryButton(int tag) const
{
    // value gives nullptr for a tag outside the list.
    return m_categoryButtons.value(tag);
}

QVariantList vakoPrefCollector::optionsForTag(int tag)
{
    // Options come straight from the code table through PrefRules, so tags 4 and 8 show the same
    // list.
    return PrefRules::optionsOfTag(tag);
}

OptionGridLayout vakoPrefCollector::layoutFor(const QVariantList &options) const
{
    return OptionGrid::preferenceLayout(options);
}

void vakoPrefCollector::picked(int tag, const QString &code)
{
    // Keyed by decimal text to match PrefRules::record; a later pick for the same tag replaces the
    // earlier one.
    m_passengerPref.insert(QString::number(tag), code);
}

void vakoPrefCollector::btnCloseKeyboard(QObject *)
{
    // Only the taboo view loses focus here; touchesBegan clears whichever widget has focus.
    if (m_txtTaboo && m_txtTaboo->hasFocus())
        m_txtTaboo->clearFocus();
}

void vakoPrefCollector::touchesBegan(const QList<QPointF> &)
{
    if (QWidget *focus = formView() ? formView()->focusWidget() : nullptr)
        focus->clearFocus();
}

PrefRules::Inputs vakoPrefCollector::inputs() const
{
    return {m_txtPhoneNo->text(), m_txtEmail->text(), m_txtSpecRequest->toPlainText(), m_txtTaboo->toPlainText()};
}

bool vakoPrefCollector::checkValidation(int which)
{
    // Only page 0 has checks; any other page passes.
    if (which != 0)
        return true;
    return applyCheck(PrefRules::check(inputs()));
}

void vakoPrefCollector::btnBackSave(QObject *)
{
    view();
    if (!checkValidation(0)) {
        // Shows the check's message and saves nothing.
        ProgressHUD::showErrorWithStatus(errorMsg(), 3.0);
        return;
    }
    btnCloseKeyboard();
    // Without a passenger a default entity is used, and its ID becomes the queue key.
    const _PassengerEntity passenger = m_passengerEntity ? *m_passengerEntity : _PassengerEntity();
    FormQueue::saveAndConfirm(QString::fromLatin1(QueueFiles::PassengerPreference),
                              PrefRules::record(passenger, inputs(), m_passengerPref), passenger.ID,
                              QStringLiteral("旅客的偏好信息己记录！"));
}

void vakoPrefCollector::btnBack(QObject *sender)
{
    goBack(sender);
}
