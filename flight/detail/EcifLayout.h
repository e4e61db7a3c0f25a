#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QVariantMap>

#include <functional>

class _PsgComplain;
class _ServiceEvent;

// Layout and texts of the customer-history views, worked out without widgets.
namespace EcifLayout
{

// The history views' types, as the detail pane asks for them.
enum ViewType { Preferences = 0, Baggage = 1, Events = 2, Functions = 3, Complaints = 4 };

// Every history view is this big; events and complaints put one page of this size per record.
constexpr int kPageWidth = 680;
constexpr int kPageHeight = 466;

// One preference drawn: a title label and its value (a label, or a text view for the free-text ones).
struct PrefItem {
    QString title;
    QString value;
    QRect titleFrame;
    QRect valueFrame;
    bool wide = false;
};
// Width and line height of a text on one line in the wide values' font.
using Measure = std::function<QSizeF(const QString &)>;
// The labels of one record's label-to-value map, sorted case-insensitively in the app's locale and
// walked from the last; the free-text labels ("_" first) take a whole row and grow with their text.
QList<PrefItem> preferenceLayout(const QVariantMap &preferences, const Measure &measure);
// Labels in the order they are drawn.
QStringList preferenceOrder(const QVariantMap &preferences);
// Several records, one after another down the view: each keeps its own layout and starts where the
// frames of the one before end. The content is as tall as the records need, at least one view high.
struct PreferencesPage {
    QList<PrefItem> items;
    QSize contentSize;
};
PreferencesPage preferencesLayout(const QList<QVariantMap> &records, const Measure &measure);

// The texts of one event or complaint page.
struct PageTexts {
    QString description;
    QString titleContent; // null: keep the page's own title
    QString titleReq;     // null: keep the page's own title
    QString requirement;
    QString date;
};
PageTexts eventPage(const _ServiceEvent &event);
PageTexts complainPage(const _PsgComplain &complain);
// "yyyy-MM-dd" of a stored event date; "" when it cannot be read.
QString pageDate(const QString &eventDate);
QRect pageFrame(int index);
QSize pagedContentSize(int pages);

// What a history view without records shows.
enum class Action { None, AddPref, AddSvcEvent, AddMember, OpenFFPStore };
struct EmptyState {
    QString text;
    int fontSize = 0;
    QString buttonTitle; // "" for no button
    int icon = -1;
    Action action = Action::None;
};
// Whether the view type has an empty state (preferences, events, complaints).
bool hasEmptyState(int viewType);
EmptyState emptyState(int viewType);
QRect emptyLabelFrame();
QRect emptyButtonFrame();

// The function tab's buttons.
struct FunctionButton {
    QString title;
    int icon = -1;
    Action action = Action::None;
    QRect frame;
};
QList<FunctionButton> functionButtons();

// What an action opens: the main frame's view number (0 for none).
int viewIdOf(Action action);
// The forms that record under the passenger's identity document need one: refused when neither the
// identity document nor the passport has a number (absent or empty alike).
bool needsIdentityDocument(Action action);
bool hasIdentityDocument(const QString &foid, const QString &pspt);

} // namespace EcifLayout
