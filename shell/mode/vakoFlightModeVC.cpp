/*
 * Runs the flight-mode screen: a slideshow background, a logo and version line that fade to
 * another look every 15 seconds, a switch choosing online or offline sync, a confirm button that
 * leaves the screen, and a lock button that presents the pattern lock. The switch sets the
 * app-wide offline flag through AppGlobals at each change. viewDidLoad sets the flag to offline
 * first and runs switchMode once so the look matches the switch. A drawn key is checked by hashing
 * it with SHA-256 and comparing the result with the hash kept in the user defaults, or with the
 * built-in one when none is kept.
 */
#include "shell/mode/vakoFlightModeVC.h"

#include "shell/mode/DrawPatternLockViewController.h"
#include "store/AppGlobals.h"
#include "platform/Logging.h"
#include "platform/UserDefaults.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/SlideshowView.h"
#include "platform/ui/Transition.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UISwitch.h"
#include "platform/widgets/ImageResources.h"
#include "platform/widgets/UIOverlay.h"

#include <QCryptographicHash>
#include <QGraphicsDropShadowEffect>
#include <QLabel>

namespace {
const QColor kDarkText(0, 0, 0);
const QColor kLightText(255, 255, 255);
} // namespace

vakoFlightModeVC::vakoFlightModeVC(const QString &nibName, QObject *parent) : ViewController(nibName, parent)
{
    // At 15000 ms, changeLogo runs every 15 seconds once viewDidLoad starts the timer.
    timer.setInterval(15000);
    connect(&timer, &QTimer::timeout, this, &vakoFlightModeVC::changeLogo);
}

QString vakoFlightModeVC::unlockPatternDefaultsKey()
{
    return QStringLiteral("settings_unlock_pattern_sha256");
}

QString vakoFlightModeVC::defaultUnlockPatternHash()
{
    // SHA-256 of the factory pattern's key.
    return QStringLiteral("3daeba9f70bea54ebc299149a4f558cc640cd0f2440c191e18577f93ef82f578");
}

bool vakoFlightModeVC::isUnlockPattern(const QString &key)
{
    // The stored hash is trimmed and lower-cased because toHex gives lowercase hex, so a stored
    // hash in upper case or with surrounding spaces still matches.
    QString expected = UserDefaults::standardUserDefaults().stringForKey(unlockPatternDefaultsKey()).trimmed().toLower();
    // A missing stored hash, or one that is only blanks, falls back to the built-in one.
    if (expected.isEmpty())
        expected = defaultUnlockPatternHash();
    // The key's UTF-8 bytes are hashed, so "050109" is hashed as those six characters.
    const QString hash =
        QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex());
    return hash == expected;
}

void vakoFlightModeVC::loadView()
{
    // The interface: slideshow behind, logo and version above the centre, the mode panel with its switch,
    // the confirm button below it and the lock button in the top right corner.
    auto *root = new QWidget;
    root->resize(logicalSize());
    root->setObjectName(nibName());

    // The slideshow is created first, so the children made after it are drawn above it.
    backgoundImageView = new SlideshowView(root);
    backgoundImageView->setGeometry(root->rect());

    logoImageView = new UIImageView(Images::imageNamed(QStringLiteral("logo.png")), root);
    logoImageView->setObjectName(QStringLiteral("logoImageView"));
    logoImageView->setContentMode(UIImageView::ContentMode::ScaleAspectFit);
    // Positions are fixed in the view's logical coordinates; the mode panel and the confirm button
    // share x = 362 and width 300, so they line up.
    logoImageView->setGeometry(302, 170, 420, 140);

    lblVersion = new QLabel(root);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setGeometry(312, 318, 400, 26);
    lblVersion->setAlignment(Qt::AlignCenter);
    QFont vf = lblVersion->font();
    vf.setPixelSize(17);
    lblVersion->setFont(vf);
    // The first look is light text with a dark shadow; changeLogo switches it to white on white.
    setVersionColour(QColor(214, 226, 240), QColor(0, 0, 0, 160));

    overlay = new UIOverlay(root);
    overlay->setObjectName(QStringLiteral("overlay"));
    overlay->setGeometry(362, 430, 300, 64);

    statusIconImgView = new UIImageView(overlay);
    statusIconImgView->setObjectName(QStringLiteral("statusIconImgView"));
    statusIconImgView->setContentMode(UIImageView::ContentMode::Center);
    statusIconImgView->setGeometry(22, 16, 44, 31);

    auto *caption = new QLabel(QStringLiteral("联线同步"), overlay);
    caption->setObjectName(QStringLiteral("modeCaption"));
    caption->setGeometry(160, 16, 120, 31);
    caption->setStyleSheet(QStringLiteral("color: rgba(255, 255, 255, 220);"));
    QFont cf = caption->font();
    cf.setPixelSize(17);
    caption->setFont(cf);

    confirmButton = new UIButton(root);
    confirmButton->setObjectName(QStringLiteral("confirmButton"));
    confirmButton->setGeometry(362, 516, 300, 56);
    QFont bf = confirmButton->font();
    bf.setPixelSize(21);
    bf.setBold(true);
    confirmButton->setTitleFont(bf);
    connect(confirmButton, &QAbstractButton::clicked, this, [this] { confirmMode(confirmButton); });

    lockIconImgView = new UIButton(root);
    lockIconImgView->setObjectName(QStringLiteral("lockIconImgView"));
    lockIconImgView->setGeometry(924, 16, 80, 80);
    connect(lockIconImgView, &QAbstractButton::clicked, this, [this] { lockScreen(lockIconImgView); });

    setView(root);
}

