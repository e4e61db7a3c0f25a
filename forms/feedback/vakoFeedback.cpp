#include "forms/feedback/vakoFeedback.h"

#include "forms/common/FormQueue.h"
#include "forms/feedback/FeedbackRules.h"
#include "platform/Clock.h"
#include "platform/seams/PositionFix.h"
#include "platform/ui/UIButton.h"
#include "store/AppGlobals.h"
#include "store/DictManager.h"
#include "sync/DataManager.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>

namespace
{
constexpr int kFixTimeoutMs = 30000;

// A selected preset stands out in yellow.
void setPresetSelected(UIButton *preset, bool selected)
{
    preset->setSelected(selected);
    preset->setBackgroundColor(selected ? QColor(255, 204, 0) : QColor(70, 80, 95));
}
} // namespace

vakoFeedback::vakoFeedback(const QString &nibName, QObject *parent) : ViewController(nibName, parent)
{
    setTitle(QStringLiteral("意见反馈"));
}

void vakoFeedback::loadView()
{
    auto *root = new QScrollArea;
    root->setObjectName(QStringLiteral("Feedback_iPad"));
    root->setFrameShape(QFrame::NoFrame);
    root->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    root->setWidgetResizable(true);
    root->setStyleSheet(QStringLiteral("QScrollArea#Feedback_iPad { background: transparent; }"));
    root->viewport()->setAutoFillBackground(false);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("feedbackView"));
    content->setAttribute(Qt::WA_StyledBackground);
    content->setStyleSheet(QStringLiteral("QWidget#feedbackView { background: rgba(20, 28, 40, 215); }"
                                          "QLabel { color: white; }"));
    content->setMinimumSize(768, 816);
    root->setWidget(content);
    m_content = content;
    setView(root);
    root->resize(logicalSize());
}

void vakoFeedback::viewDidLoad()
{
    auto *title = new QLabel(QStringLiteral("意见反馈"), m_content);
    title->setGeometry(40, 20, 400, 36);
    QFont titleFont = title->font();
    titleFont.setPixelSize(26);
    titleFont.setBold(true);
    title->setFont(titleFont);
    auto *hint = new QLabel(QStringLiteral("点选常见问题或直接输入，保存后随离线记录一起提交。"), m_content);
    hint->setGeometry(40, 62, 900, 26);

    m_presetView = new QWidget(m_content);
    m_presetView->setObjectName(QStringLiteral("presetView"));
    m_presetView->setGeometry(40, 100, 940, 130);
    const QStringList titles = FeedbackRules::presetTitles();
    for (int i = 0; i < titles.size(); ++i) {
        auto *b = new UIButton(m_presetView);
        b->setObjectName(QStringLiteral("preset%1").arg(i + 1));
        b->setGeometry((i % 4) * 235, (i / 4) * 65, 220, 50);
        b->setTag(i + 1);
        b->setTitle(titles.at(i));
        b->setTitleColor(Qt::white);
        b->setTitleColor(Qt::black, UIButton::Selected);
        setPresetSelected(b, false);
        QFont font = b->font();
        font.setPixelSize(17);
        b->setTitleFont(font);
        connect(b, &QAbstractButton::clicked, this, [this, b] { addPreset(b); });
    }
    // Every direct subview of the preset view is rounded.
    for (auto *b : m_presetView->findChildren<UIButton *>(Qt::FindDirectChildrenOnly))
        b->setCornerRadius(5);

    m_feedbackText = new QPlainTextEdit(m_content);
    m_feedbackText->setObjectName(QStringLiteral("feedbackText"));
    m_feedbackText->setGeometry(40, 245, 940, 360);
    m_feedbackText->setStyleSheet(QStringLiteral("QPlainTextEdit { background: white; color: black; "
                                                 "border: 1px solid grey; font-size: 17px; }"));

    auto *clear = new UIButton(m_content);
    clear->setObjectName(QStringLiteral("btnClear"));
    clear->setGeometry(40, 630, 180, 50);
    clear->setTitle(QStringLiteral("清空"));
    clear->setTitleColor(Qt::white);
    clear->setBackgroundColor(QColor(90, 90, 100));
    clear->setCornerRadius(5);
    QFont buttonFont = clear->font();
    buttonFont.setPixelSize(18);
    clear->setTitleFont(buttonFont);
    connect(clear, &QAbstractButton::clicked, this, [this] { clearAll(); });
    auto *save = new UIButton(m_content);
    save->setObjectName(QStringLiteral("btnSave"));
    save->setGeometry(800, 630, 180, 50);
    save->setTitle(QStringLiteral("保存"));
    save->setTitleColor(Qt::white);
    save->setBackgroundColor(QColor(0, 122, 255));
    save->setCornerRadius(5);
    save->setTitleFont(buttonFont);
    connect(save, &QAbstractButton::clicked, this, [this] { saveFeedback(); });
}

void vakoFeedback::viewWillAppear(bool)
{
    startGPSUpdates();
}

void vakoFeedback::touchesBegan(const QList<QPointF> &)
{
    if (m_feedbackText && m_feedbackText->hasFocus())
        m_feedbackText->clearFocus();
}

UIButton *vakoFeedback::presetButton(int tag) const
{
    return m_presetView ? m_presetView->findChild<UIButton *>(QStringLiteral("preset%1").arg(tag)) : nullptr;
}

QString vakoFeedback::getTemplete(UIButton *preset) const
{
    const AppGlobals &g = AppGlobals::instance();
    FeedbackRules::FlightContext context;
    context.flightNo = g.currentFlightNo();
    if (!context.flightNo.isEmpty()) {
        DataManager dm;
        context.dayKey = dm.GetDateStringByFlightType();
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
    if (preset->isSelected()) {
        setPresetSelected(preset, false);
        m_feedbackText->setPlainText(FeedbackRules::toggled(m_feedbackText->toPlainText(), text, false));
    } else {
        setPresetSelected(preset, true);
        m_feedbackType = preset->tag();
        m_feedbackText->setPlainText(FeedbackRules::toggled(m_feedbackText->toPlainText(), text, true));
    }
}

void vakoFeedback::clearAll(QObject *)
{
    for (auto *b : m_presetView->findChildren<UIButton *>(Qt::FindDirectChildrenOnly))
        setPresetSelected(b, false);
    m_feedbackText->clear();
    m_feedbackType = 0;
}

void vakoFeedback::startGPSUpdates()
{
    if (AppGlobals::instance().offlineMode() || m_fixPending)
        return;
    m_fixPending = true;
    QPointer<vakoFeedback> self(this);
    PositionFix::instance()->requestFix(kFixTimeoutMs, [self](std::optional<QGeoCoordinate> fix) {
        if (!self)
            return;
        self->m_fixPending = false;
        // A failed request keeps the last fix received.
        if (fix && fix->isValid())
            self->m_currentLocation = fix;
    });
}

void vakoFeedback::saveFeedback(QObject *)
{
    view();
    const QDateTime now = Clock::currentDateTime();
    FormQueue::saveAndConfirm(QString::fromLatin1(QueueFiles::Feedback),
                              FeedbackRules::record(m_feedbackType, m_feedbackText->toPlainText(), now,
                                                    AppGlobals::instance().currentFlightNo(), m_currentLocation),
                              FeedbackRules::key(now), QStringLiteral("反馈信息己记录！"));
}
