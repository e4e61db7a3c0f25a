#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>

class DataManager;
class _PassengerEntity;

// What the passenger detail pane shows of one passenger, worked out without widgets.
namespace PsgInfoRules
{

// The card tier as the header shows it.
struct Tier {
    QString text;      // appended to the airline in the loyalty line ("" for none)
    QString seatImage; // background of the avatar
    bool highTier = false;
    bool platinum = false; // the card number carries the leading "P" of the airline's top tier
};

// Economy is the folded cabin class "Y" only.
bool isEconomy(const _PassengerEntity &p);
Tier tier(const _PassengerEntity &p);
// The card number the pane writes back into the passenger held in memory: the number as read less its
// leading "P" for a top-tier card, otherwise the number unchanged. Worked from the number as read, so
// opening the pane again never strips a second "P".
QString writtenBackFFNo(const _PassengerEntity &p);

// "(null)" and "" both mean no partner-alliance status.
bool hasPartnerStatus(const _PassengerEntity &p);
// The partner airline's name for a status owner key ("" when the owner is not a partner).
QString partnerName(const QString &owner);
// The loyalty line as shown: airline, tier, number and grade of the high-value code, or the partner's
// membership when the passenger holds a status of a known partner.
QString loyaltyLine(const _PassengerEntity &p, const Tier &tier);

// The contact telephone without slashes, with a note on numbers the check-in marked doubtful.
QString phoneText(const QString &passengerTel);
// "-" for a gender without "/", else the text after it.
QString genderText(const QString &gender);
// The figure drawn over the seat image.
QString figureImage(const _PassengerEntity &p);
// Seat image, figure at alpha 0.8 and the close mark, drawn into one picture of the seat image's size.
QImage avatar(const QString &seatImage, const QString &figure);

// The flag icons in the order they are placed, with the texts of the personal view they change.
struct Flags {
    QList<int> icons;
    QString special; // lblSpecial
    QString hasBaby; // lblHasBaby
    QString isChild; // lblisChild
};
// `current` holds the texts the personal view shows before the flags are applied.
Flags flags(const _PassengerEntity &p, bool highTier, const Flags &current);

// Where the n-th flag icon (0 = first) goes in a holder of the given width: right to left from the
// holder's right edge, one row further down each time the row's span reaches the width.
QPoint iconPlace(int n, int holderWidth);

// Whether the upgrade button is hidden: no stored price for the passenger's cabin (or "QT" below
// business) on the current leg, or the passenger already sits in the leg's first cabin. A leg index past
// the legs read counts as no leg.
bool upgradeHidden(DataManager &dm, const _PassengerEntity &p, const QString &flightNo, int flightType, int legIndex);

// The six history tabs.
constexpr int kTabCount = 6;
struct TabItem {
    QString title;
    QString icon;
    int viewType;        // history view type, -1 for the personal view
    bool needsMainFrame; // the history view opens other screens
};
const QList<TabItem> &tabItems();

// A tab change: the tab to show and whether it comes in from the right.
struct TabStep {
    int tab = 0;
    bool fromRight = false;
};
// Selecting a tab; the same tab again comes in from the left.
TabStep selectTab(int current, int target);
// A swipe (1 right, 2 left): left goes to the next tab, right to the previous one, wrapping around.
TabStep swipe(int current, int direction);

} // namespace PsgInfoRules