void vakoFlightModeVC::setVersionColour(const QColor &text, const QColor &shadow)
{
    lblVersion->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(text.name(QColor::HexArgb)));
    // Each call makes a new effect, and setGraphicsEffect deletes the one installed before, so
    // repeated calls do not pile up effects.
    auto *effect = new QGraphicsDropShadowEffect(lblVersion);
    effect->setBlurRadius(3);
    effect->setOffset(0, 1);
    effect->setColor(shadow);
    lblVersion->setGraphicsEffect(effect);
}

void vakoFlightModeVC::viewDidLoad()
{
    changeCount = 0;
    // The app stays offline until the switch says otherwise; switchMode keeps the flag in step
    // after that.
    AppGlobals::instance().setOfflineMode(true);

    lblVersion->setText(QStringLiteral("v%1 %2").arg(QStringLiteral(VAKO_SHORT_VERSION), QStringLiteral(VAKO_BUILD_VERSION)));

    backgoundImageView->animateWithImages(QStringList{QStringLiteral("bg_city.jpg"), QStringLiteral("theme220l.jpg")},
                                          15, true, true);
    timer.start();

    auto *sw = new UISwitch(overlay);
    sw->setObjectName(QStringLiteral("modeSwitch"));
    // The switch sits 55 pixels to the right of the status icon, on the same line.
    sw->setGeometry(statusIconImgView->x() + 55, statusIconImgView->y(), 61, 31);
    sw->setOnTintColor(QColor::fromRgbF(1, 1, 1, 0.27));
    sw->setTintColor(Qt::transparent);
    connect(sw, &UISwitch::valueChanged, this, [this, sw] { switchMode(sw); });
    sw->setOn(false);
    m_switch = sw;
    // switchMode is called directly to set the off look and offline mode, whether or not setOn
    // emitted valueChanged.
    switchMode(sw);

    TagIcons icons;
    lockIconImgView->setImage(icons.getIcon(27), UIButton::Normal);
}

void vakoFlightModeVC::switchMode(UISwitch *sender)
{
    // A null sender counts as off.
    const bool on = sender && sender->isOn();
    statusIconImgView->setImage(Images::imageNamed(on ? QStringLiteral("signal_all.png")
                                                      : QStringLiteral("signal_no_new.png")));
    confirmButton->setBackgroundImage(Images::imageNamed(on ? QStringLiteral("btn_OnlineMode.png")
                                                            : QStringLiteral("btn_OfflineMode.png")),
                                      UIButton::Normal);
    confirmButton->setTitle(on ? tr("联线模式") : tr("离线模式"), UIButton::Normal);
    // Online gets dark text with a light shadow on its button image; offline gets the reverse.
    confirmButton->setTitleColor(on ? kDarkText : kLightText, UIButton::Normal);
    confirmButton->setTitleShadowColor(on ? kLightText : kDarkText, UIButton::Normal);
    // The switch on means online, so it gives setOfflineMode(false).
    AppGlobals::instance().setOfflineMode(!on);
}

void vakoFlightModeVC::confirmMode(QObject *sender)
{
    Q_UNUSED(sender);
    // The screen is left only when a navigation controller holds it; otherwise the tap does
    // nothing.
    if (NavigationController *nav = navigationController())
        nav->popViewControllerAnimated(true);
}

void vakoFlightModeVC::lockScreen(QObject *sender)
{
    Q_UNUSED(sender);
    lockScreen();
}

void vakoFlightModeVC::lockScreen()
{
    // A lock already shown, or any other presented screen, blocks a second one.
    if (presentedViewController())
        return;
    auto *lock = new DrawPatternLockViewController;
    lock->setTarget(this, [this](const QString &key) { lockEntered(key); });
    // The size taken is the one the lock's loadView gives its view, 320 x 370.
    const QSize size = lock->view()->size();
    lock->setModalTransitionStyle(ModalTransitionStyle::CoverVertical);
    lock->setModalPresentationStyle(ModalPresentationStyle::FormSheet);
    lock->setLockTitle(QStringLiteral("请绘制图案解锁"));
    // The sheet is exactly the lock's size, centred on this screen.
    lock->setPreferredContentSize(size);
    presentViewController(lock, true);
}

DrawPatternLockViewController *vakoFlightModeVC::presentedLock() const
{
    return qobject_cast<DrawPatternLockViewController *>(presentedViewController());
}

void vakoFlightModeVC::lockEntered(const QString &key)
{
    // A right pattern dismisses the lock. A wrong one leaves it up with an error, and the next
    // drawing starts a fresh path.
    if (isUnlockPattern(key)) {
        dismissViewControllerAnimated(true);
        return;
    }
    ProgressHUD::showErrorWithStatus(QStringLiteral("图案错误,解锁失败!"));
}

void vakoFlightModeVC::changeLogo()
{
    // Both fades take one second, and the new logo and colours are set in their callbacks.
    Transition::animate(logoImageView, Transition::Type::Fade, Transition::Subtype::FromTop, 1.0, [this] {
        logoImageView->setImage(Images::imageNamed(QStringLiteral("logo_darkw.png")));
    });
    Transition::animate(lblVersion, Transition::Type::Fade, Transition::Subtype::FromTop, 1.0,
                        [this] { setVersionColour(Qt::white, Qt::white); });
    // Counts the ticks since viewDidLoad reset the count.
    ++changeCount;
}
