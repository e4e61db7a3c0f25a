#include "tools/vako-screens/ScreenCatalog.h"

#include "forms/event/vakoEventCollector.h"
#include "forms/feedback/vakoFeedback.h"
#include "forms/preference/vakoPrefCollector.h"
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
    if (!FlightData::ensureSynced())
        return;
    FlightData::selectFlight(QStringLiteral("QV1234"), 0);
    DataManager dm;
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

ViewController *eventForm()
{
    selectFormPassenger();
    return new vakoEventCollector;
}
} // namespace

QList<ScreenEntry> formScreenEntries()
{
    return {
        {QStringLiteral("preference"), preferenceForm},
        {QStringLiteral("preference-grid"), preferenceForm,
         [](ViewController *vc) {
             auto *form = static_cast<vakoPrefCollector *>(vc);
             form->btnSelectPref(form->categoryButton(4));
             form->btnOptionPress(2, QStringLiteral("英语"));
             form->btnSelectPref(form->categoryButton(3));
         }},
        {QStringLiteral("preference-failed"), preferenceForm,
         [](ViewController *vc) {
             auto *form = static_cast<vakoPrefCollector *>(vc);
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
             tab->addPreset(tab->presetButton(2));
             tab->addPreset(tab->presetButton(5));
         }},
    };
}
