/*
 * Builds the crew feedback screen: a grid of preset buttons from FeedbackRules, a free-text view,
 * and clear and save buttons, all laid out in a scrolling root. Clicking a preset toggles its
 * selection and adds or removes that preset's text, which is computed from the current flight,
 * day, passenger counts and last sync; the last preset turned on becomes the feedback type. Each
 * appearance asks PositionFix for one fix unless the app is offline or a request is already
 * waiting, and a valid result is kept as the current location. Saving hands the type, text, time,
 * flight number and location to FormQueue under a key made from the same time.
 */
#include "forms/feedback/vakoFeedback.h"

#include "forms/common/FormQueue.h"
#include "forms/common/FormWidgets.h"
#include "forms/feedback/FeedbackRules.h"
#include "platform/Clock.h"
#include "platform/seams/PositionFix.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UITextView.h"
#include "store/AppGlobals.h"
#include "store/DictManager.h"
#include "sync/DataManager.h"

#include <QLabel>
#include <QScrollArea>

namespace
{
// Passed to PositionFix as the wait for one fix, 30 000 ms.
constexpr int kFixTimeoutMs = 30000;

// A selected preset stands out in yellow.
void setPresetSelected(UIButton *preset, bool selected)
{
    preset->setSelected(selected);
    // Selection drives both the button's selected state and its background, so the two stay in
    // step. viewDidLoad gives the selected state a black title, which shows on the yellow
    // background.
    preset->setBackgroundColor(selected ? QColor(255, 204, 0) : QColor(70, 80, 95));
}
} // namespace

vakoFeedback::vakoFeedback(const QString &nibName, QObject *parent) : ViewController(nibName, parent)
{
    setTitle(QStringLiteral("意见反馈"));
}

void vakoFeedback::loadView()
{
    QWidget *content = nullptr;
    setView(FormWidgets::scrollingRoot(QStringLiteral("Feedback_iPad"), QStringLiteral("feedbackView"), QSize(768, 816),
                                       &content));
    // Kept so viewDidLoad can place its labels and widgets in the scrolling content rather than in
    // the root view.
    m_content = content;
}

void vakoFeedback::viewDidLoad()
{
    FormWidgets::label(m_content, QStringLiteral("意见反馈"), QRect(40, 20, 400, 36), 26, true);
    FormWidgets::label(m_content, QStringLiteral("点选常见问题或直接输入，保存后随离线记录一起提交。"),
                       QRect(40, 62, 900, 26), 15);

    m_presetView = new QWidget(m_content);
    m_presetView->setObjectName(QStringLiteral("presetView"));
    m_presetView->setGeometry(40, 100, 940, 130);
    const QStringList titles = FeedbackRules::presetTitles();
    for (int i = 0; i < titles.size(); ++i) {
        auto *b = new UIButton(m_presetView);
        b->setObjectName(QStringLiteral("preset%1").arg(i + 1));
        // Four buttons per row, 235 px apart across and 65 px apart down: preset index 5 lands in
        // column 1, row 1, at (235, 65).
        b->setGeometry((i % 4) * 235, (i / 4) * 65, 220, 50);
        // Tags start at 1 and match the object-name suffix, so presetButton(tag) finds a button by
        // its tag, and 0 is free to mean no type.
        b->setTag(i + 1);
        b->setTitle(titles.at(i));
        b->setTitleColor(Qt::white);
        b->setTitleColor(Qt::black, UIButton::Selected);
        setPresetSelected(b, false);
        QFont font = b->font();
        font.setPixelSize(17);
        b->setTitleFont(font);
        // The button is captured so addPreset can read its title, tag and selection.
        connect(b, &QAbstractButton::clicked, this, [this, b] { addPreset(b); });
    }
    // Every direct subview of the preset view is rounded.
    for (auto *b : m_presetView->findChildren<UIButton *>(Qt::FindDirectChildrenOnly))
        b->setCornerRadius(5);

    m_feedbackText = new UITextView(m_content);
    m_feedbackText->setObjectName(QStringLiteral("feedbackText"));
    m_feedbackText->setGeometry(40, 245, 940, 280);
    m_feedbackText->setStyleSheet(QStringLiteral("QPlainTextEdit { background: white; color: black; "
                                                 "border: 1px solid grey; font-size: 17px; }"));

    auto *clear = FormWidgets::actionButton(m_content, QStringLiteral("btnClear"), QStringLiteral("清空"),
                                            QRect(40, 545, 180, 50), QColor(90, 90, 100));
    connect(clear, &QAbstractButton::clicked, this, [this] { clearAll(); });
    auto *save = FormWidgets::actionButton(m_content, QStringLiteral("btnSave"), QStringLiteral("保存"),
                                           QRect(800, 545, 180, 50), QColor(0, 122, 255));
    connect(save, &QAbstractButton::clicked, this, [this] { saveFeedback(); });
}

