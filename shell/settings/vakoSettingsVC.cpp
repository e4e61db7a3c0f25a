/*
 * Builds the settings popup in code and binds it to the user defaults and the main frame. loadView
 * creates the widgets and wires each button to its action. viewDidLoad, which needs those widgets,
 * then takes the shared defaults and fills the view from them, from the settings bundle and from
 * the main frame. Each action writes straight to the defaults or calls the main frame, the app
 * delegate or a platform service. The connection test blocks on the main frame's check and shows
 * its marks one second later.
 */
#include "shell/settings/vakoSettingsVC.h"

#include "platform/ui/SelectionDragEnds.h"
#include "shell/settings/ActivityIndicatorView.h"
#include "store/AppGlobals.h"
#include "platform/Logging.h"
#include "shell/settings/OrbiskAccount.h"
#include "shell/settings/SettingsRules.h"
#include "platform/UserDefaults.h"
#include "shell/settings/ViewAlpha.h"
#include "shell/app/vakoAppDelegate.h"
#include "platform/seams/IconBadge.h"
#include "platform/seams/NetworkStatus.h"
#include "platform/seams/UrlOpener.h"
#include "platform/ui/Images.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UISegmentedControl.h"
#include "platform/ui/UISwitch.h"
#include "platform/widgets/UIAlertViewBlock.h"

#include <QFont>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace
{

// A function-local static holds the override for the whole process and starts empty; an empty
// value means the bundled resource is used.
QString &bundlePathOverride()
{
    static QString path;
    return path;
}

// Every popup button gets this look. Callers pass a colour only for the close, maintenance and
// install buttons.
UIButton *makeButton(const QString &title, QWidget *parent, const QColor &colour = QColor(0, 122, 255))
{
    auto *b = new UIButton(parent);
    b->setTitle(title);
    b->setTitleColor(Qt::white);
    b->setBackgroundColor(colour);
    b->setMinimumHeight(36);
    b->setMinimumWidth(110);
    // The size of the labels around it: the platform's default reads too small at arm's length.
    QFont f = b->font();
    f.setPixelSize(15);
    b->setTitleFont(f);
    return b;
}

QLabel *sectionLabel(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("color: #9fb4d0; font-size: 13px; font-weight: bold;"));
    return l;
}

// The background picture titles of the layout, used when the settings page cannot be read.
QStringList layoutBackgroundTitles()
{
    // These eight titles fill the chooser until viewDidLoad replaces them with the bundle's list.
    // They remain when the bundle or its list cannot be read.
    return {QStringLiteral("蓝天"), QStringLiteral("薄雾"), QStringLiteral("花语"), QStringLiteral("山水"),
            QStringLiteral("星空"), QStringLiteral("假日"), QStringLiteral("朦胧"), QStringLiteral("晨露")};
}

} // namespace

vakoSettingsVC::vakoSettingsVC(const QString &nibName, QObject *parent) : ViewController(nibName, parent)
{
    setTitle(QStringLiteral("系统设置"));
}

vakoSettingsVC::~vakoSettingsVC() = default;

QString vakoSettingsVC::settingsBundlePath()
{
    const QString &path = bundlePathOverride();
    // Setting an empty path through setSettingsBundlePath brings back the resource path.
    return path.isEmpty() ? QStringLiteral(":/Settings.bundle") : path;
}

void vakoSettingsVC::setSettingsBundlePath(const QString &path)
{
    bundlePathOverride() = path;
}

