/*
 * Builds the form screens of the screen catalog. Each entry pairs a name with a make function that
 * returns a new view controller, and some add a step run on the made screen to bring it to a
 * state. The member, preference and event forms first select a synchronised QV1234 passenger
 * through selectFormPassenger. The member forms get a fixed scroll geometry whose page height
 * showPage's offsets rely on.
 */
#include "tools/vako-screens/ScreenCatalog.h"

#include "forms/event/vakoEventCollector.h"
#include "forms/feedback/vakoFeedback.h"
#include "forms/preference/vakoPrefCollector.h"
#include "forms/vakoMemberSubVC.h"
#include "platform/frame/PagingScrollView.h"
#include "platform/ui/InterfaceOrientation.h"
#include "platform/ui/UIButton.h"
#include "store/AppGlobals.h"
#include "store/records/PassengerEntity.h"
#include "sync/DataManager.h"
#include "tools/vako-screens/FlightData.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace
{
// A synchronised passenger of QV1234 with a preference history, selected as the detail pane selects one.
void selectFormPassenger()
{
    // When the simulator cannot start, the passenger selection stays as it was and the form is
    // still built.
    if (!FlightData::ensureSynced())
        return;
    FlightData::selectFlight(QStringLiteral("QV1234"), 0);
    DataManager dm;
    // Scans all of QV1234's day-1 passengers for one ID. selectFlight has already cleared the
    // selection, so when no ID matches, the form opens with no passenger.
    for (const _PassengerEntity &p : dm.GetPassnegerOfAll1(QStringLiteral("QV1234"), 1, QString())) {
        if (p.ID == QLatin1String("31234000013")) {
            AppGlobals::instance().setSelectedPassenger(std::make_shared<_PassengerEntity>(p));
            return;
        }
    }
}

ViewController *preferenceForm()
{
    selectFormPassenger();
    return new vakoPrefCollector;
}

// The enrolment form as the main frame opens it for the selected passenger.
vakoMemberSubVC *memberForm(bool withPassenger = true)
{
    // Clears the portrait hold that member-failed's step sets.
    InterfaceOrientation::setPortraitOverride(std::nullopt);
    selectFormPassenger();
    // With false, the passenger chosen above is dropped again, so the form opens with none.
    if (!withPassenger)
        AppGlobals::instance().setSelectedPassenger(nullptr);
    auto *form = new vakoMemberSubVC;
    PagingScrollView *scroll = form->scrollView();
    // The view is 837 high and the content 2511, which is three pages of 837.
    scroll->setGeometry(0, 0, 768, 837);
    scroll->setContentSize(QSize(768, 2511));
    return form;
}

void showPage(ViewController *vc, int page)
{
    // Only the member entries call this, so the cast holds. Page 2 scrolls to y 1674 without
    // animation.
    static_cast<vakoMemberSubVC *>(vc)->scrollView()->setContentOffset(QPoint(0, page * 837), false);
}

// A stored enrolment handed over by the upload screen.
ViewController *memberEditForm()
{
    // No passenger is selected, so the form shows only the raw data set below.
    AppGlobals::instance().setSelectedPassenger(nullptr);
    auto *form = new vakoMemberSubVC;
    form->setRawData(QVariantMap{{"_PKEY", "E12345678"},
                                 {"PF", "ZHANG"},
                                 {"PG", "WEI"},
                                 {"FN", "张"},
                                 {"GN", "伟"},
                                 {"TT", "1011000101"},
                                 {"CL", "1035000185"},
                                 {"NT", "1012000156"},
                                 {"SP", "1014310000"},
                                 {"CT", "上海市"},
                                 {"MP", "13800001111"},
                                 {"TEL", "13800001111"},
                                 {"EM", "zhang.wei@example.com"},
                                 {"ZC", "200000"},
                                 {"A1", "上海市长宁区虹桥路1号"},
                                 {"BD", "1985-06-01"},
                                 {"G", 0},
                                 {"PAS", "E12345678"},
                                 {"OUSER", "QV0815"}});
    PagingScrollView *scroll = form->scrollView();
    scroll->setGeometry(0, 0, 768, 816);
    // The content is three pages of the 816-high view.
    scroll->setContentSize(QSize(768, 2448));
    return form;
}

ViewController *eventForm()
{
    selectFormPassenger();
    return new vakoEventCollector;
}
} // namespace

QList<ScreenEntry> formScreenEntries()
{
    return {
        {QStringLiteral("member"), [] { return memberForm(); }},
        {QStringLiteral("member-page1"), [] { return memberForm(); }, [](ViewController *vc) { showPage(vc, 1); }},
        {QStringLiteral("member-page2"), [] { return memberForm(); }, [](ViewController *vc) { showPage(vc, 2); }},
        {QStringLiteral("member-failed"), [] { return memberForm(false); },
         [](ViewController *vc) {
             // Held as in portrait, the form goes back to the page at fault and shows its marks.
             InterfaceOrientation::setPortraitOverride(true);
             showPage(vc, 1);
             // No real scroll took place, so the end-of-deceleration handler is called directly
             // after the offset is set.
             static_cast<vakoMemberSubVC *>(vc)->scrollViewDidEndDecelerating();
         }},
        {QStringLiteral("member-picker"), [] { return memberForm(); },
         [](ViewController *vc) {
             auto *form = static_cast<vakoMemberSubVC *>(vc);
             // Starts editing the txtNT field, as the form would when the field is tapped.
             form->textFieldShouldBeginEditing(form->field(QStringLiteral("txtNT")));
         }},
        {QStringLiteral("member-date"), [] { return memberForm(); },
         [](ViewController *vc) {
             auto *form = static_cast<vakoMemberSubVC *>(vc);
             form->textFieldShouldBeginEditing(form->field(QStringLiteral("txtLBirthday")));
         }},
        {QStringLiteral("member-edit"), memberEditForm},
        {QStringLiteral("preference"), preferenceForm},
        {QStringLiteral("preference-grid"), preferenceForm,
         [](ViewController *vc) {
             auto *form = static_cast<vakoPrefCollector *>(vc);
             // Selects category 4, picks option 2 in it, then switches to category 3.
             form->btnSelectPref(form->categoryButton(4));
             form->btnOptionPress(2, QStringLiteral("英语"));
             form->btnSelectPref(form->categoryButton(3));
         }},
        {QStringLiteral("preference-failed"), preferenceForm,
         [](ViewController *vc) {
             auto *form = static_cast<vakoPrefCollector *>(vc);
             // Before the save, the phone number is set to four digits and the email to 60 x's.
             form->formView()->findChild<QLineEdit *>(QStringLiteral("txtPhoneNo"))->setText(QStringLiteral("1380"));
             form->formView()->findChild<QLineEdit *>(QStringLiteral("txtEmail"))->setText(QString(60, u'x'));
             form->btnBackSave();
         }},
        {QStringLiteral("event"), eventForm},
        {QStringLiteral("event-grid"), eventForm,
         [](ViewController *vc) {
             auto *form = static_cast<vakoEventCollector *>(vc);
             form->btnSelectPref(form->categoryButton(0));
         }},
        {QStringLiteral("event-failed"), eventForm,
         [](ViewController *vc) { static_cast<vakoEventCollector *>(vc)->btnSave(); }},
        {QStringLiteral("feedback"), [] { return new vakoFeedback; },
         [](ViewController *vc) {
             auto *tab = static_cast<vakoFeedback *>(vc);
             // Adds presets 2 and 5 to the feedback tab.
             tab->addPreset(tab->presetButton(2));
             tab->addPreset(tab->presetButton(5));
         }},
    };
}
