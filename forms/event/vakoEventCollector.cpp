/*
 * Builds and drives the service-event form. viewDidLoad lays out the header, the four category
 * buttons and the description, then clears the picks. Each grid pick lands in m_eventCache under
 * the category tag's decimal text. Saving runs the check, and only on success builds the record
 * from the cached picks and the description and queues it under the passenger's ID.
 */
#include "forms/event/vakoEventCollector.h"

#include "forms/common/FormQueue.h"
#include "forms/event/EventRules.h"
#include "platform/Clock.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UITextView.h"
#include "store/AppGlobals.h"
#include "store/DictManager.h"
#include "store/records/PassengerEntity.h"

#include <QLabel>

namespace
{
struct CategoryButton {
    const char *outlet;
    const char *caption;
};

// Index = tag.
constexpr CategoryButton kButtons[4] = {
    {"btnEventType", "事件类型"},
    {"btnEventSeverity", "严重级别"},
    {"btnEventDate", "事件日期"},
    {"btnEventStatus", "处理状态"},
};
} // namespace

vakoEventCollector::vakoEventCollector(const QString &nibName, QObject *parent) : OptionGridForm(nibName, parent)
{
    setTitle(QStringLiteral("服务事件"));
}

void vakoEventCollector::viewDidLoad()
{
    // Kept for saving; the header is read from the same selection a few steps below.
    m_passengerEntity = AppGlobals::instance().selectedPassenger();

    addLabel(QStringLiteral("旅客服务事件记录"), QRect(40, 20, 400, 36), 26, true);
    m_lblPassengerName = addLabel(QString(), QRect(40, 64, 520, 30), 20);
    m_lblPassengerName->setObjectName(QStringLiteral("lblPassengerName"));
    m_lblSeatNo = addLabel(QString(), QRect(580, 64, 150, 30), 20, true);
    m_lblSeatNo->setObjectName(QStringLiteral("lblSeatNo"));

    for (int tag = 0; tag < 4; ++tag) {
        // Tags fill two columns and two rows: tag 3 sits at x 500, y 176, with its label 12 below
        // the row top and its button 95 to the right.
        const int x = 40 + (tag % 2) * 460;
        const int y = 112 + (tag / 2) * 64;
        addLabel(QString::fromUtf8(kButtons[tag].caption), QRect(x, y + 12, 90, 26));
        m_categoryButtons << addCategoryButton(QString::fromLatin1(kButtons[tag].outlet), tag, QStringLiteral("请选择"),
                                               QRect(x + 95, y, 240, 50));
    }
    addLabel(QStringLiteral("事件说明"), QRect(40, 256, 90, 26));
    m_txtEventDescription = addTextView(QStringLiteral("txtEventDescription"), QRect(135, 252, 810, 220));

    auto *back = addActionButton(QStringLiteral("btnBack"), QStringLiteral("返回"), QRect(135, 500, 180, 50),
                                 QColor(90, 90, 100));
    connect(back, &QAbstractButton::clicked, this, [this, back] { btnBack(back); });
    auto *save = addActionButton(QStringLiteral("btnSave"), QStringLiteral("保存"), QRect(765, 500, 180, 50),
                                 QColor(0, 122, 255));
    connect(save, &QAbstractButton::clicked, this, [this, save] { btnSave(save); });

    resetTextFields();
    loadPassengerInfo();
    // A reloaded view starts with no picks.
    m_eventCache.clear();
}

void vakoEventCollector::loadPassengerInfo()
{
    loadHeader();
}

UIButton *vakoEventCollector::categoryButton(int tag) const
{
    // A tag out of range gives nullptr.
    return m_categoryButtons.value(tag);
}

QVariantList vakoEventCollector::optionsForTag(int tag)
{
    // The day options carry the moment the grid opens.
    m_eventOptions = EventRules::optionsOfTag(tag, Clock::currentDateTime());
    // The list stays in m_eventOptions, so eventOptions() reports the open grid's options until a
    // pick clears them.
    return m_eventOptions;
}

OptionGridLayout vakoEventCollector::layoutFor(const QVariantList &options) const
{
    return OptionGrid::eventLayout(options);
}

void vakoEventCollector::picked(int tag, const QString &code)
{
    // A second pick in the same category replaces the first.
    m_eventCache.insert(QString::number(tag), code);
    m_eventOptions.clear();
}

void vakoEventCollector::closeKeyboard()
{
    if (m_txtEventDescription && m_txtEventDescription->hasFocus())
        m_txtEventDescription->clearFocus();
}

bool vakoEventCollector::checkValidation(int which)
{
    if (which != 0)
        return true;
    // A day counts as picked once tag 2 has an entry in the cache.
    return applyCheck(EventRules::check(m_txtEventDescription->toPlainText(),
                                        m_eventCache.contains(QString::number(EventRules::kDayTag))));
}

void vakoEventCollector::btnSave(QObject *)
{
    view();
    if (!checkValidation(0)) {
        // A failed save shows the message for 3 s and queues nothing.
        ProgressHUD::showErrorWithStatus(errorMsg(), 3.0);
        return;
    }
    closeKeyboard();
    // With no selected passenger, a default-constructed one fills the record.
    const _PassengerEntity passenger = m_passengerEntity ? *m_passengerEntity : _PassengerEntity();
    FormQueue::saveAndConfirm(
        QString::fromLatin1(QueueFiles::ServiceEventRecords),
        EventRules::record(passenger, m_eventCache, m_txtEventDescription->toPlainText(), Clock::currentDateTime()),
        passenger.ID, QStringLiteral("旅客的服务事件己记录！"));
}

void vakoEventCollector::btnBack(QObject *sender)
{
    goBack(sender);
}