void vakoSettingsVC::loadView()
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("Settings"));
    w->setFixedSize(640, 600);
    w->setAttribute(Qt::WA_StyledBackground);
    w->setStyleSheet(QStringLiteral(
        "QWidget#Settings { background: rgb(28, 32, 40); border-radius: 5px; }"
        "QLabel { color: white; font-size: 15px; }"
        "QLineEdit { background: white; color: black; border-radius: 5px; padding: 4px 8px; font-size: 15px; }"
        "QTextEdit { background: rgba(255, 255, 255, 30); color: white; border: none; border-radius: 5px; }"));

    auto *root = new QVBoxLayout(w);
    root->setContentsMargins(24, 16, 24, 20);
    root->setSpacing(8);

    auto *header = new QHBoxLayout;
    auto *title = new QLabel(QStringLiteral("系统设置"), w);
    title->setStyleSheet(QStringLiteral("font-size: 22px; font-weight: bold;"));
    auto *close = makeButton(QStringLiteral("关闭"), w, QColor(90, 90, 100));
    close->setObjectName(QStringLiteral("btnQuit"));
    close->setCornerRadius(5);
    connect(close, &QAbstractButton::clicked, this, [this] { quit(); });
    header->addWidget(title);
    header->addStretch();
    header->addWidget(close);
    root->addLayout(header);

    root->addWidget(sectionLabel(QStringLiteral("背景图片"), w));
    m_bgSwitchSegment = new UISegmentedControl(layoutBackgroundTitles(), w);
    m_bgSwitchSegment->setObjectName(QStringLiteral("bgSwitchSegment"));
    // Index 0 stays selected until viewDidLoad applies the stored choice, and only when the
    // bundle's titles were read.
    m_bgSwitchSegment->setSelectedSegmentIndex(0);
    root->addWidget(m_bgSwitchSegment);

    root->addWidget(sectionLabel(QStringLiteral("Orbisk账户"), w));
    auto *account = new QGridLayout;
    m_orbiskUser = new QLineEdit(w);
    m_orbiskUser->setObjectName(QStringLiteral("orbiskUser"));
    m_orbiskUser->setPlaceholderText(QStringLiteral("工号"));
    m_orbiskPass = new QLineEdit(w);
    m_orbiskPass->setObjectName(QStringLiteral("orbiskPass"));
    m_orbiskPass->setPlaceholderText(QStringLiteral("密码"));
    // The password never shows in clear and cannot be copied out of the field.
    m_orbiskPass->setEchoMode(QLineEdit::Password);
    // These hints ask the input method not to predict the typed text or keep it in its own
    // storage.
    m_orbiskPass->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    m_swtRememberAccount = new UISwitch(w);
    m_swtRememberAccount->setObjectName(QStringLiteral("swtRememberAccount"));
    // Auto sign-in shows as on unless a stored switch value overrides it in viewDidLoad.
    m_swtRememberAccount->setOn(true);
    m_btnSaveAccount = makeButton(QStringLiteral("保存账户"), w);
    m_btnSaveAccount->setObjectName(QStringLiteral("btnSaveAccount"));
    connect(m_btnSaveAccount, &QAbstractButton::clicked, this, [this] { saveOrbiskAccount(); });
    account->addWidget(m_orbiskUser, 0, 0);
    account->addWidget(m_orbiskPass, 0, 1);
    auto *remember = new QHBoxLayout;
    remember->addWidget(new QLabel(QStringLiteral("自动登录"), w));
    remember->addWidget(m_swtRememberAccount);
    remember->addStretch();
    account->addLayout(remember, 1, 0);
    account->addWidget(m_btnSaveAccount, 1, 1, Qt::AlignRight);
    root->addLayout(account);

    root->addWidget(sectionLabel(QStringLiteral("服务器连接"), w));
    auto *conn = new QHBoxLayout;
    conn->addWidget(new QLabel(QStringLiteral("当前网络："), w));
    m_connStatusText = new QLabel(w);
    m_connStatusText->setObjectName(QStringLiteral("connStatusText"));
    m_connStatusText->setMinimumWidth(70);
    conn->addWidget(m_connStatusText);
    m_btnConnTest = makeButton(QStringLiteral("连接测试"), w);
    m_btnConnTest->setObjectName(QStringLiteral("btnConnTest"));
    connect(m_btnConnTest, &QAbstractButton::clicked, this, [this] { serverTest(); });
    conn->addWidget(m_btnConnTest);
    m_loadingIcon = new ActivityIndicatorView(w);
    m_loadingIcon->setObjectName(QStringLiteral("loadingIcon"));
    m_loadingIcon->setFixedSize(28, 28);
    conn->addWidget(m_loadingIcon);
    conn->addStretch();
    // The marks go into m_marks in the order network, server, data. connectionMarks, showMarks and
    // markName use the same index order.
    static const char *const captions[] = {"网络", "服务器", "数据"};
    static const char *const names[] = {"imgConn", "imgServer", "imgPax"};
    for (int i = 0; i < 3; ++i) {
        conn->addWidget(new QLabel(QString::fromUtf8(captions[i]), w));
        auto *mark = new UIImageView(w);
        mark->setObjectName(QString::fromLatin1(names[i]));
        mark->setContentMode(UIImageView::ContentMode::ScaleAspectFit);
        mark->setFixedSize(26, 26);
        m_marks[i] = mark;
        conn->addWidget(mark);
    }
    root->addLayout(conn);
    // The notice shows the message returned by the main frame's server check.
    m_txtNotice = new SelectionDragEnds<QTextEdit>(w);
    m_txtNotice->setObjectName(QStringLiteral("txtNotice"));
    m_txtNotice->setReadOnly(true);
    m_txtNotice->setFixedHeight(110);
    root->addWidget(m_txtNotice);

    root->addWidget(sectionLabel(QStringLiteral("系统维护"), w));
    auto *maintenance = new QHBoxLayout;
    m_btnResetDatabase = makeButton(QStringLiteral("重置数据库"), w, QColor(200, 60, 50));
    m_btnResetDatabase->setObjectName(QStringLiteral("btnResetDatabase"));
    connect(m_btnResetDatabase, &QAbstractButton::clicked, this, [this] { resetDatabaseConfirm(); });
    m_btnResetPasscode = makeButton(QStringLiteral("重置密码锁"), w, QColor(90, 90, 100));
    m_btnResetPasscode->setObjectName(QStringLiteral("btnResetPasscode"));
    maintenance->addWidget(m_btnResetDatabase);
    maintenance->addWidget(m_btnResetPasscode);
    maintenance->addStretch();
    root->addLayout(maintenance);

    root->addWidget(sectionLabel(QStringLiteral("版本"), w));
    auto *version = new QHBoxLayout;
    version->addWidget(new QLabel(QStringLiteral("版本号："), w));
    m_currVersionLb = new QLabel(w);
    m_currVersionLb->setObjectName(QStringLiteral("currVersionLb"));
    m_currVersionLb->setMinimumWidth(80);
    version->addWidget(m_currVersionLb);
    m_downLoadAppBt = makeButton(QStringLiteral("安装新版本"), w, QColor(40, 160, 80));
    m_downLoadAppBt->setObjectName(QStringLiteral("downLoadAppBt"));
    connect(m_downLoadAppBt, &QAbstractButton::clicked, this, [this] { downLoadNewApp(); });
    version->addWidget(m_downLoadAppBt);
    m_versionTip = new QLabel(QStringLiteral("已是最新版本"), w);
    m_versionTip->setObjectName(QStringLiteral("versionTip"));
    m_versionTip->setStyleSheet(QStringLiteral("color: #8fd19e;"));
    // Hidden until the version area says the installed version is the newest.
    m_versionTip->setEnabled(false);
    ViewAlpha::set(m_versionTip, 0.0);
    version->addWidget(m_versionTip);
    version->addStretch();
    root->addLayout(version);
    root->addStretch();

    setView(w);
}

