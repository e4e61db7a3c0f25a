/*
 * Builds and drives the synchronisation's progress screen. loadView lays out fixed-geometry
 * widgets on a black root, and viewDidLoad starts the spinner, takes the monotonic start time and
 * sets the background picture from the settings. Each reloadProcess sets the percentage and its
 * ceiling from SyncProgress, stores the seconds so far as the last synchronisation's duration and
 * starts the one-second timer if it is idle. Each tick then redraws the seconds and may raise the
 * percentage by one. Cancel pops the screen and switches the main frame's tab and view.
 */
#include "shell/sync/vakoLoadingVC.h"

#include "platform/ui/SelectionDragEnds.h"
#include "shell/sync/SyncProgress.h"

#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "platform/frame/MainFrameServices.h"
#include "platform/ui/Images.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "shell/frame/MainFrameRules.h"
#include "store/AppGlobals.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QRandomGenerator>
#include <QTextEdit>

#include <limits>

vakoLoadingVC::vakoLoadingVC(const QString &nibName, QObject *parent)
    : ViewController(nibName, parent), m_random([] { return QRandomGenerator::global()->generate(); })
{
    // One tick a second; only reloadProcess starts the timer, and viewDidDisappear stops it.
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &vakoLoadingVC::onInterval);
}

vakoLoadingVC::~vakoLoadingVC() = default;

void vakoLoadingVC::loadView()
{
    auto *root = new QWidget;
    root->setObjectName(nibName());
    root->resize(logicalSize());
    root->setAutoFillBackground(true);
    QPalette pal = root->palette();
    pal.setColor(QPalette::Window, Qt::black);
    root->setPalette(pal);

    m_imgBackground = new UIImageView(root);
    m_imgBackground->setObjectName(QStringLiteral("imgBackground"));
    m_imgBackground->setContentMode(UIImageView::ContentMode::ScaleAspectFill);
    m_imgBackground->setGeometry(root->rect());

    auto *panel = new QWidget(root);
    panel->setObjectName(QStringLiteral("panel"));
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QStringLiteral("QWidget#panel { background: rgba(255, 255, 255, 200); border-radius: 12px; }"));
    panel->setGeometry(212, 84, 600, 600);

    // The spinner's white spokes need a dark disc on the light panel.
    auto *disc = new QWidget(panel);
    disc->setObjectName(QStringLiteral("spinnerDisc"));
    disc->setAttribute(Qt::WA_StyledBackground);
    disc->setStyleSheet(QStringLiteral("QWidget#spinnerDisc { background: rgba(40, 40, 40, 210); border-radius: 60px; }"));
    disc->setGeometry(240, 20, 120, 120);

    m_imageRotator = new UIImageView(panel);
    m_imageRotator->setObjectName(QStringLiteral("imageRotator"));
    m_imageRotator->setContentMode(UIImageView::ContentMode::ScaleAspectFit);
    m_imageRotator->setGeometry(250, 30, 100, 100);

    m_lblProcess = new QLabel(panel);
    m_lblProcess->setObjectName(QStringLiteral("lblProcess"));
    m_lblProcess->setAlignment(Qt::AlignCenter);
    // Same frame as the spinner, so the percentage sits in the middle of the turning image on its
    // dark disc.
    m_lblProcess->setGeometry(250, 30, 100, 100);
    m_lblProcess->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    QFont pf = m_lblProcess->font();
    pf.setPixelSize(30);
    pf.setBold(true);
    m_lblProcess->setFont(pf);

    m_lblMsg = new QLabel(panel);
    m_lblMsg->setObjectName(QStringLiteral("lblMsg"));
    m_lblMsg->setAlignment(Qt::AlignCenter);
    m_lblMsg->setGeometry(50, 140, 500, 32);
    m_lblMsg->setStyleSheet(QStringLiteral("color: rgb(30, 30, 30); background: transparent;"));
    QFont mf = m_lblMsg->font();
    mf.setPixelSize(18);
    m_lblMsg->setFont(mf);

    m_txtDetail = new SelectionDragEnds<QTextEdit>(panel);
    m_txtDetail->setObjectName(QStringLiteral("txtDetail"));
    m_txtDetail->setReadOnly(true);
    m_txtDetail->setGeometry(40, 184, 520, 330);
    m_txtDetail->setStyleSheet(QStringLiteral("QTextEdit { background: transparent; color: rgb(40, 40, 40); "
                                              "border: none; }"));
    // With the viewport not filling itself, the transparent style lets the panel show behind the
    // log.
    m_txtDetail->viewport()->setAutoFillBackground(false);
    QFont df = m_txtDetail->font();
    df.setPixelSize(15);
    m_txtDetail->setFont(df);

    m_btnCancel = new UIButton(panel);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_btnCancel->setTitle(QStringLiteral("取消"));
    m_btnCancel->setTitleColor(Qt::white);
    m_btnCancel->setTitleColor(QColor(255, 255, 255, 120), UIButton::Highlighted);
    m_btnCancel->setBackgroundColor(QColor(200, 60, 40));
    m_btnCancel->setCornerRadius(8);
    QFont bf = m_btnCancel->font();
    bf.setPixelSize(18);
    m_btnCancel->setTitleFont(bf);
    m_btnCancel->setGeometry(230, 534, 140, 44);
    connect(m_btnCancel, &QAbstractButton::clicked, this, [this] { cancel(m_btnCancel); });

    setView(root);
}