void vakoFeedback::viewWillAppear(bool)
{
    startGPSUpdates();
}

void vakoFeedback::touchesBegan(const QList<QPointF> &)
{
    // Tapping outside the text view hides its keyboard by dropping focus.
    if (m_feedbackText && m_feedbackText->hasFocus())
        m_feedbackText->clearFocus();
}

UIButton *vakoFeedback::presetButton(int tag) const
{
    // Looks the button up by the object name given in viewDidLoad; returns null before the view is
    // built or for a tag with no preset.
    return m_presetView ? m_presetView->findChild<UIButton *>(QStringLiteral("preset%1").arg(tag)) : nullptr;
}

QString vakoFeedback::getTemplete(UIButton *preset) const
{
    const AppGlobals &g = AppGlobals::instance();
    FeedbackRules::FlightContext context;
    context.flightNo = g.currentFlightNo();
    // Without a current flight the context keeps its defaults, and only the preset title drives
    // the text.
    if (!context.flightNo.isEmpty()) {
        DataManager dm;
        context.dayKey = dm.GetDateStringByFlightType();
        // Passenger counts are fetched only for the passenger-list preset, so the other presets
        // make no count query.
        if (preset->currentTitle() == QStringLiteral("旅客名单有误差"))
            context.counts = dm.GetPassnegerNumber(context.flightNo, g.currentFlightType());
        context.lastSyncSeconds = g.lastSyncSeconds();
    }
    return FeedbackRules::presetText(preset->titleForState(UIButton::Normal), context);
}

void vakoFeedback::addPreset(UIButton *preset)
{
    if (!preset)
        return;
    const QString text = getTemplete(preset);
    // Both branches pass the current text and the freshly computed template to
    // FeedbackRules::toggled, with false when turning off and true when turning on, and replace
    // the whole text with its result.
    if (preset->isSelected()) {
        setPresetSelected(preset, false);
        m_feedbackText->setPlainText(FeedbackRules::toggled(m_feedbackText->toPlainText(), text, false));
    } else {
        setPresetSelected(preset, true);
        // Only turning a preset on sets the type, so after a deselect the type stays at the last
        // preset turned on until clearAll.
        m_feedbackType = preset->tag();
        m_feedbackText->setPlainText(FeedbackRules::toggled(m_feedbackText->toPlainText(), text, true));
    }
}

void vakoFeedback::clearAll(QObject *)
{
    for (auto *b : m_presetView->findChildren<UIButton *>(Qt::FindDirectChildrenOnly))
        setPresetSelected(b, false);
    m_feedbackText->clear();
    // 0 is the type when no preset is chosen.
    m_feedbackType = 0;
}

void vakoFeedback::startGPSUpdates()
{
    // A second call while a request is out does nothing, so repeated appearances never stack
    // requests.
    if (AppGlobals::instance().offlineMode() || m_fixPending)
        return;
    m_fixPending = true;
    // The callback may arrive after the screen is gone; the guarded pointer makes it a no-op then.
    QPointer<vakoFeedback> self(this);
    PositionFix::instance()->requestFix(kFixTimeoutMs, [self](std::optional<QGeoCoordinate> fix) {
        if (!self)
            return;
        // Cleared before the result is checked, so a failed fix still lets the next appearance ask
        // again.
        self->m_fixPending = false;
        // A failed request keeps the last fix received.
        if (fix && fix->isValid())
            self->m_currentLocation = fix;
    });
}

void vakoFeedback::saveFeedback(QObject *)
{
    view();
    // One timestamp feeds both the record and its queue key.
    const QDateTime now = Clock::currentDateTime();
    FormQueue::saveAndConfirm(QString::fromLatin1(QueueFiles::Feedback),
                              FeedbackRules::record(m_feedbackType, m_feedbackText->toPlainText(), now,
                                                    AppGlobals::instance().currentFlightNo(), m_currentLocation),
                              FeedbackRules::key(now), QStringLiteral("反馈信息己记录！"));
}