void vakoSettingsVC::viewDidLoad()
{
    // The defaults must be set before appVersionSet, which reads them, and before any action runs.
    m_defaults = &UserDefaults::standardUserDefaults();

    appVersionSet();
    // The spinner stays hidden until a connection test starts.
    m_loadingIcon->setHidden(true);
    for (UIButton *b :
         {m_btnSaveAccount.data(), m_btnConnTest.data(), m_btnResetDatabase.data(), m_btnResetPasscode.data()})
        b->setCornerRadius(5);
    m_downLoadAppBt->setCornerRadius(5);

    // Connected before the segments are rebuilt below; the blocker there keeps the rebuild from
    // storing a choice through changeBackground.
    connect(m_bgSwitchSegment, &UISegmentedControl::valueChanged, this, [this] { changeBackground(); });

    const QVariant background = m_defaults->objectForKey(SettingsRules::kBackgroundKey);
    const QString bundle = settingsBundlePath();
    // A missing bundle returns here, so the account fields keep the layout's values and the
    // network text stays empty.
    if (!QFileInfo(bundle).isDir()) {
        qCWarning(lcShell) << "Could not find Settings.bundle";
        return;
    }
    if (const auto titles = SettingsRules::backgroundTitles(bundle)) {
        // Rebuilding the segments must not count as the crew's choice.
        const QSignalBlocker blocker(m_bgSwitchSegment);
        m_bgSwitchSegment->removeAllSegments();
        for (const QString &t : *titles)
            m_bgSwitchSegment->insertSegmentWithTitle(t, m_bgSwitchSegment->numberOfSegments(), false);
        if (background.isValid())
            m_bgSwitchSegment->setSelectedSegmentIndex(background.toString().toInt());
    }

    // The password is filled in only when a user code is stored, and it is decrypted under the
    // code just placed in the field.
    if (m_defaults->hasKey(OrbiskAccount::kUserKey)) {
        m_orbiskUser->setText(m_defaults->stringForKey(OrbiskAccount::kUserKey));
        if (m_defaults->hasKey(OrbiskAccount::kPassKey))
            m_orbiskPass->setText(
                OrbiskAccount::decrypt(m_orbiskUser->text(), m_defaults->stringForKey(OrbiskAccount::kPassKey)));
    }
    if (m_defaults->hasKey(OrbiskAccount::kRememberKey))
        m_swtRememberAccount->setOn(m_defaults->boolForKey(OrbiskAccount::kRememberKey));

    // Without a main frame the status counts as 0, which shows as no network.
    const int status = m_delegate ? m_delegate->getConnectionStatus() : 0;
    m_connStatusText->setText(SettingsRules::connectionStateText(status));
}