void vakoLoadingVC::viewDidLoad()
{
    animateLoading();
    // The whole synchronisation is timed from here, by a clock that a change of the time of day leaves
    // alone; counting whole seconds within each step would lose every step's fraction.
    m_startedMs = Clock::instance()->monotonicMs();
    // Back to the floor that secondsSoFar keeps, for the time before the first update.
    m_timeCost = 1;
    auto *shadow = new QGraphicsDropShadowEffect(m_txtDetail);
    shadow->setColor(Qt::white);
    shadow->setOffset(0, 1);
    shadow->setBlurRadius(1);
    m_txtDetail->setGraphicsEffect(shadow);
    // The setting is stored as text; text that does not parse as a number gives index 0.
    const qint64 index = UserDefaults::standardUserDefaults().stringForKey(QStringLiteral("settings_background_pic")).toLongLong();
    m_imgBackground->setImage(Images::imageNamed(MainFrameRules::backgroundPicture(index)));
}

void vakoLoadingVC::viewDidDisappear(bool animated)
{
    Q_UNUSED(animated);
    // The counter only runs while the screen is shown.
    m_timer.stop();
}

void vakoLoadingVC::animateLoading()
{
    QList<QImage> frames;
    for (int i = 1; i <= 12; ++i) {
        // The two-digit pad after the fixed l0 gives l001.png to l012.png; a frame that does not
        // load is skipped, so the animation may have fewer than twelve.
        const QImage frame = Images::imageNamed(QStringLiteral("l0%1.png").arg(i, 2, 10, QLatin1Char('0')));
        if (!frame.isNull())
            frames.append(frame);
    }
    m_imageRotator->setAnimationImages(frames);
    m_imageRotator->setAnimationDuration(2.0);
    m_imageRotator->setAnimationRepeatCount(0);
    m_imageRotator->startAnimating();
}

void vakoLoadingVC::setDetailText(const QString &text)
{
    // view() is touched first so the widgets that loadView creates exist before use; reloadProcess
    // and onInterval do the same.
    view();
    m_txtDetail->setPlainText(text);
}

void vakoLoadingVC::reloadProcess(int completed, int count)
{
    const std::optional<SyncProgress::Estimate> e = SyncProgress::estimate(completed, count);
    // With no estimate nothing changes: not the figures, not the last-sync seconds and not the
    // timer.
    if (!e)
        return;
    view();
    m_currentPercentage = unsigned(e->current);
    m_nextPercentage = unsigned(e->next);
    m_lblProcess->setText(QString::number(m_currentPercentage));
    m_timeCost = secondsSoFar();
    // secondsSoFar is capped at the largest int, so the cast keeps the value.
    AppGlobals::instance().setLastSyncSeconds(int(m_timeCost));
    // Restarting the tick at every step would hold the seconds text still while steps end more often than
    // once a second.
    if (!m_timer.isActive())
        m_timer.start();
}

unsigned int vakoLoadingVC::secondsSoFar() const
{
    // A clock reading below the start counts as no time.
    const qint64 ms = qMax<qint64>(0, Clock::instance()->monotonicMs() - m_startedMs);
    // Rounded to the nearest second: 1499 ms gives 1 and 1500 ms gives 2, and anything under 500
    // ms is raised to 1.
    return unsigned(qBound(qint64(1), (ms + 500) / 1000, qint64(std::numeric_limits<int>::max())));
}

void vakoLoadingVC::onInterval()
{
    view();
    m_timeCost = secondsSoFar();
    m_lblMsg->setText(QStringLiteral("正在加载，请稍等... %1s").arg(m_timeCost));
    // With current 20 and ceiling 100, a draw of 4 gives 21 and a draw of 2 keeps 20; at the
    // ceiling the figure stays put. The next reloadProcess may set it back below where it crept.
    m_currentPercentage = unsigned(SyncProgress::creep(int(m_currentPercentage), int(m_nextPercentage), m_random()));
    m_lblProcess->setText(QString::number(m_currentPercentage));
}

void vakoLoadingVC::cancel(QObject *sender)
{
    Q_UNUSED(sender);
    // Without a main frame the tap does nothing.
    MainFrameServices *frame = m_mainFrameDelegate;
    if (!frame)
        return;
    // The screen is popped before the tab and view are switched; nothing here touches the
    // synchronisation.
    frame->popCurrentView();
    if (TabBarController *tabs = frame->subMenuTabCntlr())
        tabs->setSelectedIndex(1);
    frame->switchView(16);
}