void vakoSettingsVC::appVersionSet()
{
    // The installed version is the short version the app was built with. It is shown only when the
    // area has no newer one to name.
    const SettingsRules::VersionArea area = SettingsRules::versionArea(
        m_defaults->objectForKey(SettingsRules::kIsNewKey), m_defaults->objectForKey(SettingsRules::kLatestVersionKey),
        QStringLiteral(VAKO_SHORT_VERSION));
    m_downLoadAppBt->setEnabled(area.updateEnabled);
    ViewAlpha::set(m_downLoadAppBt, area.updateAlpha);
    // The tip changes only when the area sets it; otherwise it stays as loadView or an earlier
    // call left it.
    if (area.tipEnabled)
        m_versionTip->setEnabled(*area.tipEnabled);
    if (area.tipAlpha)
        ViewAlpha::set(m_versionTip, *area.tipAlpha);
    m_currVersionLb->setText(area.versionText);
}

void vakoSettingsVC::changeBackground(QObject *)
{
    // Stores the index in text, for example "2" for the third title, then asks the main frame to
    // reload the background.
    m_defaults->setObject(QString::number(m_bgSwitchSegment->selectedSegmentIndex()), SettingsRules::kBackgroundKey);
    if (m_delegate)
        m_delegate->loadBackground();
    view()->update();
}

void vakoSettingsVC::saveOrbiskAccount(QObject *)
{
    const QString message =
        OrbiskAccount::save(m_orbiskUser->text(), m_orbiskPass->text(), m_swtRememberAccount->isOn());
    // The alert shows save's answer either way; when either field is empty nothing is stored.
    UIAlertView::showAlert(QStringLiteral("orbisk账户设置"), message, QStringLiteral("知道了"));
}

void vakoSettingsVC::serverTest(QObject *)
{
    m_loadingIcon->setHidden(false);
    m_loadingIcon->startAnimating();
    // repaint draws the spinner at once, because the blocking check below keeps the event loop
    // from painting until it returns.
    m_loadingIcon->repaint();
    // The check blocks until the web service has answered its test.
    const ServerCheckResult result = m_delegate ? m_delegate->checkServer() : ServerCheckResult{};
    m_txtNotice->setPlainText(result.message);
    // The code is copied into the timer because the result is local. The timer is bound to this
    // object, so the marks appear one second after the check only while the popup still exists.
    const int code = result.code;
    QTimer::singleShot(1000, this, [this, code] {
        showMarks(code);
        // The spinner stops only when the marks appear, so it turns for the whole check plus one
        // second.
        m_loadingIcon->stopAnimating();
        m_loadingIcon->setHidden(true);
    });
}

void vakoSettingsVC::showMarks(int code)
{
    const auto marks = SettingsRules::connectionMarks(code);
    for (int i = 0; i < 3; ++i)
        setMark(i, marks[i]);
}

void vakoSettingsVC::setMark(int index, const QString &name)
{
    // The name is recorded even when the image view is gone, so markName still reports the last
    // result.
    m_markNames[index] = name;
    if (m_marks[index])
        m_marks[index]->setImage(Images::imageNamed(name));
}

QString vakoSettingsVC::markName(int index) const
{
    // Indexes outside 0 to 2 give a null string; before the first test each entry is empty.
    return index >= 0 && index < 3 ? m_markNames[index] : QString();
}

void vakoSettingsVC::resetDatabaseConfirm(QObject *)
{
    auto *alert = new UIAlertViewBlock(QStringLiteral("数据库将被重置"),
                                       QStringLiteral("确定要重置数据库吗？重置后所有历史数据将被删除"),
                                       [](int buttonIndex) {
                                           // Index 0 is the cancel button and 1 is the confirm
                                           // button, so only a confirm goes on.
                                           if (buttonIndex < 1)
                                               return;
                                           // The reset flag is stored before the app delegate
                                           // resets the store. The handler captures nothing from
                                           // this popup, so it does not depend on it.
                                           UserDefaults::standardUserDefaults().setBool(true, SettingsRules::kResetKey);
                                           if (vakoAppDelegate *app = vakoAppDelegate::sharedDelegate())
                                               app->resetDatabase();
                                       },
                                       QStringLiteral("取消"), {QStringLiteral("确定重置")});
    alert->show();
}

void vakoSettingsVC::downLoadNewApp(QObject *)
{
    // Offline mode is checked first and WiFi second; either refusal only shows an alert and leaves
    // the defaults untouched.
    if (AppGlobals::instance().offlineMode()) {
        UIAlertView::showAlert(QStringLiteral("应用更新"), QStringLiteral("请选择联线模式！"), QStringLiteral("确定"));
        return;
    }
    if (NetworkStatus::instance()->currentReachabilityStatus() != NetworkStatus::ReachableViaWiFi) {
        UIAlertView::showAlert(QStringLiteral("应用更新"), QStringLiteral("请在WIFI状态下下载！"),
                               QStringLiteral("确定"));
        return;
    }
    // Only hands the install link to the system; nothing is fetched or run here.
    if (UrlOpener::instance()->openURL(SettingsRules::installLink(vakoAppDelegate::productSiteHost()))) {
        // This runs only when the link was opened: the badge is cleared and IsNew becomes "YES",
        // so the next appVersionSet disables the offer and shows the newest-version note.
        IconBadge::instance()->setApplicationIconBadgeNumber(0);
        m_defaults->setObject(QStringLiteral("YES"), SettingsRules::kIsNewKey);
    }
}

void vakoSettingsVC::quit(QObject *)
{
    // Without a main frame the close button does nothing.
    if (m_delegate)
        m_delegate->dismissPopupViewControllerWithanimationType(1);
}
